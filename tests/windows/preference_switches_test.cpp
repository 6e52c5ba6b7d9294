// The player's preferences applied by the real launcher on sample installations: PlugY's configuration,
// the switched data files, the USE file and the graphics library.
#include "preference_switches.h"

#include <gtest/gtest.h>

#include "caller_trace.h"
#include "driver.h"
#include "files.h"
#include "installation.h"
#include "messages.h"
#include "platform_files.h"
#include "platform_times.h"
#include "plugy_config.h"
#include "plugy_ini_reader.h"

namespace preference_switches_test {

// Relative to the mod folder, with the final backslash, so a bare file name can follow. It is a
// plain array: where no std::string stands before it in a sum, it has to be wrapped in one.
const char kPanel[] = "data\\global\\ui\\panel\\";

// A sample installation whose backup is complete, so a start asks nothing, with quick games.
struct BackedUpInstallation : SampleInstallation {
  BackedUpInstallation() : SampleInstallation(SampleOptions{.backed_up = true, .quick_games = true}) {}
  // The bytes of a file named relative to the mod folder.
  std::string Mod(const std::string& name) const { return ReadBytes(mod + name); }
};

// Runs the launcher through a whole cycle, answering nothing: it must end without a box.
void RunCycle(const SampleInstallation& install, std::source_location where = std::source_location::current()) {
  // The default argument is evaluated at the call, so `where` is the line of the test that called
  // RunCycle, and a failure in here can be traced to it.
  CallerTrace trace(where);
  ExpectEnds(RunLauncher(install), {});
}

// Needs a text that ends in CR LF. For "a=1\r\nb=0\r\n" (10 bytes) end is 8, the CR LF found
// before it is at 3, and the 3 bytes from 5 on give "b=0". With a single line nothing is found and
// the text is taken from 0.
std::string LastLine(const std::string& text) {
  size_t end = text.size() - 2;  // before the final CR LF
  size_t start = text.rfind("\r\n", end - 1);
  return text.substr(start == std::string::npos ? 0 : start + 2, end - (start == std::string::npos ? 0 : start + 2));
}

TEST(PreferenceSwitchesTest, WithoutVhIniTheDefaultsApply) {
  BackedUpInstallation install;
  RunCycle(install);
  EXPECT_EQ(platform::FileSize(install.mod + "VH.ini"), 0) << "an empty VH.ini is left behind";
  EXPECT_EQ(install.Mod("Data\\Global\\Excel\\Overlay.txt"), install.Mod("Data\\Global\\Excel\\Overlay_0.txt"));
  // With the orb option at its default the three panel files are set aside under .xxx. Comparing
  // with the sample's .dc6 contents shows that they were renamed with their bytes intact.
  for (const char* name : {"800ctrlpnl7", "ctrlpnl7", "hlthmana"}) {
    EXPECT_FALSE(Exists(install.mod + kPanel + name + ".dc6")) << name;
    EXPECT_EQ(install.Mod(std::string(kPanel) + name + ".xxx"),
              SampleInstallation::ModContents(std::string(kPanel) + name + ".dc6"));
  }
  EXPECT_EQ(install.Mod("D2Client.dll"), install.Mod("D2Client_org.dll"));
  // USE.xxx is moved, not copied: its bytes are now under USE and the old name is gone.
  EXPECT_EQ(install.Mod("data\\local\\USE"), SampleInstallation::ModContents("data\\local\\USE.xxx"));
  EXPECT_FALSE(Exists(install.mod + "data\\local\\USE.xxx"));

  // A fresh PlugY_user.ini from the template, and PlugY.ini of 50 lines ending in the regen line.
  std::string user;
  for (const char* line : kUserConfigTemplate) user += std::string(line) + "\r\n";
  EXPECT_EQ(install.Mod("PlugY_user.ini"), user);
  std::string config = install.Mod("PlugY.ini");
  EXPECT_EQ(std::count(config.begin(), config.end(), '\n'), 50);
  // The contents of the mod's PlugY_ver.ini must stand between these two settings, so the three
  // lines are searched for as one string.
  EXPECT_NE(config.find("ActiveVersionTextChange=1\r\nmod's PlugY_ver.ini\r\nColorOfVersionText=4\r\n"),
            std::string::npos);
  EXPECT_EQ(LastLine(config), "AlwaysRegenMapInSP=1");
}

// Whatever the player's PlugY_user.ini holds, PlugY reads from the PlugY.ini a start leaves the map
// regeneration that VH.ini chose, each way; PlugY_user.ini stays as the player left it. With the untouched
// template PlugY.ini is the same 50 lines as ever, byte for byte.
TEST(PreferenceSwitchesTest, PlugYReadsTheMapRegenerationThePreferencesChose) {
  std::string fresh;
  for (const char* line : kUserConfigTemplate) fresh += std::string(line) + "\r\n";
  // The ten fixed and version lines, template lines 11, 12 and 14 to 50, and the regen line last.
  std::string untouched =
      ";PlugY.ini\r\n; This file is automatically gerenated by the launcher.\r\n"
      "; Please don't edit this file, but edit PlugY_user.ini.\r\n\r\n[MAIN SCREEN]\r\n"
      "ActiveVersionTextChange=1\r\nmod's PlugY_ver.ini\r\nColorOfVersionText=4\r\nActivePrintPlugYVersion=1\r\n"
      "ColorOfPlugYVersion=4\r\n";
  for (size_t i = 10; i < std::size(kUserConfigTemplate); ++i) {
    if (i != 12) untouched += std::string(kUserConfigTemplate[i]) + "\r\n";
  }
  struct Case {
    const char* name;
    std::string user;
    bool own_regen_line = false;  // the player's own line under [EXTRA], the other way than VH.ini
    bool as_ever = false;         // PlugY.ini byte for byte as the untouched template has always given
  } const cases[] = {
      {"the untouched template", fresh, false, true},
      {"an empty PlugY_user.ini", ""},
      {"no [EXTRA] section", "[SAVEPATH]\r\nActiveSavePathChange=1\r\nSavePath=vh300r\\save\\\r\n"},
      {"PlugY's windowed mode after [EXTRA]", fresh + "\r\n[WINDOWED]\r\nActiveWindowed=1\r\n"},
      {"the player's own regen line", fresh, true},
  };
  for (const Case& c : cases) {
    BackedUpInstallation install;
    for (char choice : {'0', '1'}) {
      char other = choice == '0' ? '1' : '0';
      std::string user = c.user + (c.own_regen_line ? std::string("AlwaysRegenMapInSP=") + other + "\r\n" : "");
      WriteBytes(install.mod + "PlugY_user.ini", user);
      WriteBytes(install.mod + "VH.ini", std::string("UseCharacterAuraGraphics=0\r\nAlwaysRegenMapInSP=") + choice +
                                             "\r\nUseDemonOrbGraphics=0\r\nNopickIsDefault=0\r\n");
      RunCycle(install);
      std::string config = install.Mod("PlugY.ini");
      EXPECT_EQ(PlugYIniValue(config, "EXTRA", "AlwaysRegenMapInSP"), std::string(1, choice))
          << c.name << ", VH.ini's choice " << choice << ", PlugY.ini:\n"
          << config;
      EXPECT_EQ(install.Mod("PlugY_user.ini"), user) << c.name;
      if (c.as_ever) {
        EXPECT_EQ(config, untouched + "AlwaysRegenMapInSP=" + choice + "\r\n") << c.name;
      }
    }
  }
}

// A PlugY.ini the player made read-only is kept byte for byte, as Windows keeps it, and the start goes on.
TEST(PreferenceSwitchesTest, AReadOnlyPlugYIniIsKeptAsItIs) {
  BackedUpInstallation install;
  WriteBytes(install.mod + "PlugY.ini", "[LAUNCHING]\r\nthe player's own PlugY.ini\r\n");
  // Set after the file is written, since the attribute would block that write as well.
  ASSERT_TRUE(SetFileAttributesA((install.mod + "PlugY.ini").c_str(), FILE_ATTRIBUTE_READONLY));
  RunCycle(install);
  EXPECT_EQ(install.Mod("PlugY.ini"), "[LAUNCHING]\r\nthe player's own PlugY.ini\r\n");
  // The mask leaves only the read-only bit, so other attributes on the file do not matter. DWORD{}
  // gives both sides of the comparison the same unsigned type.
  EXPECT_EQ(GetFileAttributesA((install.mod + "PlugY.ini").c_str()) & FILE_ATTRIBUTE_READONLY,
            DWORD{FILE_ATTRIBUTE_READONLY});
  EXPECT_EQ(install.Mod("D2Client.dll"), install.Mod("D2Client_org.dll")) << "the start went on";
}

TEST(PreferenceSwitchesTest, EveryOptionTheOtherWay) {
  BackedUpInstallation install;
  // All four values are the opposite of the defaults, in the fixed order in which the options
  // stand in VH.ini.
  WriteBytes(install.mod + "VH.ini",
             "UseCharacterAuraGraphics=1\r\nAlwaysRegenMapInSP=0\r\nUseDemonOrbGraphics=1\r\nNopickIsDefault=1\r\n");
  // The orbs are set aside, as a start with the defaults leaves them.
  for (const char* name : {"800ctrlpnl7", "ctrlpnl7", "hlthmana"}) {
    MoveFileA((install.mod + kPanel + name + ".dc6").c_str(), (install.mod + kPanel + name + ".xxx").c_str());
  }
  RunCycle(install);
  EXPECT_EQ(install.Mod("Data\\Global\\Excel\\Overlay.txt"), install.Mod("Data\\Global\\Excel\\Overlay_1.txt"));
  // The way back of the switch: .xxx becomes .dc6 again, and no file stays under the set-aside
  // name.
  for (const char* name : {"800ctrlpnl7", "ctrlpnl7", "hlthmana"}) {
    EXPECT_TRUE(Exists(install.mod + kPanel + name + ".dc6")) << name;
    EXPECT_FALSE(Exists(install.mod + kPanel + name + ".xxx")) << name;
  }
  EXPECT_EQ(install.Mod("D2Client.dll"), install.Mod("D2Client_npk.dll"));
  EXPECT_EQ(LastLine(install.Mod("PlugY.ini")), "AlwaysRegenMapInSP=0");
  // The game folder takes the new client at the next start's staging.
  EXPECT_EQ(ReadBytes(install.game + "D2Client.dll"), SampleInstallation::PlayerContents("D2Client.dll"));
}

// The two sources of a copied switch are of one size and one time, as a patched library and its original
// may be: each start's copy follows the choice all the same, there and back.
TEST(PreferenceSwitchesTest, EachChangeOfChoiceIsCopiedBetweenSourcesOfOneSizeAndTime) {
  BackedUpInstallation install;
  const char kOverlay[] = "Data\\Global\\Excel\\Overlay";
  for (const char* source : {"D2Client_org.dll", "D2Client_npk.dll", "Data\\Global\\Excel\\Overlay_0.txt",
                             "Data\\Global\\Excel\\Overlay_1.txt"}) {
    bool first = strstr(source, "_org") || strstr(source, "_0");
    WriteBytes(install.mod + source, first ? "the mod's A" : "the mod's B");
    SetLocalWriteTime(install.mod + source, 2004, 1, 9, 12, 0);
  }
  for (const char* other : {"0", "1", "0"}) {
    WriteBytes(install.mod + "VH.ini",
               std::string("UseCharacterAuraGraphics=") + other +
                   "\r\nAlwaysRegenMapInSP=1\r\nUseDemonOrbGraphics=0\r\nNopickIsDefault=" + other + "\r\n");
    RunCycle(install);
    std::string chosen = *other == '1' ? "the mod's B" : "the mod's A";
    EXPECT_EQ(install.Mod("D2Client.dll"), chosen) << "NopickIsDefault=" << other;
    EXPECT_EQ(install.Mod(std::string(kOverlay) + ".txt"), chosen) << "UseCharacterAuraGraphics=" << other;
  }
}

TEST(PreferenceSwitchesTest, APairWithBothNamesKeepsThem) {
  BackedUpInstallation install;
  // The defaults would rename hlthmana.dc6 to this name. With the name taken, neither file may be
  // moved or overwritten, while the other two pairs switch as usual.
  WriteBytes(install.mod + kPanel + "hlthmana.xxx", "set-aside hlthmana");
  RunCycle(install);
  EXPECT_EQ(install.Mod(std::string(kPanel) + "hlthmana.dc6"),
            SampleInstallation::ModContents(std::string(kPanel) + "hlthmana.dc6"));
  EXPECT_EQ(install.Mod(std::string(kPanel) + "hlthmana.xxx"), "set-aside hlthmana");
  EXPECT_FALSE(Exists(install.mod + kPanel + "ctrlpnl7.dc6")) << "the other pairs are still switched";
  EXPECT_TRUE(Exists(install.mod + kPanel + "800ctrlpnl7.xxx"));
}

TEST(PreferenceSwitchesTest, TheUseFileMovesOnlyIntoAFreePlace) {
  {
    // The case without a USE.xxx: nothing can be moved, and no USE may appear. The inner scope
    // destroys this installation before the second one is made.
    BackedUpInstallation install;
    DeleteFileA((install.mod + "data\\local\\USE.xxx").c_str());
    RunCycle(install);
    EXPECT_FALSE(Exists(install.mod + "data\\local\\USE"));
  }
  BackedUpInstallation install;
  // The case with the place taken: the USE already there keeps its bytes, and USE.xxx stays where
  // it is.
  WriteBytes(install.mod + "data\\local\\USE", "already in place");
  RunCycle(install);
  EXPECT_EQ(install.Mod("data\\local\\USE"), "already in place");
  EXPECT_TRUE(Exists(install.mod + "data\\local\\USE.xxx"));
}

TEST(PreferenceSwitchesTest, AMissingGraphicsLibraryStopsBeforeTheGameAndTheNextStartRepairs) {
  BackedUpInstallation install;
  std::string before = Snapshot(install.game, false);
  // The library's bytes are kept so that the same file can be put back for the second start.
  std::string korrin = install.Mod("korrin\\korrin.dll");
  DeleteFileA((install.mod + "korrin\\korrin.dll").c_str());
  ExpectEnds(RunLauncher(install, {IDOK}), {{"VH 3.00 R", "ファイルの初期化エラーです。", kOk}});
  EXPECT_TRUE(StubGameStarts(install.StubGameLog()).empty()) << "no game was started";
  // The launcher stops after it has taken the game's files out and before it puts them back, so
  // D2Win.dll is absent here.
  EXPECT_FALSE(Exists(install.game + "D2Win.dll")) << "the game folder stays staged";
  EXPECT_FALSE(Exists(install.ItemRatioFile()));

  WriteBytes(install.mod + "korrin\\korrin.dll", korrin);
  RunCycle(install);
  // The log covers both starts. The first added nothing to it, so the one entry belongs to the
  // second start.
  EXPECT_EQ(StubGameStarts(install.StubGameLog()).size(), 1u);
  // The second start also puts back what the first left staged: the game folder matches the
  // snapshot taken before either.
  EXPECT_EQ(Snapshot(install.game, false), before);
}

TEST(PreferenceSwitchesTest, TheGraphicsLibraryKeepsTheEarlierTimeToTheSecond) {
  BackedUpInstallation install;
  SetLocalWriteTime(install.mod + "D2Gfx.dll", 2003, 3, 3, 10, 11, 12);
  // Read through the same function as after the cycle, so the two values can be compared directly.
  int64_t before = platform::ListedLastWriteSeconds(install.mod + "D2Gfx.dll");
  RunCycle(install);
  // Contents and date come from different files: the bytes are those of korrin.dll, the time is
  // the one the replaced D2Gfx.dll had.
  EXPECT_EQ(install.Mod("D2Gfx.dll"), install.Mod("korrin\\korrin.dll"));
  EXPECT_EQ(platform::ListedLastWriteSeconds(install.mod + "D2Gfx.dll"), before);
  platform::LocalTime time = platform::LastWriteTimeOf(install.mod + "D2Gfx.dll");
  // Packs the time into one number to check it at once: 10 * 10000 + 11 * 100 + 12 = 101112, the
  // 10:11:12 set above.
  EXPECT_EQ(time.hour * 10000 + time.minute * 100 + time.second, 101112);
}

}  // namespace preference_switches_test
