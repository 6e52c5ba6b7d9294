// A full disk under the backup, the save backup, the game folder and the mod folder: every file the
// programs leave there is whole or absent, and the next start with space again brings everything back.
// The disks are small tmpfs mounts laid out by with_full_disks, which names their root in FULL_DISK_ROOT:
//   ROOT/Diablo II/                    the game folder
//   ROOT/Diablo II/vh300r/             the mod folder
//   ROOT/Diablo II/vh300r/backup/      the backup of the game files
//   ROOT/Diablo II/vh300r/save/backup/ the backups of the saves
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "caller_trace.h"
#include "driver.h"
#include "files.h"
#include "gamble_files.h"
#include "gamble_window.h"
#include "installation.h"
#include "messages.h"
#include "platform_files.h"
#include "plugy_user_template.h"
#include "preferences_window.h"
#include "restore_messages.h"
#include "restore_window.h"
#include "sample_saves.h"
#include "save_sets.h"
#include "text.h"
#include "tool_window_check.h"
#include "window_reader.h"

namespace full_disk_test {

// Fills the disk that `folder` lies on with one file in `folder`, leaving `free_bytes` free; the file
// goes again when the filler does, and the disk has space again.
class DiskFiller {
 public:
  DiskFiller(const std::string& folder, long long free_bytes) : path_(folder + "filler") {
    KernelHandle file(CreateFileA(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    std::string piece(1 << 16, 'f');
    long long size = 0;
    for (DWORD length : {1u << 16, 1u << 12}) {
      DWORD written = 0;
      while (WriteFile(file.Get(), piece.data(), length, &written, nullptr) && written == length) size += written;
      size += written;
    }
    LARGE_INTEGER end;
    end.QuadPart = size > free_bytes ? size - free_bytes : 0;
    SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN);
    SetEndOfFile(file.Get());
  }
  ~DiskFiller() { DeleteFileA(path_.c_str()); }
  DiskFiller(const DiskFiller&) = delete;
  DiskFiller& operator=(const DiskFiller&) = delete;

 private:
  std::string path_;
};

// Game files and plug-ins of 64 KB and more, each distinct: big enough that a copy of one can be cut
// short by the disk.
long long SmallSizes(int index) { return 65536 + 4096 * index; }

class FullDiskTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* root = getenv("FULL_DISK_ROOT");
    if (!root) GTEST_SKIP() << "no full-disk mounts: run through tests/windows/with_full_disks";
    root_ = std::string("Z:") + root + "/";
    for (char& c : root_) c = c == '/' ? '\\' : c;
    install_ = std::make_unique<SampleInstallation>(root_);
  }

  void TearDown() override {
    // The mount points stay; everything in them goes.
    if (install_) RemoveTree(install_->game);
    DeleteFileA((root_ + "stub_game.log").c_str());
  }

  // The player's game files and plug-ins, written into the game folder.
  std::vector<GeneratedFile> WritePlayersFiles() {
    long long sizes[kGameFileCount], plugins[kPluginCount];
    for (int i = 0; i < kGameFileCount; ++i) sizes[i] = SmallSizes(i);
    for (int i = 0; i < kPluginCount; ++i) plugins[i] = SmallSizes(kGameFileCount + i);
    return Write(GeneratedGameFiles("player's ", sizes, plugins));
  }
  // A patch that rewrote every game file, each a little larger and dated as the patch.
  std::vector<GeneratedFile> Patch() {
    long long sizes[kGameFileCount];
    for (int i = 0; i < kGameFileCount; ++i) sizes[i] = SmallSizes(i) + 16384;
    std::vector<GeneratedFile> files = Write(GeneratedGameFiles("patched ", sizes));
    for (const GeneratedFile& file : files) SetLocalWriteTime(install_->game + file.name, 2011, 5, 5, 12, 0);
    return files;
  }
  std::vector<GeneratedFile> Write(const std::vector<GeneratedFile>& files) {
    for (const GeneratedFile& file : files) EXPECT_TRUE(WriteGeneratedFile(install_->game, file)) << file.name;
    return files;
  }

  // A file of the player's under its name in `folder` is either the whole file or absent; with `staged`,
  // a start-up file may still be the mod's. Nothing is left under a temporary name.
  void ExpectWholeOrAbsent(const std::string& folder, const std::vector<GeneratedFile>& files, bool staged = false,
                           std::source_location where = std::source_location::current()) {
    CallerTrace trace(where);
    for (const GeneratedFile& file : files) {
      if (!Exists(folder + file.name)) continue;
      bool mods = staged && (file.name == "Bnclient.dll" || file.name == "D2Client.dll" || file.name == "game.exe") &&
                  ReadBytes(folder + file.name) == ReadBytes(install_->mod + file.name);
      EXPECT_TRUE(mods || HoldsWhole(folder, file)) << folder << file.name << " is a broken copy";
    }
    for (const std::string& name : FolderFileNames(folder)) {
      EXPECT_EQ(name.find(".vhcopy"), std::string::npos) << "left behind: " << folder << name;
    }
  }

  void ExpectHolds(const std::string& folder, const std::vector<GeneratedFile>& files,
                   std::source_location where = std::source_location::current()) {
    CallerTrace trace(where);
    for (const GeneratedFile& file : files) EXPECT_TRUE(HoldsWhole(folder, file)) << folder << file.name;
  }

  // Runs the launcher with `answers` and checks that it ended with exit code 0 and showed `boxes`.
  void Start(const std::vector<int>& answers, const std::vector<std::pair<std::string, unsigned>>& boxes,
             std::source_location where = std::source_location::current()) {
    CallerTrace trace(where);
    ExpectEnds(RunLauncher(*install_, answers), BoxesTitled("VH 3.00 R", boxes));
  }

  std::string root_;
  std::unique_ptr<SampleInstallation> install_;
  StubGameLength games_{50};  // quick games, unless a test keeps them longer
};

TEST_F(FullDiskTest, AFirstBackupThatDoesNotFitIsAskedForAgain) {
  std::vector<GeneratedFile> players = WritePlayersFiles();
  std::string game_before = Snapshot(install_->game, false);
  {
    // Room for a few of the files, not for all.
    DiskFiller full(install_->Backup(), 256 * 1024);
    Start({IDYES, IDOK}, {{WelcomeText(), kYesNo}, {BackupErrorText(MessageCatalogue::MsgCannotBackUpOriginals), kOk}});
    ExpectWholeOrAbsent(install_->Backup(), players);
    EXPECT_EQ(Snapshot(install_->game, false), game_before) << "the game folder is untouched";
  }
  // With space again the backup is still incomplete: the welcome box comes again, and Yes backs up.
  Start({IDYES}, {{WelcomeText(), kYesNo}});
  ExpectHolds(install_->Backup(), players);
  EXPECT_EQ(Snapshot(install_->game, false), game_before) << "the game folder is the player's again";
}

TEST_F(FullDiskTest, ARefreshThatDoesNotFitKeepsThePreviousBackup) {
  WritePlayersFiles();
  install_->MakeBackup();
  std::vector<GeneratedFile> patched = Patch();
  std::string game_before = Snapshot(install_->game, false);
  std::string refresh = RefreshText("game.exe ", "05/05/2011", "06/15/2010");
  {
    DiskFiller full(install_->Backup(), 256 * 1024);
    std::string backup_before = Snapshot(install_->Backup(), false);
    Start({IDYES, IDOK}, {{refresh, kYesNoCancel}, {BackupErrorText(MessageCatalogue::MsgCannotBackUpOriginals), kOk}});
    EXPECT_EQ(Snapshot(install_->Backup(), false), backup_before) << "the previous backup, whole";
  }
  // With space again the question comes again, and Yes backs up the patched game.
  Start({IDYES}, {{refresh, kYesNoCancel}});
  ExpectHolds(install_->Backup(), patched);
  EXPECT_EQ(Snapshot(install_->game, false), game_before);
}

TEST_F(FullDiskTest, SaveGenerationsSurviveStartsOnAFullDisk) {
  install_->MakeBackup();
  std::string save = install_->mod + "save\\Barb.d2s", backups = install_->mod + "save\\backup\\";
  // Version v of the save, a sound character of 8 KB, written at noon on day v of March 2020.
  auto version = [](int v) { return SoundSave("Barb.d2s", "Barb.d2s v" + std::to_string(v) + std::string(8176, '.')); };
  auto write_save = [&](int v) {
    WriteBytes(save, version(v));
    SetLocalWriteTime(save, 2020, 3, v, 12, 0);
  };
  auto holds_save = [&](const std::string& name, int v) { return ReadBytes(backups + name) == version(v); };
  write_save(1);
  Start({}, {});
  write_save(2);
  Start({}, {});
  {
    DiskFiller full(backups, 0);
    for (int v = 3; v <= 5; ++v) {
      SCOPED_TRACE(v);
      write_save(v);
      Start({}, {});
      EXPECT_TRUE(holds_save("Barb.d2s", 2)) << "the newest good backup stays";
      EXPECT_TRUE(holds_save("Barb.d2s.000", 1)) << "the one before it stays";
      EXPECT_FALSE(Exists(backups + "Barb.d2s.001"));
      EXPECT_FALSE(Exists(backups + "Barb.d2s.vhcopy"));
    }
  }
  // With space again: the save is backed up, and the last good backup is the generation before it.
  Start({}, {});
  EXPECT_TRUE(holds_save("Barb.d2s", 5));
  EXPECT_TRUE(holds_save("Barb.d2s.000", 2));
  EXPECT_TRUE(holds_save("Barb.d2s.001", 1));
}

TEST_F(FullDiskTest, ARestoreThatDoesNotFitLeavesNoBrokenFileInTheGameFolder) {
  std::vector<GeneratedFile> players = WritePlayersFiles();
  install_->MakeBackup();
  std::string game_before = Snapshot(install_->game, false);
  games_.Set(60000);
  {
    RunningProgram launcher(install_->Launcher(), "", install_->mod);
    ASSERT_TRUE(WaitForStubGameStarts(install_->StubGameLog(), 1));
    // The disk of the game folder fills while the game runs.
    DiskFiller full(install_->game, 0);
    EndStubGame(StubGameStarts(install_->StubGameLog())[0].process_id);
    MessageBoxSeen box;
    ASSERT_TRUE(AnswerMessageBox(launcher.Id(), IDOK, &box));
    EXPECT_EQ(box.text, RestoreErrorText(kGameFileCount));
    EXPECT_EQ(box.buttons, kOk);
    ASSERT_TRUE(launcher.WaitForExit(15000));
    ExpectWholeOrAbsent(install_->game, players, true);
  }
  // With space again the next start repairs the folder without a question.
  games_.Set(50);
  Start({}, {});
  EXPECT_EQ(Snapshot(install_->game, false), game_before);
}

// The unfinished copies under `folder` and its subfolders.
std::vector<std::string> UnfinishedCopiesUnder(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& [path, contents] : TreeContents(folder)) {
    if (path.find(platform::kUnfinishedCopySuffix) != std::string::npos) found.push_back(path);
  }
  return found;
}

TEST_F(FullDiskTest, APlugYUserIniThatDoesNotFitIsWrittenWholeAtTheNextStart) {
  install_->MakeBackup();
  std::string game_before = Snapshot(install_->game, false);
  std::string mod = install_->mod;
  // A start killed while its game ran: the next starts repair the game folder without a question.
  games_.Set(60000);
  ASSERT_TRUE(KillWhileTheGameRuns(*install_));
  games_.Set(50);
  // The player deleted PlugY_user.ini for a clean one.
  ASSERT_TRUE(DeleteFileA((mod + "PlugY_user.ini").c_str()));
  // The player chose the other client library meanwhile, which this start copies over D2Client.dll.
  WriteBytes(mod + "VH.ini",
             "UseCharacterAuraGraphics=0\r\nAlwaysRegenMapInSP=1\r\nUseDemonOrbGraphics=0\r\nNopickIsDefault=1\r\n");
  std::string plugy_ini = ReadBytes(mod + "PlugY.ini"), graphics = ReadBytes(mod + "D2Gfx.dll"),
              client = ReadBytes(mod + "D2Client.dll");
  {
    // Not a byte free under the mod folder: nothing there can be written, and the graphics library
    // cannot be installed, which stops the start.
    DiskFiller full(mod, 0);
    Start({IDOK}, {{MessageCatalogue::MsgInitError, kOk}});
    EXPECT_FALSE(Exists(mod + "PlugY_user.ini")) << "no empty or partial file that later starts would keep";
    EXPECT_EQ(ReadBytes(mod + "PlugY.ini"), plugy_ini);
    EXPECT_EQ(ReadBytes(mod + "D2Client.dll"), client);
    EXPECT_EQ(ReadBytes(mod + "D2Gfx.dll"), graphics);
    EXPECT_EQ(UnfinishedCopiesUnder(mod), std::vector<std::string>());
  }
  // With space again the next start writes it whole, and PlugY.ini gets the player's part again.
  Start({}, {});
  TextLines fresh;
  for (const char* line : kUserConfigTemplate) fresh.WriteLine(line);
  EXPECT_EQ(ReadBytes(mod + "PlugY_user.ini"), fresh.bytes);
  EXPECT_NE(ReadBytes(mod + "PlugY.ini").find("\r\nSavePath=vh300r\\save\\\r\n"), std::string::npos);
  EXPECT_EQ(Snapshot(install_->game, false), game_before);
}

TEST_F(FullDiskTest, AGambleApplyThatDoesNotFitKeepsTheTableAndTheChoice) {
  std::string mod = install_->mod, table = mod + "data\\global\\excel\\gamble.txt";
  const std::string old_table = "name\tcode\r\nold row\told\r\n", choice(27, '\x01');
  WriteBytes(table, old_table);
  WriteBytes(mod + "lotsift.lst", "#ALWAYS\r\nring\trin\r\n#AXES\r\naxe\taxe\r\n");
  WriteBytes(mod + "lotsift.sav", choice);
  DiskFiller full(mod, 0);
  RunningTool tool("gamblelist.exe", mod);
  ASSERT_TRUE(tool.Shown());
  tool.Press(kApplyButton);
  EXPECT_EQ(tool.AnswerBox(), (MessageBoxSeen{GambleTitle, GambleMsgCannotWriteTable, kOk}));
  EXPECT_TRUE(tool.Ended());
  EXPECT_EQ(ReadBytes(table), old_table);
  EXPECT_EQ(ReadBytes(mod + "lotsift.sav"), choice);
  EXPECT_EQ(UnfinishedCopiesUnder(mod), std::vector<std::string>());
}

TEST_F(FullDiskTest, PreferencesThatDoNotFitKeepVHIni) {
  std::string mod = install_->mod;
  const std::string stored = "UseCharacterAuraGraphics=1\r\nAlwaysRegenMapInSP=0\r\n";
  WriteBytes(mod + "VH.ini", stored);
  DiskFiller full(mod, 0);
  RunningTool tool("prefs.exe", mod);
  ASSERT_TRUE(tool.Shown());
  tool.Press(kOkButton);  // which stores all four options
  EXPECT_TRUE(tool.Ended());
  EXPECT_EQ(ReadBytes(mod + "VH.ini"), stored) << "the stored options, as they were";
  EXPECT_EQ(UnfinishedCopiesUnder(mod), std::vector<std::string>());
}

// A restore that does not fit: the generation's copy beside the save on a full mod folder, or the copy
// of the files it replaces on a full save-backup disk. Either says so, and leaves the saves and their
// backups as they were, with nothing under a temporary name and no folder of kept files.
TEST_F(FullDiskTest, ARestoreThatDoesNotFitLeavesTheSavesAsTheyWere) {
  struct Case {
    const char* name;
    const char* full;  // the folder of the mod folder whose disk is full
    const char* box;
  } cases[] = {
      {"the mod folder full", "", RestoreMsgNotRestored},
      {"the save backups' disk full", "save\\backup\\", RestoreMsgNotKept},
  };
  SaveFolders saves(install_->mod);
  LaySave(saves.Save("Alice.d2s"), std::string(200000, '\0'), {20, 21, 30, 5});
  LaySave(saves.Backup("Alice.d2s"), std::string(200000, '\0'), {20, 21, 30, 5});
  LaySave(saves.Backup("Alice.d2s.000"), Character('p', 200000), {20, 20, 0, 0});
  const std::map<std::string, HeldFile> before = saves.Files();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      DiskFiller full(install_->mod + c.full, 4096);
      RunningTool tool("saverestore.exe", install_->mod);
      ASSERT_TRUE(tool.Shown());
      // Alice's current save, her newest generation, the one before it.
      ASSERT_TRUE(ChooseListRow(tool.Control(kFilesList), 2));
      tool.Press(kRestoreButton);
      MessageBoxSeen question;
      ASSERT_TRUE(AnswerMessageBox(tool.Id(), IDYES, &question));
      EXPECT_EQ(tool.AnswerBox(), (MessageBoxSeen{"VH 3.00 R", c.box, kOk}));
      tool.Press(kCloseButton);
      EXPECT_TRUE(tool.Ended());
    }
    EXPECT_EQ(saves.Files(), before);
  }
}

}  // namespace full_disk_test
