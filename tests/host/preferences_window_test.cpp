// The preferences window's layout, against the table the mod's window is drawn from.
#include "preferences_window.h"

#include <gtest/gtest.h>

namespace {

using platform::ControlKind;

// Compares the window and then its controls, field by field, with a table written out here, so a
// change to the layout has to be made in both places. The title and captions are C strings and
// need STREQ, which compares their characters and not their addresses.
TEST(PreferencesWindowTest, WindowAndControlsAsTheModDrawsThem) {
  EXPECT_STREQ(kPreferencesWindow.title, "VH 3.00 R オプション設定");
  EXPECT_EQ(kPreferencesWindow.client_width, 417);
  EXPECT_EQ(kPreferencesWindow.client_height, 448);
  EXPECT_EQ(kPreferencesWindow.x, 344);
  EXPECT_EQ(kPreferencesWindow.y, 456);
  EXPECT_TRUE(kPreferencesWindow.sizable);

  // A row's position is the control's id. The four options repeat one pattern, 95 units apart: a
  // frame, its default button 20 below the frame's top and the other button 45 below. group_start
  // is set on the first button of each pair, so the options do not share one group.
  struct Expected {
    ControlKind kind;
    bool group_start;
    int x, y, w, h;
    const char* caption;
  } expected[14] = {
      {ControlKind::Frame, false, 20, 15, 380, 80, "オーラのグラフィック"},
      {ControlKind::RadioButton, true, 30, 35, 340, 25, "推奨設定のグラフィックを使用 (デフォルト)"},
      {ControlKind::RadioButton, false, 30, 60, 365, 25, "チビキャラのグラフィックを使用 (VH 3.00無印互換)"},
      {ControlKind::Frame, false, 20, 110, 380, 80, "マップの再生成"},
      {ControlKind::RadioButton, true, 30, 130, 340, 25, "新しくゲームを作るたびにマップを再生成する (デフォルト)"},
      {ControlKind::RadioButton, false, 30, 155, 340, 25, "マップを再生成しない"},
      {ControlKind::Frame, false, 20, 205, 380, 80, "ライフ／マナ／オーブのグラフィック"},
      {ControlKind::RadioButton, true, 30, 225, 340, 25, "LoD互換のグラフィックを使用 (デフォルト)"},
      {ControlKind::RadioButton, false, 30, 250, 340, 25, "デーモンのグラフィックを使用 (VH 3.00無印互換)"},
      {ControlKind::Frame, false, 20, 300, 380, 80, "/nopickupコマンド"},
      {ControlKind::RadioButton, true, 30, 320, 340, 25, "ゲーム開始時に /nopickupコマンドを無効にする (デフォルト)"},
      {ControlKind::RadioButton, false, 30, 345, 340, 25, "ゲーム開始時に /nopickupコマンドを有効にする"},
      {ControlKind::PushButton, false, 105, 410, 90, 25, "OK"},
      {ControlKind::PushButton, false, 220, 410, 90, 25, "キャンセル"},
  };
  for (int id = 0; id < 14; ++id) {
    const platform::ControlSpec& control = kPreferencesControls[id];
    SCOPED_TRACE(id);
    // Id and array position must stay equal, because the test below names controls by id and this
    // one picks frame 6 by position.
    EXPECT_EQ(control.id, id) << "created in id order";
    EXPECT_EQ(control.kind, expected[id].kind);
    EXPECT_EQ(control.group_start, expected[id].group_start);
    EXPECT_EQ(control.x, expected[id].x);
    EXPECT_EQ(control.y, expected[id].y);
    EXPECT_EQ(control.width, expected[id].w);
    EXPECT_EQ(control.height, expected[id].h);
    EXPECT_STREQ(control.caption, expected[id].caption);
  }
  // The full-width solidus of Shift_JIS, 81 5E, in frame 6.
  EXPECT_NE(std::string(kPreferencesControls[6].caption).find("\x81\x5E"), std::string::npos);
}

TEST(PreferencesWindowTest, TabOrderAndOptionPairs) {
  // The ids left out, 0, 3, 6 and 9, are the frames, which take no input. Copied into a vector so
  // that a failure prints both lists.
  EXPECT_EQ(std::vector<int>(kPreferencesTabOrder, kPreferencesTabOrder + 10),
            (std::vector<int>{1, 2, 4, 5, 7, 8, 10, 11, 12, 13}));
  // The default button comes first in each pair: option 2, the orbs, has 7 for the default and 8
  // for the other. Swapping a pair would invert what the player chose.
  const OptionButtons expected[4] = {{1, 2}, {4, 5}, {7, 8}, {10, 11}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(kOptionButtons[i].default_button, expected[i].default_button);
    EXPECT_EQ(kOptionButtons[i].other_button, expected[i].other_button);
  }
  // The two push buttons follow the last radio button, 11, and close the tab order.
  EXPECT_EQ(kOkButton, 12);
  EXPECT_EQ(kCancelButton, 13);
}

}  // namespace
