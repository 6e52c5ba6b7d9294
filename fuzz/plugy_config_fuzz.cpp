// PlugY.ini composed from arbitrary PlugY_ver.ini and PlugY_user.ini bytes (the first input byte splits
// the two and makes the choice): the fixed head, no line of the player's that starts with ";", and PlugY,
// reading the file as it does, takes the map regeneration that was chosen; every other line of the
// player's but the regen lines arrives, in order.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "plugy_config.h"
#include "plugy_ini_reader.h"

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

bool OpensWithRegenKeyInAnyCase(std::string line) {
  std::transform(line.begin(), line.end(), line.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
  return line.starts_with("alwaysregenmapinsp=");
}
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
  const std::string chosen = preferences.AlwaysRegenMapInSP ? "1" : "0";
  if (out.count < 11 || out.bytes.compare(0, 12, ";PlugY.ini\r\n") != 0 ||
      PlugYIniValue(out.bytes, "EXTRA", "AlwaysRegenMapInSP") != chosen) {
    std::abort();
  }
  std::vector<std::string> players, written = SplitLines(out.bytes);
  for (const std::string& line : SplitLines(rest.substr(split))) {
    if (!line.starts_with(";") && !OpensWithRegenKeyInAnyCase(line)) players.push_back(line);
  }
  written.erase(written.begin(), written.begin() + 10);
  auto regen = std::find(written.begin(), written.end(), "AlwaysRegenMapInSP=" + chosen);
  if (regen == written.end()) std::abort();
  written.erase(regen);
  if (written.size() == players.size() + 1 && written.back() == "[EXTRA]") written.pop_back();
  if (written != players) std::abort();
  return 0;
}
