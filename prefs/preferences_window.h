// The preferences tool's window: four options, each a pair of radio buttons whose first button stands
// for the default, and OK and キャンセル.
#pragma once

#include <iterator>

#include "platform_windows.h"
#include "preferences_text.h"

// The title, the client area's width and height, the outer top-left corner on the screen, and a sizing
// border.
inline constexpr platform::WindowSpec kPreferencesWindow = {"VH 3.00 R オプション設定", 417, 448, 344, 456, true};

// The controls' ids, each the control's place in the order of creation: the four options' frames and their
// radio buttons, the default's first, then the buttons.
// clang-format off
enum PreferencesControlId : int {
  kAuraFrame,   kAuraDefault,   kAuraOther,
  kRegenFrame,  kRegenDefault,  kRegenOther,
  kOrbFrame,    kOrbDefault,    kOrbOther,
  kNopickFrame, kNopickDefault, kNopickOther,
  kOkButton,    kCancelButton,
};
// clang-format on

// The controls in creation order, at client coordinates.
// clang-format off
inline constexpr platform::ControlSpec kPreferencesControls[] = {
//   id              kind                                      x    y    width height caption
    {kAuraFrame,     platform::ControlKind::kFrame,            20,  15,  380,  80,    "オーラのグラフィック"},
    {kAuraDefault,   platform::ControlKind::kFirstRadioButton, 30,  35,  340,  25,    "推奨設定のグラフィックを使用 (デフォルト)"},
    {kAuraOther,     platform::ControlKind::kRadioButton,      30,  60,  365,  25,    "チビキャラのグラフィックを使用 (VH 3.00無印互換)"},
    {kRegenFrame,    platform::ControlKind::kFrame,            20,  110, 380,  80,    "マップの再生成"},
    {kRegenDefault,  platform::ControlKind::kFirstRadioButton, 30,  130, 340,  25,    "新しくゲームを作るたびにマップを再生成する (デフォルト)"},
    {kRegenOther,    platform::ControlKind::kRadioButton,      30,  155, 340,  25,    "マップを再生成しない"},
    {kOrbFrame,      platform::ControlKind::kFrame,            20,  205, 380,  80,    "ライフ／マナ／オーブのグラフィック"},
    {kOrbDefault,    platform::ControlKind::kFirstRadioButton, 30,  225, 340,  25,    "LoD互換のグラフィックを使用 (デフォルト)"},
    {kOrbOther,      platform::ControlKind::kRadioButton,      30,  250, 340,  25,    "デーモンのグラフィックを使用 (VH 3.00無印互換)"},
    {kNopickFrame,   platform::ControlKind::kFrame,            20,  300, 380,  80,    "/nopickupコマンド"},
    {kNopickDefault, platform::ControlKind::kFirstRadioButton, 30,  320, 340,  25,    "ゲーム開始時に /nopickupコマンドを無効にする (デフォルト)"},
    {kNopickOther,   platform::ControlKind::kRadioButton,      30,  345, 340,  25,    "ゲーム開始時に /nopickupコマンドを有効にする"},
    {kOkButton,      platform::ControlKind::kPushButton,       105, 410, 90,   25,    "OK"},
    {kCancelButton,  platform::ControlKind::kPushButton,       220, 410, 90,   25,    "キャンセル"},
};
// clang-format on
static_assert(platform::IdsFollowCreationOrder(kPreferencesControls), "a row for every id, in id order");

// Tab and Shift+Tab walk these, in creation order.
inline constexpr int kPreferencesTabOrder[] = {kAuraDefault, kAuraOther,     kRegenDefault, kRegenOther, kOrbDefault,
                                               kOrbOther,    kNopickDefault, kNopickOther,  kOkButton,   kCancelButton};

// The radio buttons of each option, in the order of the lines of "VH.ini": the default's, the other's.
struct OptionButtons {
  int default_button;
  int other_button;
};
inline constexpr OptionButtons kOptionButtons[] = {
    {kAuraDefault, kAuraOther}, {kRegenDefault, kRegenOther}, {kOrbDefault, kOrbOther}, {kNopickDefault, kNopickOther}};
static_assert(std::size(kOptionButtons) == kOptionCount, "a pair of buttons for every option");
