// The save restore's window: the characters and shared stashes on the left, the chosen one's current
// files and where they can come back from on the right, and the buttons restore and close.
#pragma once

#include "platform_windows.h"

// The title, the client area's width and height, the outer top-left corner on the screen, and no sizing
// border.
inline constexpr platform::WindowSpec kRestoreWindow = {"VH 3.00 R セーブデータの復元", 1015, 420, 60, 300, false};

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
    {kRestoreLine1, platform::ControlKind::kText,       20,  10,  975,  15,
     "キャラクターか共有スタッシュを選び、右の一覧で戻したいバックアップを選んで「復元」を押してください。"},
    {kRestoreLine2, platform::ControlKind::kText,       20,  25,  975,  15,
     "置き換える前のファイルは vh300r\\save\\backup のフォルダに保管されます。ゲームを終了してから使ってください。"},
    {kSetsLabel,        platform::ControlKind::kText,       20,  50,  190,  15,    "キャラクターと共有スタッシュ"},
    {kSetsList,         platform::ControlKind::kList,       20,  67,  190,  300,   ""},
    {kFilesLabel,       platform::ControlKind::kText,       225, 50,  770,  15,    "ファイルとバックアップ"},
    {kFilesList,        platform::ControlKind::kList,       225, 67,  770,  300,   ""},
    {kRestoreButton,    platform::ControlKind::kPushButton, 795, 382, 90,   25,    "復元"},
    {kCloseButton,      platform::ControlKind::kPushButton, 905, 382, 90,   25,    "閉じる"},
};
// clang-format on
static_assert(platform::IdsFollowCreationOrder(kRestoreControls), "a row for every id, in id order");

// Where the columns of the sources' list start (platform::ToolWindow::SetListColumns): source, date and
// time, size, verdict, file name (or a kept folder's name). The verdict's column holds the longest verdict,
// a later edition's character file.
inline constexpr int kFileColumns[] = {26, 102, 168, 316};

// Tab and Shift+Tab walk the two lists, then the buttons.
inline constexpr int kRestoreTabOrder[] = {kSetsList, kFilesList, kRestoreButton, kCloseButton};
