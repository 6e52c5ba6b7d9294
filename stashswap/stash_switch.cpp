// The shared-stash switch.
#include "stash_switch.h"

#include "census.h"
#include "message_boxes.h"
#include "platform_files.h"
#include "platform_windows.h"

namespace {

// Renames, or shows the copy error; false when the switch must end.
bool Move(const char* from, const char* to) {
  if (platform::RenameFile(from, to)) return true;
  Tell(StashMsgCopyError);
  return false;
}

// Parks the live stash as `parked`, then makes `parked_before` the live one. When that second rename
// fails, the first is undone: the live stash stays live and nothing has changed, and the copy error is
// shown all the same.
void Swap(const char* parked, const char* parked_before) {
  if (!Move(kLiveStash, parked)) return;
  if (platform::RenameFile(parked_before, kLiveStash)) return;
  platform::RenameFile(parked, kLiveStash);
  Tell(StashMsgCopyError);
}

// The only guard against the game writing the live stash while it is moved: true, having told the
// player so, while a game window is open.
bool GameRunning() {
  if (CountGameWindows(platform::VisibleWindowTitles()) == 0) return false;
  Tell(StashMsgGameRunning);
  return true;
}

// Asks the question of the switch; true for Yes while still no game runs. The player may start the game
// while the question waits, and the game would later save its own stash over the one brought in.
bool AskToSwitch(const char* text) { return Ask(text) && !GameRunning(); }

}  // namespace

void SwitchSharedStash() {
  if (GameRunning()) return;

  switch (DecideStashSwitch(platform::FileSize(kStash2Parked), platform::FileSize(kStash1Parked))) {
    case StashSwitch::kParkTheFirstTime:
      if (AskToSwitch(StashMsgUsing2)) Move(kLiveStash, kStash2Parked);
      return;
    case StashSwitch::kBothParked:
      return Tell(StashMsgBothParked);
    case StashSwitch::kSwitchToStash2:
      if (!AskToSwitch(StashMsgUsing1)) return;
      // An empty or missing live file is not parked; stash 2 still comes back.
      if (platform::FileSize(kLiveStash) > 0) return Swap(kStash1Parked, kStash2Parked);
      Move(kStash2Parked, kLiveStash);
      return;
    case StashSwitch::kSwitchToStash1:
      if (AskToSwitch(StashMsgUsing2)) Swap(kStash2Parked, kStash1Parked);
      return;
    case StashSwitch::kNothing:
      return;
  }
}
