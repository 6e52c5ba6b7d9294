// The launcher: checks the installation, counts the running games, and runs the game on a staged game
// folder, keeping the player's own game files safe in the backup.
#include "backup.h"
#include "command_line.h"
#include "game_arguments.h"
#include "game_run.h"
#include "platform_processes.h"
#include "plugy_config.h"
#include "preference_switches.h"
#include "preferences.h"
#include "program.h"
#include "save_backups.h"
#include "startup_checks.h"

namespace {

// Stages the game folder for the mod, step by step; a step that stops has shown its message, and what
// was staged so far stays for the next start to repair.
StepOutcome StageForTheMod() {
  if (CheckGameArchives() == StepOutcome::kStop) return StepOutcome::kStop;
  if (SecureBackup() == StepOutcome::kStop) return StepOutcome::kStop;
  if (StageGameFolder() == StepOutcome::kStop) return StepOutcome::kStop;
  EnsureUserConfig();
  Preferences preferences = ReadPreferences();
  SelectOverlayTable(preferences);
  ComposePlugYConfig(preferences);
  SwitchPanelGraphics(preferences);
  SelectClientVariant(preferences);
  RotateSaveBackups();
  EnableUseFile();
  if (InstallGraphicsLibrary() == StepOutcome::kStop) return StepOutcome::kStop;
  return WriteItemRatioFile();
}

}  // namespace

void ProgramMain() {
  CommandLineReader parameters(platform::ProcessCommandLine());
  GameArguments arguments = CollectGameArguments(parameters);

  if (CheckInstallation() == StepOutcome::kStop) return;

  // One launcher at a time works on the game folder: from its census to its game's window, and from its
  // game's end to the end of its restore. A launcher started meanwhile (the player double-clicked it)
  // waits, as long as the other one lives, then takes its own census.
  platform::FolderLock turn(kGameFolderTurn);
  turn.Take();
  InstanceRole role = ApplyInstancePolicy();
  if (role == InstanceRole::kRefused) return;
  // A second launcher plays on the game folder as the first one staged it.
  if (role == InstanceRole::kFirst && StageForTheMod() == StepOutcome::kStop) return;

  RunGame(arguments, turn);
}
