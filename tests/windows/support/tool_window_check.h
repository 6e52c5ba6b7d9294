// The two tool windows, prefs.exe's and gamblelist.exe's, as the player meets them: the tool started in a
// folder with its window found, and the window and its controls checked the way the player sees them.
#pragma once

#include <windows.h>

#include <source_location>
#include <string>
#include <vector>

#include "driver.h"

// A tool (a program of the build folder, as "prefs.exe") started in `folder`, with its window found;
// killed when the test lets go of it while it still runs.
class RunningTool {
 public:
  RunningTool(const std::string& program, const std::string& folder,
              std::source_location where = std::source_location::current());
  RunningTool(const RunningTool&) = delete;
  RunningTool& operator=(const RunningTool&) = delete;

  // False, with the reason recorded, when the program or its window is missing.
  bool Shown(std::source_location where = std::source_location::current());
  HWND Window() const { return window_; }
  HWND Control(int id) const { return GetDlgItem(window_, id); }
  DWORD Id() const { return program_.Id(); }
  // The program itself, for the driver's calls (RunAndAnswer, WaitForExit).
  RunningProgram& Program() { return program_; }
  // Those of the buttons `ids` that are checked, in the order given.
  std::vector<int> Checked(const std::vector<int>& ids) const;
  // Presses a button, or ticks or clears a check box, as assistive tools do: with a sent BM_CLICK. The
  // caller answers the boxes the press brings.
  void Press(int id, std::source_location where = std::source_location::current());
  // Answers the tool's next message box with OK and returns it; no box within 15 s (scaled) is a test
  // failure.
  MessageBoxSeen AnswerBox(std::source_location where = std::source_location::current());
  // Types Tab (Shift+Tab when `backward`) `presses` times, as the player does, and gives the id of the
  // control that has the focus after each; it stops at the first that moves the focus nowhere.
  std::vector<int> WalkWithTab(bool backward, size_t presses) const;
  // Whether the tool ends within 15 s (scaled) with exit code 0.
  [[nodiscard]] bool Ended();

 private:
  std::string program_name_;
  RunningProgram program_;
  HWND window_ = nullptr;
};

// A tool window where it stands by itself, on a screen large enough to hold it there (1280x1024).
struct ExpectedWindow {
  const char* title;
  int client_width, client_height;
  int left, top;  // the outer top-left corner
  bool sizable;   // with a sizing border
};

// Checks the tool's window: its title, client size and place; a caption with a close box, the sizing
// border when `sizable`, no minimize or maximize box and no other style; the class style CS_DBLCLKS alone;
// the button face where no control covers the client area; and no message box of the tool.
void ExpectToolWindow(const RunningTool& tool, const ExpectedWindow& expected,
                      std::source_location where = std::source_location::current());

// A control as the player must see it.
struct ExpectedControl {
  const char* class_name;
  DWORD style;
  int x, y, width, height;  // in the window's client area
  const char* caption;
};

// The height of `font`'s characters on this desktop's screen, in pixels: a list box's rows are as high.
int FontHeight(HFONT font);

// Checks that the tool's window has exactly the controls `expected`, in the order they were created, and
// that control i has id i, no extended style, the default GUI font (for a list box: rows as high as that
// font's characters) and the window for its parent. An auto
// radio button's WS_TABSTOP is not compared: a checked one gains it and an unchecked one loses it.
void ExpectControls(const RunningTool& tool, const std::vector<ExpectedControl>& expected,
                    std::source_location where = std::source_location::current());
