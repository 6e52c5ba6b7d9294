// Message boxes and the walk over the desktop's top-level windows.
#include <windows.h>

#include <vector>

#include "display_text.h"
#include "platform_boxes.h"
#include "platform_windows.h"

namespace platform {
namespace {

// Adds a top-level window of this thread to the list at `windows` when it is visible and enabled.
BOOL CALLBACK AddEnabled(HWND window, LPARAM windows) {
  if (IsWindowVisible(window) && IsWindowEnabled(window))
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  return TRUE;
}

}  // namespace

int ShowMessage(const std::string& text, const std::string& title, Buttons buttons) {
  // The box belongs to the foreground window only when that is ours: a box owned by another program's
  // window would leave our own windows usable behind it.
  HWND owner = GetForegroundWindow();
  DWORD owner_process = 0;
  if (owner) GetWindowThreadProcessId(owner, &owner_process);
  if (owner_process != GetCurrentProcessId()) owner = nullptr;

  std::vector<HWND> disabled;
  EnumThreadWindows(GetCurrentThreadId(), AddEnabled, reinterpret_cast<LPARAM>(&disabled));
  std::erase(disabled, owner);
  for (HWND window : disabled) EnableWindow(window, FALSE);
  // MessageBoxA gives 0 when it cannot show its box (Wine gives -1 when it cannot make the box's window).
  int answer = CautiousAnswer(buttons, JapaneseMessageBox(owner, text.c_str(), title.c_str(), buttons));
  for (HWND window : disabled) EnableWindow(window, TRUE);
  return answer;
}

std::vector<std::string> VisibleWindowTitles() {
  std::vector<std::string> titles;
  char title[256];
  // A window destroyed while the walk stands on it has no next one: the walk ends there.
  for (HWND window = FindWindowA(nullptr, nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
    // The extended style is read only for a visible window.
    if (!(GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) || (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW)) {
      continue;
    }
    title[0] = '\0';
    if (GetWindowTextA(window, title, sizeof title) > 0) titles.push_back(title);
  }
  return titles;
}

}  // namespace platform
