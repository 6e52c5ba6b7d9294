// The gamble-list window: a check box for every category in three frames, two lines of instructions, and
// the buttons select all, clear all, apply and exit.
#pragma once

#include "gamble_table.h"
#include "platform_windows.h"

// The title, the client area's width and height, the outer top-left corner on the screen, and no sizing
// border.
inline constexpr platform::WindowSpec kGambleWindow = {"Diablo II ロットシフト", 540, 300, 422, 492, false};

// The ids of the controls after the check boxes, each the control's place in the order of creation. Check
// box i has id i and stands for category i.
// clang-format off
enum GambleControlId : int {
  kInstructionLine1 = kCategoryCount, kInstructionLine2,
  kWeaponsFrame, kArmourFrame, kClassItemsFrame,
  kSelectAllButton, kClearAllButton, kApplyButton, kExitButton,
};
// clang-format on

// The controls in creation order, at client coordinates. Check box i carries the caption of category i.
// clang-format off
inline constexpr platform::ControlSpec kGambleControls[] = {
//   id                 kind                                x    y    width height caption
    {0,                 platform::ControlKind::kCheckBox,   35,  65,  90,   20,    "アックス"},
    {1,                 platform::ControlKind::kCheckBox,   35,  90,  90,   20,    "ボウ"},
    {2,                 platform::ControlKind::kCheckBox,   35,  115, 90,   20,    "クロスボウ"},
    {3,                 platform::ControlKind::kCheckBox,   35,  140, 90,   20,    "ダガー"},
    {4,                 platform::ControlKind::kCheckBox,   35,  165, 90,   20,    "ジャベリン"},
    {5,                 platform::ControlKind::kCheckBox,   35,  190, 90,   20,    "メイス"},
    {6,                 platform::ControlKind::kCheckBox,   35,  215, 90,   20,    "ポールアーム"},
    {7,                 platform::ControlKind::kCheckBox,   125, 65,  90,   20,    "セプター"},
    {8,                 platform::ControlKind::kCheckBox,   125, 90,  90,   20,    "スピア"},
    {9,                 platform::ControlKind::kCheckBox,   125, 115, 90,   20,    "スタッフ"},
    {10,                platform::ControlKind::kCheckBox,   125, 140, 90,   20,    "ソード"},
    {11,                platform::ControlKind::kCheckBox,   125, 165, 125,  20,    "投げ武器"},
    {12,                platform::ControlKind::kCheckBox,   125, 190, 90,   20,    "ワンド"},
    {13,                platform::ControlKind::kCheckBox,   285, 65,  90,   20,    "ヘルム"},
    {14,                platform::ControlKind::kCheckBox,   285, 90,  90,   20,    "ボディ・アーマー"},
    {15,                platform::ControlKind::kCheckBox,   285, 115, 90,   20,    "シールド"},
    {16,                platform::ControlKind::kCheckBox,   285, 140, 90,   20,    "グローブ"},
    {17,                platform::ControlKind::kCheckBox,   285, 165, 90,   20,    "ベルト"},
    {18,                platform::ControlKind::kCheckBox,   285, 190, 90,   20,    "ブーツ"},
    {19,                platform::ControlKind::kCheckBox,   285, 215, 90,   20,    "その他"},
    {20,                platform::ControlKind::kCheckBox,   415, 65,  90,   20,    "アマゾン"},
    {21,                platform::ControlKind::kCheckBox,   415, 90,  90,   20,    "アサシン"},
    {22,                platform::ControlKind::kCheckBox,   415, 115, 90,   20,    "バーバリアン"},
    {23,                platform::ControlKind::kCheckBox,   415, 140, 90,   20,    "ドルイド"},
    {24,                platform::ControlKind::kCheckBox,   415, 165, 90,   20,    "ネクロマンサー"},
    {25,                platform::ControlKind::kCheckBox,   415, 190, 90,   20,    "パラディン"},
    {26,                platform::ControlKind::kCheckBox,   415, 215, 90,   20,    "ソーサレス"},
    {kInstructionLine1, platform::ControlKind::kText,       20,  10,  500,  15,
     "ギャンブル画面に並ばせたいアイテムのみを選択して、適用ボタンを押してください。Diablo IIを終了せずに、"},
    {kInstructionLine2, platform::ControlKind::kText,       20,  25,  500,  15,
     "Alt+Tabでこのプログラムに切り替えて選択を変更できますが、適用後に新たにゲームを作り直してください。"},
    {kWeaponsFrame,     platform::ControlKind::kFrame,      20,  45,  240,  200,   "武器"},
    {kArmourFrame,      platform::ControlKind::kFrame,      270, 45,  120,  200,   "防具"},
    {kClassItemsFrame,  platform::ControlKind::kFrame,      400, 45,  120,  200,   "クラス専用"},
    {kSelectAllButton,  platform::ControlKind::kPushButton, 20,  260, 80,   25,    "全選択"},
    {kClearAllButton,   platform::ControlKind::kPushButton, 115, 260, 80,   25,    "全選択解除"},
    {kApplyButton,      platform::ControlKind::kPushButton, 345, 260, 80,   25,    "適用"},
    {kExitButton,       platform::ControlKind::kPushButton, 440, 260, 80,   25,    "終了"},
};
// clang-format on
static_assert(
    [] {
      for (int i = 0; i < kCategoryCount; ++i) {
        if (kGambleControls[i].kind != platform::ControlKind::kCheckBox) return false;
      }
      return true;
    }(),
    "a check box for every category, in category order");
static_assert(platform::IdsFollowCreationOrder(kGambleControls), "a row for every id, in id order");

// Tab and Shift+Tab walk the check boxes, then the buttons.
// clang-format off
inline constexpr int kGambleTabOrder[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                                          19, 20, 21, 22, 23, 24, 25, 26,
                                          kSelectAllButton, kClearAllButton, kApplyButton, kExitButton};
// clang-format on
