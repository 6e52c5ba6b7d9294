// The backup of the player's game files, the staging of the game folder and the restore.
#include "backup.h"

#include "file_sets.h"
#include "messages.h"
#include "platform.h"

namespace {

const char kGameFolder[] = "..\\";
const char kBackupFolder[] = ".\\backup\\";

StepOutcome ShowCopyErrorAndStop(const char* what) {
  Tell(BackupErrorText(what));
  return StepOutcome::Stop;
}

// Copies the 21 game files into the backup, but only from a game folder that holds all of them: one that
// lacks any is still staged (an abnormal end left it so), and its start-up files are the mod's, which
// must never take the place of the player's originals in the backup.
StepOutcome BackUpGameFiles() {
  if (CountMissingGameFiles(kGameFolder) > 0 || CopyGameFilesAllOrNone(kGameFolder, kBackupFolder) > 0) {
    return ShowCopyErrorAndStop(MessageCatalogue::MsgCannotBackUpOriginals);
  }
  return StepOutcome::Continue;
}

// How one plug-in is probed, copied and dated. D2Mod.dll is written in two letter cases, and the case
// decides the name of a file that a copy newly creates.
struct Plugin {
  const char* probed;  // probed as this name in both folders
  const char* copied;  // copied under this name
  const char* label;   // named so in the refresh box
  const char* error;   // the backup error
};

StepOutcome BackUpPlugin(const Plugin& plugin) {
  std::string game = std::string(kGameFolder) + plugin.copied;
  std::string backup = std::string(kBackupFolder) + plugin.copied;
  if (platform::FileSize(std::string(kGameFolder) + plugin.probed) == platform::kMissing) return StepOutcome::Continue;

  if (platform::FileSize(std::string(kBackupFolder) + plugin.probed) != platform::kMissing) {
    std::string game_stamp = FileDateStamp(game), backup_stamp = FileDateStamp(backup);
    if (game_stamp == backup_stamp) return StepOutcome::Continue;
    int answer = AskOrCancel(RefreshText(plugin.label, game_stamp, backup_stamp));
    if (answer == platform::kAnswerCancel) return StepOutcome::Stop;
    if (answer == platform::kAnswerNo) return StepOutcome::Continue;
  }
  if (!platform::CopyFileWhole(game, backup)) return ShowCopyErrorAndStop(plugin.error);
  return StepOutcome::Continue;
}

}  // namespace

StepOutcome SecureBackup() {
  platform::CreateFolder(".\\backup");
  // Copies into the backup or back into the game folder that a crash or a kill cut short.
  DiscardUnfinishedCopies(kBackupFolder);
  DiscardUnfinishedCopies(kGameFolder);

  if (CountMissingGameFiles(kBackupFolder) > 0) {
    // First start, or a backup that lost a file.
    if (!Ask(WelcomeText()) || BackUpGameFiles() == StepOutcome::Stop) return StepOutcome::Stop;
  } else if (CountMissingGameFiles(kGameFolder) == 0) {
    // A game folder holding another game.exe than the backup's: a patch, unless it is the mod's own. One
    // that lacks a game file is no game to back up: a start cut short left it half staged or half
    // restored, and the staging and the restore that follow repair it, so it is passed as if No.
    std::string game_stamp = FileDateStamp("..\\game.exe"), backup_stamp = FileDateStamp(".\\backup\\game.exe");
    if (game_stamp != backup_stamp && game_stamp != ModGameDate) {
      int answer = AskOrCancel(RefreshText("game.exe ", game_stamp, backup_stamp));
      if (answer == platform::kAnswerCancel) return StepOutcome::Stop;
      if (answer == platform::kAnswerYes && BackUpGameFiles() == StepOutcome::Stop) return StepOutcome::Stop;
    }
  }

  if (BackUpPlugin({"PlugY.dll", "PlugY.dll", "PlugY.dll ", MessageCatalogue::MsgCannotBackUpPlugY}) ==
      StepOutcome::Stop) {
    return StepOutcome::Stop;
  }
  return BackUpPlugin({"D2Mod.dll", "D2mod.dll", "D2mod.dll ", MessageCatalogue::MsgCannotBackUpD2Mod});
}

StepOutcome StageGameFolder() {
  DeletePluginPair(kGameFolder);
  DeleteGameFiles(kGameFolder);
  if (InstallStartupFiles(".\\", kGameFolder) > 0) {
    Tell(MessageCatalogue::MsgCopyError);
    return StepOutcome::Stop;
  }
  return StepOutcome::Continue;
}

void RestoreGameFolder() {
  CopyPluginPair(kBackupFolder, kGameFolder);
  int failed = CopyGameFiles(kBackupFolder, kGameFolder);
  if (failed > 0) Tell(RestoreErrorText(failed));
}
