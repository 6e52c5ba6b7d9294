// The promise the launcher keeps: however a start ends, the next normal start leaves the player's game
// files and plug-ins as they were, and the backup holds the player's files, never the mod's. One row per
// way a start can end early, or per state a killed start leaves; each runs that start, or lays out that
// state, then a normal start to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "driver.h"
#include "files.h"
#include "installation.h"

namespace {

// Ends a process by its id, as a crash would.
void KillProcess(DWORD id) { EXPECT_TRUE(KillProcessById(id)) << "process " << id << " did not end"; }

// Whether the launcher backs up a file of this name: the game files and the plug-ins.
bool IsBackedUp(const std::string& name) {
  auto same = [&](const char* member) { return lstrcmpiA(member, name.c_str()) == 0; };
  return std::any_of(std::begin(kGameFileNames), std::end(kGameFileNames), same) || same("PlugY.dll") ||
         same("D2Mod.dll");
}

// The staging of a start killed after it took the player's files out of the game folder.
void TakePlayersFilesOut(SampleInstallation& install) {
  for (const char* plugin : {"PlugY.dll", "D2Mod.dll"}) DeleteFileA((install.game + plugin).c_str());
  for (const char* name : kGameFileNames) DeleteFileA((install.game + name).c_str());
}

struct Row {
  const char* name;
  bool backed_up_before;  // a complete backup exists before the start that ends early
  std::function<void(SampleInstallation&)> start_that_ends_early;
  std::function<void(SampleInstallation&)> players_change = nullptr;  // made before it, after the backup
};

void ExpectPlayersFilesSafe(SampleInstallation& install, const Row& row) {
  SCOPED_TRACE(row.name);
  SetEnvironmentVariableA("STUB_GAME_MS", "60000");
  install.AddPlugins();
  if (row.backed_up_before) install.MakeBackup();
  if (row.players_change) row.players_change(install);
  std::map<std::string, std::string> originals = FolderContents(install.game);

  row.start_that_ends_early(install);
  SetEnvironmentVariableA("STUB_GAME_MS", "50");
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
  SetEnvironmentVariableA("STUB_GAME_MS", nullptr);
}

TEST(DataSafetyTest, EveryEarlyEndLeavesThePlayersFilesSafe) {
  const Row rows[] = {
      {"welcome box answered No", false,
       [](SampleInstallation& install) { ASSERT_TRUE(RunLauncher(install, {IDNO}).ended); }},
      {"refresh box answered Cancel", true,
       [](SampleInstallation& install) { ASSERT_TRUE(RunLauncher(install, {IDCANCEL}).ended); },
       [](SampleInstallation& install) {
         // A patch: the player's own game.exe now, which the normal start backs up.
         WriteBytes(install.game + "game.exe", "patched game.exe");
         SetLocalWriteTime(install.game + "game.exe", 2011, 5, 5, 12, 0);
       }},
      {"a backup copy fails", false,
       [](SampleInstallation& install) {
         LockedFile in_use(install.game + "Fog.dll");
         ASSERT_TRUE(RunLauncher(install, {IDYES, IDOK}).ended);
       }},
      {"a start-up copy fails", true,
       [](SampleInstallation& install) {
         LockedFile in_use(install.game + "D2Client.dll");
         ASSERT_TRUE(RunLauncher(install, {IDOK}).ended);
       }},
      {"korrin.dll is missing", true,
       [](SampleInstallation& install) {
         std::string korrin = ReadBytes(install.mod + "korrin\\korrin.dll");
         DeleteFileA((install.mod + "korrin\\korrin.dll").c_str());
         ASSERT_TRUE(RunLauncher(install, {IDOK}).ended);
         WriteBytes(install.mod + "korrin\\korrin.dll", korrin);
       }},
      {"the launcher is killed while the game runs", true,
       [](SampleInstallation& install) {
         RunningProgram launcher(install.Launcher(), "", install.mod);
         ASSERT_TRUE(WaitForStubGameStarts(install.StubGameLog(), 1));
         launcher.Kill();
         KillProcess(StubGameStarts(install.StubGameLog()).back().process_id);
       }},
      {"the game cannot start", true,
       [](SampleInstallation& install) {
         std::string game = ReadBytes(install.mod + "game.exe");
         WriteBytes(install.mod + "game.exe", "not a program");
         SetLocalWriteTime(install.mod + "game.exe", 2004, 1, 10, 12, 0);
         ASSERT_TRUE(RunLauncher(install).ended);
         WriteBytes(install.mod + "game.exe", game);
         SetLocalWriteTime(install.mod + "game.exe", 2004, 1, 10, 12, 0);
       }},
      {"killed after the staging took the player's files out", true, TakePlayersFilesOut},
      {"killed while the restore copied game.exe", true,
       [](SampleInstallation& install) {
         // Staged and run; the restore has put back the plug-ins and the first 19 files, and is cut short
         // in the copy of game.exe, which has today's date.
         TakePlayersFilesOut(install);
         for (const char* name : kGameFileNames) {
           if (std::string(name) == "game.exe") break;
           CopyFileA((install.Backup() + name).c_str(), (install.game + name).c_str(), FALSE);
         }
         for (const char* plugin : {"PlugY.dll", "D2Mod.dll"}) {
           CopyFileA((install.Backup() + plugin).c_str(), (install.game + plugin).c_str(), FALSE);
         }
         WriteBytes(install.game + "game.exe", ReadBytes(install.Backup() + "game.exe").substr(0, 5));
       }},
      {"killed in the middle of copies: unfinished copies left behind", true,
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
      {"a second launcher's game ends first", true,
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
  for (const Row& row : rows) {
    SampleInstallation install;
    ExpectPlayersFilesSafe(install, row);
  }
}

}  // namespace
