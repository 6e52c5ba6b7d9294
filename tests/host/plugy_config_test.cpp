// The composition of "PlugY.ini".
#include "plugy_config.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "plugy_ini_reader.h"

namespace plugy_config_test {

using namespace std::string_literals;

// Receives what WritePlugYConfig writes and keeps it in memory. The writer hands over each line
// without its ending and WriteLine adds CR LF, so the output has one kind of line end whatever the
// user file had.
struct WrittenLines {
  std::string bytes;
  void WriteLine(std::string_view line) {
    bytes += line;
    bytes += "\r\n";
  }
};

// Six lines; with the version line and the three of kAfterVersion they make the ten that precede
// the player's own lines. The last test but one cuts off ten lines by that count, so a line added
// here changes it too.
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

// Runs the whole composition in memory, with version in the place of PlugY_ver.ini and user in
// that of PlugY_user.ini. The regen choice is the one preference set here.
std::string Compose(const std::string& version, const std::string& user, bool regen) {
  MemoryBytes version_source(version), user_source(user);
  Preferences preferences;
  preferences.AlwaysRegenMapInSP = regen;
  WrittenLines out;
  WritePlugYConfig(version_source, user_source, preferences, out);
  return out.bytes;
}

bool StartsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

bool EndsWith(const std::string& text, const std::string& end) {
  // The size is compared first: with a text shorter than end the unsigned subtraction would wrap
  // to a huge position, and compare throws for a position past the end.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string Template() {
  std::string bytes;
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
  EXPECT_NE(bytes.find("\r\n[EXTRA] \r\nActiveLaunchAnyNumberOfLOD=1\r\n"), std::string::npos);
  EXPECT_TRUE(EndsWith(bytes, "\r\nEnabledTXTFilesWhenMSExcelOpenIt=1\r\n"));
  // Fifty CR LF pairs are 100 of these bytes. The total also catches a line the searches above do
  // not look at, if its length changes.
  EXPECT_EQ(bytes.size(), 1130u);
}

TEST(PlugYConfigTest, TheUntouchedTemplateGivesFiftyLines) {
  std::string config = Compose("VersionText=Varnholt 3.00 Dizaz R\r\nsecond line\r\n", Template(), true);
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

// Byte for byte: the ten fixed and version lines, template lines 11, 12 and 14 to 50, the regen line.
TEST(PlugYConfigTest, TheUntouchedTemplateGivesTheSameFileAsEver) {
  for (bool regen : {false, true}) {
    std::string expected = kHead + "v\r\n" + kAfterVersion;
    for (size_t i = 10; i < std::size(kUserConfigTemplate); ++i) {
      if (i != 12) expected += std::string(kUserConfigTemplate[i]) + "\r\n";
    }
    expected += regen ? "AlwaysRegenMapInSP=1\r\n" : "AlwaysRegenMapInSP=0\r\n";
    EXPECT_EQ(Compose("v", Template(), regen), expected) << "regen " << regen;
  }
}

TEST(PlugYConfigTest, ComposesFromGivenFiles) {
  // Literals with a NUL in them carry the s suffix, since a plain literal would end at the NUL
  // when turned into a std::string.
  struct Case {
    const char* name;
    std::string version, user;
    bool regen;
    std::string body;  // after the three lines that follow the version line
  } cases[] = {
      // No "[EXTRA]" anywhere: one of the launcher's own comes last, before the regen line.
      {"empty user file", "v\r\n", "", true, "[EXTRA]\r\nAlwaysRegenMapInSP=1\r\n"},
      {"regen off", "v", "", false, "[EXTRA]\r\nAlwaysRegenMapInSP=0\r\n"},
      {"comments left out, blank-led comment kept", "v", "; gone\r\n ; kept\r\n;also gone\r\nkey=1\r\n", true,
       " ; kept\r\nkey=1\r\n[EXTRA]\r\nAlwaysRegenMapInSP=1\r\n"},
      {"empty lines and sections kept", "v", "[A]\r\n\r\nx=\r\n", true,
       "[A]\r\n\r\nx=\r\n[EXTRA]\r\nAlwaysRegenMapInSP=1\r\n"},
      {"LF-only user file, last line unended", "v", "a=1\nb=2", true,
       "a=1\r\nb=2\r\n[EXTRA]\r\nAlwaysRegenMapInSP=1\r\n"},
      {"NUL and CR ends", "v", "a=1\0b=2\rc=3"s, true, "a=1\r\nb=2\r\nc=3\r\n[EXTRA]\r\nAlwaysRegenMapInSP=1\r\n"},
      {"Shift_JIS passes through", "v", "\x83\x5C=\x95\x5C\r\n", true,
       "\x83\x5C=\x95\x5C\r\n[EXTRA]\r\nAlwaysRegenMapInSP=1\r\n"},
      {"[EXTRA] only in a comment, which is left out", "v", ";[EXTRA]\r\n", true,
       "[EXTRA]\r\nAlwaysRegenMapInSP=1\r\n"},
      {"[EXTRA] cut by a NUL", "v", "[EX\0TRA]\r\n"s, false, "[EX\r\nTRA]\r\n[EXTRA]\r\nAlwaysRegenMapInSP=0\r\n"},
      // The player's own regen lines are left out, in any letter case, wherever they stand.
      {"the player's own regen line", "v", "[EXTRA]\r\nAlwaysRegenMapInSP=1\r\n", false,
       "[EXTRA]\r\nAlwaysRegenMapInSP=0\r\n"},
      {"the player's regen lines in other cases and sections", "v",
       "[A]\r\nalwaysregenmapinsp=0\r\n[EXTRA]\r\nALWAYSREGENMAPINSP=0\r\nb=1\r\n", true,
       "[A]\r\n[EXTRA]\r\nb=1\r\nAlwaysRegenMapInSP=1\r\n"},
      {"a look-alike of the player's is kept", "v", "[EXTRA]\r\n AlwaysRegenMapInSP=0\r\nAlwaysRegenMapInSP =0\r\n",
       true, "[EXTRA]\r\n AlwaysRegenMapInSP=0\r\nAlwaysRegenMapInSP =0\r\nAlwaysRegenMapInSP=1\r\n"},
      // The regen line closes the first [EXTRA] section, ahead of the blank lines before the next one;
      // where the section runs to the end, it comes last, after them, as it always has.
      {"a section after [EXTRA]", "v", "[EXTRA] \r\na=1\r\n\r\n\r\n[WINDOWED]\r\nb=1\r\n", true,
       "[EXTRA] \r\na=1\r\nAlwaysRegenMapInSP=1\r\n\r\n\r\n[WINDOWED]\r\nb=1\r\n"},
      {"blank lines within the section stay", "v", "[EXTRA]\r\n\r\na=1\r\n\r\nb=1\r\n[B]\r\n", false,
       "[EXTRA]\r\n\r\na=1\r\n\r\nb=1\r\nAlwaysRegenMapInSP=0\r\n[B]\r\n"},
      {"a section of blank lines only", "v", "[EXTRA]\r\n\r\n[B]\r\n", true,
       "[EXTRA]\r\nAlwaysRegenMapInSP=1\r\n\r\n[B]\r\n"},
      {"a section that runs to the end keeps its blank lines before", "v", "[EXTRA]\r\na=1\r\n\r\n", true,
       "[EXTRA]\r\na=1\r\n\r\nAlwaysRegenMapInSP=1\r\n"},
      {"the first of two [EXTRA] sections", "v", "[Extra]\r\na=1\r\n[B]\r\n[EXTRA]\r\nc=1\r\n", true,
       "[Extra]\r\na=1\r\nAlwaysRegenMapInSP=1\r\n[B]\r\n[EXTRA]\r\nc=1\r\n"},
      {"[EXTRA] inside a longer line", "v", "[A]\r\nnote= [extra] \r\n[B]\r\n", false,
       "[A]\r\nnote= [extra] \r\nAlwaysRegenMapInSP=0\r\n[B]\r\n"},
      {"[EXTRA] in the version line", "v [EXTRA]", "\r\n[A]\r\n", true, "AlwaysRegenMapInSP=1\r\n\r\n[A]\r\n"},
  };
  for (const Case& c : cases) {
    std::string config = Compose(c.version, c.user, c.regen);
    // find gives npos for a version without a CR, and substr then takes it whole. In the row with
    // "v [EXTRA]" the section opens on the version line, so the regen line comes right after the
    // three fixed lines, before the empty line ahead of [A].
    EXPECT_EQ(config, kHead + c.version.substr(0, c.version.find('\r')) + "\r\n" + kAfterVersion + c.body) << c.name;
  }
}

// Whatever the player's PlugY_user.ini and the mod's PlugY_ver.ini hold, PlugY reads the map
// regeneration the preferences chose from the PlugY.ini composed of them, and every other line of the
// player's that the launcher keeps is still there, in order.
TEST(PlugYConfigTest, PlugYReadsTheChosenRegenWhateverThePlayersFileHolds) {
  const std::string kTemplate = Template(), kWindowed = "\r\n[WINDOWED]\r\nActiveWindowed=1\r\n";
  std::string lf_only = kTemplate, cr_only = kTemplate;
  lf_only.erase(std::remove(lf_only.begin(), lf_only.end(), '\r'), lf_only.end());
  std::replace(cr_only.begin(), cr_only.end(), '\n', '\r');
  // After the replace each CR LF is two CRs, and unique folds a run of them into one. Empty lines
  // vanish with it, but the comparison still holds, as the expected lines are split from this same
  // text.
  cr_only.erase(std::unique(cr_only.begin(), cr_only.end(), [](char a, char b) { return a == '\r' && b == '\r'; }),
                cr_only.end());
  std::string template_nul = kTemplate;
  // A NUL ends a line, so this one stands right before the section's name and leaves the name
  // whole, unlike the row that has the NUL within it.
  template_nul.insert(template_nul.find("[EXTRA]"), 1, '\0');
  struct Case {
    const char* name;
    std::string user;
    std::string version = "VersionText=Varnholt 3.00 Dizaz R";
  } const cases[] = {
      {"the untouched template", kTemplate},
      {"an empty file", ""},
      {"no [EXTRA] section", "[STASH]\r\nActiveBigStash=1\r\n"},
      {"a section after [EXTRA]", kTemplate + kWindowed},
      {"the player's own regen line of either value",
       kTemplate + "AlwaysRegenMapInSP=0\r\nAlwaysRegenMapInSP=1\r\nalwaysRegenMapInSP=0\r\n" + kWindowed},
      {"the player's regen line at the head of [EXTRA]", "[extra]\r\nAlwaysRegenMapInSP=0\r\nAlwaysRegenMapInSP=1\r\n"},
      {"[EXTRA] inside a longer line before the template's",
       "[STASH]\r\nNote=[EXTRA] comes later\r\nActiveBigStash=1\r\n" + kTemplate},
      {"[EXTRA] in a line that opens with a blank", " ;[EXTRA]\r\n" + kTemplate},
      {"[EXTRA] only in the version line", kTemplate, "VersionText=[Extra] Edition"},
      {"[EXTRA] in the version line, no sections", "a=1", "[EXTRA]"},
      {"LF-only lines", lf_only + "[WINDOWED]\nActiveWindowed=1\n"},
      {"CR-only lines", cr_only + "[WINDOWED]\rActiveWindowed=1\r"},
      {"a NUL before the section", template_nul + "[WINDOWED]\r\n"},
      {"a NUL within the section's name", "[EXT\0RA]\r\nActiveDisplayItemLevel=1\r\n[WINDOWED]\r\n"s},
      {"a version file of several lines", kTemplate, "VersionText=x\r\n[EXTRA]\r\nAlwaysRegenMapInSP=0\r\n"},
  };
  for (const Case& c : cases) {
    for (bool regen : {false, true}) {
      std::string config = Compose(c.version, c.user, regen);
      // Asks the finished file through the ini reader, by section and key, so a regen line that is
      // present but stands under [WINDOWED] does not count.
      EXPECT_EQ(PlugYIniValue(config, "EXTRA", "AlwaysRegenMapInSP"), regen ? "1" : "0")
          << c.name << ", regen " << regen << "\n"
          << config;
      // The player's lines but comments and regen lines, in order, then at most an [EXTRA] of the launcher's.
      std::vector<std::string> players, kept = SplitLines(config);
      for (const std::string& line : SplitLines(c.user)) {
        std::string lower = line;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return std::tolower(c); });
        // Mirrors what the composer leaves out: a line starting with a semicolon, and a regen line
        // in any letter case with the equals sign directly after the name. A line that opens with
        // a blank is the player's and has to survive.
        if (!line.starts_with(";") && !lower.starts_with("alwaysregenmapinsp=")) players.push_back(line);
      }
      kept.erase(kept.begin(), kept.begin() + 10);
      // Takes out one regen line, the launcher's. Had one of the player's slipped through as well,
      // a line too many would be left and the comparison below would fail.
      kept.erase(std::find(kept.begin(), kept.end(), regen ? "AlwaysRegenMapInSP=1" : "AlwaysRegenMapInSP=0"));
      // Once the regen line is out, a section added by the launcher is the last line. The size has
      // to be checked as well, since a player's own [EXTRA] could also stand last and must stay.
      if (kept.size() == players.size() + 1 && kept.back() == "[EXTRA]") kept.pop_back();
      EXPECT_EQ(kept, players) << c.name;
    }
  }
}

TEST(PlugYConfigTest, AMissingOrEmptyVersionFileLeavesLineSevenEmpty) {
  for (const std::string& version : {""s, "\r\nsecond\r\n"s}) {
    EXPECT_EQ(Compose(version, "", true), kHead + "\r\n" + kAfterVersion + "[EXTRA]\r\nAlwaysRegenMapInSP=1\r\n");
  }
}

}  // namespace plugy_config_test
