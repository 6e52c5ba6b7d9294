// The launcher's fixed texts, and the message boxes of its start composed from them. Every box is titled
// MessageTitle; texts are Shift_JIS bytes joined exactly as listed, with "\r" as the line break. The copy
// error, which the stash switch shows too, lives with the boxes themselves in message_boxes.h.
#pragma once

#include <string>
#include <vector>

#include "message_boxes.h"
#include "platform_times.h"

namespace MessageCatalogue {
constexpr char MsgModGameMissing[] = "VH 3.00 Rのgame.exeが見つかりません。";
constexpr char MsgNotInstalled[] = "VH 3.00 Rが正しくインストールされていません。";
constexpr char MsgModFilesMissing[] = "'vh300r'フォルダ内のファイルが足りません。";
constexpr char MsgNeedsSubfolder[] =
    "このMODは、Diablo IIフォルダ内のサブフォルダに\rインストールされる必要があります。";
constexpr char MsgOtherGameRunning[] =
    "LoDまたは他のMODを実行中です。\rVHを立ち上げる前にそれらを終了させてください。\r\r";
constexpr char MsgInstancesRunning[] = "個のVHが実行中です。";
constexpr char MsgInstanceLimit[] = "システムが不安定になるのを避けるため\r最大2個までしか同時に実行できません。";
constexpr char MsgAskSecondInstance[] = "1個のVHが実行中です。\r\r2個目のVHを起動しますか？\r\r";
constexpr char MsgWelcome[] = "Varnholt 3.00 Dizaz Rへようこそ！";
constexpr char MsgWillBackUp[] = "このランチャーは、これからLoDのファイルをバックアップします。";
constexpr char MsgBackupFolder[] = "バックアップされたファイルは'vh300r\\backup'フォルダに保存されます。";
constexpr char MsgAutoRepair[] = "Diablo IIが不正終了した場合、VHを再度起動するとシステムを自動修復します。";
constexpr char MsgCannotBackUpOriginals[] = "オリジナルのファイルをバックアップできません。";
constexpr char MsgCannotBackUpPlugY[] = "PlugY.dllをバックアップできません。";
constexpr char MsgCannotBackUpD2Mod[] = "D2Mod.dllをバックアップできません。";
constexpr char MsgGameFolderTag[] = " Diablo IIフォルダ";
constexpr char MsgBackupFolderTag[] = " Backupフォルダ";
constexpr char MsgAskBackUpCurrent[] = "現在Diablo IIフォルダにあるファイルをバックアップしますか？";
constexpr char MsgCannotRestore[] = "バックアップされたファイルをレストアできません。";
constexpr char MsgFolderNoteGame[] =
    "注意\rDiablo IIフォルダが開いているとLoDが実行中と誤認識されます。\r"
    "もしLoDを実行していないのにこの警告が出た場合は、\rDiablo IIフォルダを閉じてから再度実行してください。";
constexpr char MsgFolderNoteInstance[] =
    "注意\rDiablo IIフォルダが開いていると別のVHが実行中と誤認識されます。\r"
    "もしほかにVHを実行していないのにこの警告が出た場合は、\r「いいえ」を押していったん終了し、\r"
    "Diablo IIフォルダを閉じてから再度実行してください。";
constexpr char MsgSaveBackupNotice[] =
    "VHを起動するたびに\r'vh300r\\save\\backup'フォルダに\rセーブデータのバックアップが作成されます。";
constexpr char MsgInitError[] = "ファイルの初期化エラーです。";
// A save the game or PlugY would refuse or start anew, found when the rotation backs it up.
constexpr char MsgSaveNotLoadable[] = "ゲームが読み込めないセーブデータがあります。";
constexpr char MsgLastSoundCopy[] = "最後の正常なコピーは次のファイルです。";
constexpr char MsgRestoreTool[] = "saverestore.exeで元に戻せます。";
constexpr char MsgNoSoundCopy[] = "正常なコピーは保管されていません。";
// The game folder of a version the mod does not play on, or archives its version cannot read.
constexpr char MsgGameIs114[] = "Diablo IIフォルダのLoDはバージョン1.14です。\rVHはバージョン1.13cのLoDでしか遊べません。";
constexpr char MsgPlaceIn113c[] =
    "1.13cのLoDが入ったDiablo IIフォルダに'vh300r'フォルダを置いてから、\rもう一度VHを起動してください。";
constexpr char MsgNothingChanged[] = "ファイルは何も変更していません。";
constexpr char MsgArchivesUnreadable[] =
    "Diablo IIフォルダの次のアーカイブは1.13cのLoDでは読めません\r(バージョン1.14以降のインストーラーで作られたものです)。";
constexpr char MsgReplaceArchives[] = "1.13cのインストーラーで入れたアーカイブに置き換えてください。";
constexpr char MsgAskStartAnyway[] = "このまま起動しますか？";
}  // namespace MessageCatalogue

// The boxes of the start-up checks and the instance policy, lettered as the launcher's start shows them.
std::string ModGameMissingText();             // A: the mod folder's game.exe is missing or not the mod's (OK)
std::string ModFilesMissingText();            // B: game files are missing from the mod folder (OK)
std::string NeedsSubfolderText();             // C: no "..\\Diablo II.exe" (OK)
std::string OtherGameRunningText();           // D: another game or mod is running (OK)
std::string InstancesRunningText(int count);  // E: two or more games of this mod are running (OK)
std::string AskSecondInstanceText();          // F: start a second game of this mod? (Yes, No)
std::string Version114Text();                 // G, after C: the game folder holds version 1.14 (OK)
// H: `archives` of the game folder (their names) hold a file 1.13c cannot read; start anyway? (Yes, No)
std::string UnreadableArchivesText(const std::vector<std::string>& archives);

// The boxes of the backup, the staging and the restore of the game folder.
std::string WelcomeText();  // an incomplete backup: back up now? (Yes, No)
// A file of the game folder dated otherwise than its backup: back it up? (Yes, No, Cancel). `label` is
// the file name and a blank ("game.exe "); the stamps are the game folder's and the backup's.
std::string RefreshText(const std::string& label, const std::string& game_stamp, const std::string& backup_stamp);
std::string BackupErrorText(const char* what);  // a failed backup copy, `what` naming it (OK)
std::string RestoreErrorText(int failed);       // `failed` copies of the restore failed (OK)

// The box of a save the game cannot load (OK): `save` as the player finds it ("save\\Alice.d2s") and
// the verdict's text, then the newest sound copy kept of it (a path from the mod folder, empty for none)
// and its last-write time.
std::string DamagedSaveText(const std::string& save, const char* verdict, const std::string& copy,
                            const platform::LocalTime& copy_time);
