// The promise the launcher keeps: however a start ends, the next normal start leaves the player's game
// files and plug-ins as they were, and the backup holds the player's files, never the mod's. One row per
// way a start can end early, or per state a killed start leaves; each runs that start, or lays out that
// state, then a normal start to its end. Each row is a test of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "driver.h"
#include "files.h"
#include "installation.h"

namespace data_safety_test {

// Whether the launcher backs up a file of this name: the game files and the plug-ins.
bool IsBackedUp(const std::string& name) {
  auto same = [&](const char* member) { return lstrcmpiA(member, name.c_str()) == 0; };
  return std::any_of(std::begin(kGameFileNames), std::end(kGameFileNames), same) ||
         std::any_of(std::begin(kPluginNames), std::end(kPluginNames), same);
}

// A start killed while its game ran, and the game with it: the game folder stays staged.
void KilledWhileTheGameRan(SampleInstallation& install) { ASSERT_TRUE(KillWhileTheGameRuns(install)); }

// The staging of a start killed after it took the player's files out of the game folder, before it
// installed the mod's start-up files.
void TakePlayersFilesOut(SampleInstallation& install) {
  KilledWhileTheGameRan(install);
  install.TakePlayersFilesOut();
}

struct Row {
  const char* name;       // the test's name
  bool backed_up_before;  // a complete backup exists before the start that ends early
  std::function<void(SampleInstallation&)> start_that_ends_early;
  std::function<void(SampleInstallation&)> players_change = nullptr;  // made before it, after the backup
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class DataSafetyTest : public testing::TestWithParam<Row> {};

TEST_P(DataSafetyTest, TheNextStartLeavesThePlayersFilesSafe) {
  const Row& row = GetParam();
  SampleInstallation install;
  StubGameLength games(60000);  // the test ends each game of the start that ends early
  install.AddPlugins();
  if (row.backed_up_before) install.MakeBackup();
  if (row.players_change) row.players_change(install);
  std::map<std::string, std::string> originals = FolderContents(install.game);

  row.start_that_ends_early(install);
  games.Set(50);
  ASSERT_TRUE(RunAsPlayerWhoPlays(install)) << "the normal start did not end";

  EXPECT_EQ(FolderContents(install.game), originals) << "the game folder is the player's again";
  for (const auto& [name, contents] : originals) {
    if (name == "Diablo II.exe" || !IsBackedUp(name)) continue;
    EXPECT_EQ(ReadBytes(install.Backup() + name), contents) << "backup of " << name;
  }
  for (const auto& [name, contents] : FolderContents(install.Backup())) {
    EXPECT_TRUE(IsBackedUp(name)) << "the backup holds nothing but the player's files: " << name;
  }
  for (const auto& [name, contents] : FolderContents(install.mod + "save\\backup\\")) {
    EXPECT_EQ(name.find(".vhcopy"), std::string::npos) << "left in the save backups: " << name;
  }
}

const Row kRows[] = {
    {"WelcomeBoxAnsweredNo", false,
     [](SampleInstallation& install) { ASSERT_TRUE(RunLauncher(install, {IDNO}).ended); }},
    {"RefreshBoxAnsweredCancel", true,
     [](SampleInstallation& install) { ASSERT_TRUE(RunLauncher(install, {IDCANCEL}).ended); },
     // A patch: the player's own game.exe now, which the normal start backs up.
     [](SampleInstallation& install) { install.PatchGame(); }},
    {"ABackupCopyFails", false,
     [](SampleInstallation& install) {
       LockedFile in_use(install.game + "Fog.dll");
       ASSERT_TRUE(RunLauncher(install, {IDYES, IDOK}).ended);
     }},
    {"AStartupCopyFails", true,
     [](SampleInstallation& install) {
       LockedFile in_use(install.game + "D2Client.dll");
       ASSERT_TRUE(RunLauncher(install, {IDOK}).ended);
     }},
    {"KorrinDllIsMissing", true,
     [](SampleInstallation& install) {
       std::string korrin = ReadBytes(install.mod + "korrin\\korrin.dll");
       DeleteFileA((install.mod + "korrin\\korrin.dll").c_str());
       ASSERT_TRUE(RunLauncher(install, {IDOK}).ended);
       WriteBytes(install.mod + "korrin\\korrin.dll", korrin);
     }},
    {"TheLauncherIsKilledWhileTheGameRuns", true, KilledWhileTheGameRan},
    {"TheGameCannotStart", true,
     [](SampleInstallation& install) {
       std::string game = ReadBytes(install.mod + "game.exe");
       WriteBytes(install.mod + "game.exe", "not a program");
       SetLocalWriteTime(install.mod + "game.exe", 2004, 1, 10, 12, 0);
       ASSERT_TRUE(RunLauncher(install).ended);
       WriteBytes(install.mod + "game.exe", game);
       SetLocalWriteTime(install.mod + "game.exe", 2004, 1, 10, 12, 0);
     }},
    {"KilledAfterTheStagingTookThePlayersFilesOut", true, TakePlayersFilesOut},
    {"KilledWhileTheRestoreCopiedGameExe", true,
     [](SampleInstallation& install) {
       // Staged and run; the restore has put back the plug-ins and the game files before game.exe, and is cut short
       // in the copy of game.exe: its first bytes under the temporary name.
       TakePlayersFilesOut(install);
       for (const char* name : kGameFileNames) {
         if (std::string(name) == "game.exe") break;
         CopyFileA((install.Backup() + name).c_str(), (install.game + name).c_str(), FALSE);
       }
       for (const char* plugin : kPluginNames) {
         CopyFileA((install.Backup() + plugin).c_str(), (install.game + plugin).c_str(), FALSE);
       }
       WriteBytes(install.game + "game.exe.vhcopy", ReadBytes(install.Backup() + "game.exe").substr(0, 5));
     }},
    // Unfinished copies left behind.
    {"KilledInTheMiddleOfCopies", true,
     [](SampleInstallation& install) {
       // Copies cut short under their temporary names, in the backup, the game folder and the save backups.
       WriteBytes(install.Backup() + "Dizaz_D2.mpq.vhcopy", "the first bytes of the archive");
       WriteBytes(install.Backup() + "PlugY.dll.vhcopy", "the first bytes of PlugY.dll");
       WriteBytes(install.game + "D2Win.dll.vhcopy", "the first bytes of D2Win.dll");
       WriteBytes(install.game + "D2Mod.dll.vhcopy", "the first bytes of D2Mod.dll");
       WriteBytes(install.mod + "save\\backup\\Barb.d2s.vhcopy", "the first bytes of a save");
     },
     [](SampleInstallation& install) {
       // A file of the player's own that only looks like such a copy stays.
       WriteBytes(install.game + "notes.txt.vhcopy", "the player's notes");
     }},
    {"ASecondLaunchersGameEndsFirst", true,
     [](SampleInstallation& install) {
       RunningProgram first(install.Launcher(), "", install.mod);
       ASSERT_TRUE(WaitForStubGameStarts(install.StubGameLog(), 1));
       RunningProgram second(install.Launcher(), "", install.mod);
       MessageBoxSeen box;
       ASSERT_TRUE(AnswerMessageBox(second.Id(), IDYES, &box));
       ASSERT_TRUE(WaitForStubGameStarts(install.StubGameLog(), 2));
       std::vector<StubGameStart> games = StubGameStarts(install.StubGameLog());
       EndStubGame(games[1].process_id);
       ASSERT_TRUE(second.WaitForExit(15000));
       EndStubGame(games[0].process_id);
       ASSERT_TRUE(first.WaitForExit(15000));
     }},
};

INSTANTIATE_TEST_SUITE_P(EveryEarlyEnd, DataSafetyTest, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace data_safety_test
