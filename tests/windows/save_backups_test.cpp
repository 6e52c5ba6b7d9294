// The launcher's backups of the player's save files, over several starts of the real launcher.
#include <gtest/gtest.h>

#include "caller_trace.h"
#include "driver.h"
#include "files.h"
#include "installation.h"
#include "messages.h"

namespace save_backups_test {

// An installation whose game-file backup is complete, with quick games, and with the given saves.
struct SavesInstallation : SampleInstallation {
  SavesInstallation() : SampleInstallation(SampleOptions{.backed_up = true, .quick_games = true}) {}
  std::string Save(const std::string& name) const { return mod + "save\\" + name; }
  std::string Backup(const std::string& name) const { return mod + "save\\backup\\" + name; }
  // Writes a save file with `contents`, last written at 12:00 on day `day` of March 2020, local time.
  void WriteSave(const std::string& name, const std::string& contents, int day) const {
    WriteBytes(Save(name), contents);
    SetLocalWriteTime(Save(name), 2020, 3, day, 12, 0, 0);
  }
};

// Runs a start: the save notice (when `notice`) answered, no other box, the launcher ended with exit code 0.
void Start(const SavesInstallation& install, bool notice,
           std::source_location where = std::source_location::current()) {
  CallerTrace trace(where);
  std::vector<MessageBoxSeen> expected;
  if (notice) {
    expected.push_back(
        {"VH 3.00 R",
         "VHを起動するたびに\r'vh300r\\save\\backup'フォルダに\rセーブデータのバックアップが作成されます。", kOk});
  }
  ExpectEnds(RunLauncher(install, notice ? std::vector<int>{IDOK} : std::vector<int>{}), expected);
}

TEST(SaveBackupsTest, FirstStartShowsTheNoticeAndCopiesEverySave) {
  SavesInstallation install;
  ASSERT_TRUE(RemoveDirectoryA((install.mod + "save\\backup").c_str())) << GetLastError();
  const char* saves[] = {"Amazon.d2s",
                         "Amazon.d2x",
                         "Sorc.d2s",
                         "_LOD_SharedStashSave.sss",
                         "_LOD_SharedStashSave_1.sss",
                         "_LOD_SharedStashSave_2.sss"};
  for (const char* name : saves) install.WriteSave(name, std::string("save ") + name, 1);
  WriteBytes(install.Save("notes.txt"), "not a save");
  Start(install, true);

  std::map<std::string, std::string> expected;
  for (const char* name : saves) expected[name] = std::string("save ") + name;
  EXPECT_EQ(FolderContents(install.mod + "save\\backup\\"), expected);
  for (const char* name : saves) EXPECT_EQ(WriteTime(install.Backup(name)), WriteTime(install.Save(name))) << name;

  // The folder is there now: no notice, and nothing to do for unchanged saves.
  std::string before = Snapshot(install.mod + "save\\");
  Start(install, false);
  EXPECT_EQ(Snapshot(install.mod + "save\\"), before);
}

// Writes version `version` of the save `name`, "v<version>" last written on day `version`, and runs a
// start that shows no box.
void ChangeAndStart(const SavesInstallation& install, const std::string& name, int version,
                    std::source_location where = std::source_location::current()) {
  CallerTrace trace(where);
  install.WriteSave(name, "v" + std::to_string(version), version);
  Start(install, false);
}

TEST(SaveBackupsTest, KeepsAtMostThreeGenerations) {
  SavesInstallation install;
  ChangeAndStart(install, "Barb.d2s", 1);
  struct Generations {
    const char *newest, *older, *oldest;  // nullptr: no such file
  } expected[] = {{"v2", "v1", nullptr}, {"v3", "v2", "v1"}, {"v4", "v3", "v2"}, {"v5", "v4", "v3"}};
  for (int change = 0; change < 4; ++change) {
    SCOPED_TRACE(change + 2);
    ChangeAndStart(install, "Barb.d2s", change + 2);
    std::map<std::string, std::string> files{{"Barb.d2s", expected[change].newest},
                                             {"Barb.d2s.000", expected[change].older}};
    if (expected[change].oldest) files["Barb.d2s.001"] = expected[change].oldest;
    EXPECT_EQ(FolderContents(install.mod + "save\\backup\\"), files);
    EXPECT_EQ(WriteTime(install.Backup("Barb.d2s")), WriteTime(install.Save("Barb.d2s")));
  }
}

TEST(SaveBackupsTest, AnOlderCopyOfASaveRotatesToo) {
  SavesInstallation install;
  install.WriteSave("Necro.d2s", "newer", 9);
  Start(install, false);
  install.WriteSave("Necro.d2s", "older copy", 2);
  Start(install, false);
  EXPECT_EQ(ReadBytes(install.Backup("Necro.d2s")), "older copy");
  EXPECT_EQ(ReadBytes(install.Backup("Necro.d2s.000")), "newer");
}

TEST(SaveBackupsTest, ATimeThatDiffersOnlyBelowASecondIsNoChange) {
  SavesInstallation install;
  ChangeAndStart(install, "Pal.d2s", 1);
  // The same second, half a second later.
  ULARGE_INTEGER ticks;
  ticks.QuadPart = WriteTime(install.Save("Pal.d2s")) + 5000000;
  ASSERT_TRUE(SetWriteTime(install.Save("Pal.d2s"), FILETIME{ticks.LowPart, ticks.HighPart}));
  Start(install, false);
  EXPECT_FALSE(Exists(install.Backup("Pal.d2s.000")));
}

TEST(SaveBackupsTest, WithoutASaveFolderTheNoticeComesEveryTime) {
  SavesInstallation install;
  RemoveTree(install.mod + "save\\");
  ASSERT_FALSE(Exists(install.mod + "save"));
  Start(install, true);
  Start(install, true);
  EXPECT_FALSE(Exists(install.mod + "save"));
}

TEST(SaveBackupsTest, AFileNamedBackupBlocksEveryBackup) {
  SavesInstallation install;
  ASSERT_TRUE(RemoveDirectoryA((install.mod + "save\\backup").c_str())) << GetLastError();
  WriteBytes(install.mod + "save\\backup", "a file, not a folder");
  install.WriteSave("Druid.d2s", "v1", 1);
  Start(install, true);
  Start(install, true);
  EXPECT_EQ(ReadBytes(install.mod + "save\\backup"), "a file, not a folder");
}

TEST(SaveBackupsTest, AnUnreadableSaveKeepsItsGenerations) {
  SavesInstallation install;
  for (int version = 1; version <= 3; ++version) ChangeAndStart(install, "Assa.d2s", version);
  std::string generations = Snapshot(install.mod + "save\\backup\\");
  install.WriteSave("Assa.d2s", "v4", 4);
  install.WriteSave("Sorc.d2s", "other", 4);
  {
    // Another program holds the save open without letting anyone read it, at two starts in a row.
    LockedFile held(install.Save("Assa.d2s"));
    ASSERT_TRUE(held.IsOpen());
    Start(install, false);
    Start(install, false);
  }
  std::map<std::string, std::string> files = FolderContents(install.mod + "save\\backup\\");
  EXPECT_EQ(files["Assa.d2s"], "v3");
  EXPECT_EQ(files["Assa.d2s.000"], "v2");
  EXPECT_EQ(files["Assa.d2s.001"], "v1");
  EXPECT_EQ(files["Sorc.d2s"], "other") << "the other saves are still backed up";
}

// Lays out three generations of Ench.d2s, v3 (newest), v2 and v1, each dated by its version, and the save
// changed since: v4.
void LayThreeGenerations(const SavesInstallation& install) {
  install.WriteSave("Ench.d2s", "v4", 4);
  const std::pair<const char*, int> generations[] = {{"Ench.d2s", 3}, {"Ench.d2s.000", 2}, {"Ench.d2s.001", 1}};
  for (const auto& [name, version] : generations) {
    WriteBytes(install.Backup(name), "v" + std::to_string(version));
    SetLocalWriteTime(install.Backup(name), 2020, 3, version, 12, 0, 0);
  }
}

using Generations = std::map<std::string, std::string>;
const Generations kRotatedOnce{{"Ench.d2s", "v4"}, {"Ench.d2s.000", "v3"}, {"Ench.d2s.001", "v2"}};

// Another program (a save editor, a sync client) holds one generation open while two starts run. Nothing
// moves unless the whole rotation can: every generation is kept, the newest is refreshed where it can be,
// and no new copy is left beside them. Once the generation is free again, the next start rotates.
TEST(SaveBackupsTest, AHeldGenerationKeepsEveryCopyAndLeavesNoNewCopyBehind) {
  const std::pair<const char*, Generations> cases[] = {
      {"Ench.d2s", {{"Ench.d2s", "v3"}, {"Ench.d2s.000", "v2"}, {"Ench.d2s.001", "v1"}}},
      {"Ench.d2s.000", {{"Ench.d2s", "v4"}, {"Ench.d2s.000", "v2"}, {"Ench.d2s.001", "v1"}}},
      {"Ench.d2s.001", {{"Ench.d2s", "v4"}, {"Ench.d2s.000", "v2"}, {"Ench.d2s.001", "v1"}}},
  };
  for (const auto& [held_name, kept] : cases) {
    SCOPED_TRACE(held_name);
    SavesInstallation install;
    LayThreeGenerations(install);
    {
      LockedFile held(install.Backup(held_name));
      ASSERT_TRUE(held.IsOpen());
      Start(install, false);
      Start(install, false);
    }
    EXPECT_EQ(FolderContents(install.mod + "save\\backup\\"), kept);
    if (kept.at("Ench.d2s") == "v3") {
      Start(install, false);
      EXPECT_EQ(FolderContents(install.mod + "save\\backup\\"), kRotatedOnce);
    }
  }
}

// A generation that carries the read-only attribute (copied from a save on a CD) is the launcher's own
// copy all the same: the rotation goes on as for any other.
TEST(SaveBackupsTest, AReadOnlyGenerationRotatesAsAnyOther) {
  for (const char* read_only : {"Ench.d2s", "Ench.d2s.000", "Ench.d2s.001"}) {
    SCOPED_TRACE(read_only);
    SavesInstallation install;
    LayThreeGenerations(install);
    ASSERT_TRUE(SetFileAttributesA(install.Backup(read_only).c_str(), FILE_ATTRIBUTE_READONLY));
    Start(install, false);
    EXPECT_EQ(FolderContents(install.mod + "save\\backup\\"), kRotatedOnce);
  }
}

// A generation whose time counts as 0 (written at midnight on 1 January 1970, local time, as a tool that
// resets file times leaves it) is a generation all the same: it moves on, and is not written over.
TEST(SaveBackupsTest, AGenerationDatedAtTheStartOf1970RotatesAsAnyOther) {
  for (const char* dated : {"Ench.d2s", "Ench.d2s.000"}) {
    SCOPED_TRACE(dated);
    SavesInstallation install;
    LayThreeGenerations(install);
    ASSERT_TRUE(SetLocalWriteTime(install.Backup(dated), 1970, 1, 1, 0, 0, 0));
    Start(install, false);
    EXPECT_EQ(FolderContents(install.mod + "save\\backup\\"), kRotatedOnce);
  }
}

TEST(SaveBackupsTest, ARotationCutShortIsFinishedWithoutLosingAGeneration) {
  // A start killed while the generations of a changed save moved: the new copy v4 was whole (named
  // Wiz.d2s.vhnew) and the backups v3, v2, v1 had moved so far. The next start finishes the rotation.
  struct CutShort {
    const char* moved;
    std::map<std::string, std::string> backups;
  } const cases[] = {
      {"nothing yet", {{"Wiz.d2s", "v3"}, {"Wiz.d2s.000", "v2"}, {"Wiz.d2s.001", "v1"}}},
      {"the oldest gone", {{"Wiz.d2s", "v3"}, {"Wiz.d2s.000", "v2"}}},
      {".000 moved to .001", {{"Wiz.d2s", "v3"}, {"Wiz.d2s.001", "v2"}}},
      {"the newest moved to .000", {{"Wiz.d2s.000", "v3"}, {"Wiz.d2s.001", "v2"}}},
  };
  for (const CutShort& cut : cases) {
    SCOPED_TRACE(cut.moved);
    SavesInstallation install;
    install.WriteSave("Wiz.d2s", "v4", 4);
    for (const auto& [name, contents] : cut.backups) {
      WriteBytes(install.Backup(name), contents);
      SetLocalWriteTime(install.Backup(name), 2020, 3, contents[1] - '0', 12, 0, 0);
    }
    ASSERT_TRUE(CopyFileA(install.Save("Wiz.d2s").c_str(), install.Backup("Wiz.d2s.vhnew").c_str(), FALSE));
    Start(install, false);
    std::map<std::string, std::string> finished{{"Wiz.d2s", "v4"}, {"Wiz.d2s.000", "v3"}, {"Wiz.d2s.001", "v2"}};
    EXPECT_EQ(FolderContents(install.mod + "save\\backup\\"), finished);
    EXPECT_EQ(WriteTime(install.Backup("Wiz.d2s")), WriteTime(install.Save("Wiz.d2s")));
  }
}

}  // namespace save_backups_test
