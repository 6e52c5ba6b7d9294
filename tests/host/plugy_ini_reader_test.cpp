// The tests' reader of PlugY.ini, held to PlugY's own reading rule: a table of files, each with what
// PlugY takes for AlwaysRegenMapInSP in [EXTRA].
#include "plugy_ini_reader.h"

#include <gtest/gtest.h>

namespace plugy_ini_reader_test {

using namespace std::string_literals;

// Each row is a whole file, written as its exact bytes, and the value expected for one fixed
// section and key. The rows differ in a line end, a blank, a letter's case or a NUL, so a failing
// row points at the one part of the rule that broke.
TEST(PlugYIniReaderTest, ReadsAsPlugYDoes) {
  const std::optional<std::string> none;
  struct Case {
    const char* name;
    // A std::string, not a const char*, because some rows hold a NUL inside the file. Those rows
    // use the s suffix, which keeps the literal's full length; a plain literal would be cut at the
    // NUL and the bytes after it would go untested.
    std::string file;
    // Absent and empty are different answers: none means the key was not found, "" that it was
    // found with nothing after the =.
    std::optional<std::string> value;
  } const cases[] = {
      {"a plain entry", "[EXTRA]\r\nAlwaysRegenMapInSP=1\r\n", "1"},
      {"the last line needs no line end", "[EXTRA]\r\nA=2\r\nAlwaysRegenMapInSP=0", "0"},
      {"no section", "[STASH]\r\nAlwaysRegenMapInSP=1\r\n", none},
      {"an empty file", "", none},
      {"the section in any letter case", "[extra]\r\nAlwaysRegenMapInSP=1\r\n", "1"},
      {"the template's section with its trailing blank", "[EXTRA] \r\nAlwaysRegenMapInSP=1\r\n", "1"},
      {"the section inside a longer line", "Note=see [Extra] below\r\nAlwaysRegenMapInSP=1\r\n", "1"},
      {"the section inside a ; line", ";[EXTRA]\r\nAlwaysRegenMapInSP=1\r\n", "1"},
      {"no section with a blank inside the brackets", "[EXTRA ]\r\nAlwaysRegenMapInSP=1\r\n", none},
      {"the section ends at the next line opening with [", "[EXTRA]\r\nA=1\r\n[WINDOWED]\r\nAlwaysRegenMapInSP=1\r\n",
       none},
      {"a [ within a line or after a blank ends nothing", "[EXTRA]\r\nA=[1]\r\n [B]\r\nAlwaysRegenMapInSP=1\r\n", "1"},
      {"the first of two sections", "[EXTRA]\r\nA=1\r\n[B]\r\n[EXTRA]\r\nAlwaysRegenMapInSP=1\r\n", none},
      {"the first of two keys", "[EXTRA]\r\nAlwaysRegenMapInSP=0\r\nAlwaysRegenMapInSP=1\r\n", "0"},
      {"a key before the section is not its", "AlwaysRegenMapInSP=0\r\n[EXTRA]\r\nAlwaysRegenMapInSP=1\r\n", "1"},
      {"a key before the section only", "[A]\r\nAlwaysRegenMapInSP=0\r\n[EXTRA]\r\nB=1\r\n", none},
      {"the key on the section's own line is before its start", "A=1\r\nAlwaysRegenMapInSP=1 [EXTRA]\r\nB=1\r\n", none},
      {"the key only after CR LF: LF-only lines", "[EXTRA]\nAlwaysRegenMapInSP=1\n", none},
      {"the key only after CR LF: CR-only lines", "[EXTRA]\rAlwaysRegenMapInSP=1\r", none},
      {"the key after a blank", "[EXTRA]\r\n AlwaysRegenMapInSP=1\r\n", none},
      {"the key with blanks around =", "[EXTRA]\r\nAlwaysRegenMapInSP = 1\r\n", none},
      {"the key as written, not in another case", "[EXTRA]\r\nalwaysregenmapinsp=1\r\n", none},
      {"a ; line is no comment syntax but never matches",
       "[EXTRA]\r\n;AlwaysRegenMapInSP=0\r\nAlwaysRegenMapInSP=1\r\n", "1"},
      {"the value untrimmed", "[EXTRA]\r\nAlwaysRegenMapInSP= 1 \r\n", " 1 "},
      {"an empty value is found", "[EXTRA]\r\nAlwaysRegenMapInSP=\r\nAlwaysRegenMapInSP=1\r\n", ""},
      {"the value ends at a lone LF", "[EXTRA]\r\nAlwaysRegenMapInSP=1\nmore\r\n", "1"},
      {"the value ends at a NUL", "[EXTRA]\r\nAlwaysRegenMapInSP=1\0more\r\n"s, "1"},
      {"nothing after a NUL", "[EXTRA]\r\nA=1\0\r\nAlwaysRegenMapInSP=1\r\n"s, none},
      {"no section after a NUL", "\0[EXTRA]\r\nAlwaysRegenMapInSP=1\r\n"s, none},
  };
  for (const Case& c : cases) {
    // The row's name goes out with a failure, and EXPECT_EQ lets the rows after it run.
    EXPECT_EQ(PlugYIniValue(c.file, "EXTRA", "AlwaysRegenMapInSP"), c.value) << c.name;
  }
}

TEST(PlugYIniReaderTest, FindsOtherSectionsAndKeysByTheSameRule) {
  const std::string file = "[MAIN SCREEN]\r\nActiveVersionTextChange=1\r\n[SAVEPATH]\r\nSavePath=vh300r\\save\\\r\n";
  EXPECT_EQ(PlugYIniValue(file, "main screen", "ActiveVersionTextChange"), "1");
  EXPECT_EQ(PlugYIniValue(file, "SAVEPATH", "SavePath"), "vh300r\\save\\");
  // SavePath is in the file, but below the [SAVEPATH] line, which ends MAIN SCREEN, so a search
  // running on to the end of the file would fail here.
  EXPECT_EQ(PlugYIniValue(file, "MAIN SCREEN", "SavePath"), std::nullopt);
}

}  // namespace plugy_ini_reader_test
