// Every way the controls of the two tool windows are pressed, the player's and an assistive tool's: the
// X server's own pointer and keyboard (Tab to the control, then Space), as a person's hand presses them;
// the messages a mouse click and the keyboard put in the program's queue; and a BM_CLICK sent from
// another program. Each press must act at once, though nothing else happens on the display afterwards.
#include <gtest/gtest.h>

#include <tuple>

#include "driver.h"
#include "files.h"
#include "gamble_files.h"
#include "gamble_window.h"
#include "preferences_window.h"
#include "restore_window.h"
#include "sample_saves.h"
#include "tool_window_check.h"
#include "window_reader.h"

namespace button_press_test {

// What pressing a control does, as seen from outside.
enum class Reaction {
  kEnds,       // the tool ends
  kShowsBox,   // the tool shows the box of a successful apply
  kChecksAll,  // every category's check box becomes checked
  kClearsAll,  // every category's check box becomes clear
  kFlips,      // the control's own check state turns over
};

struct Control {
  const char* name;
  const char* tool;
  int id;
  Reaction reaction;
};

// The check box of the first category, アックス: check box i stands for category i.
constexpr int kFirstCategoryBox = 0;

const Control kControls[] = {
    {"PrefsOk", "prefs.exe", kOkButton, Reaction::kEnds},
    {"PrefsCancel", "prefs.exe", kCancelButton, Reaction::kEnds},
    {"PrefsOptionButton", "prefs.exe", kAuraOther, Reaction::kFlips},
    {"GambleSelectAll", "gamblelist.exe", kSelectAllButton, Reaction::kChecksAll},
    {"GambleClearAll", "gamblelist.exe", kClearAllButton, Reaction::kClearsAll},
    {"GambleApply", "gamblelist.exe", kApplyButton, Reaction::kShowsBox},
    {"GambleExit", "gamblelist.exe", kExitButton, Reaction::kEnds},
    {"GambleCheckBox", "gamblelist.exe", kFirstCategoryBox, Reaction::kFlips},
    {"RestoreClose", "saverestore.exe", kCloseButton, Reaction::kEnds},
};

enum class Way { kRealPointer, kRealKeyboard, kMouse, kKeyboard, kSentClick };
const char* const kWayNames[] = {"RealPointer", "RealKeyboard", "Mouse", "Keyboard", "SentClick"};

using Press = std::tuple<Control, Way>;

void PrintTo(const Control& control, std::ostream* out) { *out << control.name; }
void PrintTo(Way way, std::ostream* out) { *out << kWayNames[static_cast<int>(way)]; }

// A folder the tool starts in. The gamble-list tool finds its table, a master list and a stored choice
// with only the first category ticked, so that select all and clear all both change something; the save
// restore a character to restore.
void LayOut(const std::string& folder, const std::string& tool) {
  if (tool == "saverestore.exe") LayCrashedAlice(SaveFolders(folder));
  if (tool != "gamblelist.exe") return;
  for (const char* name : {"data", "data\\global", "data\\global\\excel"}) {
    CreateDirectoryA((folder + name).c_str(), nullptr);
  }
  WriteBytes(folder + "data\\global\\excel\\gamble.txt", "name\tcode\r\n");
  WriteBytes(folder + "lotsift.lst", "#ALWAYS\r\nring\trin\r\n");
  WriteBytes(folder + "lotsift.sav", std::string(1, '\x01'));
}

std::vector<int> CheckedCategories(HWND window) {
  std::vector<int> checked;
  for (int i = 0; i < kCategoryCount; ++i) {
    if (IsChecked(GetDlgItem(window, i))) checked.push_back(i);
  }
  return checked;
}

// Moves the keyboard focus to control `id` of `window` with Tab, as the player does: `press` types one
// Tab, and true when the focus moved.
template <typename Tab>
bool FocusWithTab(HWND window, int id, Tab press) {
  for (int presses = 0; presses < 40; ++presses) {
    if (FocusedControlId(window) == id) return true;
    if (!press()) return false;
  }
  return false;
}

// Types Tab with the X server's keyboard and waits for the focus in `window` to move.
bool RealTab(HWND window) {
  int before = FocusedControlId(window);
  return RealKey("Tab") && WaitUntil([&] { return FocusedControlId(window) != before; }, 5000);
}

class ButtonPressTest : public testing::TestWithParam<Press> {};

TEST_P(ButtonPressTest, ActsAtOnceWithNothingElseHappening) {
  const auto& [control, way] = GetParam();
  // The pointer rests away from the window. Every click ends with the button releasing the mouse capture,
  // which moves the pointer where it is; over the window that move alone would wake the tool.
  ASSERT_TRUE(SetCursorPos(0, 0));
  TemporaryFolder folder;
  LayOut(folder.path, control.tool);
  RunningTool tool(control.tool, folder.path);
  ASSERT_TRUE(tool.Shown());
  HWND window = tool.Window();
  HWND pressed = GetDlgItem(window, control.id);
  ASSERT_NE(pressed, nullptr);
  bool checked_before = IsChecked(pressed);
  if (control.reaction == Reaction::kChecksAll || control.reaction == Reaction::kClearsAll) {
    ASSERT_EQ(CheckedCategories(window), std::vector<int>{kFirstCategoryBox});
  }

  // A press comes once the window has settled, as a player's or a screen reader's does; a start-up
  // message still to come would wake the tool by chance.
  ASSERT_TRUE(WaitUntilPainted(window));
  switch (way) {
    case Way::kRealPointer:
      ASSERT_TRUE(RealClick(pressed));
      break;
    case Way::kRealKeyboard:
      // The player has the window in front, as after clicking its title.
      ASSERT_TRUE(BringForward(window));
      ASSERT_TRUE(FocusWithTab(window, control.id, [&] { return RealTab(window); }));
      ASSERT_TRUE(RealKey("space"));
      break;
    case Way::kMouse:
      ASSERT_TRUE(PostMouseClick(pressed));
      break;
    case Way::kKeyboard:
      ASSERT_TRUE(FocusWithTab(window, control.id, [&] { return PressTab(window); }));
      ASSERT_TRUE(PressKey(window, VK_SPACE));
      break;
    case Way::kSentClick:
      ASSERT_TRUE(Click(pressed));
      break;
  }

  // From here on the test only looks: it posts nothing to the tool, moves no pointer and types nothing,
  // so nothing but the press itself can wake the tool's loop. (Reading a check state sends BM_GETCHECK,
  // which the tool answers inside its wait for messages without leaving it.)
  constexpr DWORD kAtOnce = 2000;
  switch (control.reaction) {
    case Reaction::kEnds: {
      DWORD exit_code = ~0u;
      ASSERT_TRUE(tool.Program().WaitForExit(kAtOnce, &exit_code)) << "the tool did not end";
      EXPECT_EQ(exit_code, 0u);
      break;
    }
    case Reaction::kShowsBox: {
      MessageBoxSeen box;
      ASSERT_TRUE(AnswerMessageBox(tool.Id(), IDOK, &box, kAtOnce)) << "no box came";
      EXPECT_EQ(box.title, GambleApplyTitle);
      EXPECT_EQ(box.text, GambleMsgTableWritten);
      break;
    }
    case Reaction::kChecksAll:
      EXPECT_TRUE(WaitUntil([&] { return CheckedCategories(window).size() == kCategoryCount; }, kAtOnce))
          << "checked: " << testing::PrintToString(CheckedCategories(window));
      break;
    case Reaction::kClearsAll:
      EXPECT_TRUE(WaitUntil([&] { return CheckedCategories(window).empty(); }, kAtOnce))
          << "checked: " << testing::PrintToString(CheckedCategories(window));
      break;
    case Reaction::kFlips:
      EXPECT_TRUE(WaitUntil([&] { return IsChecked(pressed) != checked_before; }, kAtOnce));
      break;
  }
}

// A close request sent from another program, as a screen reader's "close" or a task manager's: the
// tool ends at once.
TEST(CloseRequestTest, ASentCloseRequestEndsTheToolAtOnce) {
  struct Request {
    const char* name;
    UINT message;
    WPARAM wparam;
  } requests[] = {{"WM_CLOSE", WM_CLOSE, 0}, {"SC_CLOSE", WM_SYSCOMMAND, SC_CLOSE}};
  for (const char* program : {"prefs.exe", "gamblelist.exe", "saverestore.exe"}) {
    for (const Request& request : requests) {
      SCOPED_TRACE(std::string(program) + ", " + request.name);
      ASSERT_TRUE(SetCursorPos(0, 0));
      TemporaryFolder folder;
      LayOut(folder.path, program);
      RunningTool tool(program, folder.path);
      ASSERT_TRUE(tool.Shown());
      HWND window = tool.Window();
      ASSERT_TRUE(WaitUntilPainted(window));
      DWORD_PTR result = 0;
      ASSERT_TRUE(
          SendMessageTimeoutA(window, request.message, request.wparam, 0, SMTO_ABORTIFHUNG, Scaled(5000), &result));
      DWORD exit_code = ~0u;
      EXPECT_TRUE(tool.Program().WaitForExit(2000, &exit_code)) << "the tool did not end";
      EXPECT_EQ(exit_code, 0u);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWay, ButtonPressTest,
                         testing::Combine(testing::ValuesIn(kControls),
                                          testing::Values(Way::kRealPointer, Way::kRealKeyboard, Way::kMouse,
                                                          Way::kKeyboard, Way::kSentClick)),
                         [](const testing::TestParamInfo<Press>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  kWayNames[static_cast<int>(std::get<1>(info.param))];
                         });

}  // namespace button_press_test
