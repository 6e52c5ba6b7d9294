// refuse_boxes.dll: a desktop-wide hook under which a program started with VH_REFUSE_MESSAGE_BOXES in its
// environment cannot make the window of a message box, so that MessageBoxA fails in it. Tests install it
// to see what a program does with a box that could not be shown.
#include <windows.h>

namespace {

HMODULE self = nullptr;

// Refuses the window of every dialog, whose class is the atom 32770 ("#32770"), where asked to.
LRESULT CALLBACK Refuse(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HCBT_CREATEWND && GetEnvironmentVariableA("VH_REFUSE_MESSAGE_BOXES", nullptr, 0) > 0) {
    const char* window_class = reinterpret_cast<CBT_CREATEWNDA*>(lparam)->lpcs->lpszClass;
    bool dialog = IS_INTRESOURCE(window_class) ? LOWORD(reinterpret_cast<ULONG_PTR>(window_class)) == 32770
                                               : lstrcmpA(window_class, "#32770") == 0;
    if (dialog) return 1;
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) self = instance;
  return TRUE;
}

// Installs the hook for every program on the desktop; null when that fails.
extern "C" __declspec(dllexport) HHOOK InstallBoxRefusal() { return SetWindowsHookExA(WH_CBT, Refuse, self, 0); }
