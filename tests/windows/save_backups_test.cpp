// The launcher's backups of the player's save files, over several starts of the real launcher.
#include <gtest/gtest.h>

#include "caller_trace.h"
#include "driver.h"
#include "files.h"
#include "installation.h"
#include "messages.h"
#include "sample_saves.h"
#include "save_verdict.h"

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
  // Writes a sound save of `name`'s kind told apart by `label` (SoundSave), as WriteSave does.
  void WriteSound(const std::string& name, const std::string& label, int day) const {
    WriteSave(name, SoundSave(name, label), day);
  }
};

// The label a sound character file of SoundSave carries after its header, or the bytes of any other
// file: the generations read as "v3", "v2" where a rotation's order is what a test checks.
std::string Label(const std::string& bytes) {
  return bytes.starts_with("\x55\xAA\x55\xAA") && bytes.size() >= 16 ? bytes.substr(16) : bytes;
}
std::map<std::string, std::string> Labels(const std::string& folder) {
  std::map<std::string, std::string> labels;
  for (const auto& [name, bytes] : FolderContents(folder)) labels[name] = Label(bytes);
  return labels;
}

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
  for (const char* name : saves) install.WriteSound(name, std::string("save ") + name, 1);
  WriteBytes(install.Save("notes.txt"), "not a save");
  Start(install, true);

  std::map<std::string, std::string> expected;
  for (const char* name : saves) expected[name] = SoundSave(name, std::string("save ") + name);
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
  install.WriteSound(name, "v" + std::to_string(version), version);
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
    EXPECT_EQ(Labels(install.mod + "save\\backup\\"), files);
    EXPECT_EQ(WriteTime(install.Backup("Barb.d2s")), WriteTime(install.Save("Barb.d2s")));
  }
}

TEST(SaveBackupsTest, AnOlderCopyOfASaveRotatesToo) {
  SavesInstallation install;
  install.WriteSound("Necro.d2s", "newer", 9);
  Start(install, false);
  install.WriteSound("Necro.d2s", "older copy", 2);
  Start(install, false);
  EXPECT_EQ(Label(ReadBytes(install.Backup("Necro.d2s"))), "older copy");
  EXPECT_EQ(Label(ReadBytes(install.Backup("Necro.d2s.000"))), "newer");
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
  install.WriteSound("Druid.d2s", "v1", 1);
  Start(install, true);
  Start(install, true);
  EXPECT_EQ(ReadBytes(install.mod + "save\\backup"), "a file, not a folder");
}

TEST(SaveBackupsTest, AnUnreadableSaveKeepsItsGenerations) {
  SavesInstallation install;
  for (int version = 1; version <= 3; ++version) ChangeAndStart(install, "Assa.d2s", version);
  std::string generations = Snapshot(install.mod + "save\\backup\\");
  install.WriteSound("Assa.d2s", "v4", 4);
  install.WriteSound("Sorc.d2s", "other", 4);
  {
    // Another program holds the save open without letting anyone read it, at two starts in a row.
    LockedFile held(install.Save("Assa.d2s"));
    ASSERT_TRUE(held.IsOpen());
    Start(install, false);
    Start(install, false);
  }
  std::map<std::string, std::string> files = Labels(install.mod + "save\\backup\\");
  EXPECT_EQ(files["Assa.d2s"], "v3");
  EXPECT_EQ(files["Assa.d2s.000"], "v2");
  EXPECT_EQ(files["Assa.d2s.001"], "v1");
  EXPECT_EQ(files["Sorc.d2s"], "other") << "the other saves are still backed up";
}

// Lays out three generations of Ench.d2s, v3 (newest), v2 and v1, each dated by its version, and the save
// changed since: v4.
void LayThreeGenerations(const SavesInstallation& install) {
  install.WriteSound("Ench.d2s", "v4", 4);
  const std::pair<const char*, int> generations[] = {{"Ench.d2s", 3}, {"Ench.d2s.000", 2}, {"Ench.d2s.001", 1}};
  for (const auto& [name, version] : generations) {
    WriteBytes(install.Backup(name), SoundSave(name, "v" + std::to_string(version)));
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
    EXPECT_EQ(Labels(install.mod + "save\\backup\\"), kept);
    if (kept.at("Ench.d2s") == "v3") {
      Start(install, false);
      EXPECT_EQ(Labels(install.mod + "save\\backup\\"), kRotatedOnce);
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
    EXPECT_EQ(Labels(install.mod + "save\\backup\\"), kRotatedOnce);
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
    EXPECT_EQ(Labels(install.mod + "save\\backup\\"), kRotatedOnce);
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
    install.WriteSound("Wiz.d2s", "v4", 4);
    for (const auto& [name, contents] : cut.backups) {
      WriteBytes(install.Backup(name), SoundSave(name, contents));
      SetLocalWriteTime(install.Backup(name), 2020, 3, contents[1] - '0', 12, 0, 0);
    }
    ASSERT_TRUE(CopyFileA(install.Save("Wiz.d2s").c_str(), install.Backup("Wiz.d2s.vhnew").c_str(), FALSE));
    Start(install, false);
    std::map<std::string, std::string> finished{{"Wiz.d2s", "v4"}, {"Wiz.d2s.000", "v3"}, {"Wiz.d2s.001", "v2"}};
    EXPECT_EQ(Labels(install.mod + "save\\backup\\"), finished);
    EXPECT_EQ(WriteTime(install.Backup("Wiz.d2s")), WriteTime(install.Save("Wiz.d2s")));
  }
}

// ---- A crash while the game or PlugY saved ----

// The real save's bytes as a crash leaves them: all zeros, of the same size, as a power cut brings back a
// file whose data was never written out.
std::string Zeros(const std::string& bytes) { return std::string(bytes.size(), '\0'); }
// Cut short where the game's write stopped.
std::string Cut(const std::string& bytes) { return bytes.substr(0, bytes.size() / 3); }

// The character made anew under the same name after the crash, saved at its `game`-th game: Simple.d2s
// with one byte of its body changed, its checksum stated again as the game writes it.
std::string NewCharacter(const std::string& sample, int game) {
  std::string bytes = sample;
  bytes[bytes.size() - 100] = static_cast<char>(game);
  uint32_t checksum = CharacterChecksum(bytes);
  for (int i = 0; i < 4; ++i) bytes[12 + i] = static_cast<char>(checksum >> (8 * i));
  return bytes;
}

// The empty shared stash PlugY starts where its stash cannot be read, saved at the `game`-th game with
// that much shared gold: "SSS", a zero byte, version "02", the gold, no page.
std::string EmptySharedStash(const std::string&, int game) {
  std::string bytes(
      "SSS\0"
      "02",
      6);
  for (uint32_t value : {static_cast<uint32_t>(game * 1000), 0u}) {
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>(value >> (8 * i));
  }
  return bytes;
}

// Every file under the save backups, by its path from there, whose bytes and time are `file`'s.
std::vector<std::string> CopiesOf(const SavesInstallation& install, const HeldFile& file) {
  std::vector<std::string> copies;
  for (const auto& [path, held] : TreeFiles(install.Backup(""))) {
    if (held == file) copies.push_back(path);
  }
  return copies;
}

// The game crashed while it saved: the save came back all zeros (or cut short), and the next start
// backed the damage up. The player made a new character of the same name (PlugY started an empty stash)
// and played on, the save changing at every start. The copy from before the crash stays in the backups
// through every start, in a folder of its own once the rotation would push it out, and the player hears
// of the damage once, at the start that first backs it up.
TEST(SaveBackupsTest, TheLastSoundCopyFromBeforeACrashSurvivesEveryStartAfterIt) {
  struct Case {
    const char* save;
    std::string (*crashed)(const std::string&);
    const char* verdict;
    std::string (*played_on)(const std::string&, int);
  } const cases[] = {
      {"Simple.d2s", Zeros, "破損 (すべて0)", NewCharacter},
      {"_LOD_SharedStashSave.sss", Zeros, "破損 (すべて0)", EmptySharedStash},
      {"Simple.d2s", Cut, "破損 (長さ違い)", NewCharacter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.save) + " " + c.verdict);
    SavesInstallation install;
    std::string sound = SampleSave(c.save);
    install.WriteSave(c.save, sound, 1);
    Start(install, false);
    HeldFile before_the_crash{sound, WriteTime(install.Save(c.save))};

    install.WriteSave(c.save, c.crashed(sound), 2);
    ExpectEnds(RunLauncher(install, {IDOK}),
               {{"VH 3.00 R",
                 "ゲームが読み込めないセーブデータがあります。\rsave\\" + std::string(c.save) + " " + c.verdict +
                     "\r\r最後の正常なコピーは次のファイルです。\rsave\\backup\\" + c.save +
                     ".000 (2020/03/01 12:00:00)\rsaverestore.exeで元に戻せます。",
                 kOk}});
    EXPECT_EQ(CopiesOf(install, before_the_crash), std::vector<std::string>{std::string(c.save) + ".000"});

    for (int game = 1; game <= 4; ++game) {
      SCOPED_TRACE("start " + std::to_string(game + 1) + " after the crash");
      install.WriteSave(c.save, c.played_on(sound, game), 2 + game);
      ASSERT_EQ(JudgeSaveBytes(c.save, ReadBytes(install.Save(c.save))), Verdict::kSound);
      Start(install, false);
      std::vector<std::string> copies = CopiesOf(install, before_the_crash);
      ASSERT_EQ(copies.size(), 1u) << "the copy from before the crash, once";
      if (game == 1) {
        EXPECT_EQ(copies[0], std::string(c.save) + ".001");
      } else {
        // Pushed out of the generations, into a kept folder under the save's own name.
        EXPECT_TRUE(copies[0].starts_with("kept-") && copies[0].ends_with(std::string("\\") + c.save)) << copies[0];
      }
      EXPECT_EQ(ReadBytes(install.Backup(c.save)), c.played_on(sound, game)) << "the newest generation";
    }
  }
}

// A start killed while it kept the copy from before the crash: the rotation's new copy was whole (named
// Simple.d2s.vhnew), and the keeping had gone so far. The next start finishes the rotation; the copy from
// before the crash is in the backups once, whole, and nothing half made is left.
TEST(SaveBackupsTest, AKillWhileTheLastSoundCopyIsKeptCostsNoCopy) {
  struct Cut {
    const char* moment;
    bool unfinished_copy;  // its whole copy made beside the generations, not yet in the kept folder
    bool kept;             // in the kept folder, the generation not yet gone
  } const cuts[] = {
      {"the kept folder made, the copy under way", true, false},
      {"the copy in the kept folder", false, true},
  };
  for (const Cut& cut : cuts) {
    SCOPED_TRACE(cut.moment);
    SavesInstallation install;
    std::string sound = SampleSave("Simple.d2s");
    install.WriteSave("Simple.d2s", NewCharacter(sound, 2), 4);
    const std::pair<const char*, std::string> generations[] = {
        {"Simple.d2s", NewCharacter(sound, 1)}, {"Simple.d2s.000", Zeros(sound)}, {"Simple.d2s.001", sound}};
    for (size_t i = 0; i < 3; ++i) {
      WriteBytes(install.Backup(generations[i].first), generations[i].second);
      SetLocalWriteTime(install.Backup(generations[i].first), 2020, 3, static_cast<int>(3 - i), 12, 0, 0);
    }
    HeldFile before_the_crash{sound, WriteTime(install.Backup("Simple.d2s.001"))};
    ASSERT_TRUE(CopyFileA(install.Save("Simple.d2s").c_str(), install.Backup("Simple.d2s.vhnew").c_str(), FALSE));
    ASSERT_TRUE(CreateDirectoryA(install.Backup("kept-20200304-120000").c_str(), nullptr));
    if (cut.unfinished_copy) {
      ASSERT_TRUE(
          CopyFileA(install.Backup("Simple.d2s.001").c_str(), install.Backup("Simple.d2s.vhcopy").c_str(), FALSE));
    }
    if (cut.kept) {
      ASSERT_TRUE(CopyFileA(install.Backup("Simple.d2s.001").c_str(),
                            install.Backup("kept-20200304-120000\\Simple.d2s").c_str(), FALSE));
    }
    Start(install, false);
    std::vector<std::string> copies = CopiesOf(install, before_the_crash);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(copies[0].starts_with("kept-")) << copies[0];
    std::map<std::string, HeldFile> backups = TreeFiles(install.Backup(""));
    for (const auto& [path, file] : backups)
      EXPECT_FALSE(path.ends_with(".vhcopy") || path.ends_with(".vhnew")) << path;
    EXPECT_EQ(ReadBytes(install.Backup("Simple.d2s")), NewCharacter(sound, 2));
    EXPECT_EQ(ReadBytes(install.Backup("Simple.d2s.000")), NewCharacter(sound, 1));
    EXPECT_EQ(ReadBytes(install.Backup("Simple.d2s.001")), Zeros(sound));
  }
}

// PlugY saves a stash by writing it under a temporary name, deleting the stash, then renaming: a game cut
// between left the whole stash only under the temporary name. The start gives it the stash's name before
// the rotation backs it up, so the game does not start with an empty stash. Where the stash stands beside
// the temporary file, PlugY was cut before its deletion: both stay.
TEST(SaveBackupsTest, AStashPlugYWasCutWhileSavingComesBack) {
  struct Case {
    const char* temporary;
    const char* stash;
    bool stash_there;
  } const cases[] = {
      {"Simple.d2~", "Simple.d2x", false},
      {"_LOD_SharedStashSave.ss~", "_LOD_SharedStashSave.sss", false},
      {"Simple.d2~", "Simple.d2x", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.temporary) + (c.stash_there ? " beside its stash" : ""));
    SavesInstallation install;
    install.WriteSave("Simple.d2s", SampleSave("Simple.d2s"), 1);
    std::string whole = SampleSave(c.stash);
    install.WriteSave(c.temporary, whole, 3);
    const std::string empty_stash("CSTM01\0\0\0\0\0\0\0\0", 14);  // the one PlugY started meanwhile
    if (c.stash_there) install.WriteSave(c.stash, empty_stash, 2);
    ULONGLONG written = WriteTime(install.Save(c.temporary));
    Start(install, false);

    if (c.stash_there) {
      EXPECT_EQ(ReadBytes(install.Save(c.temporary)), whole);
      EXPECT_EQ(ReadBytes(install.Save(c.stash)), empty_stash);
      continue;
    }
    EXPECT_FALSE(Exists(install.Save(c.temporary)));
    EXPECT_EQ(ReadBytes(install.Save(c.stash)), whole);
    EXPECT_EQ(WriteTime(install.Save(c.stash)), written);
    EXPECT_EQ(ReadBytes(install.Backup(c.stash)), whole) << "backed up as the newest";
  }
}

// A temporary stash file that is no stash PlugY would load (a crash while PlugY wrote it) stays where it
// is, and a whole copy of it is kept under the stash's name, since PlugY writes over its temporary name at
// its next save; the player is told once.
TEST(SaveBackupsTest, ADamagedTemporaryStashIsKeptAndToldOnce) {
  SavesInstallation install;
  std::string sound = SampleSave("_LOD_SharedStashSave.sss");
  install.WriteSave("_LOD_SharedStashSave.sss", sound, 1);
  Start(install, false);
  ASSERT_TRUE(DeleteFileA(install.Save("_LOD_SharedStashSave.sss").c_str()));
  std::string damaged = sound.substr(0, sound.size() / 2) + std::string(sound.size() - sound.size() / 2, '\0');
  install.WriteSave("_LOD_SharedStashSave.ss~", damaged, 2);
  HeldFile temporary{damaged, WriteTime(install.Save("_LOD_SharedStashSave.ss~"))};

  ExpectEnds(RunLauncher(install, {IDOK}),
             {{"VH 3.00 R",
               "ゲームが読み込めないセーブデータがあります。\rsave\\_LOD_SharedStashSave.ss~ 破損 "
               "(ページが壊れています)\r\r最後の正常なコピーは次のファイルです。\r"
               "save\\backup\\_LOD_SharedStashSave.sss (2020/03/01 12:00:00)\rsaverestore.exeで元に戻せます。",
               kOk}});
  EXPECT_EQ(ReadBytes(install.Save("_LOD_SharedStashSave.ss~")), damaged) << "left where PlugY left it";
  EXPECT_FALSE(Exists(install.Save("_LOD_SharedStashSave.sss")));
  std::vector<std::string> kept = CopiesOf(install, temporary);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(kept[0].starts_with("kept-") && kept[0].ends_with("\\_LOD_SharedStashSave.sss")) << kept[0];

  std::string backups = Snapshot(install.Backup(""));
  Start(install, false);
  EXPECT_EQ(Snapshot(install.Backup("")), backups) << "kept once";
}

// A save restore killed while it copied a generation beside the save left its unfinished copy in the save
// folder; the start takes it away. A file of the player's that only looks like one stays.
TEST(SaveBackupsTest, ARestoresUnfinishedCopyIsRemoved) {
  SavesInstallation install;
  std::string sound = SampleSave("Simple.d2s");
  install.WriteSave("Simple.d2s", sound, 1);
  install.WriteSave("Simple.d2s.vhcopy", sound.substr(0, 512), 2);
  WriteBytes(install.Save("notes.txt.vhcopy"), "the player's");
  Start(install, false);
  EXPECT_FALSE(Exists(install.Save("Simple.d2s.vhcopy")));
  EXPECT_EQ(ReadBytes(install.Save("notes.txt.vhcopy")), "the player's");
  EXPECT_EQ(ReadBytes(install.Save("Simple.d2s")), sound);
}

}  // namespace save_backups_test
