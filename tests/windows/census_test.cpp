// The listing of window titles and the census over it, with real top-level windows of this process and
// of the stub game.
#include "census.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "driver.h"
#include "files.h"
#include "platform_windows.h"

namespace census_test {

// A top-level window of this test, destroyed with it.
class TopLevelWindow {
 public:
  TopLevelWindow(const std::string& title, DWORD style, DWORD extended_style = 0)
      : window_(CreateWindowExA(extended_style, "STATIC", title.c_str(), WS_OVERLAPPED | style, 0, 0, 100, 50, nullptr,
                                nullptr, nullptr, nullptr)) {}
  ~TopLevelWindow() { DestroyWindow(window_); }
  TopLevelWindow(const TopLevelWindow&) = delete;
  TopLevelWindow& operator=(const TopLevelWindow&) = delete;

 private:
  HWND window_;
};

// The census as the programs take it: the titles listed now, counted.
int GamesNow() { return CountGameWindows(platform::VisibleWindowTitles()); }

TEST(CensusTest, NoGameWindowCountsZero) { EXPECT_EQ(GamesNow(), 0); }

TEST(CensusTest, CountsOnlyVisibleNonToolWindowsTitledExactlyDiabloII) {
  struct Case {
    const char* title;
    DWORD style, extended_style;
    int counted;
  } cases[] = {
      {"Diablo II", WS_VISIBLE, 0, 1},
      {"Diablo II", 0, 0, 0},                          // hidden
      {"Diablo II", WS_VISIBLE, WS_EX_TOOLWINDOW, 0},  // tool window
      {"Diablo II ", WS_VISIBLE, 0, 0},                // trailing space
      {"diablo ii", WS_VISIBLE, 0, 0},                 // other case
      {"DIABLO II", WS_VISIBLE, 0, 0},
      {"Diablo II - vh300r", WS_VISIBLE, 0, 0},  // added text
      {" Diablo II", WS_VISIBLE, 0, 0},
  };
  for (const Case& c : cases) {
    TopLevelWindow window(c.title, c.style, c.extended_style);
    EXPECT_EQ(GamesNow(), c.counted) << "\"" << c.title << "\" style " << c.style;
  }
}

TEST(CensusTest, EveryCountIsAWholeWalkOfItsOwn) {
  TopLevelWindow game("Diablo II", WS_VISIBLE);
  TopLevelWindow folder("Diablo II", WS_VISIBLE);  // a folder window of that name counts too
  EXPECT_EQ(GamesNow(), 2);
  EXPECT_EQ(GamesNow(), 2);
}

TEST(CensusTest, AListingPassesOverUntitledWindowsAndTheNextStartsAtTheTop) {
  TopLevelWindow game("Diablo II", WS_VISIBLE);
  TopLevelWindow untitled("", WS_VISIBLE);  // passed over: no title listed is empty
  std::vector<std::string> first = platform::VisibleWindowTitles();
  std::vector<std::string> second = platform::VisibleWindowTitles();
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(std::count(first.begin(), first.end(), ""), 0);
  EXPECT_EQ(first, second);
  EXPECT_EQ(std::count(first.begin(), first.end(), "Diablo II"), 1);
}

TEST(CensusTest, ALongTitleIsCutTo255Bytes) {
  std::string title(300, 'T');
  TopLevelWindow window(title, WS_VISIBLE);
  std::vector<std::string> titles = platform::VisibleWindowTitles();
  EXPECT_NE(std::find(titles.begin(), titles.end(), title.substr(0, 255)), titles.end());
  EXPECT_EQ(std::find(titles.begin(), titles.end(), title), titles.end());
}

TEST(CensusTest, CountsTheWindowsOfOtherPrograms) {
  struct Case {
    const char* windows;
    int counted;
  } cases[] = {{"visible", 1}, {"visible,visible", 2}, {"hidden,tool", 0}, {"visible,hidden,tool", 1}};
  for (const Case& c : cases) {
    std::unique_ptr<RunningProgram> game = StartStubGame(c.windows);
    ASSERT_TRUE(game->Started());
    EXPECT_EQ(GamesNow(), c.counted) << c.windows;
  }
}

}  // namespace census_test
