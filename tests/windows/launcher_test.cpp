// The real launcher.exe on sample installations: the boxes of its start-up checks and instance policy,
// exactly as the player sees them, and the files it leaves.
#include <gtest/gtest.h>

#include "caller_trace.h"
#include "driver.h"
#include "files.h"
#include "installation.h"
#include "messages.h"

namespace launcher_test {

// Runs the launcher in the mod folder as the player does, answers its boxes in turn, and checks that it
// showed exactly `expected`, ended with exit code 0 and left every file of the installation as it was.
// A start refused at the welcome box has made only the empty backup folder, which is let go here.
void ExpectRefusedStart(const SampleInstallation& install,
                        const std::vector<std::pair<std::string, unsigned>>& expected, const std::vector<int>& answers,
                        std::source_location where = std::source_location::current()) {
  CallerTrace trace(where);
  std::string before = Snapshot(install.game);
  ExpectEnds(RunLauncher(install, answers), BoxesTitled("VH 3.00 R", expected));
  RemoveDirectoryA(install.Backup().c_str());
  EXPECT_EQ(Snapshot(install.game), before);
}

// ---- Installation checks ----

TEST(LauncherStartTest, BoxAWhenTheModsGameExeIsMissingOrNotTheMods) {
  struct Case {
    const char* name;
    void (*spoil)(const SampleInstallation&);
  } cases[] = {
      {"missing", [](const SampleInstallation& i) { DeleteFileA((i.mod + "game.exe").c_str()); }},
      {"another date", [](const SampleInstallation& i) { SetLocalWriteTime(i.mod + "game.exe", 2004, 1, 11, 12, 0); }},
      {"a day early", [](const SampleInstallation& i) { SetLocalWriteTime(i.mod + "game.exe", 2004, 1, 9, 23, 59); }},
      {"a folder",
       [](const SampleInstallation& i) {
         DeleteFileA((i.mod + "game.exe").c_str());
         CreateDirectoryA((i.mod + "game.exe").c_str(), nullptr);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SampleInstallation install;
    c.spoil(install);
    ExpectRefusedStart(install, {{ModGameMissingText(), kOk}}, {IDOK});
  }
}

TEST(LauncherStartTest, BoxBWhenTheModFolderLacksGameFiles) {
  for (const char* missing : {"Bnclient.dll", "Fog.dll", "Dizaz_D2.mpq"}) {
    SCOPED_TRACE(missing);
    SampleInstallation install;
    DeleteFileA((install.mod + missing).c_str());
    ExpectRefusedStart(install, {{ModFilesMissingText(), kOk}}, {IDOK});
  }
}

TEST(LauncherStartTest, BoxCWhenTheModIsNotInsideTheGameFolder) {
  SampleInstallation install;
  DeleteFileA((install.game + "Diablo II.exe").c_str());
  ExpectRefusedStart(install, {{NeedsSubfolderText(), kOk}}, {IDOK});
}

TEST(LauncherStartTest, ChecksPassOnToTheBackup) {
  SampleInstallation plain;
  ExpectRefusedStart(plain, {{WelcomeText(), kYesNo}}, {IDNO});
  // Only a missing name fails the game-folder check: a folder named "Diablo II.exe" passes.
  SampleInstallation folder;
  DeleteFileA((folder.game + "Diablo II.exe").c_str());
  CreateDirectoryA((folder.game + "Diablo II.exe").c_str(), nullptr);
  ExpectRefusedStart(folder, {{WelcomeText(), kYesNo}}, {IDNO});
}

// ---- A box that cannot be shown ----

TEST(LauncherStartTest, ABoxThatCannotBeShownIsNoConsent) {
  struct Case {
    const char* name;
    void (*prepare)(const SampleInstallation&);
  } cases[] = {
      // The welcome box: no backup is made without the player's Yes.
      {"first start", [](const SampleInstallation&) {}},
      // The refresh box: going on would put the older backup over the patched game after the run.
      {"patched game",
       [](const SampleInstallation& install) {
         install.MakeBackup();
         install.PatchGame();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SampleInstallation install;
    c.prepare(install);
    MessageBoxesRefused refused;
    ASSERT_TRUE(refused.Installed());
    ExpectRefusedStart(install, {}, {});
    EXPECT_TRUE(StubGameStarts(install.StubGameLog()).empty()) << "the game ran";
  }
}

// ---- Census and instance policy ----

// Makes the game folder look staged: its game.exe is the mod's, dated 01/10/2004.
void Stage(const SampleInstallation& install) { SetLocalWriteTime(install.game + "game.exe", 2004, 1, 10, 9, 0); }

TEST(LauncherStartTest, BoxDWhenAnotherGameRuns) {
  SampleInstallation install;
  auto game = StartStubGame("visible");
  ExpectRefusedStart(install, {{OtherGameRunningText(), kOk}}, {IDOK});

  // Without any game.exe in the game folder the running game cannot be the mod's either.
  DeleteFileA((install.game + "game.exe").c_str());
  ExpectRefusedStart(install, {{OtherGameRunningText(), kOk}}, {IDOK});
}

TEST(LauncherStartTest, BoxEWhenTwoGamesOfTheModRun) {
  SampleInstallation install;
  Stage(install);
  {
    auto games = StartStubGame("visible,visible");
    ExpectRefusedStart(install, {{InstancesRunningText(2), kOk}}, {IDOK});
  }
  auto first = StartStubGame("visible");
  auto second = StartStubGame("visible,visible");
  ExpectRefusedStart(install, {{InstancesRunningText(3), kOk}}, {IDOK});
}

TEST(LauncherStartTest, BoxFAsksBeforeASecondGame) {
  SampleInstallation install;
  Stage(install);
  auto game = StartStubGame("visible");
  // No ends the launcher. (Yes goes on to a game run without staging: see the game cycle tests.)
  ExpectRefusedStart(install, {{AskSecondInstanceText(), kYesNo}}, {IDNO});
}

TEST(LauncherStartTest, HiddenAndToolWindowsAreNoGame) {
  SampleInstallation install;
  auto game = StartStubGame("hidden,tool");
  ExpectRefusedStart(install, {{WelcomeText(), kYesNo}}, {IDNO});
}

TEST(LauncherStartTest, ChecksComeBeforeTheCensus) {
  SampleInstallation install;
  DeleteFileA((install.mod + "D2Win.dll").c_str());
  auto game = StartStubGame("visible");
  ExpectRefusedStart(install, {{ModFilesMissingText(), kOk}}, {IDOK});
}

}  // namespace launcher_test
