// Starting the tool windows and checking their layout.
#include "tool_window_check.h"

#include <gtest/gtest.h>

#include "caller_trace.h"
#include "files.h"
#include "window_reader.h"

// Starts a tool program, finds its main window from outside, and compares what the window and its
// controls report with the expected values. The constructor looks for the window only when the
// process started, so a null window_ stands for either failure, and Shown tells them apart; a test
// asks Shown before it relies on the window. In the checks, EXPECT lines record a mismatch and go
// on, while ASSERT lines leave the function where the later lines would mean nothing without them.
RunningTool::RunningTool(const std::string& program, const std::string& folder, std::source_location where)
    : program_name_(program), program_(BuildFolder() + program, "", folder, where) {
  if (program_.Started()) window_ = WaitForMainWindow(program_.Id());
}

bool RunningTool::Shown(std::source_location where) {
  CallerTrace trace(where);
  if (window_) return true;
  DWORD exit_code = 0;
  if (!program_.Started()) {
    ADD_FAILURE() << program_name_ << " did not start";
  } else if (program_.WaitForExit(0, &exit_code)) {
    ADD_FAILURE() << program_name_ << " ended with exit code " << exit_code << " without showing its window";
  } else {
    ADD_FAILURE() << program_name_ << " runs but shows no window; message box: " << ShowsMessageBox(Id());
  }
  return false;
}

std::vector<int> RunningTool::Checked(const std::vector<int>& ids) const {
  std::vector<int> checked;
  for (int id : ids) {
    // An id without a control gives a null handle, for which IsChecked records a failure instead
    // of passing over it.
    if (IsChecked(Control(id))) checked.push_back(id);
  }
  return checked;
}

void RunningTool::Press(int id, std::source_location where) {
  CallerTrace trace(where);
  // The assertion leaves only Press; the calling test goes on.
  ASSERT_TRUE(Click(Control(id))) << "pressing " << id;
}

MessageBoxSeen RunningTool::AnswerBox(std::source_location where) {
  CallerTrace trace(where);
  MessageBoxSeen seen;
  // No timeout is passed, so the wait is AnswerMessageBox's default; the 15000 below is only
  // message text and must be kept equal to it.
  EXPECT_TRUE(AnswerMessageBox(Id(), IDOK, &seen)) << program_name_ << " showed no box with an OK button within "
                                                   << Scaled(15000) << " ms; saw " << testing::PrintToString(seen);
  return seen;
}

std::vector<int> RunningTool::WalkWithTab(bool backward, size_t presses) const {
  std::vector<int> walked;
  // The press stands in the loop condition, so an id is added only after a press that moved the
  // focus: if the third of 5 presses moves nothing, two ids come back. An entry of -1 means the
  // focus went to something other than a direct child of the window.
  for (size_t i = 0; i < presses && PressTab(window_, backward); ++i) walked.push_back(FocusedControlId(window_));
  return walked;
}

bool RunningTool::Ended() {
  DWORD exit_code = 1;
  return program_.WaitForExit(15000, &exit_code) && exit_code == 0;
}

void ExpectToolWindow(const RunningTool& tool, const ExpectedWindow& expected, std::source_location where) {
  CallerTrace trace(where);
  HWND window = tool.Window();
  EXPECT_EQ(CaptionOf(window), expected.title);
  SIZE client = ClientSize(window);
  EXPECT_EQ(client.cx, expected.client_width);
  EXPECT_EQ(client.cy, expected.client_height);
  ASSERT_GE(GetSystemMetrics(SM_CYSCREEN), 1024) << "a screen large enough to hold the window where it stands";
  RECT outer = {};
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer.left, expected.left);
  EXPECT_EQ(outer.top, expected.top);

  DWORD style = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
  // WS_OVERLAPPED is 0 and adds no bit. Without `sizable`, WS_THICKFRAME stays out of `wanted`, so
  // the check for other styles below refuses a sizing border.
  const DWORD wanted = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | (expected.sizable ? WS_THICKFRAME : 0);
  EXPECT_EQ(style & wanted, wanted) << std::hex << style;
  EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0u) << std::hex << style;
  // Windows adds WS_CLIPSIBLINGS to every top-level window; nothing else may be there.
  EXPECT_EQ(style & ~(wanted | WS_VISIBLE | WS_CLIPSIBLINGS), 0u) << std::hex << style;
  EXPECT_NE(style & WS_VISIBLE, 0u);
  // WS_EX_WINDOWEDGE comes with the caption and the sizing border; the tool asks for none.
  DWORD extended_style = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_EXSTYLE));
  EXPECT_EQ(extended_style & ~WS_EX_WINDOWEDGE, 0u) << std::hex << extended_style;

  EXPECT_EQ(ClassStyleOf(window), static_cast<DWORD>(CS_DBLCLKS));
  // The class brush of another process cannot be read under Wine: the player sees it in the client area,
  // where no control covers it.
  POINT spot = {8, 8};
  // GetPixel reads the whole screen's device context, so the client point must become a screen
  // point first.
  ClientToScreen(window, &spot);
  COLORREF face = GetSysColor(COLOR_BTNFACE), seen = CLR_INVALID;
  // The window may not have painted yet, so the pixel is read again until it matches; `seen` keeps
  // the last colour for the message, printed with blue in the high byte.
  EXPECT_TRUE(WaitUntil(
      [&] {
        HDC screen = GetDC(nullptr);
        seen = GetPixel(screen, spot.x, spot.y);
        ReleaseDC(nullptr, screen);
        return seen == face;
      },
      5000))
      << "background " << std::hex << seen << ", button face " << face;
  EXPECT_FALSE(ShowsMessageBox(tool.Id()));
}

int FontHeight(HFONT font) {
  HDC screen = GetDC(nullptr);
  HGDIOBJ before = SelectObject(screen, font);
  TEXTMETRICW metrics = {};
  GetTextMetricsW(screen, &metrics);
  // The earlier font goes back before the context is released; `font` stays the caller's.
  SelectObject(screen, before);
  ReleaseDC(nullptr, screen);
  return metrics.tmHeight;
}

void ExpectControls(const RunningTool& tool, const std::vector<ExpectedControl>& expected, std::source_location where) {
  CallerTrace trace(where);
  std::vector<ControlSeen> controls = ControlsOf(tool.Window());
  // Equal counts are what lets the loop index `expected` with i.
  ASSERT_EQ(controls.size(), expected.size());
  HFONT gui_font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  for (size_t i = 0; i < controls.size(); ++i) {
    SCOPED_TRACE("control " + std::to_string(i));
    const ControlSeen& seen = controls[i];
    const ExpectedControl& want = expected[i];
    EXPECT_EQ(seen.class_name, want.class_name);
    EXPECT_EQ(seen.id, static_cast<int>(i)) << "created in id order";
    // The button type is a number in the low bits, not a flag: auto radio is 9, and a plain &
    // would also match a default push button, 1.
    bool radio = seen.class_name == "Button" && (want.style & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
    DWORD ignored = radio ? WS_TABSTOP : 0;
    EXPECT_EQ(seen.style & ~ignored, want.style & ~ignored) << std::hex << seen.style;
    EXPECT_EQ(seen.extended_style, 0u) << std::hex << seen.extended_style;
    EXPECT_EQ(seen.x, want.x);
    EXPECT_EQ(seen.y, want.y);
    EXPECT_EQ(seen.width, want.width);
    EXPECT_EQ(seen.height, want.height);
    EXPECT_EQ(seen.caption, want.caption);
    // FontOf has no fallback for list boxes and may give null for one in another process, so the
    // row height stands in for the font.
    if (seen.class_name == "ListBox") {
      EXPECT_EQ(ListRowHeight(seen.window), FontHeight(gui_font)) << "the rows are not drawn in the stock GUI font";
    } else {
      EXPECT_EQ(seen.font, gui_font);
    }
    EXPECT_EQ(GetParent(seen.window), tool.Window());
  }
}
