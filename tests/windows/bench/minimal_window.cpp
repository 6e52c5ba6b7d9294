// minimal_window [CONTROLS | list ROWS]: one top-level window and its event loop, the yardstick for the
// tool windows' start. With a count, it also starts the common controls and gives the window that many
// check boxes in the stock font before it shows, as a tool window is bound to; comctl32 is then loaded at
// run time, so the bare window does not pay for it. With "list" and a count, it starts the common
// controls and shows a list box in the stock font holding that many rows of a character's name, as the
// save restore is bound to for as many characters; with "list ROWS folders" it first lists the save
// folder and its backup folder, as the save restore is bound to as well.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR arguments, int) {
  bool list = std::strncmp(arguments, "list ", 5) == 0;
  int rows = list ? std::atoi(arguments + 5) : 0;
  int controls = list ? 0 : std::atoi(arguments);
  if (controls > 0 || list) {
    HMODULE common_controls = LoadLibraryA("comctl32.dll");
    auto init = reinterpret_cast<void(WINAPI*)()>(
        reinterpret_cast<void*>(GetProcAddress(common_controls, "InitCommonControls")));
    if (init) init();
  }
  WNDCLASSA window_class = {};
  window_class.lpfnWndProc = DefWindowProcA;
  window_class.hInstance = instance;
  window_class.lpszClassName = "MinimalWindow";
  RegisterClassA(&window_class);
  HWND window = CreateWindowExA(0, "MinimalWindow", "minimal", WS_OVERLAPPEDWINDOW, 100, 100, 300, 200, nullptr,
                                nullptr, instance, nullptr);
  HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
  for (int i = 0; i < controls; ++i) {
    HWND box = CreateWindowExA(0, "Button", "box", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                               10 + i % 3 * 90, 10 + i / 3 * 14, 85, 13, window,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + i)), instance, nullptr);
    SendMessageA(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
  if (list && std::strstr(arguments, "folders")) {
    for (const char* folder : {"save\\*", "save\\backup\\*"}) {
      WIN32_FIND_DATAA found;
      HANDLE search = FindFirstFileA(folder, &found);
      if (search == INVALID_HANDLE_VALUE) continue;
      while (FindNextFileA(search, &found)) {
      }
      FindClose(search);
    }
  }
  if (list) {
    HWND box = CreateWindowExA(WS_EX_CLIENTEDGE, "ListBox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY, 10, 10,
                               190, 150, window, reinterpret_cast<HMENU>(100), instance, nullptr);
    SendMessageA(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    char name[] = "Wandereraaaaa";
    for (int i = 0; i < rows; ++i) {
      for (int place = 0, number = i; place < 5; ++place, number /= 26)
        name[8 + place] = static_cast<char>('a' + number % 26);
      SendMessageA(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
  }
  ShowWindow(window, SW_SHOWNORMAL);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  return 0;
}
