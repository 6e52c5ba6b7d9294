// The launcher's whole cycle on sample installations: backup, staging, the game run, the restore, and the
// repair after an abnormal end. The player's files must come back byte for byte.
#include <gtest/gtest.h>

#include "caller_trace.h"
#include "compared_copies.h"
#include "driver.h"
#include "file_sets.h"
#include "files.h"
#include "installation.h"
#include "messages.h"
#include "platform_files.h"
#include "platform_times.h"

namespace game_folder_test {

using Contents = std::map<std::string, std::string>;

// A launcher started in the mod folder; its game (the stub) runs until the test ends it.
class LauncherRun {
 public:
  explicit LauncherRun(const SampleInstallation& install, const std::string& arguments = "")
      : install_(install), launcher_(install.Launcher(), arguments, install.mod) {}

  DWORD Id() const { return launcher_.Id(); }

  // Answers the next box with `answer` and checks what it showed.
  void Expect(const std::string& text, unsigned buttons, int answer,
              std::source_location where = std::source_location::current()) {
    CallerTrace trace(where);
    MessageBoxSeen seen;
    ASSERT_TRUE(AnswerMessageBox(launcher_.Id(), answer, &seen))
        << "expected " << testing::PrintToString(text) << ", saw " << testing::PrintToString(seen.text);
    EXPECT_EQ(seen, (MessageBoxSeen{"VH 3.00 R", text, buttons}));
  }

  // The launcher must end without showing another box, with exit code 0.
  void ExpectEnd(std::source_location where = std::source_location::current()) {
    CallerTrace trace(where);
    ExpectEnds(RunAndAnswer(launcher_, {}), {});
  }

  // Waits for the game this launcher started (the `count`-th start of the stub in all).
  StubGameStart Game(size_t count = 1) {
    if (!WaitForStubGameStarts(install_.StubGameLog(), count)) return StubGameStart();
    return StubGameStarts(install_.StubGameLog())[count - 1];
  }

  void Kill() { launcher_.Kill(); }

 private:
  const SampleInstallation& install_;
  RunningProgram launcher_;
};

// The game folder as the player has it, and as staged for the mod.
Contents PlayerGameFolder(bool plugins) {
  Contents contents{{"Diablo II.exe", SampleInstallation::PlayerContents("Diablo II.exe")}};
  for (const char* name : kGameFileNames) contents[name] = SampleInstallation::PlayerContents(name);
  if (plugins) {
    for (const char* plugin : kPluginNames) contents[plugin] = SampleInstallation::PlayerContents(plugin);
  }
  return contents;
}

// The backup a first start makes. A copy that creates a file names it as the copy's target, and the
// launcher copies D2Mod.dll under the name "D2mod.dll".
Contents PlayerBackup(bool plugins) {
  Contents contents = PlayerGameFolder(plugins);
  contents.erase("Diablo II.exe");
  if (plugins) {
    contents.erase("D2Mod.dll");
    contents["D2mod.dll"] = SampleInstallation::PlayerContents("D2Mod.dll");
  }
  return contents;
}

Contents StagedGameFolder(const SampleInstallation& install) {
  return {{"Diablo II.exe", SampleInstallation::PlayerContents("Diablo II.exe")},
          {"Bnclient.dll", SampleInstallation::ModContents("Bnclient.dll")},
          {"D2Client.dll", SampleInstallation::ModContents("D2Client.dll")},
          {"game.exe", ReadBytes(install.mod + "game.exe")}};
}

// Keeps every game long enough for the test to look at it; the test ends it.
struct LongGames : StubGameLength {
  LongGames() : StubGameLength(60000) {}
};

TEST(GameCycleTest, FirstStartBacksUpStagesRunsAndRestoresEverything) {
  LongGames long_games;
  SampleInstallation install;
  install.AddPlugins();
  std::string before = Snapshot(install.game, false);

  LauncherRun launcher(install, "-w \"a b\"");
  launcher.Expect(WelcomeText(), kYesNo, IDYES);
  StubGameStart game = launcher.Game();
  ASSERT_NE(game.process_id, 0u) << "the game did not start";

  // While the game runs: the game started as the mod starts it, in the mod folder; the backup holds the
  // player's files; the game folder is staged; the item-ratio file is the table.
  EXPECT_EQ(game.command_line, "\"..\\game.exe\" -direct -txt -w a b");
  EXPECT_EQ(game.folder, install.mod.substr(0, install.mod.size() - 1));
  EXPECT_EQ(FolderContents(install.Backup()), PlayerBackup(true));
  EXPECT_EQ(FolderContents(install.game), StagedGameFolder(install));
  EXPECT_EQ(StoredName(install.game + "game.exe"), "game.exe");
  EXPECT_EQ(ReadBytes(install.ItemRatioFile()), ReadBytes(BuildFolder() + "itemratio.txt"));
  EXPECT_EQ(ReadBytes(install.ItemRatioFile()).size(), 662u);
  EXPECT_TRUE(Exists(install.StagingRecord())) << "the launcher knows the folder is staged";

  EndStubGame(game.process_id);
  launcher.ExpectEnd();
  EXPECT_FALSE(Exists(install.ItemRatioFile()));
  EXPECT_FALSE(Exists(install.StagingRecord())) << "the folder is the player's again";
  EXPECT_EQ(Snapshot(install.game, false), before) << "the game folder must be as the player left it";
}

TEST(GameCycleTest, WelcomeAnsweredNoLeavesOnlyTheEmptyBackupFolder) {
  SampleInstallation install;
  install.AddPlugins();
  std::string before = Snapshot(install.game);
  LauncherRun launcher(install);
  launcher.Expect(WelcomeText(), kYesNo, IDNO);
  launcher.ExpectEnd();
  EXPECT_EQ(platform::FileSize(install.Backup()), platform::kFolder);
  EXPECT_TRUE(FolderContents(install.Backup()).empty());
  RemoveDirectoryA(install.Backup().c_str());
  EXPECT_EQ(Snapshot(install.game), before);
}

TEST(GameCycleTest, APatchedGameIsOfferedForBackup) {
  LongGames long_games;
  std::string refresh = RefreshText("game.exe ", "05/05/2011", "06/15/2010");
  {
    SCOPED_TRACE("Yes refreshes the whole backup, and the restore brings back the patch");
    SampleInstallation install;
    install.MakeBackup();
    install.PatchGame();
    std::string before = Snapshot(install.game, false);
    LauncherRun launcher(install);
    launcher.Expect(refresh, kYesNoCancel, IDYES);
    EndStubGame(launcher.Game().process_id);
    launcher.ExpectEnd();
    EXPECT_EQ(ReadBytes(install.Backup() + "game.exe"), "patched game.exe\r\n");
    EXPECT_EQ(Snapshot(install.game, false), before);
  }
  {
    SCOPED_TRACE("No keeps the older backup, which the restore then puts back");
    SampleInstallation install;
    install.MakeBackup();
    install.PatchGame();
    LauncherRun launcher(install);
    launcher.Expect(refresh, kYesNoCancel, IDNO);
    EndStubGame(launcher.Game().process_id);
    launcher.ExpectEnd();
    EXPECT_EQ(FolderContents(install.Backup()), PlayerBackup(false));
    EXPECT_EQ(FolderContents(install.game), PlayerGameFolder(false));
  }
  {
    SCOPED_TRACE("Cancel stops before anything is touched");
    SampleInstallation install;
    install.MakeBackup();
    install.PatchGame();
    std::string before = Snapshot(install.game);
    LauncherRun launcher(install);
    launcher.Expect(refresh, kYesNoCancel, IDCANCEL);
    launcher.ExpectEnd();
    EXPECT_EQ(Snapshot(install.game), before);
  }
}

TEST(GameCycleTest, APatchThatDroppedAFileIsOfferedForBackupAndKeptWhole) {
  // Later patches of the game bring a new game.exe and drop files the older game had.
  std::string refresh = RefreshText("game.exe ", "05/05/2011", "06/15/2010");
  struct Answer {
    const char* name;
    int answer;
    std::vector<std::pair<std::string, unsigned>> then;  // the boxes after the refresh box
  } const answers[] = {
      {"Cancel", IDCANCEL, {}},
      {"Yes: a game folder that lacks a file cannot be backed up",
       IDYES,
       {{BackupErrorText(MessageCatalogue::MsgCannotBackUpOriginals), kOk}}},
  };
  for (const Answer& a : answers) {
    SCOPED_TRACE(a.name);
    SampleInstallation install;
    install.MakeBackup();
    install.PatchGame();
    DeleteFileA((install.game + "D2Win.dll").c_str());
    std::string game_before = Snapshot(install.game, false), backup_before = Snapshot(install.Backup());
    LauncherRun launcher(install);
    launcher.Expect(refresh, kYesNoCancel, a.answer);
    for (const auto& [text, buttons] : a.then) launcher.Expect(text, buttons, IDOK);
    launcher.ExpectEnd();
    EXPECT_EQ(Snapshot(install.game, false), game_before) << "the patched game stays as it is";
    EXPECT_EQ(Snapshot(install.Backup()), backup_before);
  }
}

TEST(GameCycleTest, AFolderTheLauncherLeftHalfDoneIsRepairedWithoutAQuestion) {
  // The launcher is killed while the game runs; what a kill a moment earlier or later would have left is
  // then laid out from there: the start-up files not yet installed, or the restore not yet done.
  struct HalfDone {
    const char* name;
    std::vector<const char*> present;  // the game files back in the game folder
  } const states[] = {
      {"half staged: the player's files out, the mod's not yet in", {}},
      {"half restored: all back but game.exe and the archive",
       {"Bnclient.dll", "D2Client.dll", "D2CMP.dll", "D2Common.dll", "D2DDraw.dll", "D2Direct3D.dll", "D2Game.dll",
        "D2Gdi.dll", "D2Gfx.dll", "D2Glide.dll", "D2Lang.dll", "D2Launch.dll", "D2MCPClient.dll", "D2Multi.dll",
        "D2Net.dll", "D2Sound.dll", "D2Win.dll", "Fog.dll", "Storm.dll"}},
  };
  for (const HalfDone& state : states) {
    SCOPED_TRACE(state.name);
    LongGames long_games;
    SampleInstallation install;
    install.AddPlugins();
    install.MakeBackup();
    std::string before = Snapshot(install.game, false);
    ASSERT_TRUE(KillWhileTheGameRuns(install));
    install.TakePlayersFilesOut();
    for (const char* name : state.present) {
      CopyFileA((install.Backup() + name).c_str(), (install.game + name).c_str(), FALSE);
    }

    LauncherRun launcher(install);
    StubGameStart game = launcher.Game(2);
    ASSERT_NE(game.process_id, 0u) << "the start asked something, or did not start the game";
    EndStubGame(game.process_id);
    launcher.ExpectEnd();
    EXPECT_EQ(Snapshot(install.game, false), before);
    EXPECT_FALSE(Exists(install.StagingRecord()));
  }
}

TEST(GameCycleTest, APatchOverAFolderLeftStagedIsStillOfferedForBackup) {
  // The game crashed and left its folder staged; the player then installed a patch that wrote every game
  // file. The record of the staging does not hide the patch.
  for (int answer : {IDCANCEL, IDYES}) {
    SCOPED_TRACE(answer == IDYES ? "Yes" : "Cancel");
    LongGames long_games;
    SampleInstallation install;
    install.MakeBackup();
    ASSERT_TRUE(KillWhileTheGameRuns(install));
    Contents patched;
    for (const char* name : kGameFileNames) {
      patched[name] = "patched " + std::string(name);
      WriteBytes(install.game + name, patched[name]);
      SetLocalWriteTime(install.game + name, 2011, 5, 5, 12, 0);
    }
    std::string before = Snapshot(install.game, false), backup_before = Snapshot(install.Backup());
    LauncherRun launcher(install);
    launcher.Expect(RefreshText("game.exe ", "05/05/2011", "06/15/2010"), kYesNoCancel, answer);
    if (answer == IDYES) EndStubGame(launcher.Game(2).process_id);
    launcher.ExpectEnd();
    EXPECT_EQ(Snapshot(install.game, false), before);
    if (answer == IDYES) {
      EXPECT_EQ(FolderContents(install.Backup()), patched);
      EXPECT_FALSE(Exists(install.StagingRecord()));
    } else {
      EXPECT_EQ(Snapshot(install.Backup()), backup_before);
    }
  }
}

TEST(GameCycleTest, TheModsStartupFilesNeverTakeThePlayersPlaceInTheBackup) {
  // The launcher was killed while it restored the game folder: every game file is there, three of them
  // still the mod's, and the backup has since lost D2Win.dll, which brings the welcome box. Yes cannot
  // back up the launcher's own half-done work.
  LongGames long_games;
  SampleInstallation install;
  install.MakeBackup();
  ASSERT_TRUE(KillWhileTheGameRuns(install));
  for (const char* name : kGameFileNames) {
    CopyFileA((install.Backup() + name).c_str(), (install.game + name).c_str(), TRUE);  // the mod's three stay
  }
  ASSERT_TRUE(DeleteFileA((install.Backup() + "D2Win.dll").c_str()));
  std::string game_before = Snapshot(install.game, false), backup_before = Snapshot(install.Backup());
  LauncherRun launcher(install);
  launcher.Expect(WelcomeText(), kYesNo, IDYES);
  launcher.Expect(BackupErrorText(MessageCatalogue::MsgCannotBackUpOriginals), kOk, IDOK);
  launcher.ExpectEnd();
  EXPECT_EQ(Snapshot(install.Backup()), backup_before) << "the player's Bnclient.dll, D2Client.dll, game.exe";
  EXPECT_EQ(Snapshot(install.game, false), game_before);
}

// Whose a file is, the folder as a whole tells: a file that is byte for byte the mod's start-up file is
// the player's in a folder that holds the player's other game files, and staged in a folder whose other
// game files are gone.
TEST(GameCycleTest, WhoseAFileIsTheWholeFolderTells) {
  LongGames long_games;
  {
    SCOPED_TRACE("the player's own Bnclient.dll is the stock one the mod ships, and a patch came");
    SampleInstallation install;
    install.MakeBackup();
    SetLocalWriteTime(install.Backup() + "Bnclient.dll", 2008, 3, 1, 12, 0);  // an older one
    CopyFileA((install.mod + "Bnclient.dll").c_str(), (install.game + "Bnclient.dll").c_str(), FALSE);
    install.PatchGame();
    std::string before = Snapshot(install.game, false);
    LauncherRun launcher(install);
    launcher.Expect(RefreshText("game.exe ", "05/05/2011", "06/15/2010"), kYesNoCancel, IDYES);
    EndStubGame(launcher.Game().process_id);
    launcher.ExpectEnd();
    EXPECT_EQ(ReadBytes(install.Backup() + "Bnclient.dll"), SampleInstallation::ModContents("Bnclient.dll"));
    EXPECT_EQ(ReadBytes(install.Backup() + "game.exe"), "patched game.exe\r\n");
    EXPECT_EQ(Snapshot(install.game, false), before);
  }
  {
    SCOPED_TRACE("an earlier version left the folder staged, without a record, on the day of the backup");
    SampleInstallation install(SampleOptions{.backed_up = true});
    std::string before = Snapshot(install.game, false);
    install.LeaveStaged();
    for (const char* name : {"Bnclient.dll", "D2Client.dll", "game.exe"}) {
      // The backup's copy of the player's file: the same day as the mod's, another size.
      WriteBytes(install.Backup() + name, SampleInstallation::PlayerContents(name) + "of another size");
      ULARGE_INTEGER time;
      time.QuadPart = WriteTime(install.game + name);
      SetWriteTime(install.Backup() + name, FILETIME{time.LowPart, time.HighPart});
    }
    LauncherRun launcher(install);
    EndStubGame(launcher.Game().process_id);
    launcher.ExpectEnd();
    for (const char* name : {"Bnclient.dll", "D2Client.dll", "game.exe"}) {
      EXPECT_EQ(ReadBytes(install.game + name), SampleInstallation::PlayerContents(name) + "of another size") << name;
    }
    EXPECT_FALSE(Exists(install.StagingRecord()));
  }
}

// A record that outlived its start (the launcher was killed during the game) and that the game folder no
// longer bears out: the player put the files back by hand from the backup, as the welcome text tells,
// and then the folder changed. The folder is the player's: the record goes, and the questions come.
TEST(GameCycleTest, ARecordTheFolderContradictsGoesAndTheQuestionsCome) {
  LongGames long_games;
  auto put_back_by_hand = [](const SampleInstallation& install,
                             std::source_location where = std::source_location::current()) {
    CallerTrace trace(where);
    ASSERT_TRUE(KillWhileTheGameRuns(install));
    for (const char* name : kGameFileNames) {
      ASSERT_TRUE(CopyFileA((install.Backup() + name).c_str(), (install.game + name).c_str(), FALSE)) << name;
    }
    ASSERT_TRUE(Exists(install.StagingRecord()));
  };
  {
    SCOPED_TRACE("a patch, then an antivirus took game.exe away: Cancel keeps the patched files");
    SampleInstallation install;
    install.MakeBackup();
    put_back_by_hand(install);
    install.PatchGame();
    WriteBytes(install.game + "D2Client.dll", "patched D2Client.dll\r\n");
    SetLocalWriteTime(install.game + "D2Client.dll", 2011, 5, 5, 12, 0);
    ASSERT_TRUE(DeleteFileA((install.game + "game.exe").c_str()));
    std::string game_before = Snapshot(install.game, false), backup_before = Snapshot(install.Backup());
    LauncherRun launcher(install);
    launcher.Expect(RefreshText("game.exe ", FileDateStamp(install.game + "game.exe"), "06/15/2010"), kYesNoCancel,
                    IDCANCEL);
    launcher.ExpectEnd();
    EXPECT_EQ(Snapshot(install.game, false), game_before);
    EXPECT_EQ(Snapshot(install.Backup()), backup_before);
    EXPECT_FALSE(Exists(install.StagingRecord()));
  }
  {
    SCOPED_TRACE("a backup file went bad, 0 bytes with its date kept: the welcome box, and Yes backs up again");
    SampleInstallation install;
    install.MakeBackup();
    put_back_by_hand(install);
    std::string before = Snapshot(install.game, false);
    HANDLE bad =
        CreateFileA((install.Backup() + "D2Win.dll").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(bad, INVALID_HANDLE_VALUE);
    FILETIME written;
    GetFileTime(bad, nullptr, nullptr, &written);
    SetEndOfFile(bad);
    SetFileTime(bad, nullptr, nullptr, &written);
    CloseHandle(bad);
    LauncherRun launcher(install);
    launcher.Expect(WelcomeText(), kYesNo, IDYES);
    EndStubGame(launcher.Game(2).process_id);
    launcher.ExpectEnd();
    EXPECT_EQ(ReadBytes(install.Backup() + "D2Win.dll"), SampleInstallation::PlayerContents("D2Win.dll"));
    EXPECT_EQ(Snapshot(install.game, false), before);
  }
}

TEST(GameCycleTest, AStagingRecordThatCannotBeWrittenStopsBeforeTheGameFolderChanges) {
  SampleInstallation install;
  install.MakeBackup();
  CreateDirectoryA(install.StagingRecord().c_str(), nullptr);  // a folder where the record goes
  std::string before = Snapshot(install.game, false);
  LauncherRun launcher(install);
  launcher.Expect(MessageCatalogue::MsgCopyError, kOk, IDOK);
  launcher.ExpectEnd();
  EXPECT_EQ(Snapshot(install.game, false), before);
  EXPECT_EQ(StubGameStarts(install.StubGameLog()).size(), 0u);
}

TEST(GameCycleTest, ARefreshCutShortWhileItsFilesMovedInIsNeverTakenForTheOldBackup) {
  // The player patched every game file, and a refresh of the backup did not get all of the patched
  // copies into place: the backup is incomplete then, not the old one, so no answer ever has the restore
  // put a mix of two games into the game folder.
  struct CutShort {
    const char* name;
    bool killed;  // killed while the copies took their places; else a backup file was in use
  } const cases[] = {{"killed", true}, {"a backup file in use", false}};
  for (const CutShort& cut : cases) {
    SCOPED_TRACE(cut.name);
    LongGames long_games;
    SampleInstallation install;
    install.MakeBackup();
    Contents patched;
    for (const char* name : kGameFileNames) {
      patched[name] = "patched " + std::string(name);
      WriteBytes(install.game + name, patched[name]);
      SetLocalWriteTime(install.game + name, 2011, 5, 5, 12, 0);
    }
    std::string before = Snapshot(install.game, false);
    if (cut.killed) {
      // What the kill left: the old game.exe gone first, half the others the patch's already.
      DeleteFileA((install.Backup() + "game.exe").c_str());
      for (size_t i = 0; i < 10; ++i) {
        std::string name = kGameFileNames[i];
        CopyFileA((install.game + name).c_str(), (install.Backup() + name).c_str(), FALSE);
      }
    } else {
      LockedFile in_use(install.Backup() + "D2Win.dll");
      LauncherRun launcher(install);
      launcher.Expect(RefreshText("game.exe ", "05/05/2011", "06/15/2010"), kYesNoCancel, IDYES);
      launcher.Expect(BackupErrorText(MessageCatalogue::MsgCannotBackUpOriginals), kOk, IDOK);
      launcher.ExpectEnd();
    }
    {
      // The welcome box, not the refresh box whose No would keep the backup: No touches nothing.
      LauncherRun launcher(install);
      launcher.Expect(WelcomeText(), kYesNo, IDNO);
      launcher.ExpectEnd();
      EXPECT_EQ(Snapshot(install.game, false), before);
    }
    LauncherRun launcher(install);
    launcher.Expect(WelcomeText(), kYesNo, IDYES);
    EndStubGame(launcher.Game().process_id);
    launcher.ExpectEnd();
    EXPECT_EQ(FolderContents(install.Backup()), patched);
    EXPECT_EQ(Snapshot(install.game, false), before);
  }
}

TEST(GameCycleTest, ABackupFileThatIsNoCopyOfThePlayersIsMadeAgain) {
  // An empty or cut-short copy dated as the player's file (an older launcher's, a disk error's) is no
  // copy of it; an older file of another date is an older copy, and stays.
  struct Spoilt {
    const char* name;
    const char* file;
    bool dated_as_players;
    std::vector<std::pair<std::string, unsigned>> boxes;
  } const cases[] = {
      {"an empty game file dated as the player's", "D2Win.dll", true, {{WelcomeText(), kYesNo}}},
      {"an empty plug-in dated as the player's", "PlugY.dll", true, {}},
      {"an older game file", "D2Win.dll", false, {}},
  };
  for (const Spoilt& c : cases) {
    SCOPED_TRACE(c.name);
    LongGames long_games;
    SampleInstallation install;
    install.AddPlugins();
    install.MakeBackup();
    std::string spoilt = install.Backup() + c.file;
    WriteBytes(spoilt, "");
    ULARGE_INTEGER time;
    time.QuadPart = WriteTime(install.game + c.file);
    if (!c.dated_as_players) time.QuadPart -= 400 * 24 * 3600 * 10000000ULL;  // 400 days before
    SetWriteTime(spoilt, FILETIME{time.LowPart, time.HighPart});
    LauncherRun launcher(install);
    for (const auto& [text, buttons] : c.boxes) launcher.Expect(text, buttons, IDYES);
    EndStubGame(launcher.Game().process_id);
    launcher.ExpectEnd();
    EXPECT_EQ(ReadBytes(spoilt), c.dated_as_players ? SampleInstallation::PlayerContents(c.file) : "");
  }
}

// What a power cut leaves of a copy that an earlier version made without writing it out to the disk: the
// file's size and last-write time as the copy gave them, zeros in place of its data.
void LoseData(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  ULARGE_INTEGER time;
  time.QuadPart = WriteTime(path);
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  WriteBytes(path, std::string(ReadBytes(path).size(), '\0'));
  SetWriteTime(path, FILETIME{time.LowPart, time.HighPart});
  SetFileAttributesA(path.c_str(), attributes);
}

// The files of a folder by their names in upper case: whether a copy over a file keeps the old name's letter
// case or takes the new one's, the player's D2Mod.dll is the backup's "D2mod.dll".
Contents ByFoldedName(const Contents& contents) {
  Contents folded;
  for (const auto& [name, bytes] : contents) folded[platform::FoldCase(name)] = bytes;
  return folded;
}

// The player's game files and plug-ins, as a copy from a CD leaves them.
void MakePlayersFilesReadOnly(const SampleInstallation& install) {
  for (const char* name : kGameFileNames) SetFileAttributesA((install.game + name).c_str(), FILE_ATTRIBUTE_READONLY);
  for (const char* name : kPluginNames) SetFileAttributesA((install.game + name).c_str(), FILE_ATTRIBUTE_READONLY);
}

TEST(GameCycleTest, ABackupWhoseCopiesLostTheirDataIsMadeAgainBeforeThePlayersFilesGoOut) {
  // An earlier version's first start, then a power cut: every copy in the backup is zeros of the right size
  // and time. The player's own files, beside it, are whole; on a CD copy they and their copies are read-only.
  for (bool read_only : {false, true}) {
    SCOPED_TRACE(read_only ? "read-only files" : "writable files");
    LongGames long_games;
    SampleInstallation install;
    install.AddPlugins();
    if (read_only) MakePlayersFilesReadOnly(install);
    install.MakeBackup();
    for (const char* name : kGameFileNames) LoseData(install.Backup() + name);
    for (const char* name : kPluginNames) LoseData(install.Backup() + name);
    std::string before = Snapshot(install.game, false);

    LauncherRun launcher(install);
    launcher.Expect(WelcomeText(), kYesNo, IDYES);
    StubGameStart game = launcher.Game();
    ASSERT_NE(game.process_id, 0u) << "the game did not start";
    EXPECT_EQ(ByFoldedName(FolderContents(install.Backup())), ByFoldedName(PlayerBackup(true)))
        << "true copies before the files went out";
    EXPECT_EQ(FolderContents(install.game), StagedGameFolder(install));
    EndStubGame(game.process_id);
    launcher.ExpectEnd();
    EXPECT_EQ(Snapshot(install.game, false), before) << "every file of the player's whole, as it was";
    EXPECT_EQ(ByFoldedName(FolderContents(install.Backup())), ByFoldedName(PlayerBackup(true)));
  }
}

TEST(GameCycleTest, GameFilesThatLostTheirDataComeBackWholeFromTheBackup) {
  // An earlier version's restore, then a power cut: the game folder's files are zeros of the right size
  // and time, the backup's copies whole. The zeros never take the place of the backup's copies.
  LongGames long_games;
  SampleInstallation install;
  install.AddPlugins();
  install.MakeBackup();
  std::string players = Snapshot(install.game, false);
  for (const char* name : kGameFileNames) LoseData(install.game + name);
  for (const char* name : kPluginNames) LoseData(install.game + name);

  LauncherRun launcher(install);
  EndStubGame(launcher.Game().process_id);
  launcher.ExpectEnd();
  EXPECT_EQ(Snapshot(install.game, false), players);
  EXPECT_EQ(ByFoldedName(FolderContents(install.Backup())), ByFoldedName(PlayerBackup(true)));
}

TEST(GameCycleTest, ATrueBackupIsComparedOnceAndRecorded) {
  LongGames long_games;
  SampleInstallation install;
  install.AddPlugins();
  install.MakeBackup();
  std::string record = install.mod + kComparedCopiesRecord;
  std::string expected = "VH 3.00 R: the copies in this folder that the launcher has found byte for byte the same "
                         "as the files in the Diablo II folder.\r\n";
  // In the order the launcher looks at them: the game files, then the plug-ins.
  for (const char* name : kGameFileNames) {
    expected += platform::FoldCase(name) + "\t" + std::to_string(ReadBytes(install.game + name).size()) + "\t" +
                std::to_string(platform::ListedLastWriteSeconds(install.game + name)) + "\r\n";
  }
  for (const char* name : kPluginNames) {
    expected += platform::FoldCase(name) + "\t" + std::to_string(ReadBytes(install.game + name).size()) + "\t" +
                std::to_string(platform::ListedLastWriteSeconds(install.game + name)) + "\r\n";
  }
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    ULONGLONG written = WriteTime(record);
    LauncherRun launcher(install);
    EndStubGame(launcher.Game(start).process_id);
    launcher.ExpectEnd();
    EXPECT_EQ(ReadBytes(record), expected);
    if (start == 2) {
      EXPECT_EQ(WriteTime(record), written) << "nothing compared, nothing written";
    }
  }
  EXPECT_EQ(ByFoldedName(FolderContents(install.Backup())), ByFoldedName(PlayerBackup(true)));
}

TEST(GameCycleTest, NewerPluginsAreOfferedForBackupOneByOne) {
  LongGames long_games;
  SampleInstallation install;
  install.AddPlugins();
  install.MakeBackup();
  WriteBytes(install.game + "PlugY.dll", "newer PlugY.dll");
  SetLocalWriteTime(install.game + "PlugY.dll", 2009, 2, 3, 12, 0);
  WriteBytes(install.game + "D2Mod.dll", "newer D2Mod.dll");
  SetLocalWriteTime(install.game + "D2Mod.dll", 2009, 4, 5, 12, 0);
  std::string before = Snapshot(install.game);

  {
    // Cancel at the second plug-in still stops before the game folder is touched.
    LauncherRun launcher(install);
    launcher.Expect(RefreshText("PlugY.dll ", "02/03/2009", "03/01/2008"), kYesNoCancel, IDNO);
    launcher.Expect(RefreshText("D2mod.dll ", "04/05/2009", "03/01/2008"), kYesNoCancel, IDCANCEL);
    launcher.ExpectEnd();
    EXPECT_EQ(Snapshot(install.game), before);
  }
  LauncherRun launcher(install);
  launcher.Expect(RefreshText("PlugY.dll ", "02/03/2009", "03/01/2008"), kYesNoCancel, IDYES);
  launcher.Expect(RefreshText("D2mod.dll ", "04/05/2009", "03/01/2008"), kYesNoCancel, IDNO);
  EndStubGame(launcher.Game().process_id);
  launcher.ExpectEnd();
  EXPECT_EQ(ReadBytes(install.Backup() + "PlugY.dll"), "newer PlugY.dll");
  EXPECT_EQ(ReadBytes(install.Backup() + "D2Mod.dll"), SampleInstallation::PlayerContents("D2Mod.dll"));
  // The restore puts the backup's plug-ins back: the refreshed PlugY.dll and the older D2Mod.dll.
  EXPECT_EQ(ReadBytes(install.game + "PlugY.dll"), "newer PlugY.dll");
  EXPECT_EQ(ReadBytes(install.game + "D2Mod.dll"), SampleInstallation::PlayerContents("D2Mod.dll"));
}

// The backup's PlugY.dll took a read-only attribute from the player's (copied from a CD): it is the
// launcher's own copy all the same, and a refresh replaces it.
TEST(GameCycleTest, AReadOnlyPluginBackupIsRefreshedAsAnyOther) {
  LongGames long_games;
  SampleInstallation install;
  install.AddPlugins();
  install.MakeBackup();
  ASSERT_TRUE(SetFileAttributesA((install.Backup() + "PlugY.dll").c_str(), FILE_ATTRIBUTE_READONLY));
  WriteBytes(install.game + "PlugY.dll", "newer PlugY.dll");
  SetLocalWriteTime(install.game + "PlugY.dll", 2009, 2, 3, 12, 0);
  LauncherRun launcher(install);
  launcher.Expect(RefreshText("PlugY.dll ", "02/03/2009", "03/01/2008"), kYesNoCancel, IDYES);
  EndStubGame(launcher.Game().process_id);
  launcher.ExpectEnd();
  EXPECT_EQ(ReadBytes(install.Backup() + "PlugY.dll"), "newer PlugY.dll");
  EXPECT_EQ(ReadBytes(install.game + "PlugY.dll"), "newer PlugY.dll");
}

TEST(GameCycleTest, AStartAfterAnAbnormalEndRepairsTheGameFolder) {
  LongGames long_games;
  SampleInstallation install;
  install.AddPlugins();
  std::string before = Snapshot(install.game, false);
  {
    // The game and the launcher die while the game runs: the folder stays staged.
    LauncherRun launcher(install);
    launcher.Expect(WelcomeText(), kYesNo, IDYES);
    StubGameStart game = launcher.Game();
    launcher.Kill();
    ASSERT_TRUE(KillProcessById(game.process_id)) << "the game did not end";
  }
  EXPECT_EQ(FolderContents(install.game), StagedGameFolder(install));
  // An item-ratio file left behind, longer than the table, must not reach the game with stray bytes.
  WriteBytes(install.ItemRatioFile(), std::string(1000, 'x'));

  // The next start asks nothing: the backup is complete and the staged game.exe is the mod's.
  LauncherRun launcher(install);
  StubGameStart game = launcher.Game(2);
  ASSERT_NE(game.process_id, 0u);
  EXPECT_EQ(FolderContents(install.game), StagedGameFolder(install));
  EXPECT_EQ(ReadBytes(install.ItemRatioFile()), ReadBytes(BuildFolder() + "itemratio.txt"));
  EndStubGame(game.process_id);
  launcher.ExpectEnd();
  EXPECT_EQ(Snapshot(install.game, false), before);
  EXPECT_FALSE(Exists(install.ItemRatioFile()));
}

TEST(GameCycleTest, AStagedFolderNeverReplacesTheBackupsOriginals) {
  // A staged game folder, and a backup that has lost a file.
  SampleInstallation install(SampleOptions{.backed_up = true, .left_staged = true});
  DeleteFileA((install.Backup() + "D2Win.dll").c_str());
  std::string before = Snapshot(install.game);

  LauncherRun launcher(install);
  launcher.Expect(WelcomeText(), kYesNo, IDYES);
  launcher.Expect(BackupErrorText(MessageCatalogue::MsgCannotBackUpOriginals), kOk, IDOK);
  launcher.ExpectEnd();
  EXPECT_EQ(Snapshot(install.game), before) << "the backup keeps the player's originals";
}

TEST(GameCycleTest, AStartupFileThatCannotBeReplacedStopsTheLaunch) {
  SampleInstallation install;
  install.MakeBackup();
  LockedFile in_use(install.game + "D2Client.dll");
  LauncherRun launcher(install);
  launcher.Expect(MessageCatalogue::MsgCopyError, kOk, IDOK);
  launcher.ExpectEnd();
  EXPECT_EQ(StubGameStarts(install.StubGameLog()).size(), 0u) << "no game without its start-up files";
}

TEST(GameCycleTest, FailedRestoreCopiesAreCounted) {
  LongGames long_games;
  SampleInstallation install;
  install.MakeBackup();
  LauncherRun launcher(install);
  StubGameStart game = launcher.Game();
  LockedFile fog(install.Backup() + "Fog.dll"), storm(install.Backup() + "Storm.dll");
  EndStubGame(game.process_id);
  launcher.Expect(RestoreErrorText(2), kOk, IDOK);
  launcher.ExpectEnd();
  EXPECT_FALSE(Exists(install.game + "Fog.dll"));
  EXPECT_EQ(ReadBytes(install.game + "D2Win.dll"), SampleInstallation::PlayerContents("D2Win.dll"));
  EXPECT_TRUE(Exists(install.StagingRecord())) << "the folder is not the player's yet";
}

TEST(GameCycleTest, AGameThatCannotStartIsNotWaitedFor) {
  SampleInstallation install;
  install.MakeBackup();
  // The mod's game.exe is no program at all; neither way of starting it works.
  WriteBytes(install.mod + "game.exe", "not a program");
  SetLocalWriteTime(install.mod + "game.exe", 2004, 1, 10, 12, 0);
  std::string before = Snapshot(install.game, false);
  LauncherRun launcher(install);
  launcher.ExpectEnd();
  EXPECT_EQ(Snapshot(install.game, false), before);
  EXPECT_FALSE(Exists(install.ItemRatioFile()));
}

TEST(GameCycleTest, AMissingDataFolderOnlySkipsTheItemRatioFile) {
  LongGames long_games;
  SampleInstallation install;
  install.MakeBackup();
  RemoveTree(install.mod + "Data\\");
  std::string before = Snapshot(install.game, false);
  LauncherRun launcher(install);
  StubGameStart game = launcher.Game();
  ASSERT_NE(game.process_id, 0u);
  EndStubGame(game.process_id);
  launcher.ExpectEnd();
  EXPECT_FALSE(Exists(install.mod + "Data"));
  EXPECT_EQ(Snapshot(install.game, false), before);
}

TEST(GameCycleTest, TheLastLauncherToSeeNoGameRestores) {
  LongGames long_games;
  SampleInstallation install;
  install.MakeBackup();
  std::string before = Snapshot(install.game, false);

  LauncherRun first(install);
  StubGameStart first_game = first.Game(1);
  ASSERT_NE(first_game.process_id, 0u);
  // Marks that a staging or a new item-ratio file would overwrite.
  WriteBytes(install.ItemRatioFile(), "first launcher's table");
  WriteBytes(install.game + "D2Win.dll", "left by the first game");

  LauncherRun second(install, "-ns");
  second.Expect(AskSecondInstanceText(), kYesNo, IDYES);
  StubGameStart second_game = second.Game(2);
  ASSERT_NE(second_game.process_id, 0u);
  EXPECT_EQ(second_game.command_line, "\"..\\game.exe\" -direct -txt -ns");
  EXPECT_EQ(ReadBytes(install.ItemRatioFile()), "first launcher's table");
  EXPECT_EQ(ReadBytes(install.game + "D2Win.dll"), "left by the first game");

  // The first game ends while the second runs: nothing is deleted or restored.
  EndStubGame(first_game.process_id);
  first.ExpectEnd();
  EXPECT_EQ(ReadBytes(install.ItemRatioFile()), "first launcher's table");
  EXPECT_EQ(ReadBytes(install.game + "Bnclient.dll"), SampleInstallation::ModContents("Bnclient.dll"));
  EXPECT_TRUE(Exists(install.StagingRecord()));

  // The second game ends last: its launcher deletes and restores.
  EndStubGame(second_game.process_id);
  second.ExpectEnd();
  EXPECT_FALSE(Exists(install.ItemRatioFile()));
  EXPECT_EQ(Snapshot(install.game, false), before);
  EXPECT_FALSE(Exists(install.StagingRecord()));
}

TEST(GameCycleTest, AFolderWindowTitledLikeTheGameKeepsTheFolderStaged) {
  LongGames long_games;
  SampleInstallation install;
  install.MakeBackup();
  LauncherRun launcher(install);
  StubGameStart game = launcher.Game();
  ASSERT_NE(game.process_id, 0u);
  // A file-manager window showing the game folder opens while the game runs.
  std::unique_ptr<RunningProgram> folder_window = StartStubGame("visible");
  EndStubGame(game.process_id);
  launcher.ExpectEnd();
  EXPECT_TRUE(Exists(install.ItemRatioFile()));
  EXPECT_EQ(FolderContents(install.game), StagedGameFolder(install));
}

// A game folder or a mod folder copied from a CD or a backup disc keeps the read-only attribute of every
// file. The game runs all the same, at the first start and at the next, and afterwards the game folder is
// the player's byte for byte, time for time and attribute for attribute; the mod folder holds what a start
// on writable files leaves, and every file the launcher does not switch at each start keeps its attribute.
TEST(ReadOnlyFilesTest, TheGameRunsAndEveryFileComesBackAsItWas) {
  auto game_files = [](const SampleInstallation& install) {
    MakePlayersFilesReadOnly(install);
    SetFileAttributesA((install.game + "Diablo II.exe").c_str(), FILE_ATTRIBUTE_READONLY);
  };
  auto mod_folder = [](const SampleInstallation& install) { MakeFilesReadOnly(install.mod); };
  auto startup_files = [](const SampleInstallation& install) {
    for (const char* name : {"Bnclient.dll", "D2Client.dll", "game.exe"}) {
      SetFileAttributesA((install.mod + name).c_str(), FILE_ATTRIBUTE_READONLY);
    }
  };
  struct Case {
    const char* name;
    std::vector<void (*)(const SampleInstallation&)> read_only;
  } const cases[] = {
      {"the player's game files and plug-ins", {game_files}},
      {"the whole mod folder", {mod_folder}},
      {"the mod's start-up files", {startup_files}},
      {"the game folder and the mod folder", {game_files, mod_folder}},
  };
  // The two starts of a player who plays: the first backs up at the welcome box's Yes, the next asks nothing.
  auto two_starts = [](const SampleInstallation& install,
                       std::source_location where = std::source_location::current()) {
    CallerTrace trace(where);
    for (int start = 1; start <= 2; ++start) {
      SCOPED_TRACE("start " + std::to_string(start));
      LauncherRun launcher(install);
      if (start == 1) launcher.Expect(WelcomeText(), kYesNo, IDYES);
      StubGameStart game = launcher.Game(start);
      ASSERT_NE(game.process_id, 0u) << "the game did not run";
      EndStubGame(game.process_id);
      launcher.ExpectEnd();
    }
  };
  LongGames long_games;
  Contents mod_as_on_writable_files;
  {
    SampleInstallation install;
    install.AddPlugins();
    two_starts(install);
    mod_as_on_writable_files = TreeContents(install.mod);
    // The launcher's record of the backup's compared copies names their times, which differ from one
    // installation to the next.
    mod_as_on_writable_files.erase(kComparedCopiesRecord);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SampleInstallation install;
    install.AddPlugins();
    for (auto make_read_only : c.read_only) make_read_only(install);
    std::string game_before = Snapshot(install.game, false);
    std::set<std::string> mod_read_only = ReadOnlyFiles(install.mod);
    two_starts(install);
    EXPECT_EQ(Snapshot(install.game, false), game_before);
    EXPECT_FALSE(Exists(install.StagingRecord()));
    Contents mod = TreeContents(install.mod);
    EXPECT_EQ(mod.erase(kComparedCopiesRecord), 1u) << "the backup's copies compared once";
    EXPECT_EQ(mod, mod_as_on_writable_files);
    // The files the launcher switches at every start are its own; every other file of the mod's that is
    // still there under its name (the panel graphics and the USE file are renamed) keeps its attribute.
    for (const char* switched : {"D2Gfx.dll", "D2Client.dll", "Data\\Global\\Excel\\Overlay.txt"}) {
      mod_read_only.erase(switched);
    }
    std::set<std::string> still_read_only = ReadOnlyFiles(install.mod);
    for (const std::string& name : mod_read_only) {
      if (Exists(install.mod + name)) {
        EXPECT_EQ(still_read_only.count(name), 1u) << name;
      }
    }
    EXPECT_EQ(ReadOnlyFiles(install.Backup()).size(),
              c.read_only[0] == game_files ? std::size(kGameFileNames) + std::size(kPluginNames) : 0u)
        << "the backup keeps the attribute of the player's files";
  }
}

// A read-only file of the player's that the backup holds no copy of (a newer file, the backup kept older
// at the player's No) cannot be taken out: the staging refuses with the copy error, as the player's
// Windows refuses the deletion.
TEST(ReadOnlyFilesTest, AReadOnlyFileTheBackupHasNoCopyOfIsRefused) {
  SampleInstallation install;
  install.MakeBackup();
  WriteBytes(install.game + "D2Client.dll", "newer D2Client.dll\r\n");
  SetLocalWriteTime(install.game + "D2Client.dll", 2011, 5, 5, 12, 0);
  SetFileAttributesA((install.game + "D2Client.dll").c_str(), FILE_ATTRIBUTE_READONLY);
  LauncherRun launcher(install);
  launcher.Expect(MessageCatalogue::MsgCopyError, kOk, IDOK);
  launcher.ExpectEnd();
  EXPECT_EQ(ReadBytes(install.game + "D2Client.dll"), "newer D2Client.dll\r\n");
  EXPECT_EQ(ReadOnlyFiles(install.game), std::set<std::string>{"D2Client.dll"});
  EXPECT_EQ(StubGameStarts(install.StubGameLog()).size(), 0u);
}

// A stale record, the player's own Bnclient.dll the stock one the mod ships, and its backup copy gone bad
// (emptied, its time kept): the folder is the player's, the welcome box comes, and Yes backs it up again
// and plays, where each start used to end with the set backup error.
TEST(GameCycleTest, AStockStartupFileWhoseBackupWentBadIsBackedUpAgain) {
  LongGames long_games;
  SampleInstallation install;
  install.MakeBackup();
  std::string stock = install.game + "Bnclient.dll";
  ASSERT_TRUE(CopyFileA((install.mod + "Bnclient.dll").c_str(), stock.c_str(), FALSE));
  SetLocalWriteTime(stock, 2010, 6, 15, 12, 0);
  WriteBytes(install.Backup() + "Bnclient.dll", "");
  SetLocalWriteTime(install.Backup() + "Bnclient.dll", 2010, 6, 15, 12, 0);
  WriteBytes(install.StagingRecord(), "left by a start killed during the game\r\n");
  std::string before = Snapshot(install.game, false);
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    LauncherRun launcher(install);
    if (start == 1) launcher.Expect(WelcomeText(), kYesNo, IDYES);
    StubGameStart game = launcher.Game(start);
    ASSERT_NE(game.process_id, 0u) << "the game did not run";
    EndStubGame(game.process_id);
    launcher.ExpectEnd();
    EXPECT_EQ(Snapshot(install.game, false), before);
  }
  EXPECT_EQ(ReadBytes(install.Backup() + "Bnclient.dll"), SampleInstallation::ModContents("Bnclient.dll"));
}

// A virus scanner or an indexer holds a file the launcher is about to take out or replace, for a moment:
// the launcher waits for it, and the start goes on.
TEST(GameCycleTest, AFileHeldForAMomentIsWaitedFor) {
  struct Held {
    const char* name;
    std::string (*path)(const SampleInstallation&);
  } const cases[] = {
      {"the player's D2Client.dll, which the staging takes out",
       [](const SampleInstallation& install) { return install.game + "D2Client.dll"; }},
      {"the mod's D2Gfx.dll, which the graphics library replaces",
       [](const SampleInstallation& install) { return install.mod + "D2Gfx.dll"; }},
  };
  for (const Held& held : cases) {
    SCOPED_TRACE(held.name);
    LongGames long_games;
    SampleInstallation install;
    install.MakeBackup();
    std::string before = Snapshot(install.game, false);
    auto holder = std::make_unique<LockedFile>(held.path(install));
    ASSERT_TRUE(holder->IsOpen());
    LauncherRun launcher(install);
    // The record is written just before the staging's first change: from there the launcher meets the
    // held file within a few milliseconds, and finds it held for 300 more.
    ASSERT_TRUE(WaitUntil([&] { return Exists(install.StagingRecord()); }, 10000));
    Sleep(300);
    holder.reset();
    StubGameStart game = launcher.Game();
    ASSERT_NE(game.process_id, 0u) << "the start did not go on";
    EndStubGame(game.process_id);
    launcher.ExpectEnd();
    EXPECT_EQ(Snapshot(install.game, false), before);
  }
}

}  // namespace game_folder_test
