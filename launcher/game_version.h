// Which version of the game a game folder holds, told from its files: the mod plays on 1.13c only.
// Blizzard's installer today leaves 1.14, whose Game.exe holds what the 1.13c libraries held; and the
// archives it installs hold a file that 1.13c cannot read, even once a version changer has put the 1.13c
// programs back. Portable: the facts are read elsewhere (startup_checks.cpp), and nothing here touches a
// file.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform_files.h"

// What the launcher knows of the game folder's Game.exe.
struct GameExeFacts {
  // The file version in its version resource (1.14.3.71 for the game's 1.14d, 1.0.13.60 for 1.13c); none
  // where it has none or cannot be read.
  std::optional<platform::ProgramVersion> version;
  long long size = -1;                    // in bytes, as platform::FileSize gives it
  int libraries_present = 0;              // of the game's 19 libraries (the .dll files of GameFileSet)
};

// Whether the game folder holds the game's version 1.14: its Game.exe is larger than any before 1.14
// (1.14's is about 3.6 MB, 1.13c's 70 KB), and it says it is 1.14; or, where it says nothing, none of the
// libraries that 1.14 folded into it is there.
bool IsVersion114(const GameExeFacts& facts);
// Whether a Game.exe of `size` bytes is larger than any before 1.14: only then is its version read.
bool IsLargerThanAnyClassicGameExe(long long size);

// The game's archives (MPQ, a public format). An archive starts with its header, which says where its hash
// table lies; the table, encrypted, finds a file by three hashes of its name.
constexpr size_t kArchiveHeaderSize = 44;  // the header's bytes that tell where the table lies
constexpr size_t kHashEntrySize = 16;
// A table longer than the game's largest needs (a few ten thousand entries) is no table of the game's:
// at most this many entries are read, 16 MB.
constexpr uint32_t kMostHashEntries = 1u << 20;
// The file that archives of 1.14's installer hold, which 1.13c's Storm.dll cannot read.
constexpr char kAttributesFile[] = "(attributes)";

// Where the hash table lies, from the archive's first bytes: its offset from the file's start and its
// number of entries. None for bytes that are no archive's header, or a table the game would not hold (no
// entries, not a power of two, more than kMostHashEntries).
struct HashTablePlace {
  uint64_t offset = 0;
  uint32_t entries = 0;
};
std::optional<HashTablePlace> HashTableOf(std::string_view header);

// Whether the hash table, its bytes as the archive holds them (entries * kHashEntrySize, encrypted),
// finds the file `name`.
bool HashTableFinds(std::string_view table, std::string_view name);

// The hash of `name` of the kind `kind` (0: the table's index; 1 and 2: the two checks; 3: a key), as the
// game's archives reckon it.
uint32_t ArchiveHash(std::string_view name, uint32_t kind);
