// Archives of the game's kind (MPQ, a public format), as the tests write them: a header, the data, then
// the hash table that finds each file by its name and the block table, both encrypted. Written here from
// the format alone, apart from the launcher's reader, so that the one checks the other. Portable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GameArchive {
  std::string header;     // the first bytes of the file
  uint64_t tables_at = 0; // where the tables start
  std::string tables;     // the hash table, then the block table
};

// An archive that holds `files` (their names; their data left out) in a hash table of `entries` entries
// (a power of two, at least as many as the files), whose tables start at `tables_at`, after the header.
// Format 0 is the first format's header, as 1.13c's archives have it; format 1 the longer one.
GameArchive ArchiveOf(const std::vector<std::string>& files, uint64_t tables_at = 32, uint32_t entries = 16,
                      uint16_t format = 0);
// The whole file of a small archive: the header, zeros up to the tables, the tables.
std::string ArchiveBytes(const GameArchive& archive);
