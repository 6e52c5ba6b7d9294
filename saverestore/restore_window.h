// The save restore's window: the characters and shared stashes on the left, the chosen one's current
// files and backup generations on the right, and the buttons restore and close.
#pragma once

#include "platform.h"

// The title, the client area's width and height, the outer top-left corner on the screen, and no sizing
// border.
inline constexpr platform::WindowSpec kRestoreWindow = {"VH 3.00 R セーブデータの復元", 860, 420, 240, 300, false};

// The controls' ids, each the control's place in the order of creation.
// clang-format off
enum RestoreControlId : int {
  kRestoreLine1, kRestoreLine2,
  kSetsLabel, kSetsList,
  kFilesLabel, kFilesList,
  kRestoreButton, kCloseButton,
};
// clang-format on

// The controls in creation order, at client coordinates.
// clang-format off
inline constexpr platform::ControlSpec kRestoreControls[] = {
//   id                 kind                                x    y    width height caption
    {kRestoreLine1, platform::ControlKind::kText,       20,  10,  820,  15,
     "キャラクターか共有スタッシュを選び、右の一覧で戻したいバックアップを選んで「復元」を押してください。"},
    {kRestoreLine2, platform::ControlKind::kText,       20,  25,  820,  15,
     "置き換える前のファイルは vh300r\\save\\backup のフォルダに保管されます。ゲームを終了してから使ってください。"},
    {kSetsLabel,        platform::ControlKind::kText,       20,  50,  190,  15,    "キャラクターと共有スタッシュ"},
    {kSetsList,         platform::ControlKind::kList,       20,  67,  190,  300,   ""},
    {kFilesLabel,       platform::ControlKind::kText,       225, 50,  615,  15,    "ファイルとバックアップ"},
    {kFilesList,        platform::ControlKind::kList,       225, 67,  615,  300,   ""},
    {kRestoreButton,    platform::ControlKind::kPushButton, 640, 382, 90,   25,    "復元"},
    {kCloseButton,      platform::ControlKind::kPushButton, 750, 382, 90,   25,    "閉じる"},
};
// clang-format on
static_assert(platform::IdsFollowCreationOrder(kRestoreControls), "a row for every id, in id order");

// Where the columns of the generations' list start (platform::ToolWindow::SetListColumns): generation,
// date and time, size, verdict, file name.
inline constexpr int kFileColumns[] = {26, 102, 168, 234};

// Tab and Shift+Tab walk the two lists, then the buttons.
inline constexpr int kRestoreTabOrder[] = {kSetsList, kFilesList, kRestoreButton, kCloseButton};
