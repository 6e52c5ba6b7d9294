// The installation checks and the instance policy of the launcher's start.
#include "startup_checks.h"

#include "census.h"
#include "file_sets.h"
#include "folders.h"
#include "messages.h"
#include "platform.h"

StepOutcome CheckInstallation() {
  if (FileDateStamp(kModGameExe) != ModGameDate) {
    Tell(ModGameMissingText());
    return StepOutcome::kStop;
  }
  if (CountMissingGameFiles("") != 0) {
    Tell(ModFilesMissingText());
    return StepOutcome::kStop;
  }
  if (platform::FileSize(std::string(kGameFolder) + "Diablo II.exe") == platform::kMissing) {
    Tell(NeedsSubfolderText());
    return StepOutcome::kStop;
  }
  return StepOutcome::kContinue;
}

InstanceRole ApplyInstancePolicy() {
  int games = CountGameWindows(platform::VisibleWindowTitles());
  if (games == 0) return InstanceRole::kFirst;

  // A staged game folder holds the mod's game.exe; anything else means the running game is not ours.
  if (FileDateStamp(GameExe()) != ModGameDate) {
    Tell(OtherGameRunningText());
    return InstanceRole::kRefused;
  }
  if (games >= 2) {
    Tell(InstancesRunningText(games));
    return InstanceRole::kRefused;
  }
  return Ask(AskSecondInstanceText()) ? InstanceRole::kSecond : InstanceRole::kRefused;
}
