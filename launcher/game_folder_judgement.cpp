// Whose the game folder is, and what the backup step asks, from the facts alone.
#include "game_folder_judgement.h"

#include <algorithm>

GameFolderJudgement JudgeGameFolder(const GameFolderFacts& facts) {
  GameFolderJudgement judgement;
  const auto& files = facts.game_files;
  int present =
      static_cast<int>(std::count_if(files.begin(), files.end(), [](const GameFileFacts& f) { return f.present; }));
  bool whole = present == static_cast<int>(files.size());
  int startup = 0, ours = 0, no_copies = 0;
  for (const GameFileFacts& file : files) {
    no_copies += file.backup_no_copy ? 1 : 0;
    if (!file.present) continue;
    if (file.mods_startup_copy && !(whole && file.backup_no_copy)) {
      ++startup;
    } else if (file.backup_copy) {
      ++ours;
    }
  }
  judgement.staged = present > 0 && startup == present;
  if (facts.record_stands) {
    bool plugins_ours = std::all_of(facts.plugins.begin(), facts.plugins.end(),
                                    [](const GameFileFacts& plugin) { return !plugin.present || plugin.backup_copy; });
    judgement.launchers_own = startup + ours == present && plugins_ours;
    judgement.record_contradicted = !judgement.launchers_own;
  } else {
    judgement.launchers_own = judgement.staged;
  }

  judgement.missing_backup_files = facts.missing_in_backup + (judgement.staged ? 0 : no_copies);
  const GameFileFacts& game_exe = files[kGameExeIndex];
  if (judgement.missing_backup_files > 0) {
    judgement.question = BackupQuestion::kWelcome;
  } else {
    // A game folder holding another game.exe than the backup's, or none: a patch, unless it is the mod's,
    // or unless the launcher's own half-done work took it away.
    bool taken_away = judgement.launchers_own && !game_exe.present;
    if (!taken_away && facts.game_exe_stamp != facts.backup_exe_stamp && facts.game_exe_stamp != ModGameDate) {
      judgement.question = BackupQuestion::kRefresh;
    }
  }
  // A folder whose game.exe is the mod's looks staged, as the refresh question takes it: there, no start-up
  // file of the mod's takes the place of a different file of the backup.
  bool startup_over_backup = std::any_of(files.begin(), files.end(), [](const GameFileFacts& file) {
    return file.mods_startup_copy && file.differs_from_backup;
  });
  judgement.may_back_up = !judgement.launchers_own && whole && !(game_exe.mods_startup_copy && startup_over_backup);
  return judgement;
}

CopyAgreement AgreementAfter(CopyAgreement before, std::string_view game, std::string_view backup) {
  if (before == CopyAgreement::kDiffer || game.size() != backup.size()) return CopyAgreement::kDiffer;
  if (game == backup) return before;
  for (size_t i = 0; i < game.size(); ++i) {
    if (game[i] != backup[i] && game[i] != 0) return CopyAgreement::kDiffer;
  }
  return CopyAgreement::kGameFolderZeros;
}
