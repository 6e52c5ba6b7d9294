// The verdict on a save file's bytes, on the real saves the game and PlugY wrote and on damaged copies of
// them: each damage told as the game's and PlugY's loaders would meet it.
#include "save_verdict.h"

#include <gtest/gtest.h>

#include "sample_saves.h"

namespace save_verdict_test {

using namespace std::string_literals;

TEST(SaveVerdictTest, ChecksumTurnsTheSumLeftBeforeEachByte) {
  const std::string simple = SampleSave("Simple.d2s");
  const std::pair<std::string, uint32_t> cases[] = {
      {"", 0},
      {"\x01", 1},
      {"\x01\x02", 4},
      {std::string(40, '\xFF'), 0x0F00FDF2},  // the top bit comes round to the bottom
      {simple,
       static_cast<uint32_t>(static_cast<unsigned char>(simple[12]) | static_cast<unsigned char>(simple[13]) << 8 |
                             static_cast<unsigned char>(simple[14]) << 16 |
                             static_cast<unsigned char>(simple[15]) << 24)},  // as the game stored it
  };
  for (const auto& [bytes, sum] : cases) EXPECT_EQ(CharacterChecksum(bytes), sum) << bytes.size() << " bytes";
}

// `bytes` with `count` bytes from `at` (counted from the end where negative) set to `value`.
std::string Overwritten(std::string bytes, long long at, size_t count, char value) {
  size_t from = at < 0 ? bytes.size() - static_cast<size_t>(-at) : static_cast<size_t>(at);
  for (size_t i = from; i < from + count && i < bytes.size(); ++i) bytes[i] = value;
  return bytes;
}
std::string Flipped(std::string bytes, size_t at) {
  bytes[at] = static_cast<char>(~bytes[at]);
  return bytes;
}
std::string ZerosOverSecondHalf(const std::string& bytes) {
  return Overwritten(bytes, static_cast<long long>(bytes.size() / 2), bytes.size(), '\0');
}
// Where the n-th page of a stash starts: its n-th "ST" after the header (the real samples hold none inside
// their items).
size_t PageAt(const std::string& bytes, int n) {
  size_t at = 4;
  for (int i = 0; i <= n; ++i) at = bytes.find("ST", at + 1);
  return at;
}
// A stash of `pages` pages of no items, in PlugY 11's page layout: "ST", the flags, an empty name, "JM", 0.
std::string EmptyPages(int pages) {
  std::string bytes;
  for (int i = 0; i < pages; ++i) bytes += "ST\0\0\0\0\0JM\0\0"s;
  return bytes;
}

TEST(SaveVerdictTest, TheRealSavesAndEachDamage) {
  const std::string character = SampleSave("Simple.d2s"), later = SampleSave("Amazon.d2s");
  const std::string personal = SampleSave("Simple.d2x"), shared = SampleSave("_LOD_SharedStashSave.sss");
  std::string older = character;
  older[4] = '\x59';  // as 1.09 wrote it, the checksum made anew
  std::string older_sum = older;
  for (int i = 12; i < 16; ++i) older_sum[i] = '\0';
  uint32_t sum = CharacterChecksum(older_sum);
  for (int i = 0; i < 4; ++i) older[12 + i] = static_cast<char>(sum >> (8 * i));
  std::string personal_v2 = personal;
  personal_v2[5] = '2';
  std::string shared_v3 = shared;
  shared_v3[5] = '3';
  // A shared stash of version "01": no gold, the page count at byte 6.
  std::string shared_v1 =
      "SSS\0"
      "01"s +
      shared.substr(10);
  std::string more_pages = personal;
  more_pages[10] = static_cast<char>(more_pages[10] + 1);
  std::string personal_old_pages = "CSTM01\0\0\0\0\x02\0\0\0"s + "ST\0JM\0\0"s + "STname\0JM\0\0"s;

  struct Case {
    const char* what;
    const char* name;
    std::string bytes;
    Verdict verdict;
  } cases[] = {
      // The real saves.
      {"a 1.13c character", "Simple.d2s", character, Verdict::kSound},
      {"its name in capitals", "SIMPLE.D2S", character, Verdict::kSound},
      {"a later edition's character", "Amazon.d2s", later, Verdict::kLaterFormat},
      {"a 1.09 character", "Simple.d2s", older, Verdict::kOlderFormat},
      {"a personal stash", "Simple.d2x", personal, Verdict::kSound},
      {"a shared stash with gold", "_LOD_SharedStashSave.sss", shared, Verdict::kSound},
      {"a parked shared stash", "_LOD_SharedStashSave_2.sss", shared, Verdict::kSound},
      {"a shared stash without gold", "_LOD_SharedStashSave.sss", shared_v1, Verdict::kSound},
      {"a stash of no page", "Simple.d2x", "CSTM01\0\0\0\0\0\0\0\0"s, Verdict::kSound},
      {"pages of no item", "Simple.d2x", "CSTM01\0\0\0\0\x03\0\0\0"s + EmptyPages(3), Verdict::kSound},
      {"pages without flags, before PlugY 11", "Simple.d2x", personal_old_pages, Verdict::kSound},
      // Empty and all zeros, as a crash leaves them.
      {"an empty character", "Simple.d2s", "", Verdict::kEmpty},
      {"an empty stash", "Simple.d2x", "", Verdict::kEmpty},
      {"a character of zeros", "Simple.d2s", std::string(character.size(), '\0'), Verdict::kAllZeros},
      {"a shared stash of zeros", "_LOD_SharedStashSave.sss", std::string(shared.size(), '\0'), Verdict::kAllZeros},
      // A character's damage: its checksum and length tell each.
      {"a character with zeros over its tail", "Simple.d2s", Overwritten(character, -100, 100, '\0'),
       Verdict::kWrongChecksum},
      {"a character with zeros over its second half", "Simple.d2s", ZerosOverSecondHalf(character),
       Verdict::kWrongChecksum},
      {"a character cut by a byte", "Simple.d2s", character.substr(0, character.size() - 1), Verdict::kWrongLength},
      {"a character cut in half", "Simple.d2s", character.substr(0, character.size() / 2), Verdict::kWrongLength},
      {"a character cut before its checksum", "Simple.d2s", character.substr(0, 14), Verdict::kWrongLength},
      {"a character with a flipped byte", "Simple.d2s", Flipped(character, 500), Verdict::kWrongChecksum},
      {"a character's signature flipped", "Simple.d2s", Flipped(character, 3), Verdict::kWrongKind},
      {"a stash under a character's name", "Simple.d2s", personal, Verdict::kWrongKind},
      // A personal stash's damage.
      {"a personal stash with zeros over its tail", "Simple.d2x", Overwritten(personal, -100, 100, '\0'),
       Verdict::kBadPages},
      {"a personal stash with zeros over its second half", "Simple.d2x", ZerosOverSecondHalf(personal),
       Verdict::kBadPages},
      {"a personal stash cut by a byte", "Simple.d2x", personal.substr(0, personal.size() - 1), Verdict::kBadPages},
      {"a personal stash cut in half", "Simple.d2x", personal.substr(0, personal.size() / 2), Verdict::kBadPages},
      {"a personal stash cut in its header", "Simple.d2x", personal.substr(0, 12), Verdict::kBadPages},
      {"a personal stash of version 02", "Simple.d2x", personal_v2, Verdict::kWrongVersion},
      {"a personal stash stating a page more", "Simple.d2x", more_pages, Verdict::kBadPages},
      {"a personal stash stating more pages than it can hold", "Simple.d2x", Overwritten(personal, 10, 4, '\x7F'),
       Verdict::kBadPages},
      {"a personal stash's first page tag overwritten", "Simple.d2x", Overwritten(personal, 14, 2, 'X'),
       Verdict::kBadPages},
      {"a personal stash's tenth page tag overwritten", "Simple.d2x",
       Overwritten(personal, static_cast<long long>(PageAt(personal, 9)) + 1, 1, 'X'), Verdict::kBadPages},
      {"a personal stash's signature flipped", "Simple.d2x", Flipped(personal, 0), Verdict::kWrongKind},
      {"a character under a stash's name", "Simple.d2x", character, Verdict::kWrongKind},
      // A shared stash's damage.
      {"a shared stash with zeros over its tail", "_LOD_SharedStashSave.sss", Overwritten(shared, -100, 100, '\0'),
       Verdict::kBadPages},
      {"a shared stash with zeros over its second half", "_LOD_SharedStashSave.sss", ZerosOverSecondHalf(shared),
       Verdict::kBadPages},
      {"a shared stash cut by a byte", "_LOD_SharedStashSave.sss", shared.substr(0, shared.size() - 1),
       Verdict::kBadPages},
      {"a shared stash cut in half", "_LOD_SharedStashSave.sss", shared.substr(0, shared.size() / 2),
       Verdict::kBadPages},
      {"a shared stash of version 03", "_LOD_SharedStashSave.sss", shared_v3, Verdict::kWrongVersion},
      {"a shared stash's last page tag overwritten", "_LOD_SharedStashSave.sss",
       Overwritten(shared, static_cast<long long>(PageAt(shared, 144)), 2, '\0'), Verdict::kBadPages},
      {"a shared stash's page's items tag flipped", "_LOD_SharedStashSave.sss", Flipped(shared, PageAt(shared, 0) + 17),
       Verdict::kBadPages},
      {"a shared stash's signature", "_LOD_SharedStashSave.sss", "SSS1" + shared.substr(4), Verdict::kWrongKind},
      {"a shared stash under a personal stash's name", "Simple.d2x", shared, Verdict::kWrongKind},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JudgeSaveBytes(c.name, c.bytes), c.verdict)
        << c.what << " (" << c.name << ", " << c.bytes.size()
        << " bytes): " << VerdictText(JudgeSaveBytes(c.name, c.bytes));
  }
}

// What the launcher's guard and its boxes take as damage: what the game or PlugY refuses or starts anew.
TEST(SaveVerdictTest, DamageIsWhatTheLoadersRefuse) {
  for (Verdict verdict : {Verdict::kEmpty, Verdict::kAllZeros, Verdict::kWrongKind, Verdict::kWrongVersion,
                          Verdict::kWrongLength, Verdict::kWrongChecksum, Verdict::kBadPages}) {
    EXPECT_TRUE(IsDamage(verdict)) << VerdictText(verdict);
    EXPECT_TRUE(std::string(VerdictText(verdict)).starts_with("破損")) << VerdictText(verdict);
  }
  for (Verdict verdict : {Verdict::kSound, Verdict::kOlderFormat, Verdict::kLaterFormat, Verdict::kUncertain,
                          Verdict::kUnreadable, Verdict::kFolder, Verdict::kMissing}) {
    EXPECT_FALSE(IsDamage(verdict)) << VerdictText(verdict);
  }
  // Only a sound file is called so; a doubt says it is one.
  EXPECT_STREQ(VerdictText(Verdict::kSound), "正常");
  EXPECT_NE(std::string(VerdictText(Verdict::kUncertain)), "正常");
}

}  // namespace save_verdict_test
