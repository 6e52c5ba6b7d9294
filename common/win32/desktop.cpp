// Message boxes and the walk over the desktop's top-level windows.
#include <windows.h>

#include <vector>

#include "display_text.h"
#include "platform.h"

namespace platform {
namespace {

HWND Handle(WindowRef window) { return reinterpret_cast<HWND>(window); }

struct DisabledWindows {
  HWND owner;
  std::vector<HWND> windows;
};

BOOL CALLBACK DisableOne(HWND window, LPARAM context) {
  auto* disabled = reinterpret_cast<DisabledWindows*>(context);
  if (window != disabled->owner && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId() &&
      IsWindowVisible(window) && IsWindowEnabled(window)) {
    EnableWindow(window, FALSE);
    disabled->windows.push_back(window);
  }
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

  DisabledWindows disabled{owner, {}};
  EnumWindows(DisableOne, reinterpret_cast<LPARAM>(&disabled));
  // MessageBoxA gives 0 when it cannot show its box (Wine gives -1 when it cannot make the box's window).
  int answer = CautiousAnswer(buttons, JapaneseMessageBox(owner, text.c_str(), title.c_str(), buttons));
  for (HWND window : disabled.windows) EnableWindow(window, TRUE);
  return answer;
}

WindowRef FirstTopLevelWindow() { return reinterpret_cast<WindowRef>(FindWindowA(nullptr, nullptr)); }

WindowRef NextTopLevelWindow(WindowRef window) {
  return reinterpret_cast<WindowRef>(GetWindow(Handle(window), GW_HWNDNEXT));
}

bool HasVisibleStyle(WindowRef window) { return (GetWindowLongA(Handle(window), GWL_STYLE) & WS_VISIBLE) != 0; }

bool HasToolWindowStyle(WindowRef window) {
  return (GetWindowLongA(Handle(window), GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
}

int ReadWindowTitle(WindowRef window, char* buffer, int size) {
  buffer[0] = '\0';
  return GetWindowTextA(Handle(window), buffer, size);
}

}  // namespace platform
