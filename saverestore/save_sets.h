// What the save restore decides from facts: which characters and shared stashes the save folder and the
// backup generations hold, whether a file looks sound, what each generation's row says, whether a
// restore may go ahead, and what the boxes say. Plain functions over names, bytes and facts; the files
// themselves are read and written by restore_files.h.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform.h"  // platform::LocalTime, a plain struct
#include "save_verdict.h"

// ---- Characters and stashes ----

// A character (its .d2s, with PlugY's personal stash .d2x beside it, restored together) or a shared stash
// (.sss, the parked ones of the stash switch too).
struct SaveSet {
  std::string name;                // what the list shows: "Alice", or the stash's file name
  std::vector<std::string> files;  // the files restored together, the main one first
};

// Every character and shared stash that `save_names` (the names in the save folder) or `backup_names`
// (those in its backup folder: N, N.000 and N.001 of each) show, each once whatever the letter case of its
// names: the characters first, then the stashes, each by name without regard to letter case. A character
// is a .d2s file or its generations, a stash a .sss file or its generations; names spelled as in the save
// folder where they stand there. A .d2x without its .d2s is no character.
std::vector<SaveSet> FindSaveSets(const std::vector<std::string>& save_names,
                                  const std::vector<std::string>& backup_names);

// Whether the set's names reach its files: a name with a character the system's code page lacks comes
// from the folder listing with a question mark in its place, and no file can be opened by it.
bool NameIsUsable(const SaveSet& set);

// ---- Generations ----

// The current file in the save folder, and the three backup generations the launcher keeps of it.
enum class Generation { kCurrent, kNewest, kPrevious, kOldest };
inline constexpr Generation kGenerations[] = {Generation::kCurrent, Generation::kNewest, Generation::kPrevious,
                                              Generation::kOldest};

// The name of `file` (a name of SaveSet::files) in `generation`: "Alice.d2s" in the save folder and as the
// newest backup, "Alice.d2s.000", "Alice.d2s.001".
std::string GenerationFileName(Generation generation, const std::string& file);
// The path of `file` in `generation`, from the mod folder: ".\\save\\Alice.d2s",
// ".\\save\\backup\\Alice.d2s", ".\\save\\backup\\Alice.d2s.000", ".\\save\\backup\\Alice.d2s.001".
std::string GenerationPath(Generation generation, const std::string& file);
// A path as the boxes show it, from the mod folder: "save\\backup\\Alice.d2s.000".
std::string ShownPath(const std::string& path);

// What is known of one file of a set in one generation.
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

// The facts of every file of a set (by its place in SaveSet::files) in every generation (by its place in
// kGenerations).
using SetFacts = std::array<std::vector<FileFacts>, std::size(kGenerations)>;

// A row of the generations' list: the file it shows, and the generation a choice of it restores.
struct GenerationRow {
  std::string text;  // columns separated by tabs: generation, date and time, size, verdict, file name
  Generation generation;
};

// The rows of the set: the current main file always (it may be missing), then each generation whose main
// file exists; under each main file's row, the row of the file restored with it where that exists.
std::vector<GenerationRow> GenerationRows(const SaveSet& set, const SetFacts& facts);

// ---- The restore ----

// Why a restore does not go ahead, the first that holds in this order.
enum class Refusal {
  kNone,
  kGameRunning,         // a window titled "Diablo II" is there, or a launcher works on the game folder
  kNameNotUsable,       // the set's names cannot reach its files (NameIsUsable): no generation shows
  kNoGenerationChosen,  // no row of a backup generation is chosen
  kSourceMissing,       // the generation's main file is gone since the list was made
  kSourceIsFolder,      // a file of the generation is a folder
  kSourceUnreadable,    // a file of the generation cannot be read
  kTargetIsFolder,      // a folder stands where a file goes back
  kTargetReadOnly,      // a file that would be replaced is read-only
  kTargetInUse,         // another program holds a file that would be replaced
};

struct RestoreJudgement {
  Refusal refusal = Refusal::kNone;
  std::string path;  // the file the refusal is about, as ShownPath shows it; empty where none
};

// Whether `generation` of `set` may replace the current files now. Every file of the generation that
// exists goes back; the main one must exist. Only the current files that it replaces are judged.
RestoreJudgement JudgeRestore(bool game_or_launcher_there, const SaveSet& set, std::optional<Generation> generation,
                              const SetFacts& facts);

// Whether file `index` of the set goes back from `generation`: its copy in that generation exists.
bool IsRestored(const SetFacts& facts, Generation generation, size_t index);

// The box that tells why a restore does not go ahead.
std::string RefusalText(const RestoreJudgement& judgement);

// The one question before a restore: what will be replaced by what, with their times and verdicts.
std::string RestoreQuestion(const SaveSet& set, Generation generation, const SetFacts& facts);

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
