// The master list and the gamble table from arbitrary bytes: the first 27 bytes are "lotsift.sav", the
// rest "lotsift.lst". The table starts with its header, every line ends in CR LF, no section tag or
// comment is copied, and the chosen rows are never more than the list holds.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "gamble_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CategorySelection stored{};
  size_t flags = size < 27 ? size : 27;
  std::memcpy(stored.data(), data, flags);
  CategorySelection selection = ApplyEmptySelectionRule(stored);

  MemoryBytes source(std::string_view(reinterpret_cast<const char*>(data) + flags, size - flags));
  MasterList master = ReadMasterList(source);
  if (master.size() != kMasterListLines) std::abort();
  std::string table = GenerateGambleText(master, [&](int i) { return selection[i] != 0; });

  if (table.compare(0, 11, "name\tcode\r\n") != 0) std::abort();
  size_t lines = 0;
  for (size_t at = 0; at < table.size(); ++lines) {
    size_t end = table.find("\r\n", at);
    if (end == std::string::npos) std::abort();
    std::string line = table.substr(at, end - at);
    if (lines > 0 && (line == kAlwaysTag || (!line.empty() && line[0] == '\''))) std::abort();
    at = end + 2;
  }
  if (lines > kMasterListLines + 1) std::abort();
  return 0;
}
