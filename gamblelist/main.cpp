// The gamble-list tool: the player ticks the item categories the gamble vendor should offer and applies
// them, which rewrites the game's gamble table from the master list.
#include "gamble_files.h"
#include "gamble_window.h"
#include "platform_windows.h"
#include "program.h"

void ProgramMain() {
  CategorySelection selection;
  MasterList master;
  if (!LoadToolFiles(selection, master)) return;

  platform::ToolWindow window;
  if (!window.Create(kGambleWindow, kGambleControls, kGambleTabOrder)) return;
  for (int i = 0; i < kCategoryCount; ++i) window.SetChecked(i, selection[i] != 0);

  auto is_checked = [&window](int category) { return window.IsChecked(category); };
  for (;;) {
    platform::ToolWindow::Event event = window.WaitForEvent();
    if (event.kind == platform::ToolWindow::Event::kClose || event.id == kExitButton) return;
    if (event.id == kSelectAllButton || event.id == kClearAllButton) {
      for (int i = 0; i < kCategoryCount; ++i) window.SetChecked(i, event.id == kSelectAllButton);
    } else if (event.id == kApplyButton && !ApplySelection(master, is_checked)) {
      return;
    }
  }
}
