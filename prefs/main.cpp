// The preferences tool: shows the player's four options from "VH.ini"; OK stores them for the launcher's
// next start, キャンセル and the close box leave the file alone. It shows no message box.
#include "platform_windows.h"
#include "preferences.h"
#include "preferences_window.h"
#include "program.h"

void ProgramMain() {
  Preferences preferences = ReadPreferences();

  platform::ToolWindow window;
  if (!window.Create(kPreferencesWindow, kPreferencesControls, kPreferencesTabOrder)) return;
  for (size_t option = 0; option < kOptionCount; ++option) {
    bool is_default = preferences.IsDefault(option);
    window.SetChecked(kOptionButtons[option].default_button, is_default);
    window.SetChecked(kOptionButtons[option].other_button, !is_default);
  }

  for (;;) {
    platform::ToolWindow::Event event = window.WaitForEvent();
    if (event.kind == platform::ToolWindow::Event::kClose || event.id == kCancelButton) return;
    if (event.id == kOkButton) {
      Preferences chosen;
      for (size_t option = 0; option < kOptionCount; ++option) {
        // An option keeps its default only while its first button is checked.
        if (!window.IsChecked(kOptionButtons[option].default_button)) chosen.ChooseOther(option);
      }
      WritePreferences(chosen);
      return;
    }
  }
}
