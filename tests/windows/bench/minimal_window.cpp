// minimal_window [CONTROLS]: one top-level window and its event loop, the yardstick for the tool windows'
// start. With a count, it also starts the common controls and gives the window that many check boxes in
// the stock font before it shows, as a tool window is bound to; comctl32 is then loaded at run time, so
// the bare window does not pay for it.
#include <windows.h>

#include <cstdlib>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR arguments, int) {
  int controls = std::atoi(arguments);
  if (controls > 0) {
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
  ShowWindow(window, SW_SHOWNORMAL);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  return 0;
}
