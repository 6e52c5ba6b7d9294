// The save files' names.
#include "save_names.h"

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

std::string TwoDigits(int value) {
  return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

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

std::string KeptFolderName(const char* prefix, const platform::LocalTime& now, int attempt) {
  std::string name = prefix + DecimalText(now.year) + TwoDigits(now.month) + TwoDigits(now.day) + "-" +
                     TwoDigits(now.hour) + TwoDigits(now.minute) + TwoDigits(now.second);
  return attempt > 1 ? name + "-" + DecimalText(attempt) : name;
}
