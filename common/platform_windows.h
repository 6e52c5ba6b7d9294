// The platform's windows: the titles of the desktop's windows, read as Shift_JIS bytes, and the tool
// windows with their controls, whose captions and titles are shown as the message boxes' texts are
// (platform_boxes.h). The only implementation lies in win32/.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct ToolWindowState;

// The titles of the visible, non-tool top-level windows of every program, in Z order from the top
// (FindWindowA, then GetWindow with GW_HWNDNEXT). A window with an empty title is passed over, so no title
// listed is empty. A title is read into 256 bytes, so a longer one is cut to its first 255 bytes. A window
// destroyed while the walk stands on it ends the list there. Each call is a walk of its own from the top.
std::vector<std::string> VisibleWindowTitles();

// The kinds of control a tool window holds. Every control is a child with its id, the stock GUI font and
// no extended style; frames, check boxes, texts and push buttons each start a group of their own.
enum class ControlKind {
  kFrame,             // a group box: a border with a caption
  kFirstRadioButton,  // an auto radio button that starts a group of them, in the tab order
  kRadioButton,       // an auto radio button in the group of the one before, in the tab order
  kCheckBox,          // an auto check box, in the tab order
  kPushButton,        // in the tab order
  kText,              // a left-aligned static text
  kList,              // a list box with a border and a vertical scroll bar, in the tab order, whose rows may
                      // hold columns separated by tabs (SetListColumns); a choice in it is an event
};

struct ControlSpec {
  int id;
  ControlKind kind;
  int x, y, width, height;  // in client coordinates at 96 DPI (see ToolWindow::Create)
  const char* caption;
};

// Whether every control's id is its place in `controls`, as the tool windows number their controls.
constexpr bool IdsFollowCreationOrder(std::span<const ControlSpec> controls) {
  for (size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].id != static_cast<int>(i)) return false;
  }
  return true;
}

struct WindowSpec {
  const char* title;
  int client_width, client_height;  // at 96 DPI; the outer size follows from these and the style
  int x, y;                         // the outer top-left corner on the screen, not centred; moved up
                                    // and left only as far as the screen's work area needs
  bool sizable;                     // a sizing border; neither kind has a minimize or maximize box
};

// A top-level window of a tool, with its controls, driven by a blocking event loop. Tab and Shift+Tab
// move the focus along a fixed list of controls, passing over those disabled or hidden, with wrap-around;
// with no control focused, Tab goes to the first and Shift+Tab to the last. Nothing else of a dialog's
// keyboard handling is there: other keys go to the focused control.
class ToolWindow {
 public:
  ToolWindow();
  ~ToolWindow();  // destroys the window
  ToolWindow(const ToolWindow&) = delete;
  ToolWindow& operator=(const ToolWindow&) = delete;

  // Creates the window hidden, then `controls` in order, then shows it. At a screen DPI other than 96 the
  // client size and every control's place and size are scaled by DPI/96, rounded as MulDiv rounds, so that
  // every caption fits in the stock GUI font, which grows with the DPI; the window's corner is not scaled.
  // Tab and Shift+Tab walk the ids of `tab_order`, which the window keeps using, so it must live as long as
  // the window (a table of the program's). False when the window cannot be created.
  bool Create(const WindowSpec& window, std::span<const ControlSpec> controls, std::span<const int> tab_order);

  void SetChecked(int id, bool checked);
  bool IsChecked(int id) const;

  // A list box's rows: `rows` in their order, none chosen.
  void SetListRows(int id, const std::vector<std::string>& rows);
  // Where a list box's columns start, in quarters of the average width of a character of its font (which
  // grows with the DPI); to be set once, before the rows.
  void SetListColumns(int id, std::span<const int> quarter_characters);
  // The row chosen in a list box, from 0; -1 when none is.
  int ChosenRow(int id) const;
  // Chooses row `row` of a list box (-1: none), and shows it.
  void ChooseRow(int id, int row);

  // What the player did: pressed or clicked a control (its id), or asked to close the window (close box,
  // Alt+F4, Close in the system menu). Close requests do not destroy the window.
  struct Event {
    enum Kind { kCommand, kClose } kind;
    int id;
  };
  // The next event, waiting for one when none has come yet. Events that came while the program was busy
  // (even before the first wait) are handed out in order. An event ends the wait at once however it came:
  // by the mouse, the keyboard, or a message another program sent (an assistive tool's BM_CLICK).
  Event WaitForEvent();

 private:
  std::unique_ptr<ToolWindowState> state_;  // its window and what it keeps, win32/tool_window.cpp
};

}  // namespace platform
