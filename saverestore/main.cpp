// The save restore: the player chooses a character or a shared stash, sees its current files and where
// they can come back from (the backup generations the launcher keeps, the folders of kept files, the stash
// PlugY left under its temporary name), each with its time, size and whether it looks sound, and brings
// one back. Nothing is lost: the files it replaces are kept first.
#include "message_boxes.h"
#include "platform_processes.h"
#include "platform_windows.h"
#include "program.h"
#include "restore_files.h"
#include "restore_messages.h"
#include "restore_view.h"
#include "restore_window.h"
#include "save_folders.h"

void ProgramMain() {
  // The game would save over what comes back; a launcher may be rotating the backups. With neither there,
  // what a restore killed half-way left is cleared, while the turn keeps launchers and other restores
  // out; it is let go before any box.
  {
    platform::FolderLock turn(kGameFolderTurn);
    if (GameOrLauncherThere(&turn)) return Tell(RestoreMsgGameRunning);
    ClearRestoreLeftovers(turn);
  }
  if (!SaveFolderExists()) return Tell(RestoreMsgNoSaveFolder);
  std::vector<SaveSet> sets = ListSaveSets();
  if (sets.empty()) return Tell(RestoreMsgNothingToRestore);

  platform::ToolWindow window;
  if (!window.Create(kRestoreWindow, kRestoreControls, kRestoreTabOrder)) return;
  RestoreView view(window, std::move(sets));

  for (;;) {
    platform::ToolWindow::Event event = window.WaitForEvent();
    if (event.kind == platform::ToolWindow::Event::kClose || event.id == kCloseButton) return;
    int chosen = window.ChosenRow(kSetsList);
    // An assistive tool may choose a row without telling the window: the list shown follows the choice,
    // and a restore asks for a generation of the set now chosen.
    bool other_set = chosen >= 0 && chosen != view.Shown();
    if (other_set) view.Show(chosen);
    if (event.id != kRestoreButton) continue;
    int row = other_set ? -1 : window.ChosenRow(kFilesList);
    RestoreSource(view.ShownSet(), view.SourceOf(row));
    // What the restore left, with the row chosen before.
    view.Refresh(row);
  }
}
