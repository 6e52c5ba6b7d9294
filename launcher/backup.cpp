// The backup of the player's game files, the staging of the game folder and the restore.
#include "backup.h"

#include "file_sets.h"
#include "folders.h"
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

// How the game folder stands, judged on the whole folder.
struct GameFolderState {
  // The only game files in it are the mod's start-up files: staged, by this launcher or by an earlier
  // version, which kept no record. A file that is byte for byte the mod's in a folder holding the
  // player's other game files is the player's own (a stock file).
  bool staged = false;
  // The launcher's own half-done work (a start cut short, a restore that failed), which the staging and
  // the restore that follow repair without a question: while its staging record stands and every game
  // file and plug-in in it is a copy the launcher could have put there, the backup's or the mod's
  // start-up file; and, without a record, a staged folder. Any other folder is the player's: a record it
  // contradicts (files put back by hand, a patch, a backup file gone bad since) outlived its start, and
  // goes.
  bool launchers_own = false;
};

GameFolderState JudgeGameFolder() {
  GameFolderState state;
  int present = 0, startup = 0, ours = 0;
  bool whole = CountMissingGameFiles(kGameFolder) == 0;
  for (const GameFile& file : GameFileSet) {
    if (platform::FileSize(std::string(kGameFolder) + file.probed) == platform::kMissing) continue;
    ++present;
    // In a folder that holds every game file, a file with the mod's bytes whose backup copy went bad (the
    // same last-write time, another size) is the player's stock file, whose backup must be made again.
    if (IsModStartupCopy(kModFolder, kGameFolder, file.probed) && !(whole && IsNoCopy(file.probed))) {
      ++startup;
    } else if (IsBackupCopy(file.probed)) {
      ++ours;
    }
  }
  state.staged = present > 0 && startup == present;
  if (!StagingRecordStands()) {
    state.launchers_own = state.staged;
    return state;
  }
  bool plugins_ours = true;
  for (const Plugin& plugin : PluginPair) {
    if (platform::FileSize(std::string(kGameFolder) + plugin.probed) != platform::kMissing &&
        !IsBackupCopy(plugin.probed)) {
      plugins_ours = false;
    }
  }
  state.launchers_own = startup + ours == present && plugins_ours;
  if (!state.launchers_own) platform::RemoveOwnFile(kStagingRecord);
  return state;
}

// How many of the 21 game files the backup lacks. A backup file that is no copy of the game folder's
// counts as missing, so that it is made again; but for the mod's start-up files of a staged folder, which
// tell nothing of the player's files.
int CountMissingBackupFiles(bool staged) {
  int missing = CountMissingGameFiles(kBackupFolder);
  if (!staged) {
    for (const GameFile& file : GameFileSet) missing += IsNoCopy(file.probed) ? 1 : 0;
  }
  return missing;
}

// Copies the 21 game files into the backup, but only from a game folder that is the player's and holds
// all of them: the mod's start-up files of a staged or half-restored folder must never take the place of
// the player's originals in the backup. A folder whose game.exe is the mod's looks staged, as the refresh
// question takes it: there, no start-up file of the mod's takes the place of a different file of the
// backup. Elsewhere a file that is byte for byte the mod's is the player's own (a stock file).
StepOutcome BackUpGameFiles(bool launchers_own) {
  if (launchers_own || CountMissingGameFiles(kGameFolder) > 0 ||
      (IsModStartupCopy(kModFolder, kGameFolder, kGameExeName) &&
       WouldBackUpStartupFile(kModFolder, kGameFolder, kBackupFolder)) ||
      CopyGameFilesAllOrNone(kGameFolder, kBackupFolder) > 0) {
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
  GameFolderState folder = JudgeGameFolder();
  bool own = folder.launchers_own;
  if (CountMissingBackupFiles(folder.staged) > 0) {
    // First start, or a backup that lost a file.
    if (!Ask(WelcomeText()) || BackUpGameFiles(own) == StepOutcome::kStop) return StepOutcome::kStop;
  } else {
    // A game folder holding another game.exe than the backup's, or none: a patch, unless it is the mod's,
    // or unless the launcher's own half-done work took it away.
    std::string game_exe = GameExe();
    std::string game_stamp = FileDateStamp(game_exe);
    std::string backup_stamp = FileDateStamp(GameExeIn(kBackupFolder));
    bool taken_away = own && platform::FileSize(game_exe) == platform::kMissing;
    if (!taken_away && game_stamp != backup_stamp && game_stamp != ModGameDate) {
      int answer = AskOrCancel(RefreshText("game.exe ", game_stamp, backup_stamp));
      if (answer == platform::kAnswerCancel) return StepOutcome::kStop;
      if (answer == platform::kAnswerYes && BackUpGameFiles(own) == StepOutcome::kStop) return StepOutcome::kStop;
    }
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
