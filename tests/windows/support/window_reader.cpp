// Inspecting and driving another program's window from outside.
#include "window_reader.h"

#include <gtest/gtest.h>

#include <cctype>

#include "caller_trace.h"
#include "driver.h"
#include "files.h"
#include "wide_text.h"

// Polls until the process has a visible window that is not a message box, so a box shown first is
// passed over and not taken for the main window. Null when the time runs out.
HWND WaitForMainWindow(DWORD process_id, DWORD timeout_ms, DWORD poll_ms) {
  HWND found = nullptr;
  bool shown = WaitUntil(
      [&] {
        for (HWND window : WindowsOfProcess(process_id)) {
          if (IsWindowVisible(window) && ClassOf(window) != kMessageBoxClass) {
            found = window;
            return true;
          }
        }
        return false;
      },
      timeout_ms, poll_ms);
  return shown ? found : nullptr;
}

bool ShowsMessageBox(DWORD process_id) { return FindMessageBox(process_id) != nullptr; }

std::string ClassOf(HWND window) {
  char name[256] = "";
  GetClassNameA(window, name, sizeof name);
  return name;
}

// The buffer holds one character more than the caption for the terminating null, and the resize to
// the copied count drops it again; a failed read gives an empty string.
std::string CaptionOf(HWND window) {
  int length = GetWindowTextLengthA(window);
  std::string text(length + 1, '\0');
  text.resize(GetWindowTextA(window, &text[0], length + 1));
  return text;
}

SIZE ClientSize(HWND window) {
  RECT client = {};
  GetClientRect(window, &client);
  return SIZE{client.right - client.left, client.bottom - client.top};
}

DWORD ClassStyleOf(HWND window) { return static_cast<DWORD>(GetClassLongPtrA(window, GCL_STYLE)); }

HFONT FontOf(HWND control) {
  DWORD_PTR font = 0;
  if (SendMessageTimeoutA(control, WM_GETFONT, 0, 0, SMTO_ABORTIFHUNG, Scaled(5000), &font) && font) {
    return reinterpret_cast<HFONT>(font);
  }
  // Wine's answer from another process is 0: read the handle where its controls keep it.
  std::string class_name = ClassOf(control);
  // The offset of the font handle in the control's extra window bytes: 4 for a button, 0 for a
  // static; -1 marks a class whose layout is not known here, which ends in null.
  int offset = lstrcmpiA(class_name.c_str(), "Button") == 0   ? static_cast<int>(sizeof(LONG))
               : lstrcmpiA(class_name.c_str(), "Static") == 0 ? 0
                                                              : -1;
  // The class must reserve enough extra bytes to hold the handle at that offset (for a button of a
  // 32-bit program 4 + 4 = 8). The test for a negative offset comes first, as -1 cast to unsigned
  // would be huge.
  if (offset < 0 || GetClassLongPtrA(control, GCL_CBWNDEXTRA) <
                        static_cast<ULONG_PTR>(offset) + static_cast<ULONG_PTR>(sizeof(HFONT))) {
    return nullptr;
  }
  return reinterpret_cast<HFONT>(GetWindowLongPtrA(control, offset));
}

bool IsChecked(HWND button, std::source_location where) {
  CallerTrace trace(where);
  DWORD_PTR state = 0;
  if (!SendMessageTimeoutA(button, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, Scaled(5000), &state)) {
    ADD_FAILURE() << "button " << button << " did not answer BM_GETCHECK";
    return false;
  }
  // The third state of a three-state box, BST_INDETERMINATE, counts as not checked.
  return state == BST_CHECKED;
}

ControlSeen InspectControl(HWND control) {
  ControlSeen seen;
  seen.window = control;
  seen.class_name = ClassOf(control);
  seen.id = static_cast<int>(GetWindowLongPtrA(control, GWLP_ID));
  seen.style = static_cast<DWORD>(GetWindowLongPtrA(control, GWL_STYLE));
  seen.extended_style = static_cast<DWORD>(GetWindowLongPtrA(control, GWL_EXSTYLE));
  RECT rect = {};
  GetWindowRect(control, &rect);
  // Takes the rectangle as two points and moves both from screen to the parent's client area: a
  // corner at (110, 230) under a client origin of (100, 200) becomes (10, 30).
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  seen.x = rect.left;
  seen.y = rect.top;
  seen.width = rect.right - rect.left;
  seen.height = rect.bottom - rect.top;
  seen.caption = CaptionOf(control);
  seen.font = FontOf(control);
  if (lstrcmpiA(seen.class_name.c_str(), "Button") == 0) seen.checked = IsChecked(control);
  return seen;
}

// Walks the direct children in their Z order; a control inside another control is not listed.
std::vector<ControlSeen> ControlsOf(HWND window) {
  std::vector<ControlSeen> controls;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    controls.push_back(InspectControl(child));
  }
  return controls;
}

// GetFocus answers only for the calling thread's own input queue, so the window's thread is asked
// through GetGUIThreadInfo, which fails unless cbSize is set. Null means a failed call or no
// focus.
HWND FocusOf(HWND window) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

// Gives -1 when the focus is on the window itself, deeper than a direct child, or nowhere.
int FocusedControlId(HWND window) {
  HWND focus = FocusOf(window);
  if (!focus || GetParent(focus) != window) return -1;
  return static_cast<int>(GetWindowLongPtrA(focus, GWLP_ID));
}

bool WaitUntilPainted(HWND window, DWORD timeout_ms) {
  return WaitUntil(
      [&] {
        RECT unpainted;
        // FALSE keeps the query from erasing the background, so looking does not change what is
        // still to be painted.
        if (GetUpdateRect(window, &unpainted, FALSE)) return false;
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
          if (GetUpdateRect(child, &unpainted, FALSE)) return false;
        }
        return true;
      },
      timeout_ms);
}

// The result of SetForegroundWindow is not looked at: the wait below decides, and it also asks for
// a focused window, since typed keys go there.
bool BringForward(HWND window) {
  if (GetForegroundWindow() != window) SetForegroundWindow(window);
  // The window's own thread activates it, and gives it the focus, a moment after it is made the foreground.
  return WaitUntil(
      [&] {
        GUITHREADINFO info = {};
        info.cbSize = sizeof info;
        return GetForegroundWindow() == window && GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) &&
               info.hwndActive == window && info.hwndFocus != nullptr;
      },
      5000);
}

bool PressKey(HWND window, WORD virtual_key, bool shift) {
  if (!BringForward(window)) return false;

  // Room for the longest sequence: Shift down, key down, key up, Shift up. Shift encloses the key,
  // and one SendInput call keeps other input from coming between them.
  INPUT keys[4] = {};
  UINT count = 0;
  auto add = [&](WORD key, bool up) {
    INPUT& input = keys[count++];
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  };
  if (shift) add(VK_SHIFT, false);
  add(virtual_key, false);
  add(virtual_key, true);
  if (shift) add(VK_SHIFT, true);
  // True says that all events were queued, not that the window has handled them.
  return SendInput(count, keys, sizeof(INPUT)) == count;
}

bool PressTab(HWND window, bool backward, DWORD timeout_ms) {
  if (!BringForward(window)) return false;
  // Read only after the window is forward: the focus that activation brings would otherwise pass
  // for the effect of Tab.
  HWND before = FocusOf(window);
  if (!PressKey(window, VK_TAB, backward)) return false;
  return WaitUntil([&] { return FocusOf(window) != before; }, timeout_ms);
}

// Posts the messages and returns without waiting for the control, so a message box the click opens
// does not hold up the caller. The mouse pointer stays where it is.
bool PostMouseClick(HWND control) {
  RECT client = {};
  if (!GetClientRect(control, &client)) return false;
  LPARAM middle = MAKELPARAM(client.right / 2, client.bottom / 2);
  return PostMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, middle) && PostMessageA(control, WM_LBUTTONUP, 0, middle);
}

namespace {

// Runs xdotool with `arguments` on the display of this Wine process, and waits until it has ended. Wine
// starts a Linux program by its Unix path, but gives no handle that tells when it ends; a shell around it
// writes its exit status into a file, which this process reads through drive Z:, Wine's view of the
// Unix root. The file is named after the display, this process and its run: each desktop is a Wine session
// of its own, which gives out the same process ids as the others (under Wine 10 the test programs of three
// desktops were each process 284), and two tests that ran xdotool at once took each other's file.
bool RunXdotool(const std::string& arguments) {
  static int runs = 0;
  char display[64] = {};
  DWORD length = GetEnvironmentVariableA("DISPLAY", display, sizeof display);
  // A length not below the buffer's size means the value did not fit; the name then goes without
  // the display.
  std::string screen = length < sizeof display ? display : "";
  // Makes the display fit for a file name: ":99.0" becomes "_99_0".
  for (char& c : screen) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  std::string status = "/tmp/vh-xdotool-" + screen + "-" + std::to_string(GetCurrentProcessId()) + "-" +
                       std::to_string(++runs);
  std::string command = "/bin/sh -c \"/usr/bin/xdotool " + arguments + "; echo $? >" + status + "\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started = {};
  if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
    return false;
  }
  if (started.hProcess) CloseHandle(started.hProcess);
  if (started.hThread) CloseHandle(started.hThread);
  std::string seen = "Z:" + status;
  for (char& c : seen) c = c == '/' ? '\\' : c;
  std::string code;
  // The shell creates the file before echo writes into it, so an empty reading means that the
  // status is still to come.
  bool ended = WaitUntil([&] { return !(code = ReadBytes(seen)).empty(); }, 10000, 5);
  DeleteFileA(seen.c_str());
  // echo ends the status with a line feed, so success reads "0\n".
  return ended && code == "0\n";
}

}  // namespace

bool RealClick(HWND control) {
  RECT rect = {};
  if (!GetWindowRect(control, &rect)) return false;
  return RealClickAt((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

bool RealClickAt(int x, int y) {
  // --sync makes xdotool wait for the pointer to arrive before it presses button 1, the left one.
  return RunXdotool("mousemove --sync " + std::to_string(x) + " " + std::to_string(y) + " click 1");
}

namespace {

// Sends `message` to a window of any process, and gives its answer; LB_ERR when it goes unanswered.
LRESULT ListAnswer(HWND window, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutA(window, message, wparam, lparam, SMTO_ABORTIFHUNG, Scaled(5000), &answer)) return LB_ERR;
  return static_cast<LRESULT>(answer);
}

}  // namespace

std::vector<std::string> ListRows(HWND list) {
  std::vector<std::string> rows;
  for (const std::wstring& row : WideListRows(list)) rows.push_back(ToShiftJis(row));
  return rows;
}

int ListRowHeight(HWND list) { return static_cast<int>(ListAnswer(list, LB_GETITEMHEIGHT)); }

// A list box answers LB_ERR when no row is chosen, so -1 stands for that as well as for no answer.
int ChosenListRow(HWND list) {
  LRESULT row = ListAnswer(list, LB_GETCURSEL);
  return row == LB_ERR ? -1 : static_cast<int>(row);
}

bool ChooseListRow(HWND list, int row) {
  if (ListAnswer(list, LB_SETCURSEL, row) != row) return false;
  DWORD_PTR answer = 0;
  // LB_SETCURSEL does not notify the parent, so the LBN_SELCHANGE that a player's choice would
  // bring is sent by hand.
  WPARAM command = MAKEWPARAM(GetWindowLongPtrA(list, GWLP_ID), LBN_SELCHANGE);
  return SendMessageTimeoutA(GetParent(list), WM_COMMAND, command, reinterpret_cast<LPARAM>(list), SMTO_ABORTIFHUNG,
                             Scaled(5000), &answer) != 0;
}

bool RealClickListRow(HWND list, int row) {
  LRESULT height = ListAnswer(list, LB_GETITEMHEIGHT, 0), top = ListAnswer(list, LB_GETTOPINDEX);
  RECT client = {};
  if (height == LB_ERR || top == LB_ERR || !GetClientRect(list, &client)) return false;
  // The middle of the row, counted from the first one in view: row 5 with row 2 on top and 13
  // pixels a row gives 3 * 13 + 6 = 45.
  POINT middle = {client.right / 2, static_cast<LONG>((row - top) * height + height / 2)};
  // A row scrolled out of view is refused, not scrolled to.
  if (middle.y < 0 || middle.y >= client.bottom) return false;
  ClientToScreen(list, &middle);
  return RealClickAt(middle.x, middle.y);
}

// Goes to whatever has the keyboard focus on the display; unlike PressKey it brings no window
// forward first.
bool RealKey(const char* key) { return RunXdotool(std::string("key ") + key); }

// Waits until the button has handled the click. If the handler stays in a message box past the
// timeout, this gives false although the press took effect.
bool Click(HWND button, DWORD timeout_ms) {
  DWORD_PTR answer = 0;
  return SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, Scaled(timeout_ms), &answer) != 0;
}
