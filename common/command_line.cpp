// The command-line parameter reader.
#include "command_line.h"

#include <utility>

CommandLineReader::CommandLineReader(std::string command_line) : line_(std::move(command_line)) {
  Next();  // the program's own name
}

std::string CommandLineReader::Next() {
  while (pos_ < line_.size() && line_[pos_] == ' ') ++pos_;
  if (pos_ >= line_.size()) return std::string();

  size_t start = pos_;
  if (line_[pos_] == '"') {
    // A double quote (22) is never the second byte of a Shift_JIS character, so a byte search is safe.
    size_t close = line_.find('"', start + 1);
    size_t end = close == std::string::npos ? line_.size() : close;
    pos_ = close == std::string::npos ? line_.size() : close + 1;
    return line_.substr(start + 1, end - start - 1);
  }
  size_t end = line_.find(' ', start);
  if (end == std::string::npos) end = line_.size();
  pos_ = end;
  return line_.substr(start, end - start);
}
