// The backup of the player's game files, the staging of the game folder and the restore.
#include "backup.h"

#include "file_sets.h"
#include "folders.h"
#include "game_folder_judgement.h"
#include "messages.h"
#include "platform.h"

namespace {

// What the staging record says to a player who opens it.
const char kStagingRecordText[] =
    "VH 3.00 R: the launcher has staged the Diablo II folder for the mod. Your own game files are in\r\n"
    "vh300r\\backup; the launcher puts them back when the game ends, or at its next start.\r\n";

StepOutcome ShowBackupErrorAndStop(const char* what) {
  Tell(BackupErrorText(what));
  return StepOutcome::kStop;
}

bool StagingRecordStands() { return platform::FileSize(kStagingRecord) >= 0; }

// Whether the game folder's `name` is the backup's copy of it: the same size and last-write time, as a
// restore leaves it.
bool IsBackupCopy(const std::string& name) {
  long long size = platform::FileSize(kGameFolder + name);
  return size >= 0 && size == platform::FileSize(kBackupFolder + name) &&
         platform::ListedLastWriteSeconds(kGameFolder + name) == platform::ListedLastWriteSeconds(kBackupFolder + name);
}

// Whether the backup's `name` is no copy of the game folder's file of that name: last written when that
// one was (to the two seconds a FAT disk keeps), but of another size, as an empty or cut-short copy is (an
// older launcher's, a disk error's), which carries its source's time. Where the times differ, as after a
// patch, the backup's file is an older copy, and is kept; so is one that merely shares the day.
bool IsNoCopy(const std::string& name) {
  long long backup = platform::FileSize(kBackupFolder + name), game = platform::FileSize(kGameFolder + name);
  int64_t apart =
      platform::ListedLastWriteSeconds(kBackupFolder + name) - platform::ListedLastWriteSeconds(kGameFolder + name);
  return backup >= 0 && game >= 0 && backup != game && apart >= -2 && apart <= 2;
}

// What the launcher knows of the game folder's file `name` beside the backup's of that name.
GameFileFacts FactsOf(const std::string& name) {
  GameFileFacts facts;
  facts.present = platform::FileSize(kGameFolder + name) != platform::kMissing;
  if (!facts.present) return facts;
  facts.mods_startup_copy = IsModStartupCopy(kModFolder, kGameFolder, name);
  facts.backup_copy = IsBackupCopy(name);
  facts.backup_no_copy = IsNoCopy(name);
  facts.differs_from_backup = facts.mods_startup_copy &&
                              platform::FileSize(kBackupFolder + name) != platform::kMissing &&
                              !SameBytes(kGameFolder + name, kBackupFolder + name);
  return facts;
}

// Everything JudgeGameFolder decides from, read off the folders.
GameFolderFacts GatherGameFolderFacts() {
  GameFolderFacts facts;
  for (size_t i = 0; i < facts.game_files.size(); ++i) facts.game_files[i] = FactsOf(GameFileSet[i].probed);
  for (size_t i = 0; i < facts.plugins.size(); ++i) facts.plugins[i] = FactsOf(PluginPair[i].probed);
  facts.record_stands = StagingRecordStands();
  facts.missing_in_backup = CountMissingGameFiles(kBackupFolder);
  facts.game_exe_stamp = FileDateStamp(GameExe());
  facts.backup_exe_stamp = FileDateStamp(GameExeIn(kBackupFolder));
  return facts;
}

// A record the game folder contradicts outlived its start: it goes, a step of its own.
void RemoveOutlivedStagingRecord() { platform::RemoveOwnFile(kStagingRecord); }

// Copies the 21 game files into the backup where the judgement allows it (see JudgeGameFolder): the mod's
// start-up files of a staged or half-restored folder must never take the place of the player's originals
// in the backup.
StepOutcome BackUpGameFiles(const GameFolderJudgement& folder) {
  if (!folder.may_back_up || CopyGameFilesAllOrNone(kGameFolder, kBackupFolder) > 0) {
    return ShowBackupErrorAndStop(MessageCatalogue::MsgCannotBackUpOriginals);
  }
  return StepOutcome::kContinue;
}

// Backs up one plug-in the player has, asking first where the backup holds an older one by date.
StepOutcome BackUpPlugin(const Plugin& plugin) {
  std::string game = std::string(kGameFolder) + plugin.copied;
  std::string backup = std::string(kBackupFolder) + plugin.copied;
  if (platform::FileSize(std::string(kGameFolder) + plugin.probed) == platform::kMissing) return StepOutcome::kContinue;

  // A backup copy that is no copy of the player's plug-in counts as missing: it is made again unasked.
  bool backed_up =
      platform::FileSize(std::string(kBackupFolder) + plugin.probed) != platform::kMissing && !IsNoCopy(plugin.copied);
  if (backed_up) {
    std::string game_stamp = FileDateStamp(game), backup_stamp = FileDateStamp(backup);
    if (game_stamp == backup_stamp) return StepOutcome::kContinue;
    int answer = AskOrCancel(RefreshText(plugin.label, game_stamp, backup_stamp));
    if (answer == platform::kAnswerCancel) return StepOutcome::kStop;
    if (answer == platform::kAnswerNo) return StepOutcome::kContinue;
  }
  // The backup's copy is the launcher's own, even where it took a read-only attribute from the player's.
  platform::MakeOwnFileWritable(backup);
  if (!platform::CopyFileWhole(game, backup)) return ShowBackupErrorAndStop(plugin.error);
  return StepOutcome::kContinue;
}

// A game folder copied from a CD or a backup disc keeps the read-only attribute of its files, which the
// staging must take out all the same. The attribute is cleared only of the player's files whose copies the
// backup holds (the same size and last-write time), just before they go; the backup's copies keep it, and
// the restore brings each file back with its bytes, its time and its attribute. A read-only file the
// backup holds no copy of stays, and is refused as before.
void MakeBackedUpFilesWritable() {
  auto release = [](const char* name) {
    std::string path = std::string(kGameFolder) + name;
    if (platform::IsReadOnlyFile(path) && IsBackupCopy(name)) platform::MakeOwnFileWritable(path);
  };
  for (const GameFile& file : GameFileSet) release(file.probed);
  for (const Plugin& plugin : PluginPair) release(plugin.probed);
}

}  // namespace

StepOutcome SecureBackup() {
  platform::CreateFolder(kBackupFolder);
  // Copies into the backup or back into the game folder that a crash or a kill cut short.
  DiscardUnfinishedGameAndPluginCopies(kBackupFolder);
  DiscardUnfinishedGameAndPluginCopies(kGameFolder);

  // The launcher's own half-done work is no game of the player's: the staging and the restore that follow
  // repair it, as the welcome text promises.
  GameFolderFacts facts = GatherGameFolderFacts();
  GameFolderJudgement folder = JudgeGameFolder(facts);
  if (folder.record_contradicted) RemoveOutlivedStagingRecord();
  if (folder.question == BackupQuestion::kWelcome) {
    // First start, or a backup that lost a file.
    if (!Ask(WelcomeText()) || BackUpGameFiles(folder) == StepOutcome::kStop) return StepOutcome::kStop;
  } else if (folder.question == BackupQuestion::kRefresh) {
    int answer = AskOrCancel(RefreshText("game.exe ", facts.game_exe_stamp, facts.backup_exe_stamp));
    if (answer == platform::kAnswerCancel) return StepOutcome::kStop;
    if (answer == platform::kAnswerYes && BackUpGameFiles(folder) == StepOutcome::kStop) return StepOutcome::kStop;
  }

  for (const Plugin& plugin : PluginPair) {
    if (BackUpPlugin(plugin) == StepOutcome::kStop) return StepOutcome::kStop;
  }
  return StepOutcome::kContinue;
}

StepOutcome StageGameFolder() {
  // Recorded before the first change to the game folder: from here on, a start cut short leaves the
  // folder half staged or half restored, and the record tells the next start so.
  if (!StagingRecordStands() && !platform::WriteFileWhole(kStagingRecord, kStagingRecordText)) {
    Tell(MessageCatalogue::MsgCopyError);
    return StepOutcome::kStop;
  }
  MakeBackedUpFilesWritable();
  MakeStartupCopiesWritable(kModFolder, kGameFolder);
  DeletePluginPair(kGameFolder);
  DeleteGameFiles(kGameFolder);
  if (InstallStartupFiles(kModFolder, kGameFolder) > 0) {
    Tell(MessageCatalogue::MsgCopyError);
    return StepOutcome::kStop;
  }
  return StepOutcome::kContinue;
}

void RestoreGameFolder() {
  MakeStartupCopiesWritable(kModFolder, kGameFolder);
  int plugins_failed = CopyPluginPair(kBackupFolder, kGameFolder);
  int failed = CopyGameFiles(kBackupFolder, kGameFolder);
  if (failed > 0) Tell(RestoreErrorText(failed));
  // Only a folder that has every file of the backup back is the player's again.
  if (failed == 0 && plugins_failed == 0) platform::RemoveOwnFile(kStagingRecord);
}
