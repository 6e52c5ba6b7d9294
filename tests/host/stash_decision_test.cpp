// The stash switch's decision from the sizes of the two parked files (-1 missing, -2 a folder).
#include <gtest/gtest.h>

#include "stash_switch.h"

namespace stash_decision_test {

// A file counts as parked when its size is above zero, whatever the size: 500000 and 7 decide like
// 1 and 1. With one parked, the other may be empty, missing or a folder. With none parked, two
// negative sizes give kParkTheFirstTime, but an empty file on either side, as in 0 and -1, gives
// kNothing.
TEST(StashDecisionTest, FirstMatchingRowWins) {
  struct Case {
    long long parked1, parked2;
    StashSwitch decision;
  } cases[] = {
      {-1, -1, StashSwitch::kParkTheFirstTime},
      {-2, -1, StashSwitch::kParkTheFirstTime},
      {-1, -2, StashSwitch::kParkTheFirstTime},
      {-2, -2, StashSwitch::kParkTheFirstTime},
      {1, 1, StashSwitch::kBothParked},
      {500000, 7, StashSwitch::kBothParked},
      {1, -1, StashSwitch::kSwitchToStash2},
      {1, 0, StashSwitch::kSwitchToStash2},
      {1, -2, StashSwitch::kSwitchToStash2},
      {-1, 1, StashSwitch::kSwitchToStash1},
      {0, 1, StashSwitch::kSwitchToStash1},
      {-2, 1, StashSwitch::kSwitchToStash1},
      {0, -1, StashSwitch::kNothing},
      {-1, 0, StashSwitch::kNothing},
      {0, 0, StashSwitch::kNothing},
      {0, -2, StashSwitch::kNothing},
      {-2, 0, StashSwitch::kNothing},
  };
  for (const Case& c : cases) {
    // The two sizes are printed on a failure because they are the row's only label.
    EXPECT_EQ(DecideStashSwitch(c.parked1, c.parked2), c.decision) << c.parked1 << ", " << c.parked2;
  }
}

TEST(StashDecisionTest, TextsOfTheSwitch) {
  // EXPECT_STREQ compares the characters, not the pointers, so each lone \r inside a message is
  // part of what must match.
  EXPECT_STREQ(StashMsgGameRunning,
               "VHまたはLoDを実行中です。\r共有スタッシュを切り替える前に\rそれらを終了させてください。");
  EXPECT_STREQ(StashMsgUsing1, "第1スタッシュを使用中です。\r第2スタッシュに切り替えますか？");
  EXPECT_STREQ(StashMsgUsing2, "第2スタッシュを使用中です。\r第1スタッシュに切り替えますか？");
  EXPECT_STREQ(
      StashMsgBothParked,
      "スタッシュの待避先ファイルが\rすでに存在するため切り替えできません。\r待避先ファイルをリネームしてください。");
  EXPECT_STREQ(StashMsgCopyError, "ファイルコピーのエラーです。");
}

}  // namespace stash_decision_test
