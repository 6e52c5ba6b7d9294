// The census over a listing of window titles: only a title that is exactly "Diablo II" is a game.
#include "census.h"

#include <gtest/gtest.h>

namespace census_test {

TEST(CensusTest, CountsTheTitlesThatAreExactlyTheGames) {
  struct Case {
    std::vector<std::string> titles;
    int games;
  } cases[] = {
      {{}, 0},
      {{"Diablo II"}, 1},
      {{"diablo ii"}, 0},
      {{"DIABLO II"}, 0},
      {{"Diablo II "}, 0},
      {{" Diablo II"}, 0},
      {{"Diablo  II"}, 0},
      {{"Diablo"}, 0},
      {{"Diablo I"}, 0},
      {{"Diablo II - vh300r"}, 0},
      {{"Diablo II.exe"}, 0},
      {{"Ｄｉａｂｌｏ ＩＩ"}, 0},  // full-width letters, as a Japanese file name may have them
      {{"vh300r", "Diablo II"}, 1},
      {{"Diablo II", "Program Manager", "Diablo II", "diablo ii", "Diablo II"}, 3},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& title : c.titles) shown += "\"" + title + "\" ";
    EXPECT_EQ(CountGameWindows(c.titles), c.games) << shown;
  }
}

}  // namespace census_test
