// Which version of the game a folder holds: the rule for Game.exe, and the archives' tables, read from
// archives written by the tests from the format's description.
#include "game_version.h"

#include <gtest/gtest.h>

#include "game_archive.h"
#include "platform_files.h"

namespace game_version_test {

TEST(GameVersionTest, Game114IsToldByItsVersionOrElseByItsSizeAndMissingLibraries) {
  constexpr long long k114Size = 3'614'696, k113cSize = 69'632;
  struct Row {
    const char* state;
    GameExeFacts facts;
    bool is_114;
  } rows[] = {
      {"1.14d, as the installer leaves it", {platform::ProgramVersion{1, 14, 3, 71}, k114Size, 0}, true},
      {"1.14b", {platform::ProgramVersion{1, 14, 1, 68}, k114Size, 0}, true},
      {"1.14d with the 1.13c libraries copied beside it", {platform::ProgramVersion{1, 14, 3, 71}, k114Size, 19}, true},
      {"1.13c", {platform::ProgramVersion{1, 0, 13, 60}, k113cSize, 19}, false},
      {"1.13c's version on a large file", {platform::ProgramVersion{1, 0, 13, 60}, k114Size, 0}, false},
      {"no version resource, large, no library", {std::nullopt, k114Size, 0}, true},
      {"no version resource, large, one library left", {std::nullopt, k114Size, 1}, false},
      {"no version resource, small, no library: the mod's own game.exe in a staged folder",
       {std::nullopt, k113cSize, 0}, false},
      {"1.14d's version on a file of 1.13c's size, which no 1.14 has", {platform::ProgramVersion{1, 14, 3, 71}, k113cSize, 0},
       false},
      {"no Game.exe at all", {std::nullopt, -1, 0}, false},
      {"a folder named Game.exe", {std::nullopt, -2, 0}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.state);
    EXPECT_EQ(IsVersion114(row.facts), row.is_114);
  }
}

// The keys of the two tables, as the format's description gives them.
TEST(GameArchiveTest, TheTablesKeysAreTheFormats) {
  // Fixed numbers pin the hash itself: the archives below are written by the tests, so a mistake
  // shared by writer and reader could still let a name be found.
  EXPECT_EQ(ArchiveHash("(hash table)", 3), 0xC3AF3770u);
  EXPECT_EQ(ArchiveHash("(block table)", 3), 0xEC83B3A3u);
}

// Whether the archive's bytes, read as the launcher reads them (the header, then the table it points to),
// find `name`.
bool Finds(const std::string& bytes, const std::string& name) {
  std::optional<HashTablePlace> place = HashTableOf(bytes.substr(0, kArchiveHeaderSize));
  // A missing table must be refused before it is dereferenced, and an offset past the end before
  // substr, which throws there. An offset equal to the size passes and gives an empty table, in
  // which nothing is found.
  if (!place || place->offset > bytes.size()) return false;
  return HashTableFinds(bytes.substr(place->offset, place->entries * kHashEntrySize), name);
}

TEST(GameArchiveTest, TheAttributesFileIsFoundWhereAnArchiveHoldsIt) {
  const std::vector<std::string> classic = {"data\\global\\excel\\armor.txt", "(listfile)", "data\\local\\font.tbl"};
  std::vector<std::string> later = classic;
  later.push_back("(attributes)");
  // A table filled to its last entry, which no walk may run past.
  std::vector<std::string> full;
  // Fifteen names leave one of the sixteen entries over; (attributes) takes it in full_later, so
  // the lookup there works on a table with no free entry to stop at.
  for (int i = 0; i < 15; ++i) full.push_back("data\\file" + std::to_string(i) + ".txt");
  std::vector<std::string> full_later = full;
  full_later.push_back("(attributes)");
  std::string damaged = ArchiveBytes(ArchiveOf(later));
  // Bytes 32 to 287 are the sixteen entries of 16 bytes each. The header before them stays whole,
  // so the table is still located and it is the lookup that must fail.
  damaged.replace(32, 16 * 16, 16 * 16, '\x5A');  // the whole table, as a disk error leaves it
  struct Row {
    const char* state;
    std::string bytes;
    bool finds;
  } rows[] = {
      {"1.13c's kind", ArchiveBytes(ArchiveOf(classic)), false},
      {"today's installer's kind", ArchiveBytes(ArchiveOf(later)), true},
      {"the longer header of a later format", ArchiveBytes(ArchiveOf(later, 44, 16, 1)), true},
      {"a table of 4,096 entries after 1 MB of data", ArchiveBytes(ArchiveOf(later, 1 << 20, 4096)), true},
      {"the same without it", ArchiveBytes(ArchiveOf(classic, 1 << 20, 4096)), false},
      {"a full table without it", ArchiveBytes(ArchiveOf(full)), false},
      {"a full table with it", ArchiveBytes(ArchiveOf(full_later)), true},
      {"a table overwritten", damaged, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.state);
    EXPECT_EQ(Finds(row.bytes, "(attributes)"), row.finds);
  }
  EXPECT_TRUE(Finds(ArchiveBytes(ArchiveOf(later)), "(ATTRIBUTES)")) << "names found in any letter case";
}

TEST(GameArchiveTest, BytesThatAreNoArchiveHeaderGiveNoTable) {
  std::string header = ArchiveOf({"(attributes)"}).header;
  // Gives a copy of the good header with one 32-bit word changed, lowest byte first: with(24, 17)
  // puts 11 00 00 00 in hex at bytes 24 to 27, the count of entries. A row made with it differs
  // from a valid header in that word alone.
  auto with = [&](size_t at, uint32_t word) {
    std::string bytes = header;
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(word >> (8 * i));
    return bytes;
  };
  // The cut header is one byte short of 32. The program's bytes are padded to 32, so that their
  // content is refused and not their length; they contain NULs, hence the explicit length of 16.
  struct Row {
    const char* state;
    std::string header;
  } rows[] = {
      {"no bytes", ""},
      {"a header cut short", header.substr(0, 31)},
      {"another signature", with(0, 0x1B51504D)},
      {"a program's first bytes", std::string("MZ\x90\0\x03\0\0\0\x04\0\0\0\xff\xff\0\0", 16) + std::string(16, '\0')},
      {"a table of no entries", with(24, 0)},
      {"a table whose size is no power of two", with(24, 17)},
      {"a table larger than any of the game's", with(24, kMostHashEntries * 2)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.state);
    EXPECT_FALSE(HashTableOf(row.header).has_value());
  }
  ASSERT_TRUE(HashTableOf(with(24, kMostHashEntries)).has_value()) << "the largest table taken";
  EXPECT_EQ(HashTableOf(header)->offset, 32u);
  EXPECT_EQ(HashTableOf(header)->entries, 16u);
  // The offset needs 33 bits: a reader that kept the low 32 would give 0x23456780. The header
  // alone is read here, so the archive's bytes are not joined.
  GameArchive far = ArchiveOf({"(attributes)"}, 0x1'2345'6780ULL, 16, 1);
  EXPECT_EQ(HashTableOf(far.header)->offset, 0x1'2345'6780ULL) << "a later format's table beyond 4 GB";
  EXPECT_FALSE(HashTableFinds(std::string(100, 'x'), "(attributes)")) << "a table cut short";
  EXPECT_FALSE(HashTableFinds("", "(attributes)"));
}

}  // namespace game_version_test
