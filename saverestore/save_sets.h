// What the save restore finds in the save folder and its backups: which characters and shared stashes
// there are, where each can come back from, and the paths and facts of their files. Plain functions over
// names and facts; the files themselves are read and written by restore_files.h. What the list's rows say,
// whether a restore may go ahead and what the boxes say are in restore_rows.h, restore_judgement.h and
// restore_messages.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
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

// The place of the current files in SaveSet::sources: they come first.
constexpr size_t kCurrentSource = 0;
