// Reading the save folder and its backups, and bringing a generation back.
#include "restore_files.h"

#include <string>
#include <utility>

#include "census.h"
#include "message_boxes.h"
#include "platform_files.h"
#include "platform_open_file.h"
#include "platform_processes.h"
#include "platform_times.h"
#include "platform_windows.h"
#include "restore_judgement.h"
#include "restore_messages.h"
#include "save_folders.h"
#include "save_names.h"

namespace {

// The names in `folder` that match `pattern`, files and folders alike (a folder under a save's name is
// shown as one), or only its folders.
std::vector<std::string> NamesIn(const std::string& folder, const std::string& pattern = "*",
                                 bool only_folders = false) {
  std::vector<std::string> names;
  for (const platform::FolderEntry& entry : platform::ListFolder(folder + pattern)) {
    if (entry.is_folder || !only_folders) names.push_back(entry.name);
  }
  return names;
}

// The files of one set in the folders its sources lie in, each folder asked once, by the set's name
// followed by any extension ("Alice.*" finds Alice.d2s, Alice.d2x.000 and Alice.d2~): a folder asked for a
// name it does not hold makes Wine read the whole folder for that name in other letter cases, and a set's
// sources name several files that are not there (a character's .d2x, its oldest generation) in folders of
// thousands.
class Listings {
 public:
  explicit Listings(const SaveSet& set) : stem_(set.files.front().substr(0, set.files.front().rfind('.'))) {}

  // The entry under `path` (its folder, then the name), or none where its folder holds none.
  const platform::FolderEntry* Find(const std::string& path) {
    size_t cut = path.rfind('\\') + 1;
    std::string folder = path.substr(0, cut), name = FoldedName(path.substr(cut));
    Listed* listed = nullptr;
    for (Listed& each : listed_) {
      if (each.folder == folder) listed = &each;
    }
    if (!listed) {
      listed = &listed_.emplace_back();
      listed->folder = folder;
      listed->entries = platform::ListFolder(folder + stem_ + ".*");
    }
    for (const platform::FolderEntry& entry : listed->entries) {
      if (FoldedName(entry.name) == name) return &entry;
    }
    return nullptr;
  }

 private:
  struct Listed {
    std::string folder;
    std::vector<platform::FolderEntry> entries;
  };
  std::string stem_;
  std::vector<Listed> listed_;
};

// What one file is now, from its entry in its folder's listing. A file is opened only to be read for its
// verdict, letting every other program have it meanwhile (the game may be saving it while the window is
// open), and let go at once. Whether it could be replaced is left to FactsForRestore.
FileFacts FactsOf(const std::string& path, const std::string& name, Listings& listings) {
  FileFacts facts;
  const platform::FolderEntry* found = listings.Find(path);
  if (!found) return facts;
  facts.exists = true;
  facts.is_folder = found->is_folder;
  facts.size = found->size;
  facts.time = found->last_write_seconds;
  if (facts.is_folder) {
    facts.verdict = Verdict::kFolder;
    return facts;
  }
  facts.read_only = platform::IsReadOnlyFile(path);
  platform::File file(path, platform::OpenMode::kLook);
  facts.readable = file.IsOpen();
  facts.verdict = Verdict::kUnreadable;
  if (facts.readable && facts.size <= kLargestSave) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(facts.size));
    if (file.ReadRest(bytes, kLargestSave)) facts.verdict = JudgeSaveBytes(name, bytes);
  }
  return facts;
}

// The folder that keeps the files a restore replaces, made new in the backup folder; empty when none can
// be made.
std::string MakeKeptFolder() {
  platform::LocalTime now = platform::CurrentLocalTime();
  for (int attempt = 1; attempt <= 99; ++attempt) {
    std::string name = KeptFolderName(kBeforeRestorePrefix, now, attempt);
    if (platform::FileSize(kSaveBackupFolder + name) != platform::kMissing) continue;
    return platform::CreateFolder(kSaveBackupFolder + name) ? name : std::string();
  }
  return std::string();
}

// Removes the folder of kept files again, with the copies made into it, where the restore changed nothing.
void RemoveKeptFolder(const std::string& kept_folder, const std::vector<std::string>& kept_copies) {
  for (const std::string& copy : kept_copies) platform::RemoveOwnFile(copy);
  platform::RemoveFolder(kSaveBackupFolder + kept_folder);
}

// Replaces the current files of `set` with those of `source` as `facts` found them, and gives the box that
// tells the player how it went.
std::string Replace(const SaveSet& set, size_t source, const SetFacts& facts) {
  std::vector<size_t> restored;
  for (size_t i = 0; i < set.files.size(); ++i) {
    if (IsRestored(facts, source, i)) restored.push_back(i);
  }
  auto current = [&](size_t i) { return SourcePath(set.sources.front(), set.files[i]); };
  auto existed = [&](size_t i) { return facts.front()[i].exists; };
  auto discard_copies = [&] {
    for (size_t i : restored) platform::DiscardUnfinishedCopy(current(i));
  };

  // The source first, copied whole beside the files it replaces: a full disk or a file that cannot be
  // read stops the restore here, with nothing changed.
  for (size_t i : restored) {
    if (!platform::StartWholeCopy(SourcePath(set.sources[source], set.files[i]), current(i))) {
      discard_copies();
      return RestoreMsgNotRestored;
    }
  }

  // Then the current files, copied whole into a folder of their own that no rotation touches.
  std::string kept_folder;
  std::vector<std::string> kept_copies;
  for (size_t i : restored) {
    if (!existed(i)) continue;
    if (kept_folder.empty()) kept_folder = MakeKeptFolder();
    std::string copy = kSaveBackupFolder + kept_folder + "\\" + set.files[i];
    if (kept_folder.empty() || !platform::CopyFileWhole(current(i), copy)) {
      discard_copies();
      if (!kept_folder.empty()) RemoveKeptFolder(kept_folder, kept_copies);
      return RestoreMsgNotKept;
    }
    kept_copies.push_back(copy);
  }

  // Last, each copy takes its file's place. A copy that took a read-only attribute from its source
  // loses it: the game must be able to save the restored character. Where one cannot take its place
  // (another program took the file meanwhile), those already in place are put back.
  std::vector<size_t> replaced;
  for (size_t i : restored) {
    platform::MakeOwnFileWritable(platform::UnfinishedCopyOf(current(i)));
    if (platform::FinishWholeCopy(current(i))) {
      replaced.push_back(i);
      continue;
    }
    discard_copies();
    bool put_back = true;
    for (size_t j : replaced) {
      std::string copy = kSaveBackupFolder + kept_folder + "\\" + set.files[j];
      put_back =
          (existed(j) ? platform::CopyFileWhole(copy, current(j)) : platform::RemoveFile(current(j))) && put_back;
    }
    if (!put_back) return HalfRestoredText(kept_folder);
    if (!kept_folder.empty()) RemoveKeptFolder(kept_folder, kept_copies);
    return RestoreMsgNotRestored;
  }
  return RestoredText(kept_folder);
}

}  // namespace

bool SaveFolderExists() { return platform::FileSize(kSaveFolder) == platform::kFolder; }

std::vector<SaveSet> ListSaveSets() {
  // The backup folder listed once: it holds thousands of generations, and its kept folders among them.
  std::vector<std::string> backup_names;
  std::vector<KeptFolder> kept;
  for (const platform::FolderEntry& entry : platform::ListFolder(kSaveBackupFolder + std::string("*"))) {
    backup_names.push_back(entry.name);
    if (entry.is_folder && (entry.name.starts_with(kBeforeRestorePrefix) || entry.name.starts_with(kKeptCopyPrefix))) {
      kept.push_back({entry.name, NamesIn(kSaveBackupFolder + entry.name + "\\")});
    }
  }
  return FindSaveSets(NamesIn(kSaveFolder), backup_names, kept);
}

void ClearRestoreLeftovers(platform::FolderLock& turn) {
  if (!turn.Held()) return;
  const std::string unfinished = std::string("*") + platform::kUnfinishedCopySuffix;
  for (const std::string& name : NamesIn(kSaveFolder, unfinished)) {
    if (IsUnfinishedSaveCopy(name)) platform::RemoveOwnFile(kSaveFolder + name);
  }
  // A restore killed while it kept the files it was about to replace: the folder it had just made, empty,
  // or with the copy under way in it. The copies it finished are whole, and stay.
  for (const std::string& folder : NamesIn(kSaveBackupFolder, kBeforeRestorePrefix + std::string("*"), true)) {
    std::string path = kSaveBackupFolder + folder + "\\";
    for (const std::string& name : NamesIn(path, unfinished)) {
      if (IsUnfinishedSaveCopy(name)) platform::RemoveOwnFile(path + name);
    }
    platform::RemoveFolder(path);
  }
}

SetFacts GatherFacts(const SaveSet& set) {
  SetFacts facts(set.sources.size());
  Listings listings(set);
  for (size_t s = 0; s < set.sources.size(); ++s) {
    std::vector<FileFacts>& files = facts[s];
    for (const std::string& file : set.files) {
      // A name that the listing could only give with question marks reaches no file: looked up, those
      // would stand for any character, and another file's facts would be shown.
      std::string path = SourcePath(set.sources[s], file);
      if (!NameIsUsable(set) || path.empty()) {
        files.push_back({});
        continue;
      }
      files.push_back(FactsOf(path, file, listings));
    }
  }
  // Such a set is listed, and its current file shown as one that cannot be read.
  if (!NameIsUsable(set)) facts.front().front().verdict = Verdict::kUnreadable;
  return facts;
}

namespace {

// The facts a restore is judged on: GatherFacts', and whether each current file could be replaced now.
// Asked only while no game or launcher is there: the probe opens the file for deleting, as a rename does,
// and a game opening its save for writing in that moment would fail to.
SetFacts FactsForRestore(const SaveSet& set) {
  SetFacts facts = GatherFacts(set);
  std::vector<FileFacts>& current = facts.front();
  for (size_t i = 0; i < set.files.size(); ++i) {
    if (current[i].exists && !current[i].is_folder && NameIsUsable(set)) {
      current[i].movable = platform::CanBeMoved(SourcePath(set.sources.front(), set.files[i]));
    }
  }
  return facts;
}

}  // namespace

bool GameOrLauncherThere(platform::FolderLock* turn) {
  platform::FolderLock own(kGameFolderTurn);
  if (!turn) turn = &own;
  if (!turn->TryTake()) return true;
  if (CountGameWindows(platform::VisibleWindowTitles()) == 0) return false;
  turn->Release();
  return true;
}

void RestoreSource(const SaveSet& set, std::optional<size_t> source) {
  // Under a game or a launcher the files are not looked at: the refusal comes first.
  bool there = GameOrLauncherThere();
  SetFacts facts = there ? SetFacts() : FactsForRestore(set);
  RestoreJudgement judgement = JudgeRestore(there, set, source, facts);
  if (judgement.refusal != Refusal::kNone) return Tell(RefusalText(judgement));
  for (;;) {
    if (!Ask(RestoreQuestion(set, *source, facts))) return;
    // The player may have started the game, or a launcher, while the question waited: the census and the
    // files are taken again, and a launcher started from here on waits for the restore to end. No box
    // waits while the turn is held: a launcher would wait on a player who may not even see it.
    platform::FolderLock turn(kGameFolderTurn);
    there = GameOrLauncherThere(&turn);
    SetFacts now = there ? SetFacts() : FactsForRestore(set);
    judgement = JudgeRestore(there, set, source, now);
    if (judgement.refusal != Refusal::kNone) {
      turn.Release();
      return Tell(RefusalText(judgement));
    }
    // A launcher that ran meanwhile moved the generations on: what the question named is not what would
    // come back. The player is asked again, with what is there now.
    bool holds = QuestionStillHolds(facts, now, *source);
    facts = std::move(now);
    if (!holds) continue;
    std::string outcome = Replace(set, *source, facts);
    turn.Release();
    return Tell(outcome);
  }
}
