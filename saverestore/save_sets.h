// What the save restore decides from facts: which characters and shared stashes the save folder and the
// backups hold, where each can come back from, what each source's rows say, whether a restore may go
// ahead, and what the boxes say. Plain functions over names, bytes and facts; the files
// themselves are read and written by restore_files.h.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "save_verdict.h"

// ---- Characters and stashes ----

// Where the files of a set can come back from: the current files in the save folder, the three backup
// generations the launcher keeps, the whole stash PlugY left under its temporary name when the game was cut
// between its deletion of the stash and the rename, and the folders of kept files in the backup folder.
enum class SourceKind { kCurrent, kPlugYTemporary, kNewest, kPrevious, kOldest, kKeptFolder };

struct Source {
  SourceKind kind = SourceKind::kCurrent;
  std::string folder = {};  // kKeptFolder: the folder's name in the backup folder ("before-restore-20270105-213005")
  bool operator==(const Source&) const = default;
};

// A character (its .d2s, with PlugY's personal stash .d2x beside it, restored together) or a shared stash
// (.sss, the parked ones of the stash switch too).
struct SaveSet {
  std::string name;                  // what the list shows: "Alice", or the stash's file name
  std::vector<std::string> files;    // the files restored together, the main one first
  std::vector<Source> sources = {};  // the current files, then where they can come back from, in the list's order
};

// A folder of kept files in the backup folder (kBeforeRestorePrefix, kKeptCopyPrefix), with the names of
// the files it holds.
struct KeptFolder {
  std::string name;
  std::vector<std::string> files;
};

// Every character and shared stash that `save_names` (the names in the save folder) or `backup_names`
// (those in its backup folder: N, N.000 and N.001 of each) show, each once whatever the letter case of its
// names: the characters first, then the stashes, each by name without regard to letter case. A character
// is a .d2s file or its generations, a stash a .sss file or its generations, or PlugY's temporary file of
// it in the save folder; names spelled as in the save folder where they stand there. A .d2x (or PlugY's
// temporary file of one) without its .d2s is no character, and a kept folder names no set of its own.
// Each set's sources: the current files, PlugY's temporary file of its stash where the save folder holds
// one, the three generations, then each of `kept` that holds a file of the set, newest first by the moment
// in its name (a "-2" of the same second made after the plain one, so before it); a folder whose name
// carries no moment is passed over.
std::vector<SaveSet> FindSaveSets(const std::vector<std::string>& save_names,
                                  const std::vector<std::string>& backup_names,
                                  const std::vector<KeptFolder>& kept = {});

// Whether the set's names reach its files: a name with a character the system's code page lacks comes
// from the folder listing with a question mark in its place, and no file can be opened by it.
bool NameIsUsable(const SaveSet& set);

// Whether `name` in the save folder is what a restore killed half-way leaves: the unfinished copy of a save
// (a .d2s, .d2x or .sss followed by platform::kUnfinishedCopySuffix), which nothing takes for the save.
bool IsUnfinishedSaveCopy(const std::string& name);

// ---- Sources ----

// The name of `file` (a name of SaveSet::files) in `source`, as the list shows it: "Alice.d2s" in the save
// folder, as the newest backup and in a kept folder, "Alice.d2s.000", "Alice.d2s.001", "Alice.d2~"; empty
// where the source holds no file of that kind (PlugY writes no character under a temporary name).
std::string SourceFileName(const Source& source, const std::string& file);
// The path of `file` in `source`, from the mod folder: ".\\save\\Alice.d2s", ".\\save\\backup\\Alice.d2s",
// ".\\save\\backup\\Alice.d2s.000", ".\\save\\backup\\Alice.d2s.001", ".\\save\\Alice.d2~",
// ".\\save\\backup\\before-restore-20270105-213005\\Alice.d2s"; empty where SourceFileName is.
std::string SourcePath(const Source& source, const std::string& file);
// A path as the boxes show it, from the mod folder: "save\\backup\\Alice.d2s.000".
std::string ShownPath(const std::string& path);

// What is known of one file of a set in one source.
struct FileFacts {
  bool exists = false;     // a file or a folder stands under the name
  bool is_folder = false;  // a folder
  long long size = 0;      // in bytes
  int64_t time = 0;        // its last-write time, local, in seconds from 1970 (platform::FolderEntry)
  Verdict verdict = Verdict::kMissing;
  bool readable = true;    // it could be opened for reading
  bool read_only = false;  // the read-only attribute
  bool movable = true;     // no other program holds it against being replaced (asked only of the current
                           // files, before a restore: the probe opens them for deleting)
};

// The facts of every file of a set (by its place in SaveSet::files) in every source (by its place in
// SaveSet::sources).
using SetFacts = std::vector<std::vector<FileFacts>>;

// A row of the sources' list: the file it shows, and the source a choice of it restores (its place in
// SaveSet::sources).
struct GenerationRow {
  std::string text;  // columns separated by tabs: source, date and time, size, verdict, file name
  size_t source;
};

// The rows of the set: the current main file always (it may be missing), then each source that holds a
// file of the set, a row for each file it holds, the first row naming the source; a kept folder's first
// row names the folder, its files' rows follow.
std::vector<GenerationRow> GenerationRows(const SaveSet& set, const SetFacts& facts);

// ---- The restore ----

// Why a restore does not go ahead, the first that holds in this order.
enum class Refusal {
  kNone,
  kGameRunning,         // a window titled "Diablo II" is there, or a launcher works on the game folder
  kNameNotUsable,       // the set's names cannot reach its files (NameIsUsable): no generation shows
  kNoGenerationChosen,  // no row of a source other than the current files is chosen
  kSourceMissing,       // no file of the source is there any more since the list was made
  kSourceIsFolder,      // a file of the source is a folder
  kSourceUnreadable,    // a file of the source cannot be read
  kTargetIsFolder,      // a folder stands where a file goes back
  kTargetReadOnly,      // a file that would be replaced is read-only
  kTargetInUse,         // another program holds a file that would be replaced
};

struct RestoreJudgement {
  Refusal refusal = Refusal::kNone;
  std::string path;  // the file the refusal is about, as ShownPath shows it; empty where none
};

// Whether source `source` (a place in SaveSet::sources) of `set` may replace the current files now. Every
// file of the source that exists goes back, and at least one must. Only the current files that it
// replaces are judged.
RestoreJudgement JudgeRestore(bool game_or_launcher_there, const SaveSet& set, std::optional<size_t> source,
                              const SetFacts& facts);

// Whether file `index` of the set goes back from `source`: its copy there exists.
bool IsRestored(const SetFacts& facts, size_t source, size_t index);

// Whether the question asked on `asked` still tells what a restore from `source` would do on `now`: the
// same files go back, and each of them, and each current file it replaces, is there or missing as it was,
// with the same size, time and verdict. Where it does not, the player is asked again.
bool QuestionStillHolds(const SetFacts& asked, const SetFacts& now, size_t source);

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

// Every date and time the window and the boxes show: "2027/01/05 21:30:05".
std::string DateTimeText(int64_t seconds);
// A size as the window shows it: "8,123 バイト".
std::string SizeText(long long bytes);
