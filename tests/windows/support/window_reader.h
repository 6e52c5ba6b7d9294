// Reads another program's window from outside, the way a player sees it: the window, each control's
// class, id, style, rectangle, caption, font and check state, the keyboard focus; and types keys into it.
#pragma once

#include <windows.h>

#include <source_location>
#include <string>
#include <vector>

#include "driver.h"

// Waits up to `timeout_ms` (scaled) for a visible top-level window of process `process_id` that is not a
// message box, and returns it; nullptr on time-out. A tool window shows itself only once all its controls
// exist.
[[nodiscard]] HWND WaitForMainWindow(DWORD process_id, DWORD timeout_ms = 15000, DWORD poll_ms = kPollMs);

// Whether process `process_id` shows a message box (see FindMessageBox).
bool ShowsMessageBox(DWORD process_id);

std::string ClassOf(HWND window);
std::string CaptionOf(HWND window);  // the exact bytes, in this process's code page
SIZE ClientSize(HWND window);

// The class style (GCL_STYLE) of the window's class, which may belong to another process.
DWORD ClassStyleOf(HWND window);

// The font a control draws its caption with. WM_GETFONT sent to a control of another process answers 0
// under Wine; Wine's Button and Static keep the handle in their window extra bytes (Button at offset 4,
// Static at 0), which can be read from any process. Stock fonts are the same handle in every process.
HFONT FontOf(HWND control);

// BM_GETCHECK of a button of any process: true when it answers BST_CHECKED. A button that does not answer
// within a few seconds is a test failure. (A message sent from another thread is handled inside the
// receiving thread's wait for messages, which goes on waiting: asking never wakes a program's loop.)
bool IsChecked(HWND button, std::source_location where = std::source_location::current());

// A control as the player meets it.
struct ControlSeen {
  HWND window = nullptr;
  std::string class_name;
  int id = -1;
  DWORD style = 0, extended_style = 0;
  int x = 0, y = 0, width = 0, height = 0;  // in its parent's client area, as given to CreateWindowExA
  std::string caption;
  HFONT font = nullptr;
  bool checked = false;  // buttons only
};
ControlSeen InspectControl(HWND control);

// The child controls of `window`, in their z order: the order they were created in.
std::vector<ControlSeen> ControlsOf(HWND window);

// The window that has the keyboard focus in the thread of `window` (GetGUIThreadInfo); nullptr when none.
HWND FocusOf(HWND window);
// The id of the control of `window` that has the focus; -1 when the focus is on no control of it (on the
// window itself, say).
int FocusedControlId(HWND window);

// Waits up to `timeout_ms` (scaled) until `window` and its controls have painted themselves. A window is
// painted only when no other message waits for it, so by then its start-up messages have been handled.
[[nodiscard]] bool WaitUntilPainted(HWND window, DWORD timeout_ms = 5000);

// Makes `window` the foreground window and waits until its thread has activated it and given the
// focus to it or to one of its controls; false when that does not happen within a few seconds.
[[nodiscard]] bool BringForward(HWND window);

// Brings `window` to the foreground and types `virtual_key`, with Shift held when `shift`, through
// SendInput, as the player's keyboard does. False when the window could not be brought forward or the
// keys were not taken.
[[nodiscard]] bool PressKey(HWND window, WORD virtual_key, bool shift = false);

// Types Tab (Shift+Tab when `backward`) into `window` and waits up to `timeout_ms` (scaled) for the focus
// in its thread to move; false when it did not move.
[[nodiscard]] bool PressTab(HWND window, bool backward = false, DWORD timeout_ms = 5000);

// Clicks the middle of `control` with the left mouse button: posts it the press and the release, the
// messages a click puts in the program's queue. False when they could not be posted.
[[nodiscard]] bool PostMouseClick(HWND control);

// The X server's own pointer and keyboard: input made as a person's hand makes it, which travels from the
// X server (xdotool, through its XTEST extension) through Wine's display driver to the window. Each runs
// /usr/bin/xdotool on the X display of this desktop and waits for it; false when it could not run or
// failed.
// Moves the pointer to the middle of `control`, and presses and releases the left button there.
[[nodiscard]] bool RealClick(HWND control);
// The same at the point `x`, `y` of the screen.
[[nodiscard]] bool RealClickAt(int x, int y);
// Presses and releases `key` (an X key name: "Tab", "space") for the window that has the keyboard focus.
[[nodiscard]] bool RealKey(const char* key);

// ---- List boxes ----

// The rows of a list box of any process, each in Shift_JIS, as the programs hold their texts.
std::vector<std::string> ListRows(HWND list);
// The height of a list box's rows, in pixels: that of the font it draws them in. (A list box keeps its font
// where another process cannot read it, as Wine's buttons and texts do not.)
int ListRowHeight(HWND list);
// The row chosen in a list box of any process, from 0; -1 when none is.
int ChosenListRow(HWND list);
// Chooses row `row` of a list box of any process as assistive tools do: it is chosen (LB_SETCURSEL), and
// the list's window is told so as a click would tell it (LBN_SELCHANGE); false when either goes unanswered.
[[nodiscard]] bool ChooseListRow(HWND list, int row);
// Clicks row `row` of a list box with the X server's own pointer, in the middle of the row; the row must
// be in view.
[[nodiscard]] bool RealClickListRow(HWND list, int row);

// Presses a button of any process as assistive tools do: sends it BM_CLICK, which also checks radio
// buttons and check boxes (a WM_COMMAND would not), and waits up to `timeout_ms` (scaled) for the button
// to have handled it. False on time-out. What the program does about the press may come later.
[[nodiscard]] bool Click(HWND button, DWORD timeout_ms = 5000);
