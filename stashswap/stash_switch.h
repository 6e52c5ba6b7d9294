// Swapping PlugY's shared stash between two stashes by renaming files in the save folder. The live file
// is the one PlugY reads; a parked file holds the other stash and is named after the stash now live.
// With no parked file (before the first switch) the live stash counts as stash 2.
#pragma once

#include "message_boxes.h"

constexpr char kLiveStash[] = "save\\_LOD_SharedStashSave.sss";
constexpr char kStash2Parked[] = "save\\_LOD_SharedStashSave_1.sss";  // stash 2, parked while stash 1 is live
constexpr char kStash1Parked[] = "save\\_LOD_SharedStashSave_2.sss";  // stash 1, parked while stash 2 is live

constexpr char StashMsgGameRunning[] =
    "VHまたはLoDを実行中です。\r共有スタッシュを切り替える前に\rそれらを終了させてください。";
constexpr char StashMsgUsing1[] = "第1スタッシュを使用中です。\r第2スタッシュに切り替えますか？";
constexpr char StashMsgUsing2[] = "第2スタッシュを使用中です。\r第1スタッシュに切り替えますか？";
constexpr char StashMsgBothParked[] =
    "スタッシュの待避先ファイルが\rすでに存在するため切り替えできません。\r待避先ファイルをリネームしてください。";
// The launcher's copy error, the same text.
inline constexpr auto& StashMsgCopyError = MessageCatalogue::MsgCopyError;

// What the two parked files' sizes (-1 missing, -2 a folder) call for, by the first row that matches.
enum class StashSwitch {
  kParkTheFirstTime,  // A: neither parked file exists: ask (stash 2 in use), park the live file as stash 2
  kBothParked,        // B: both parked files hold a stash: refuse
  kSwitchToStash2,    // C: stash 2 is parked: ask (stash 1 in use), park the live file as stash 1, unpark 2
  kSwitchToStash1,    // D: stash 1 is parked: ask (stash 2 in use), park the live file as stash 2, unpark 1
  kNothing,           // E: only empty parked files: end silently
};
StashSwitch DecideStashSwitch(long long stash2_parked_size, long long stash1_parked_size);

// The whole tool: refuses while a game window is open, decides, asks, renames. Every failed rename shows
// the copy error and ends at once. A swap whose second rename fails puts the first back, so the player
// is never left without a live stash.
void SwitchSharedStash();
