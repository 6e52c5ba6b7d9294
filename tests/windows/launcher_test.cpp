// The real launcher.exe on sample installations: the boxes of its start-up checks and instance policy,
// exactly as the player sees them, and the files it leaves.
#include <gtest/gtest.h>

#include "caller_trace.h"
#include "driver.h"
#include "files.h"
#include "game_archive.h"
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

// ---- The game's version ----

// The game folder as Blizzard's installer leaves it today: 1.14's Game.exe, about 3.6 MB, holds what the
// 1.13c libraries held, and none of those, nor the mod's archive, is there.
void MakeGameFolder114(const SampleInstallation& install, std::string game_exe) {
  for (const char* name : kGameFileNames) DeleteFileA((install.game + name).c_str());
  game_exe.resize(3'614'696, '\0');
  WriteBytes(install.game + "Game.exe", game_exe);
}

TEST(LauncherStartTest, BoxGAtEveryStartInAGameFolderOfVersion114) {
  struct Case {
    const char* name;
    std::string game_exe;
  } const cases[] = {
      {"Game.exe with 1.14d's version resource", ReadBytes(BuildFolder() + "game_1_14d.exe")},
      {"a Game.exe whose version cannot be read", "not a program that Windows loads"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SampleInstallation install;
    MakeGameFolder114(install, c.game_exe);
    for (int start = 1; start <= 3; ++start) {
      SCOPED_TRACE("start " + std::to_string(start));
      ExpectRefusedStart(install, {{Version114Text(), kOk}}, {IDOK});
      EXPECT_FALSE(Exists(install.Backup())) << "nothing made";
    }
  }
}

TEST(LauncherStartTest, EveryOtherGameFolderKeepsTheBackupsBoxes) {
  struct Case {
    const char* name;
    void (*change)(const SampleInstallation&);
  } const cases[] = {
      {"Game.exe with 1.13c's version resource",
       [](const SampleInstallation& install) {
         WriteBytes(install.game + "game.exe", ReadBytes(BuildFolder() + "game_1_13c.exe"));
       }},
      {"a large Game.exe without a version, beside the libraries",
       [](const SampleInstallation& install) {
         WriteBytes(install.game + "game.exe", std::string(3'614'696, 'x'));
       }},
      {"1.13c's version resource in a Game.exe of 1.14's size, no library: the version tells",
       [](const SampleInstallation& install) { MakeGameFolder114(install, ReadBytes(BuildFolder() + "game_1_13c.exe")); }},
      {"1.14's Game.exe in size without a version, one library left",
       [](const SampleInstallation& install) {
         MakeGameFolder114(install, "not a program");
         WriteBytes(install.game + "Storm.dll", SampleInstallation::PlayerContents("Storm.dll"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SampleInstallation install;
    c.change(install);
    ExpectRefusedStart(install, {{WelcomeText(), kYesNo}}, {IDNO});
  }
}

// Writes the archive into `path`: its header, a hole in place of its files' data, its tables.
void WriteArchive(const std::string& path, const GameArchive& archive) {
  ASSERT_TRUE(WriteWithHole(path, archive.header, archive.tables_at, archive.tables)) << path;
}

// The game's archives in the game folder: 1.13c's hold no "(attributes)", today's installer's do.
void AddArchives(const SampleInstallation& install, bool later_d2data, bool later_d2exp) {
  const std::vector<std::string> classic = {"(listfile)", "data\\global\\excel\\armor.txt"};
  std::vector<std::string> later = classic;
  later.push_back("(attributes)");
  WriteArchive(install.game + "d2data.mpq", ArchiveOf(later_d2data ? later : classic, 32, 4096));
  // 256 MB, its tables at the end (the benchmark times the check on a gigabyte).
  WriteArchive(install.game + "D2EXP.MPQ", ArchiveOf(later_d2exp ? later : classic, 256ULL << 20, 4096));
  WriteArchive(install.game + "d2char.mpq", ArchiveOf(classic, 32, 4096));
  WriteArchive(install.game + "Patch_D2.mpq", ArchiveOf(classic, 32, 4096));
  // No archive of the game's, and no reason to stop: a damaged one, a folder.
  WriteBytes(install.game + "damaged.mpq", "MPQ\x1A and nothing that makes sense");
  CreateDirectoryA((install.game + "folder.mpq").c_str(), nullptr);
}

TEST(LauncherStartTest, BoxHNamesTheArchivesThat113cCannotReadBeforeAnythingChanges) {
  const std::string box = UnreadableArchivesText({"d2data.mpq", "D2EXP.MPQ"});
  {
    SCOPED_TRACE("No: the start ends");
    SampleInstallation install;
    install.MakeBackup();
    AddArchives(install, true, true);
    // One held by another program, which lets no one read it, is no reason to stop either.
    WriteArchive(install.game + "held.mpq", ArchiveOf({"(attributes)"}));
    LockedFile held(install.game + "held.mpq");
    ExpectRefusedStart(install, {{box, kYesNo}}, {IDNO});
  }
  {
    SCOPED_TRACE("a first start, No");
    SampleInstallation install;
    AddArchives(install, false, true);
    ExpectRefusedStart(install, {{UnreadableArchivesText({"D2EXP.MPQ"}), kYesNo}}, {IDNO});
    EXPECT_FALSE(Exists(install.Backup())) << "nothing made";
  }
  {
    SCOPED_TRACE("Yes: the player tries anyway, and the start goes on to the welcome box");
    SampleInstallation install;
    AddArchives(install, true, true);
    ExpectRefusedStart(install, {{box, kYesNo}, {WelcomeText(), kYesNo}}, {IDYES, IDNO});
  }
}

TEST(LauncherStartTest, TheGameRunsWhereNoArchiveHoldsWhat113cCannotRead) {
  SampleOptions options;
  options.backed_up = options.quick_games = true;
  SampleInstallation install(options);
  AddArchives(install, false, false);
  ProgramRun run;
  ASSERT_TRUE(RunAsPlayerWhoPlays(install, 30000, &run));
  for (const MessageBoxSeen& box : run.boxes) {
    EXPECT_EQ(box.text.find(MessageCatalogue::MsgArchivesUnreadable), std::string::npos) << "the archives' box";
  }
  EXPECT_EQ(StubGameStarts(install.StubGameLog()).size(), 1u) << "the game ran";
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
