// PlugY.ini composed from arbitrary PlugY_ver.ini and PlugY_user.ini bytes (the first input byte splits
// the two): the fixed head, no line of the player's that starts with ";", the regen line last.
#include <cstdint>
#include <cstdlib>

#include "plugy_config.h"

namespace {
struct Lines {
  std::string bytes;
  size_t count = 0;
  void WriteLine(std::string_view line) {
    if (count >= 10 && !line.empty() && line[0] == ';') std::abort();
    bytes += line;
    bytes += "\r\n";
    ++count;
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  size_t split = data[0] % size;
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  split = split > rest.size() ? rest.size() : split;
  MemoryBytes version(rest.substr(0, split)), user(rest.substr(split));
  Preferences preferences;
  preferences.AlwaysRegenMapInSP = (data[0] & 1) != 0;
  Lines out;
  WritePlugYConfig(version, user, preferences, out);
  const std::string last = preferences.AlwaysRegenMapInSP ? "AlwaysRegenMapInSP=1\r\n" : "AlwaysRegenMapInSP=0\r\n";
  if (out.count < 11 || out.bytes.compare(0, 12, ";PlugY.ini\r\n") != 0 ||
      out.bytes.compare(out.bytes.size() - last.size(), last.size(), last) != 0) {
    std::abort();
  }
  return 0;
}
