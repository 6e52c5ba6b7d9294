// Two launchers at once, as a player who double-clicks the launcher twice starts them (it shows nothing at
// first): one works on the game folder at a time, and the other waits, then sees the game and asks its
// second-instance question. The saves come out exactly one rotation on, and the game folder and the
// backup as before.
#include <gtest/gtest.h>

#include "driver.h"
#include "files.h"
#include "installation.h"
#include "messages.h"
#include "sample_saves.h"

namespace two_launchers_test {

using Contents = std::map<std::string, std::string>;

constexpr int kSaves = 60;

std::string SaveName(int i) { return "Char" + std::to_string(100 + i).substr(1) + ".d2s"; }

// Each save, a sound character, changed since its newest backup: v4 in the save folder, v3, v2 and v1 the generations,
// each dated by its version.
void LaySaves(const SampleInstallation& install) {
  for (int i = 0; i < kSaves; ++i) {
    std::string name = SaveName(i);
    WriteBytes(install.mod + "save\\" + name, SoundSave(name, "v4 " + name));
    SetLocalWriteTime(install.mod + "save\\" + name, 2020, 3, 4, 12, 0);
    const std::pair<const char*, int> generations[] = {{"", 3}, {".000", 2}, {".001", 1}};
    for (const auto& [suffix, version] : generations) {
      std::string backup = install.mod + "save\\backup\\" + name + suffix;
      WriteBytes(backup, SoundSave(name, "v" + std::to_string(version) + " " + name));
      SetLocalWriteTime(backup, 2020, 3, version, 12, 0);
    }
  }
}

// The save backups one rotation on.
Contents RotatedOnce() {
  Contents rotated;
  for (int i = 0; i < kSaves; ++i) {
    std::string name = SaveName(i);
    rotated[name] = SoundSave(name, "v4 " + name);
    rotated[name + ".000"] = SoundSave(name, "v3 " + name);
    rotated[name + ".001"] = SoundSave(name, "v2 " + name);
  }
  return rotated;
}

// The box the first of `launchers` to show one shows, or nullptr when none comes; its process id goes to
// `shown_by`.
HWND FirstBox(const std::vector<const RunningProgram*>& launchers, DWORD* shown_by) {
  HWND box = nullptr;
  bool found = WaitUntil([&] {
    for (const RunningProgram* launcher : launchers) {
      if ((box = FindMessageBox(launcher->Id())) != nullptr) {
        *shown_by = launcher->Id();
        return true;
      }
    }
    return false;
  });
  return found ? box : nullptr;
}

// Two launchers started 0 to 0.3 s apart, in 20 trials: the second one waits while the first stages,
// then sees its game and asks whether to start a second one (answered No). The game ends, and the first
// launcher restores.
TEST(TwoLaunchersTest, ADoubleStartRotatesEverySaveOnceAndKeepsTheFolders) {
  StubGameLength games_run_until_ended(60000);
  for (int trial = 0; trial < 20; ++trial) {
    DWORD apart_ms = trial * 300 / 19;
    SCOPED_TRACE("started " + std::to_string(apart_ms) + " ms apart");
    SampleInstallation install;
    install.MakeBackup();
    LaySaves(install);
    std::string game_before = Snapshot(install.game, false), backup_before = Snapshot(install.Backup());

    RunningProgram first(install.Launcher(), "", install.mod);
    Sleep(apart_ms);
    RunningProgram second(install.Launcher(), "", install.mod);
    ASSERT_TRUE(WaitForStubGameStarts(install.StubGameLog(), 1));
    DWORD asking = 0;
    MessageBoxSeen question;
    if (FirstBox({&first, &second}, &asking)) {
      EXPECT_TRUE(AnswerMessageBox(asking, IDNO, &question));
    }
    EXPECT_EQ(question, (MessageBoxSeen{"VH 3.00 R", AskSecondInstanceText(), kYesNo}));

    for (const StubGameStart& game : StubGameStarts(install.StubGameLog())) EndStubGame(game.process_id);
    for (RunningProgram* launcher : {&first, &second}) ExpectEnds(RunAndAnswer(*launcher, {}), {});
    EXPECT_EQ(StubGameStarts(install.StubGameLog()).size(), 1u);
    EXPECT_EQ(FolderContents(install.mod + "save\\backup\\"), RotatedOnce());
    EXPECT_EQ(Snapshot(install.game, false), game_before);
    EXPECT_EQ(Snapshot(install.Backup()), backup_before);
    EXPECT_FALSE(Exists(install.StagingRecord()));
    if (HasFailure()) break;
  }
}

// The first launcher's welcome box stays open; a second launcher started meanwhile waits without a box.
// The first one is killed (Task Manager): the second then takes its turn as a first launcher would.
TEST(TwoLaunchersTest, ALauncherKilledWhileAnotherWaitsLetsItGoOn) {
  StubGameLength games_run_until_ended(60000);
  SampleInstallation install;
  CreateDirectoryA((install.mod + "save\\backup").c_str(), nullptr);
  LaySaves(install);
  std::string game_before = Snapshot(install.game, false);

  RunningProgram first(install.Launcher(), "", install.mod);
  ASSERT_TRUE(WaitUntil([&] { return FindMessageBox(first.Id()) != nullptr; })) << "no welcome box";
  RunningProgram second(install.Launcher(), "", install.mod);
  Sleep(Scaled(1000));
  EXPECT_EQ(FindMessageBox(second.Id()), nullptr) << "the second launcher did not wait";
  first.Kill();

  MessageBoxSeen welcome;
  ASSERT_TRUE(AnswerMessageBox(second.Id(), IDYES, &welcome));
  EXPECT_EQ(welcome, (MessageBoxSeen{"VH 3.00 R", WelcomeText(), kYesNo}));
  ASSERT_TRUE(WaitForStubGameStarts(install.StubGameLog(), 1));
  EndStubGame(StubGameStarts(install.StubGameLog())[0].process_id);
  ExpectEnds(RunAndAnswer(second, {}), {});
  EXPECT_EQ(FolderContents(install.mod + "save\\backup\\"), RotatedOnce());
  EXPECT_EQ(Snapshot(install.game, false), game_before);
  for (const char* name : kGameFileNames) {
    EXPECT_EQ(ReadBytes(install.Backup() + name), SampleInstallation::PlayerContents(name)) << name;
  }
  EXPECT_FALSE(Exists(install.StagingRecord()));
}

// The turns are the mod folder's: a launcher of another installation's mod folder does not wait while
// this one's welcome box is open.
TEST(TwoLaunchersTest, LaunchersOfTwoModFoldersDoNotWaitOnEachOther) {
  SampleInstallation first_install, second_install;
  RunningProgram first(first_install.Launcher(), "", first_install.mod);
  ASSERT_TRUE(WaitUntil([&] { return FindMessageBox(first.Id()) != nullptr; })) << "no welcome box";
  RunningProgram second(second_install.Launcher(), "", second_install.mod);
  MessageBoxSeen welcome;
  EXPECT_TRUE(AnswerMessageBox(second.Id(), IDNO, &welcome)) << "the second launcher waited";
  EXPECT_EQ(welcome, (MessageBoxSeen{"VH 3.00 R", WelcomeText(), kYesNo}));
  EXPECT_TRUE(AnswerMessageBox(first.Id(), IDNO, &welcome));
  for (RunningProgram* launcher : {&first, &second}) EXPECT_TRUE(RunAndAnswer(*launcher, {}).ended);
}

}  // namespace two_launchers_test
