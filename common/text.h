// Byte strings as the game and the mod keep them (Shift_JIS text, CR LF lines), and the one line reader
// with which every file of the mod is read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A count as the messages show it: plain decimal digits, a minus sign for a negative value, no leading
// zeros and no blanks.
std::string DecimalText(long long value);
// A month, a day, an hour, a minute or a second in two digits, with a leading zero below 10 ("07").
std::string TwoDigitText(int value);

// Bytes held in memory, handed out one at a time to the line reader.
class MemoryBytes {
 public:
  explicit MemoryBytes(std::string_view bytes) : bytes_(bytes) {}
  // The next byte (0 to 255) without taking it, or -1 at the end.
  int Peek() const { return pos_ < bytes_.size() ? static_cast<unsigned char>(bytes_[pos_]) : -1; }
  // The next byte (0 to 255), or -1 at the end.
  int Get() {
    int byte = Peek();
    if (byte >= 0) ++pos_;
    return byte;
  }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

// Reads the next line of `source` (anything with Peek() and Get() as above) into `line`, without its
// terminator. A line ends at CR LF, a lone CR, a lone LF, a NUL byte or the end of the input; LF CR is two
// line ends. Returns false, with `line` empty, when the input is already at its end, so a final terminator
// starts no further line and an empty input has no line at all. A line has no length limit.
template <typename Source>
bool ReadLine(Source& source, std::string& line) {
  line.clear();
  int byte = source.Get();
  if (byte < 0) return false;
  while (byte > 0 && byte != '\r' && byte != '\n') {
    line.push_back(static_cast<char>(byte));
    byte = source.Get();
  }
  if (byte == '\r' && source.Peek() == '\n') source.Get();
  return true;
}

// Lines gathered in memory, each followed by CR LF as the mod's text files end their lines; a sink for
// the writers that take anything with WriteLine.
struct TextLines {
  std::string bytes;
  void WriteLine(std::string_view line) {
    bytes.append(line);
    bytes.append("\r\n");
  }
};

// Every line of `bytes`, split as ReadLine splits them.
std::vector<std::string> SplitLines(std::string_view bytes);
