// An archive's first bytes and its hash table from arbitrary bytes: the header's reading names only a
// table the game could hold, and the walk through any table ends, having looked at no byte beyond it.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "game_version.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::optional<HashTablePlace> place = HashTableOf(bytes.substr(0, kArchiveHeaderSize));
  if (place && (place->entries == 0 || place->entries > kMostHashEntries || (place->entries & (place->entries - 1)))) {
    std::abort();
  }
  // The rest as a table, cut to whole entries, as a file's read would give it.
  std::string_view table = bytes.substr(std::min(size, kArchiveHeaderSize));
  HashTableFinds(table.substr(0, table.size() - table.size() % kHashEntrySize), kAttributesFile);
  HashTableFinds(table, "(listfile)");
  return 0;
}
