// The read rule and the text of "VH.ini".
#include <gtest/gtest.h>

#include "preferences_text.h"

namespace preferences_test {

using namespace std::string_literals;

// Reads from memory by the same function that judges the file's lines, so the cases need no file
// on disk.
Preferences Read(const std::string& bytes) {
  MemoryBytes source(bytes);
  return ReadPreferenceLines(source);
}

// The four options as digits, in file order: aura, regen, orbs, nopick.
std::string Digits(const Preferences& p) {
  // '0' plus a bool is an int, hence the casts to char; beginning with a std::string makes each +
  // append and not add numbers. The defaults give "0100".
  return std::string(1, '0' + p.UseCharacterAuraGraphics) + char('0' + p.AlwaysRegenMapInSP) +
         char('0' + p.UseDemonOrbGraphics) + char('0' + p.NopickIsDefault);
}

// Each option at the opposite of its default, so in digits "1011" against "0100".
const std::string kAllOther =
    "UseCharacterAuraGraphics=1\r\nAlwaysRegenMapInSP=0\r\nUseDemonOrbGraphics=1\r\nNopickIsDefault=1\r\n";

TEST(PreferencesTest, ReadsByPositionAndWholeLines) {
  struct Case {
    const char* name;
    // Holds NUL bytes in two of the cases, which a C string would cut short.
    std::string bytes;
    const char* digits;
  } cases[] = {
      {"empty file", "", "0100"},
      {"defaults",
       "UseCharacterAuraGraphics=0\r\nAlwaysRegenMapInSP=1\r\nUseDemonOrbGraphics=0\r\nNopickIsDefault=0\r\n", "0100"},
      {"every other line", kAllOther, "1011"},
      {"aura only", "UseCharacterAuraGraphics=1\r\n", "1100"},
      {"regen only", "\r\nAlwaysRegenMapInSP=0\r\n", "0000"},
      {"orbs only", "\r\n\r\nUseDemonOrbGraphics=1\r\n", "0110"},
      {"nopick only", "\r\n\r\n\r\nNopickIsDefault=1", "0101"},
      {"other case", "usecharacterauragraphics=1\r\nALWAYSREGENMAPINSP=0\r\n", "0100"},
      {"trailing blank", "UseCharacterAuraGraphics=1 \r\nAlwaysRegenMapInSP=0 \r\n", "0100"},
      {"leading blank", " UseCharacterAuraGraphics=1\r\n", "0100"},
      {"another order",
       "AlwaysRegenMapInSP=0\r\nUseCharacterAuraGraphics=1\r\nNopickIsDefault=1\r\nUseDemonOrbGraphics=1\r\n", "0100"},
      {"LF ends", "UseCharacterAuraGraphics=1\nAlwaysRegenMapInSP=0\nUseDemonOrbGraphics=1\nNopickIsDefault=1\n",
       "1011"},
      {"CR ends", "UseCharacterAuraGraphics=1\rAlwaysRegenMapInSP=0\rUseDemonOrbGraphics=1\rNopickIsDefault=1", "1011"},
      {"NUL ends", "UseCharacterAuraGraphics=1\0AlwaysRegenMapInSP=0\0UseDemonOrbGraphics=1\0NopickIsDefault=1"s,
       "1011"},
      // LF CR ends two lines: the regen line lands on line 3.
      {"LF CR is two line ends", "UseCharacterAuraGraphics=1\n\rAlwaysRegenMapInSP=0\r\n", "1100"},
      {"three lines only", "UseCharacterAuraGraphics=1\r\nAlwaysRegenMapInSP=0\r\nUseDemonOrbGraphics=1\r\n", "1010"},
      {"lines after the fourth", kAllOther + "NopickIsDefault=0\r\n", "1011"},
      {"garbage", "\xff\xfe\x00\x01"s + std::string(100000, 'x'), "0100"},
  };
  for (const Case& c : cases) EXPECT_EQ(Digits(Read(c.bytes)), c.digits) << c.name;
}

TEST(PreferencesTest, WritesFourLinesOf92Bytes) {
  std::string defaults = PreferencesText(Preferences());
  EXPECT_EQ(defaults,
            "UseCharacterAuraGraphics=0\r\nAlwaysRegenMapInSP=1\r\nUseDemonOrbGraphics=0\r\nNopickIsDefault=0\r\n");
  // With their line ends the four lines take 28, 22, 23 and 19 bytes. Each value is one digit, so
  // the size is the same for other settings.
  EXPECT_EQ(defaults.size(), 92u);
  // Filled in the order the fields are declared: aura, regen, orbs, nopick.
  Preferences other{true, false, true, true};
  EXPECT_EQ(PreferencesText(other), kAllOther);
  // Text and reader must agree: what is written has to be read back as the same four options.
  EXPECT_EQ(Digits(Read(PreferencesText(other))), "1011");
}

}  // namespace preferences_test
