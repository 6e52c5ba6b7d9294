// A stand-in for the game: records how it was started, shows windows titled like the game's for a while,
// and exits. Everything it does is set through its environment, which a launcher passes on to it:
//   STUB_GAME_LOG      file to which it appends "command line: ...", "current folder: ..." and
//                      "process: ..." (its process id) lines
//   STUB_GAME_WINDOWS  the windows to show, comma-separated: visible, hidden, tool (default: visible)
//   STUB_GAME_TITLE    their title (default: "Diablo II")
//   STUB_GAME_MS       how long it runs, in milliseconds (default: 2000); closing a window ends it sooner
#include <windows.h>

#include <string>

#include "handles.h"

namespace {

std::string Setting(const char* name, const char* fallback) {
  char value[1024];
  DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
  return length > 0 && length < sizeof value ? std::string(value, length) : std::string(fallback);
}

void Record(const std::string& log) {
  if (log.empty()) return;
  char folder[MAX_PATH] = "";
  GetCurrentDirectoryA(MAX_PATH, folder);
  std::string lines = std::string("command line: ") + GetCommandLineA() + "\r\ncurrent folder: " + folder +
                      "\r\nprocess: " + std::to_string(GetCurrentProcessId()) + "\r\n";
  KernelHandle file(CreateFileA(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  if (file.IsOpen()) WriteFile(file.Get(), lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr);
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_CLOSE) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSA window_class = {};
  window_class.lpfnWndProc = WindowProcedure;
  window_class.hInstance = instance;
  window_class.lpszClassName = "StubGameWindow";
  RegisterClassA(&window_class);

  std::string title = Setting("STUB_GAME_TITLE", "Diablo II");
  std::string kinds = Setting("STUB_GAME_WINDOWS", "visible") + ",";
  for (size_t start = 0, comma; (comma = kinds.find(',', start)) != std::string::npos; start = comma + 1) {
    std::string kind = kinds.substr(start, comma - start);
    if (kind.empty()) continue;
    DWORD style = WS_OVERLAPPEDWINDOW | (kind == "hidden" ? 0 : WS_VISIBLE);
    DWORD extended = kind == "tool" ? WS_EX_TOOLWINDOW : 0;
    CreateWindowExA(extended, "StubGameWindow", title.c_str(), style, 10, 10, 200, 100, nullptr, nullptr, instance,
                    nullptr);
  }

  // Recorded once the windows exist, so a test that reads the record finds them.
  Record(Setting("STUB_GAME_LOG", ""));

  SetTimer(nullptr, 0, static_cast<UINT>(atoi(Setting("STUB_GAME_MS", "2000").c_str())), nullptr);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_TIMER) break;
    DispatchMessageA(&message);
  }
  return 0;
}
