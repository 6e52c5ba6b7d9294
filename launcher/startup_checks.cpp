// The installation checks and the instance policy of the launcher's start.
#include "startup_checks.h"

#include "census.h"
#include "file_sets.h"
#include "messages.h"
#include "platform.h"

StepOutcome CheckInstallation() {
  if (FileDateStamp("game.exe") != ModGameDate) {
    platform::ShowMessage(ModGameMissingText(), MessageTitle, platform::kButtonsOk);
    return StepOutcome::Stop;
  }
  if (CountMissingGameFiles("") != 0) {
    platform::ShowMessage(ModFilesMissingText(), MessageTitle, platform::kButtonsOk);
    return StepOutcome::Stop;
  }
  if (platform::FileSize("..\\Diablo II.exe") == platform::kMissing) {
    platform::ShowMessage(NeedsSubfolderText(), MessageTitle, platform::kButtonsOk);
    return StepOutcome::Stop;
  }
  return StepOutcome::Continue;
}

InstanceRole ApplyInstancePolicy() {
  int games = CountGameWindows();
  if (games == 0) return InstanceRole::First;

  // A staged game folder holds the mod's game.exe; anything else means the running game is not ours.
  if (FileDateStamp("..\\game.exe") != ModGameDate) {
    platform::ShowMessage(OtherGameRunningText(), MessageTitle, platform::kButtonsOk);
    return InstanceRole::Refused;
  }
  if (games >= 2) {
    platform::ShowMessage(InstancesRunningText(games), MessageTitle, platform::kButtonsOk);
    return InstanceRole::Refused;
  }
  if (platform::ShowMessage(AskSecondInstanceText(), MessageTitle, platform::kButtonsYesNo) == platform::kAnswerNo) {
    return InstanceRole::Refused;
  }
  return InstanceRole::Second;
}
