// The launcher: checks the installation, counts the running games, and runs the game on a staged game
// folder, keeping the player's own game files safe in the backup.
#include "command_line.h"
#include "game_arguments.h"
#include "messages.h"
#include "platform.h"
#include "program.h"
#include "startup_checks.h"

void ProgramMain() {
  CommandLineReader parameters(platform::ProcessCommandLine());
  GameArguments arguments = CollectGameArguments(parameters);

  if (CheckInstallation() == StepOutcome::Stop) return;

  InstanceRole role = ApplyInstancePolicy();
  if (role == InstanceRole::Refused) return;

  // Staging the game folder and running the game with `arguments` follow here.
  (void)arguments;
}
