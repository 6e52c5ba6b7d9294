// How the programs' Shift_JIS texts reach the screen. On a Japanese system (code page 932) they go to
// the ANSI calls as they are. On any other system that has code page 932 installed they are converted to
// UTF-16 and go to the wide calls: an ANSI box or window would read them in the system's own code page.
#pragma once

#include <windows.h>

namespace platform {

// True when this process shows its texts through the wide calls: the system's ANSI code page is not 932
// and code page 932 is installed. Decided at the first call; the same for the whole run.
bool UsesWideCalls();

// MessageBoxA, or MessageBoxW with the texts converted.
int JapaneseMessageBox(HWND owner, const char* text, const char* title, UINT flags);

// RegisterClassA, or RegisterClassW with the same fields (the class name is ASCII; no menu is taken over).
// The class's procedure passes what it does not handle to DefWindowProcW when UsesWideCalls(), else to
// DefWindowProcA.
ATOM RegisterJapaneseClass(const WNDCLASSA& window_class);

// CreateWindowExA, or CreateWindowExW with the class name and caption converted.
HWND CreateJapaneseWindow(DWORD extended_style, const char* class_name, const char* caption, DWORD style, int x, int y,
                          int width, int height, HWND parent, HMENU menu, HINSTANCE instance);

// Adds a row at the end of a list box: LB_ADDSTRING sent with the ANSI text, or with the text converted to a
// wide list box (one CreateJapaneseWindow made wide).
void AddJapaneseListRow(HWND list, const char* text);

}  // namespace platform
