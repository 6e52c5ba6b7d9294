// The save files' names.
#include "save_names.h"

#include "platform_times.h"
#include "text.h"

namespace {

// Whether `byte` starts a two-byte Shift_JIS character, whose second byte may look like an ASCII letter.
bool IsLeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

// PlugY's temporary names: the stash's extension with its last letter a tilde.
struct TemporaryEnding {
  const char* ending;
  char letter;  // the stash's last letter in its place
};
constexpr TemporaryEnding kTemporaryEndings[] = {{".D2~", 'x'}, {".SS~", 's'}};

}  // namespace

std::string FoldedName(std::string_view name) {
  std::string folded(name);
  for (size_t i = 0; i < folded.size(); ++i) {
    unsigned char byte = static_cast<unsigned char>(folded[i]);
    if (IsLeadByte(byte)) {
      ++i;
    } else if (byte >= 'a' && byte <= 'z') {
      folded[i] = static_cast<char>(byte - 'a' + 'A');
    }
  }
  return folded;
}

bool EndsWithFolded(std::string_view name, std::string_view ending) {
  return name.size() > ending.size() && FoldedName(name.substr(name.size() - ending.size())) == FoldedName(ending);
}

std::string StashOfPlugYTemporary(const std::string& name) {
  for (const TemporaryEnding& temporary : kTemporaryEndings) {
    if (!EndsWithFolded(name, temporary.ending)) continue;
    std::string stash = name;
    stash.back() = temporary.letter;
    return stash;
  }
  return std::string();
}

std::string TimeText(const platform::LocalTime& time, const char (&marks)[6]) {
  // The year, then each of the others in two digits after its mark. Built up in one text, for the
  // programs' size.
  const int fields[] = {time.month, time.day, time.hour, time.minute, time.second};
  std::string text = DecimalText(time.year);
  for (int i = 0; i < 5; ++i) {
    if (marks[i] != '_') text += marks[i];
    text += TwoDigitText(fields[i]);
  }
  return text;
}

std::string KeptFolderName(const char* prefix, const platform::LocalTime& now, int attempt) {
  std::string name = prefix + TimeText(now, "__-__");
  return attempt > 1 ? name + "-" + DecimalText(attempt) : name;
}
