// The composition of "PlugY.ini".
#include "plugy_config.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace plugy_config_test {

using namespace std::string_literals;

// Takes the place of the output file. WritePlugYConfig hands over lines without an end and
// WriteLine adds CR LF, so the expected texts below can hold the complete bytes.
struct WrittenLines {
  std::string bytes;
  void WriteLine(std::string_view line) {
    bytes += line;
    bytes += "\r\n";
  }
};

const std::string kHead =
    ";PlugY.ini\r\n"
    "; This file is automatically gerenated by the launcher.\r\n"
    "; Please don't edit this file, but edit PlugY_user.ini.\r\n"
    "\r\n"
    "[MAIN SCREEN]\r\n"
    "ActiveVersionTextChange=1\r\n";
const std::string kAfterVersion =
    "ColorOfVersionText=4\r\n"
    "ActivePrintPlugYVersion=1\r\n"
    "ColorOfPlugYVersion=4\r\n";

// Runs the whole composition in memory: the first source is the version file, the second the
// player's file. Of the preferences it sets the regen option alone; the others keep their
// defaults.
std::string Compose(const std::string& version, const std::string& user, bool regen) {
  MemoryBytes version_source(version), user_source(user);
  Preferences preferences;
  preferences.AlwaysRegenMapInSP = regen;
  WrittenLines out;
  WritePlugYConfig(version_source, user_source, preferences, out);
  return out.bytes;
}

// compare shortens the range to the text it has, so a text shorter than start gives false and does
// not throw.
bool StartsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

bool EndsWith(const std::string& text, const std::string& end) {
  // The size is checked first because the subtraction is unsigned: for a shorter text it would
  // wrap round, and compare would throw for a position past the end.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string Template() {
  std::string bytes;
  // The template's lines carry no line end of their own; CR LF is added here.
  for (const char* line : kUserConfigTemplate) bytes += std::string(line) + "\r\n";
  return bytes;
}

TEST(PlugYConfigTest, TheTemplateIsByteExact) {
  std::string bytes = Template();
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 50);
  EXPECT_TRUE(
      StartsWith(bytes, "; PlugY_user.ini\r\n;  Please don't edit PlugY.ini, but edit this file.\r\n;  Launcher"));
  EXPECT_NE(bytes.find("\r\n;  Please don't add \"AlwaysRegenMapInSP=0/1\" entry to this file manually,\r\n"),
            std::string::npos);
  EXPECT_NE(bytes.find("\r\nSavePath=vh300r\\save\\\r\n"), std::string::npos);
  // The blank after "[EXTRA]" belongs to the line and has to survive edits of the template.
  EXPECT_NE(bytes.find("\r\n[EXTRA] \r\nActiveLaunchAnyNumberOfLOD=1\r\n"), std::string::npos);
  EXPECT_TRUE(EndsWith(bytes, "\r\nEnabledTXTFilesWhenMSExcelOpenIt=1\r\n"));
  // The 50 line ends make up 100 of these bytes.
  EXPECT_EQ(bytes.size(), 1130u);
}

TEST(PlugYConfigTest, TheUntouchedTemplateGivesFiftyLines) {
  std::string config = Compose("VersionText=Varnholt 3.00 Dizaz R\r\nsecond line\r\n", Template(), true);
  // Six head lines, the version line, three lines after it, 39 lines copied from the template and
  // the regen line make 50. That the template has 50 lines too is no rule. "second line" must not
  // appear: the version file gives its first line alone.
  EXPECT_EQ(std::count(config.begin(), config.end(), '\n'), 50);
  EXPECT_TRUE(StartsWith(config, kHead + "VersionText=Varnholt 3.00 Dizaz R\r\n" + kAfterVersion));
  // Template lines 11 onwards without its comments, then the regen line under "[EXTRA] ".
  EXPECT_NE(config.find(kAfterVersion + "\r\n[LANGUAGE]\r\nActiveChangeLanguage=\r\nSelectedLanguage=\r\n"),
            std::string::npos);
  EXPECT_EQ(config.find(";ENG"), std::string::npos);
  EXPECT_TRUE(EndsWith(config,
                       "\r\n[EXTRA] \r\nActiveLaunchAnyNumberOfLOD=1\r\nNBPlayersByDefault=0\r\n"
                       "ActiveDisplayItemLevel=1\r\nAlwaysDisplayLifeAndManaValues=1\r\n"
                       "EnabledTXTFilesWhenMSExcelOpenIt=1\r\nAlwaysRegenMapInSP=1\r\n"));
}

// The rows fix what is copied from the player's file: a line with ";" in its first column is
// dropped, while " ; kept", empty lines and section names pass through. LF, CR and NUL end a line
// as CR LF does, and the output has CR LF throughout. The regen line comes last, even after one
// the player wrote.
TEST(PlugYConfigTest, ComposesFromGivenFiles) {
  struct Case {
    const char* name;
    // std::string and not const char*, because one user file contains a NUL, at which a C string
    // would end.
    std::string version, user;
    bool regen;
    std::string body;  // after the three lines that follow the version line
  } cases[] = {
      {"empty user file", "v\r\n", "", true, "AlwaysRegenMapInSP=1\r\n"},
      {"regen off", "v", "", false, "AlwaysRegenMapInSP=0\r\n"},
      {"comments left out, blank-led comment kept", "v", "; gone\r\n ; kept\r\n;also gone\r\nkey=1\r\n", true,
       " ; kept\r\nkey=1\r\nAlwaysRegenMapInSP=1\r\n"},
      {"empty lines and sections kept", "v", "[A]\r\n\r\nx=\r\n", true, "[A]\r\n\r\nx=\r\nAlwaysRegenMapInSP=1\r\n"},
      {"the player's own regen line is copied", "v", "AlwaysRegenMapInSP=1\r\n", false,
       "AlwaysRegenMapInSP=1\r\nAlwaysRegenMapInSP=0\r\n"},
      {"LF-only user file, last line unended", "v", "a=1\nb=2", true, "a=1\r\nb=2\r\nAlwaysRegenMapInSP=1\r\n"},
      {"NUL and CR ends", "v", "a=1\0b=2\rc=3"s, true, "a=1\r\nb=2\r\nc=3\r\nAlwaysRegenMapInSP=1\r\n"},
      {"Shift_JIS passes through", "v", "\x83\x5C=\x95\x5C\r\n", true, "\x83\x5C=\x95\x5C\r\nAlwaysRegenMapInSP=1\r\n"},
  };
  for (const Case& c : cases) {
    std::string config = Compose(c.version, c.user, c.regen);
    // "v" and "v\r\n" as version file give the same line, so one expected head serves all the
    // rows.
    EXPECT_EQ(config, kHead + "v\r\n" + kAfterVersion + c.body) << c.name;
  }
}

TEST(PlugYConfigTest, AMissingOrEmptyVersionFileLeavesLineSevenEmpty) {
  for (const std::string& version : {""s, "\r\nsecond\r\n"s}) {
    EXPECT_EQ(Compose(version, "", true), kHead + "\r\n" + kAfterVersion + "AlwaysRegenMapInSP=1\r\n");
  }
}

}  // namespace plugy_config_test
