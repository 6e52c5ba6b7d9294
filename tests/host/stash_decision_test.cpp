// The stash switch's decision from the sizes of the two parked files (-1 missing, -2 a folder).
#include <gtest/gtest.h>

#include "stash_switch.h"

namespace {

TEST(StashDecisionTest, FirstMatchingRowWins) {
  struct Case {
    long long parked1, parked2;
    StashSwitch decision;
  } cases[] = {
      {-1, -1, StashSwitch::ParkTheFirstTime},
      {-2, -1, StashSwitch::ParkTheFirstTime},
      {-1, -2, StashSwitch::ParkTheFirstTime},
      {-2, -2, StashSwitch::ParkTheFirstTime},
      {1, 1, StashSwitch::BothParked},
      {500000, 7, StashSwitch::BothParked},
      {1, -1, StashSwitch::BringBackStash1},
      {1, 0, StashSwitch::BringBackStash1},
      {1, -2, StashSwitch::BringBackStash1},
      {-1, 1, StashSwitch::BringBackStash2},
      {0, 1, StashSwitch::BringBackStash2},
      {-2, 1, StashSwitch::BringBackStash2},
      {0, -1, StashSwitch::Nothing},
      {-1, 0, StashSwitch::Nothing},
      {0, 0, StashSwitch::Nothing},
      {0, -2, StashSwitch::Nothing},
      {-2, 0, StashSwitch::Nothing},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecideStashSwitch(c.parked1, c.parked2), c.decision) << c.parked1 << ", " << c.parked2;
  }
}

TEST(StashDecisionTest, TextsOfTheSwitch) {
  EXPECT_STREQ(StashMsgGameRunning,
               "VHまたはLoDを実行中です。\r共有スタッシュを切り替える前に\rそれらを終了させてください。");
  EXPECT_STREQ(StashMsgUsing1, "第1スタッシュを使用中です。\r第2スタッシュに切り替えますか？");
  EXPECT_STREQ(StashMsgUsing2, "第2スタッシュを使用中です。\r第1スタッシュに切り替えますか？");
  EXPECT_STREQ(
      StashMsgBothParked,
      "スタッシュの待避先ファイルが\rすでに存在するため切り替えできません。\r待避先ファイルをリネームしてください。");
  EXPECT_STREQ(StashMsgCopyError, "ファイルコピーのエラーです。");
}

}  // namespace
