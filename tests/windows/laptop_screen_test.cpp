// The tool windows on a laptop's screen, lower than where they stand by themselves: each window lies
// wholly on the screen, moved up only as far as it must, and the X server's own pointer reaches its
// buttons. ctest runs these tests once on the desktop of each laptop screen (1366x768 and 1536x864).
#include <gtest/gtest.h>

#include "caller_trace.h"
#include "driver.h"
#include "files.h"
#include "gamble_window.h"
#include "preferences_window.h"
#include "restore_window.h"
#include "sample_saves.h"
#include "tool_window_check.h"
#include "window_reader.h"

namespace laptop_screen_test {

// A laptop's screen, as a program that knows nothing of scaling sees it.
SIZE Screen() { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

// Checks that `window` lies wholly on the screen, at the corner the tool gives (x, y) where it fits, else
// moved up just enough.
void ExpectOnScreen(HWND window, int x, int y, std::source_location where = std::source_location::current()) {
  CallerTrace trace(where);
  RECT outer = {};
  ASSERT_TRUE(GetWindowRect(window, &outer));
  SIZE screen = Screen();
  EXPECT_GE(outer.left, 0);
  EXPECT_GE(outer.top, 0);
  EXPECT_LE(outer.right, screen.cx);
  EXPECT_LE(outer.bottom, screen.cy);
  EXPECT_EQ(outer.left, x) << "the window fits across: it keeps its place";
  EXPECT_EQ(outer.top, std::min<LONG>(y, screen.cy - (outer.bottom - outer.top)));
}

TEST(LaptopScreenTest, ThePreferencesWindowFitsAndOkTakesTheRealPointer) {
  ASSERT_LT(Screen().cy, 931) << "a laptop's screen, lower than the window's lower edge where it stands by itself";
  TemporaryFolder folder;
  RunningTool prefs("prefs.exe", folder.path);
  ASSERT_TRUE(prefs.Shown());
  HWND window = prefs.Window();
  ASSERT_TRUE(WaitUntilPainted(window));
  ExpectOnScreen(window, 344, 456);
  // The small-character aura graphics, then OK.
  HWND aura = GetDlgItem(window, kAuraOther);
  ASSERT_TRUE(RealClick(aura));
  ASSERT_TRUE(WaitUntil([&] { return IsChecked(aura); }, 2000)) << "the option button did not take the click";
  ASSERT_TRUE(RealClick(GetDlgItem(window, kOkButton)));
  DWORD exit_code = ~0u;
  ASSERT_TRUE(prefs.Program().WaitForExit(2000, &exit_code)) << "OK did not end the tool";
  EXPECT_EQ(exit_code, 0u);
  EXPECT_EQ(ReadBytes(folder / "VH.ini"),
            "UseCharacterAuraGraphics=1\r\nAlwaysRegenMapInSP=1\r\nUseDemonOrbGraphics=0\r\nNopickIsDefault=0\r\n");
}

TEST(LaptopScreenTest, TheGambleListWindowFitsAndExitTakesTheRealPointer) {
  ASSERT_LT(Screen().cy, 1024) << "a laptop's screen";
  TemporaryFolder folder;
  for (const char* name : {"data", "data\\global", "data\\global\\excel"}) {
    CreateDirectoryA((folder / name).c_str(), nullptr);
  }
  WriteBytes(folder / "data\\global\\excel\\gamble.txt", "name\tcode\r\n");
  WriteBytes(folder / "lotsift.lst", "#ALWAYS\r\nring\trin\r\n");
  RunningTool tool("gamblelist.exe", folder.path);
  ASSERT_TRUE(tool.Shown());
  HWND window = tool.Window();
  ASSERT_TRUE(WaitUntilPainted(window));
  ExpectOnScreen(window, 422, 492);
  ASSERT_TRUE(RealClick(GetDlgItem(window, kExitButton)));
  DWORD exit_code = ~0u;
  ASSERT_TRUE(tool.Program().WaitForExit(2000, &exit_code)) << "終了 did not end the tool";
  EXPECT_EQ(exit_code, 0u);
}

TEST(LaptopScreenTest, TheSaveRestoreWindowFitsAndItsButtonsTakeTheRealPointer) {
  ASSERT_LT(Screen().cy, 1024) << "a laptop's screen";
  TemporaryFolder folder;
  LayCrashedAlice(SaveFolders(folder.path));
  RunningTool tool("saverestore.exe", folder.path);
  ASSERT_TRUE(tool.Shown());
  HWND window = tool.Window();
  ASSERT_TRUE(WaitUntilPainted(window));
  ExpectOnScreen(window, 60, 300);
  // With no generation chosen, the restore asks for one.
  ASSERT_TRUE(RealClick(GetDlgItem(window, kRestoreButton)));
  MessageBoxSeen box;
  ASSERT_TRUE(AnswerMessageBox(tool.Id(), IDOK, &box, 2000)) << "復元 did not take the click";
  EXPECT_EQ(box.text, "戻したいバックアップを、右の一覧から選んでください。");
  ASSERT_TRUE(RealClick(GetDlgItem(window, kCloseButton)));
  DWORD exit_code = ~0u;
  ASSERT_TRUE(tool.Program().WaitForExit(2000, &exit_code)) << "閉じる did not end the tool";
  EXPECT_EQ(exit_code, 0u);
}

}  // namespace laptop_screen_test
