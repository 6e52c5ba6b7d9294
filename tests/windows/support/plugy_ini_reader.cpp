// PlugY.ini read as PlugY reads it.
#include "plugy_ini_reader.h"

namespace {

// Looks a key up by plain text searches, without splitting the file into lines. PlugYIniValue cuts
// the file at its first NUL, finds the section header through FindInAnyCase, which folds ASCII
// letters only, then finds the key by an exact, case-sensitive search.
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Where `word` first stands in `text`, in any letter case; npos where nowhere.
size_t FindInAnyCase(std::string_view text, std::string_view word) {
  for (size_t at = 0; at + word.size() <= text.size(); ++at) {
    size_t i = 0;
    while (i < word.size() && AsciiUpper(text[at + i]) == AsciiUpper(word[i])) ++i;
    if (i == word.size()) return at;
  }
  return std::string_view::npos;
}

}  // namespace

std::optional<std::string> PlugYIniValue(std::string_view file, std::string_view section, std::string_view key) {
  file = file.substr(0, file.find('\0'));
  size_t start = FindInAnyCase(file, "[" + std::string(section) + "]");
  if (start == std::string_view::npos) return std::nullopt;
  // For the last section this is npos, the largest size_t, so the `found > end` test below turns
  // no key away.
  size_t end = file.find("\r\n[", start);
  std::string pattern = "\r\n" + std::string(key) + "=";
  size_t found = file.find(pattern, start);
  if (found == std::string_view::npos || found > end) return std::nullopt;
  std::string_view value = file.substr(found + pattern.size());
  return std::string(value.substr(0, value.find_first_of("\r\n")));
}
