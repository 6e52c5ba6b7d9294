// The tool windows with large fonts: on Windows XP, Vista and 7 a program that declares nothing about DPI
// is told the screen's real one (120 for XP's large size and for 125 %, 144 for 150 %), and the stock GUI
// font grows with it. The window and its controls must grow with the font, so that every caption still
// fits its control, and the X server's own pointer must still reach every button. ctest runs these tests
// at 96 DPI among the others, and once on the desktop of each larger DPI, which it names in VH_SCREEN_DPI.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <span>

#include "driver.h"
#include "files.h"
#include "gamble_window.h"
#include "installation.h"
#include "platform_windows.h"
#include "preferences_window.h"
#include "restore_window.h"
#include "sample_saves.h"
#include "tool_window_check.h"
#include "wide_text.h"
#include "window_reader.h"

namespace large_fonts_test {

using platform::ControlKind;

// The DPI this desktop tells its programs, as ctest names it; 96 where it names none.
int DesktopDpi() {
  char value[8] = {};
  DWORD length = GetEnvironmentVariableA("VH_SCREEN_DPI", value, sizeof value);
  return length > 0 && length < sizeof value ? atoi(value) : 96;
}

// The DPI this program is told, which every program of the desktop is told.
int ToldDpi() {
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

// A length of a tool's layout, which is made for 96 DPI, at the DPI told.
int AtDpi(int length) { return MulDiv(length, ToldDpi(), 96); }

// What a control draws beside its caption, in pixels at 96 DPI, growing with the DPI as the control
// does: a check box's or option button's box, 12 pixels and one, and the gap to the caption, half a
// digit's width, taken as 4; a frame's border and the space at either end of its caption, 7 pixels a side;
// a push button's edges, 2 pixels a side. A text gives its caption its whole width.
int DrawnBeside(ControlKind kind) {
  switch (kind) {
    case ControlKind::kCheckBox:
    case ControlKind::kFirstRadioButton:
    case ControlKind::kRadioButton:
      return 13 + 4;
    case ControlKind::kFrame:
      return 2 * 7;
    case ControlKind::kPushButton:
      return 2 * 2;
    case ControlKind::kText:
    case ControlKind::kList:
      return 0;
  }
  return 0;
}

struct Tool {
  const char* program;
  const platform::WindowSpec& window;
  std::span<const platform::ControlSpec> controls;
};
const Tool kTools[] = {
    {"prefs.exe", kPreferencesWindow, kPreferencesControls},
    {"gamblelist.exe", kGambleWindow, kGambleControls},
    {"saverestore.exe", kRestoreWindow, kRestoreControls},
};

// The widest rows the save restore lists: the longest name a character may have (15 letters) with the
// longest verdicts, a later edition's character and a stash of a version PlugY refuses, and a size of
// seven digits; and a parked stash, whose name is the longest of all, as its oldest generation, as PlugY's
// temporary file, and in a kept folder of the longest name, with a page tag overwritten.
void LayWidestSaves(const SaveFolders& saves) {
  LayCrashedAlice(saves);
  std::string quinn = Character('q', 1234551);
  quinn[20] = 'x';  // no longer what the checksum says
  LaySave(saves.Save("Quinnquinnquinn.d2s"), SampleSave("Amazon.d2s"), {28, 23, 58, 58});
  std::string stash = SampleSave("Simple.d2x");
  stash[5] = '2';  // version "02", which PlugY refuses for a personal stash
  LaySave(saves.Save("Quinnquinnquinn.d2x"), stash, {28, 23, 58, 58});
  LaySave(saves.Backup("Quinnquinnquinn.d2s.001"), quinn, {28, 23, 58, 58});
  LaySave(saves.Save("_LOD_SharedStashSave_1.sss"), SharedStash('s', 9999000), {28, 23, 58, 58});
  LaySave(saves.Save("_LOD_SharedStashSave_1.ss~"), SampleSave("_LOD_SharedStashSave.sss"), {28, 23, 58, 59});
  LaySave(saves.Backup("_LOD_SharedStashSave_1.sss.001"), "SSS", {28, 23, 58, 58});
  std::string shared = SampleSave("_LOD_SharedStashSave.sss");
  shared[shared.find("ST")] = 'X';  // the first page's tag
  CreateDirectoryA(saves.Backup("before-restore-20261128-235858-2").c_str(), nullptr);
  LaySave(saves.Backup("before-restore-20261128-235858-2\\_LOD_SharedStashSave_1.sss"), shared, {28, 23, 58, 58});
}

// `folder`, laid out for `program` to start in: the gamble-list tool finds the game's table and a master
// list there, the save restore the widest rows it lists.
const std::string& LaidOut(const TemporaryFolder& folder, const char* program) {
  if (std::string(program) == "saverestore.exe") LayWidestSaves(SaveFolders(folder.path));
  if (std::string(program) == "gamblelist.exe") {
    std::string excel = folder.path;
    for (const char* name : {"data\\", "global\\", "excel\\"}) CreateDirectoryA((excel += name).c_str(), nullptr);
    WriteBytes(excel + "gamble.txt", "name\tcode\r\n");
    WriteBytes(folder / "lotsift.lst", "#ALWAYS\r\nring\trin\r\n");
  }
  return folder.path;
}

// A tool started in a folder of its own.
struct StartedTool {
  explicit StartedTool(const char* program) : tool(program, LaidOut(folder, program)) {}
  // Whether its window is shown and painted, where the pointer can reach it.
  bool Shown() { return tool.Shown() && WaitUntilPainted(tool.Window()); }
  HWND Control(int id) const { return tool.Control(id); }
  bool Ended() { return tool.Program().WaitForExit(2000); }
  TemporaryFolder folder;
  RunningTool tool;
};

// How wide and high `text` is in `font`, selected into a device context of `control`.
SIZE TextSize(HWND control, HFONT font, const std::wstring& text) {
  SIZE size = {};
  HDC dc = GetDC(control);
  HGDIOBJ before = SelectObject(dc, font);
  EXPECT_NE(before, nullptr) << "the font could not be selected";
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, before);
  ReleaseDC(control, dc);
  return size;
}

// Checks that the window and every control have their sizes at 96 DPI grown by DPI/96, as MulDiv rounds,
// that the window lies wholly in the work area at its corner, moved up only as far as that needs, and that
// every caption fits the room its control gives it, in the control's own font.
TEST(LargeFontsTest, EveryCaptionFitsItsControl) {
  ASSERT_EQ(ToldDpi(), DesktopDpi()) << "the desktop does not tell its DPI";
  for (const Tool& tool : kTools) {
    SCOPED_TRACE(tool.program);
    StartedTool started(tool.program);
    ASSERT_TRUE(started.Shown());
    HWND window = started.tool.Window();
    SIZE client = ClientSize(window);
    EXPECT_EQ(client.cx, AtDpi(tool.window.client_width));
    EXPECT_EQ(client.cy, AtDpi(tool.window.client_height));
    RECT outer = {};
    ASSERT_TRUE(GetWindowRect(window, &outer));
    MONITORINFO screen = {};
    screen.cbSize = sizeof screen;
    ASSERT_TRUE(GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &screen));
    const RECT& work = screen.rcWork;
    EXPECT_EQ(outer.left, tool.window.x) << "the window fits across: it keeps its place";
    EXPECT_EQ(outer.top, std::min<LONG>(tool.window.y, work.bottom - (outer.bottom - outer.top)));
    EXPECT_GE(outer.top, work.top);
    EXPECT_LE(outer.right, work.right);
    EXPECT_LE(outer.bottom, work.bottom);

    for (const platform::ControlSpec& spec : tool.controls) {
      ControlSeen seen = InspectControl(started.Control(spec.id));
      std::wstring caption = WideTextOf(seen.window);
      SCOPED_TRACE(testing::Message() << "control " << spec.id);
      EXPECT_EQ(caption, FromShiftJis(spec.caption));
      EXPECT_EQ(seen.x, AtDpi(spec.x));
      EXPECT_EQ(seen.y, AtDpi(spec.y));
      EXPECT_EQ(seen.width, AtDpi(spec.width));
      EXPECT_EQ(seen.height, AtDpi(spec.height));
      // A list box has no caption; its rows are drawn in the stock font, as high as its characters.
      // (EveryRowOfTheSaveRestoreFitsItsList measures them.)
      if (spec.kind == ControlKind::kList) {
        EXPECT_EQ(ListRowHeight(seen.window), FontHeight(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))));
        continue;
      }
      // A stock font is the same handle in every process, and on one desktop the same font: the
      // control's own, selected here.
      ASSERT_EQ(seen.font, GetStockObject(DEFAULT_GUI_FONT));
      SIZE text = TextSize(seen.window, seen.font, caption);
      EXPECT_LE(text.cx, seen.width - AtDpi(DrawnBeside(spec.kind))) << "the caption is cut";
      EXPECT_LE(text.cy, seen.height) << "the caption is cut";
    }
  }
}

// The average width of a character of `font`, as a list box takes it to place its columns: the width of
// the 52 Latin letters, over 26, plus 1, over 2.
int AverageCharacterWidth(HWND control, HFONT font) {
  return (TextSize(control, font, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz").cx / 26 + 1) / 2;
}

// Every row of the save restore's lists, for each character and stash, fits its list at this DPI: each
// column's text ends before the next column starts (a text that ran past it would push the next one on
// to the stop after), and the last one ends within the list.
TEST(LargeFontsTest, EveryRowOfTheSaveRestoreFitsItsList) {
  StartedTool restore("saverestore.exe");
  ASSERT_TRUE(restore.Shown());
  HWND sets = restore.Control(kSetsList), files = restore.Control(kFilesList);
  HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  int quarter = AverageCharacterWidth(files, font);
  // A row is drawn a pixel in from the list's edge, and its columns' stops counted from there.
  auto room = [](HWND list) {
    RECT client = {};
    GetClientRect(list, &client);
    return static_cast<int>(client.right) - 2;
  };
  std::vector<std::wstring> names = WideListRows(sets);
  ASSERT_EQ(names.size(), 4u);
  for (const std::wstring& name : names) {
    EXPECT_LE(TextSize(sets, font, name).cx, room(sets)) << ToShiftJis(name);
  }
  for (int set = 0; set < static_cast<int>(names.size()); ++set) {
    ASSERT_TRUE(ChooseListRow(sets, set));
    std::vector<std::wstring> rows;
    ASSERT_TRUE(WaitUntil([&] {
      rows = WideListRows(files);
      return !rows.empty() && rows[0].ends_with(names[set] + (set < 3 ? L".d2s" : L""));
    }));
    for (const std::wstring& row : rows) {
      SCOPED_TRACE(ToShiftJis(row));
      std::vector<std::wstring> columns;
      for (size_t start = 0;;) {
        size_t tab = row.find(L'\t', start);
        columns.push_back(row.substr(start, tab == std::wstring::npos ? std::wstring::npos : tab - start));
        if (tab == std::wstring::npos) break;
        start = tab + 1;
      }
      ASSERT_EQ(columns.size(), std::size(kFileColumns) + 1);
      for (size_t i = 0; i < columns.size(); ++i) {
        int left = i == 0 ? 0 : MulDiv(kFileColumns[i - 1], quarter, 4);
        int right = i + 1 < columns.size() ? MulDiv(kFileColumns[i], quarter, 4) : room(files);
        EXPECT_LT(left + TextSize(files, font, columns[i]).cx, right) << "column " << i;
      }
    }
  }
}

TEST(LargeFontsTest, TheRealPointerReachesEveryButtonOfThePreferencesWindow) {
  {
    StartedTool prefs("prefs.exe");
    ASSERT_TRUE(prefs.Shown());
    // Every option's other button, the lowest ones last, then OK.
    for (const OptionButtons& option : kOptionButtons) {
      ASSERT_TRUE(RealClick(prefs.Control(option.other_button)));
      ASSERT_TRUE(WaitUntil([&] { return IsChecked(prefs.Control(option.other_button)); }, 2000))
          << "option button " << option.other_button << " did not take the click";
    }
    ASSERT_TRUE(RealClick(prefs.Control(kOkButton)));
    ASSERT_TRUE(prefs.Ended()) << "OK did not end the tool";
    EXPECT_EQ(ReadBytes(prefs.folder / "VH.ini"),
              "UseCharacterAuraGraphics=1\r\nAlwaysRegenMapInSP=0\r\nUseDemonOrbGraphics=1\r\nNopickIsDefault=1\r\n");
  }
  StartedTool prefs("prefs.exe");
  ASSERT_TRUE(prefs.Shown());
  ASSERT_TRUE(RealClick(prefs.Control(kCancelButton)));
  ASSERT_TRUE(prefs.Ended()) << "キャンセル did not end the tool";
  EXPECT_EQ(ReadBytes(prefs.folder / "VH.ini"), "");
}

TEST(LargeFontsTest, TheRealPointerReachesEveryButtonOfTheGambleListWindow) {
  StartedTool gamble("gamblelist.exe");
  ASSERT_TRUE(gamble.Shown());
  auto all_are = [&](bool checked) {
    for (int i = 0; i < kCategoryCount; ++i) {
      if (IsChecked(gamble.Control(i)) != checked) return false;
    }
    return true;
  };
  ASSERT_TRUE(RealClick(gamble.Control(kClearAllButton)));
  ASSERT_TRUE(WaitUntil([&] { return all_are(false); }, 2000)) << "全選択解除 did not take the click";
  ASSERT_TRUE(RealClick(gamble.Control(kSelectAllButton)));
  ASSERT_TRUE(WaitUntil([&] { return all_are(true); }, 2000)) << "全選択 did not take the click";
  ASSERT_TRUE(RealClick(gamble.Control(kApplyButton)));
  MessageBoxSeen box;
  ASSERT_TRUE(AnswerMessageBox(gamble.tool.Id(), IDOK, &box)) << "適用 did not take the click";
  ASSERT_TRUE(RealClick(gamble.Control(kExitButton)));
  ASSERT_TRUE(gamble.Ended()) << "終了 did not end the tool";
}

}  // namespace large_fonts_test
