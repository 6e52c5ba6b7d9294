// The backup of the player's game files, the staging of the game folder and the restore.
#include "backup.h"

#include "compared_copies.h"
#include "file_sets.h"
#include "folders.h"
#include "game_folder_judgement.h"
#include "messages.h"
#include "platform_boxes.h"
#include "platform_files.h"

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

// Whether the game folder's file is the backup's copy of it: the same size and last-write time, as a
// restore leaves it.
bool IsBackupCopy(Listed game, Listed backup) {
  return game.size >= 0 && game.size == backup.size && game.time == backup.time;
}

// Whether the backup's file is no copy of the game folder's file of that name: last written when that one
// was (to the two seconds a FAT disk keeps), but of another size, as an empty or cut-short copy is (an older
// launcher's, a disk error's), which carries its source's time. Where the times differ, as after a patch,
// the backup's file is an older copy, and is kept; so is one that merely shares the day.
bool IsNoCopy(Listed game, Listed backup) {
  int64_t apart = backup.time - game.time;
  return backup.size >= 0 && game.size >= 0 && backup.size != game.size && apart >= -2 && apart <= 2;
}

// What the launcher knows of the game folder's file `name` beside the backup's of that name. A backup file
// of the copy's size and time is compared byte for byte once, and is no copy where the two differ.
GameFileFacts FactsOf(const std::string& name, const FolderListing& game, const FolderListing& backup,
                      ComparedCopies& copies) {
  GameFileFacts facts;
  Listed in_game = game.Of(name), in_backup = backup.Of(name);
  facts.present = in_game.size != platform::kMissing;
  if (!facts.present) return facts;
  facts.mods_startup_copy = IsModStartupCopy(kModFolder, kGameFolder, name);
  facts.backup_copy = IsBackupCopy(in_game, in_backup);
  facts.backup_no_copy = IsNoCopy(in_game, in_backup);
  if (facts.backup_copy && copies.Of(name, in_backup) == CopyAgreement::kDiffer) {
    facts.backup_copy = false;
    facts.backup_no_copy = true;
  }
  facts.differs_from_backup = facts.mods_startup_copy && in_backup.size != platform::kMissing &&
                              !SameBytes(kGameFolder + name, kBackupFolder + name);
  return facts;
}

// Everything JudgeGameFolder decides from, read off the folders.
GameFolderFacts GatherGameFolderFacts(ComparedCopies& copies) {
  GameFolderFacts facts;
  FolderListing game(kGameFolder), backup(kBackupFolder);
  for (size_t i = 0; i < facts.game_files.size(); ++i)
    facts.game_files[i] = FactsOf(GameFileSet[i].probed, game, backup, copies);
  for (size_t i = 0; i < facts.plugins.size(); ++i)
    facts.plugins[i] = FactsOf(PluginPair[i].probed, game, backup, copies);
  facts.record_stands = StagingRecordStands();
  for (const GameFile& file : GameFileSet) facts.missing_in_backup += backup.Of(file.probed).size == platform::kMissing;
  facts.game_exe_stamp = FileDateStamp(GameExe());
  facts.backup_exe_stamp = FileDateStamp(GameExeIn(kBackupFolder));
  return facts;
}

// A record the game folder contradicts outlived its start: it goes, a step of its own.
void RemoveOutlivedStagingRecord() { platform::RemoveOwnFile(kStagingRecord); }

// Copies the 21 game files into the backup where the judgement allows it (see JudgeGameFolder): the mod's
// start-up files of a staged or half-restored folder must never take the place of the player's originals
// in the backup. The new copies are whole and on the disk, the same as the player's files.
StepOutcome BackUpGameFiles(const GameFolderJudgement& folder, ComparedCopies& copies) {
  if (!folder.may_back_up || CopyGameFilesAllOrNone(kGameFolder, kBackupFolder) > 0) {
    return ShowBackupErrorAndStop(MessageCatalogue::MsgCannotBackUpOriginals);
  }
  for (const GameFile& file : GameFileSet) copies.Add(file.probed, ListedOf(kBackupFolder + std::string(file.probed)));
  return StepOutcome::kContinue;
}

// Backs up one plug-in the player has, asking first where the backup holds an older one by date.
StepOutcome BackUpPlugin(const Plugin& plugin, const GameFileFacts& facts, ComparedCopies& copies) {
  std::string game = std::string(kGameFolder) + plugin.copied;
  std::string backup = std::string(kBackupFolder) + plugin.copied;
  if (!facts.present) return StepOutcome::kContinue;

  // A backup copy that is no copy of the player's plug-in counts as missing: it is made again unasked.
  bool backed_up = platform::FileSize(std::string(kBackupFolder) + plugin.probed) != platform::kMissing &&
                   !facts.backup_no_copy;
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
  copies.Add(plugin.probed, ListedOf(backup));
  return StepOutcome::kContinue;
}

// What the staging's deletions leave of the game files and plug-ins (read-only files, files held by
// another program) is looked at once more, where they left any: most starts leave none. A game folder
// copied from a CD or a backup disc keeps the read-only attribute on every file, which the staging must
// take out all the same: the attribute is cleared, and the file taken out, only where it is the player's
// file whose copy the backup holds (the same size and last-write time), or the launcher's own start-up copy
// that an earlier version let take the attribute. The backup's copies keep it, and the restore brings each
// file back with its bytes, its time and its attribute. A read-only file the backup holds no copy of stays,
// and is refused as before.
void TakeOutReadOnlyCopies() {
  FolderListing left(kGameFolder), backup(kBackupFolder);
  auto take_out = [&](const char* name) {
    std::string path = std::string(kGameFolder) + name;
    if (left.Of(name).size < 0 || !platform::IsReadOnlyFile(path)) return;
    if (IsBackupCopy(left.Of(name), backup.Of(name)) || IsModStartupCopy(kModFolder, kGameFolder, name)) {
      platform::MakeOwnFileWritable(path);
      platform::RemoveFile(path);
    }
  };
  for (const GameFile& file : GameFileSet) take_out(file.deleted);
  for (const Plugin& plugin : PluginPair) take_out(plugin.probed);
}

}  // namespace

StepOutcome SecureBackup() {
  platform::CreateFolder(kBackupFolder);
  // Copies into the backup or back into the game folder that a crash or a kill cut short.
  DiscardUnfinishedGameAndPluginCopies(kBackupFolder);
  DiscardUnfinishedGameAndPluginCopies(kGameFolder);

  // The launcher's own half-done work is no game of the player's: the staging and the restore that follow
  // repair it, as the welcome text promises.
  ComparedCopies copies;
  GameFolderFacts facts = GatherGameFolderFacts(copies);
  GameFolderJudgement folder = JudgeGameFolder(facts);
  if (folder.record_contradicted) RemoveOutlivedStagingRecord();
  if (folder.question == BackupQuestion::kWelcome) {
    // First start, or a backup that lost a file.
    if (!Ask(WelcomeText()) || BackUpGameFiles(folder, copies) == StepOutcome::kStop) return StepOutcome::kStop;
  } else if (folder.question == BackupQuestion::kRefresh) {
    int answer = AskOrCancel(RefreshText("game.exe ", facts.game_exe_stamp, facts.backup_exe_stamp));
    if (answer == platform::kAnswerCancel) return StepOutcome::kStop;
    if (answer == platform::kAnswerYes && BackUpGameFiles(folder, copies) == StepOutcome::kStop) {
      return StepOutcome::kStop;
    }
  }

  for (size_t i = 0; i < PluginPair.size(); ++i) {
    if (BackUpPlugin(PluginPair[i], facts.plugins[i], copies) == StepOutcome::kStop) return StepOutcome::kStop;
  }
  // Written once the start goes on: a start the player refuses leaves the installation as it was.
  copies.Save();
  return StepOutcome::kContinue;
}

StepOutcome StageGameFolder() {
  // Recorded before the first change to the game folder: from here on, a start cut short leaves the
  // folder half staged or half restored, and the record tells the next start so.
  if (!StagingRecordStands() && !platform::WriteFileWhole(kStagingRecord, kStagingRecordText)) {
    Tell(MessageCatalogue::MsgCopyError);
    return StepOutcome::kStop;
  }
  int stayed = DeletePluginPair(kGameFolder) + DeleteGameFiles(kGameFolder);
  if (stayed > 0) TakeOutReadOnlyCopies();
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
