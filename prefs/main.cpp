// The preferences tool: shows the player's four options from "VH.ini"; OK stores them for the launcher's
// next start, キャンセル and the close box leave the file alone. It shows no message box.
#include "preferences.h"
#include "preferences_window.h"
#include "program.h"

void ProgramMain() {
  Preferences preferences = ReadPreferences();

  platform::ToolWindow window;
  if (!window.Create(kPreferencesWindow, kPreferencesControls, 14, kPreferencesTabOrder, 10)) return;
  for (int i = 0; i < 4; ++i) {
    bool is_default = preferences.*kPreferenceLines[i].option == Preferences().*kPreferenceLines[i].option;
    window.SetChecked(kOptionButtons[i].default_button, is_default);
    window.SetChecked(kOptionButtons[i].other_button, !is_default);
  }

  for (;;) {
    platform::ToolWindow::Event event = window.WaitForEvent();
    if (event.kind == platform::ToolWindow::Event::kClose || event.id == kCancelButton) return;
    if (event.id == kOkButton) {
      Preferences chosen;
      for (int i = 0; i < 4; ++i) {
        // An option keeps its default only while its first button is checked.
        if (!window.IsChecked(kOptionButtons[i].default_button)) {
          chosen.*kPreferenceLines[i].option = !(chosen.*kPreferenceLines[i].option);
        }
      }
      WritePreferences(chosen);
      return;
    }
  }
}
