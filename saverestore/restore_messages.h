// The save restore's texts, and the boxes composed from them, titled MessageTitle as the stash switch's:
// texts are Shift_JIS bytes joined exactly as listed, with "\r" as the line break.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "restore_judgement.h"
#include "save_sets.h"

// A source as the list names it: "現在", "最新", "1つ前", "2つ前", "一時", "復元前", "保管".
const char* SourceLabel(const Source& source);

// Where a character's .d2s and .d2x are from moments further apart than this, in seconds, the question
// says so: the game saves both at once, the launcher backs each up on its own change.
constexpr int64_t kOneMoment = 60;

// The box that tells why a restore does not go ahead.
std::string RefusalText(const RestoreJudgement& judgement);

// The question before a restore: what will be replaced by what, with their times and verdicts; which
// current file stays where the source lacks it; and, for a character, whether the .d2s and .d2x it leaves
// are from different moments (kOneMoment).
std::string RestoreQuestion(const SaveSet& set, size_t source, const SetFacts& facts);

// The box after a restore: done, and where the replaced files are kept (`kept_folder`, empty where the
// restore replaced none).
std::string RestoredText(const std::string& kept_folder);
// The box after a restore that stopped half-way and could not put back what it had replaced: the
// replaced files are in `kept_folder`.
std::string HalfRestoredText(const std::string& kept_folder);

// ---- Texts of the boxes, titled MessageTitle as the stash switch's ----

constexpr char RestoreMsgGameRunning[] =
    "VHまたはLoDを実行中です。\rセーブデータを復元する前に\rそれらを終了させてください。";
constexpr char RestoreMsgNoSaveFolder[] =
    "セーブフォルダ (save) が見つかりません。\rsaverestore.exeはvh300rフォルダに置いて起動してください。";
constexpr char RestoreMsgNothingToRestore[] =
    "セーブフォルダにもバックアップにも、\rキャラクターと共有スタッシュがありません。";
constexpr char RestoreMsgNotRestored[] = "復元できませんでした。\rセーブデータは元のままです。";
constexpr char RestoreMsgNotKept[] = "置き換える前のファイルを保管できませんでした。\rセーブデータは元のままです。";
// Why a restore does not go ahead (RefusalText); those that name a file follow its path.
constexpr char RestoreMsgChooseGeneration[] = "戻したいバックアップを、右の一覧から選んでください。";
constexpr char RestoreMsgNameNotUsable[] =
    "このセーブデータの名前には、このWindowsで扱えない文字が\r含まれているため、復元できません。";
constexpr char RestoreMsgNotFound[] = " が見つかりません。";
constexpr char RestoreMsgSourceIsFolder[] = " はファイルではなくフォルダのため、\r復元できません。";
constexpr char RestoreMsgSourceUnreadable[] = " を読めません。\r他のプログラムが使用中なら、終了してから復元してください。";
constexpr char RestoreMsgTargetIsFolder[] = " はファイルではなくフォルダのため、\r置き換えられません。";
constexpr char RestoreMsgTargetReadOnly[] =
    " は読み取り専用のため、置き換えられません。\r読み取り専用を解除してから復元してください。";
constexpr char RestoreMsgTargetInUse[] =
    " は他のプログラムが使用中のため、\r置き換えられません。そのプログラムを終了してから復元してください。";

// Every date and time the window and the boxes show: "2027/01/05 21:30:05".
std::string DateTimeText(int64_t seconds);
// A size as the window shows it: "8,123 バイト".
std::string SizeText(long long bytes);
