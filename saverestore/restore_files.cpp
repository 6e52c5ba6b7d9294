// Reading the save folder and its backups, and bringing a generation back.
#include "restore_files.h"

#include <string>

#include "census.h"
#include "message_boxes.h"
#include "platform.h"
#include "save_folders.h"
#include "save_names.h"

namespace {

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const platform::FolderEntry& entry : platform::ListFolder(folder + "*")) names.push_back(entry.name);
  return names;
}

// What one file is now. A file is opened only to be read for its verdict, letting every other program
// have it meanwhile (the game may be saving it while the window is open), and let go at once. Whether it
// could be replaced is left to FactsForRestore.
FileFacts FactsOf(const std::string& path, const std::string& name) {
  FileFacts facts;
  std::vector<platform::FolderEntry> found = platform::ListFolder(path);
  if (found.empty()) return facts;
  facts.exists = true;
  facts.is_folder = found.front().is_folder;
  facts.size = found.front().size;
  facts.time = found.front().last_write_seconds;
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
    for (int byte = file.Get(); byte >= 0; byte = file.Get()) bytes += static_cast<char>(byte);
    facts.verdict = JudgeSaveBytes(name, bytes);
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

// Replaces the current files of `set` with those of `generation` as `facts` found them, and gives the box
// that tells the player how it went.
std::string Replace(const SaveSet& set, Generation generation, const SetFacts& facts) {
  std::vector<size_t> restored;
  for (size_t i = 0; i < set.files.size(); ++i) {
    if (IsRestored(facts, generation, i)) restored.push_back(i);
  }
  auto current = [&](size_t i) { return GenerationPath(Generation::kCurrent, set.files[i]); };
  auto existed = [&](size_t i) { return facts[static_cast<size_t>(Generation::kCurrent)][i].exists; };
  auto discard_copies = [&] {
    for (size_t i : restored) platform::DiscardUnfinishedCopy(current(i));
  };

  // The generation first, copied whole beside the files it replaces: a full disk or a file that cannot
  // be read stops the restore here, with nothing changed.
  for (size_t i : restored) {
    if (!platform::StartWholeCopy(GenerationPath(generation, set.files[i]), current(i))) {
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

  // Last, each copy takes its file's place. A copy that took a read-only attribute from its generation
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

std::vector<SaveSet> ListSaveSets() { return FindSaveSets(NamesIn(kSaveFolder), NamesIn(kSaveBackupFolder)); }

SetFacts GatherFacts(const SaveSet& set) {
  SetFacts facts;
  for (Generation generation : kGenerations) {
    std::vector<FileFacts>& files = facts[static_cast<size_t>(generation)];
    for (const std::string& file : set.files) {
      // A name that the listing could only give with question marks reaches no file: looked up, those
      // would stand for any character, and another file's facts would be shown.
      if (!NameIsUsable(set)) {
        files.push_back({});
        continue;
      }
      files.push_back(FactsOf(GenerationPath(generation, file), file));
    }
  }
  // Such a set is listed, and its current file shown as one that cannot be read.
  if (!NameIsUsable(set)) facts[static_cast<size_t>(Generation::kCurrent)].front().verdict = Verdict::kUnreadable;
  return facts;
}

namespace {

// The facts a restore is judged on: GatherFacts', and whether each current file could be replaced now.
// Asked only while no game or launcher is there: the probe opens the file for deleting, as a rename does,
// and a game opening its save for writing in that moment would fail to.
SetFacts FactsForRestore(const SaveSet& set) {
  SetFacts facts = GatherFacts(set);
  std::vector<FileFacts>& current = facts[static_cast<size_t>(Generation::kCurrent)];
  for (size_t i = 0; i < set.files.size(); ++i) {
    if (current[i].exists && !current[i].is_folder && NameIsUsable(set)) {
      current[i].movable = platform::CanBeMoved(GenerationPath(Generation::kCurrent, set.files[i]));
    }
  }
  return facts;
}

}  // namespace

bool GameOrLauncherThere() {
  if (CountGameWindows(platform::VisibleWindowTitles()) > 0) return true;
  platform::FolderLock turn(kGameFolderTurn);
  return !turn.TryTake();
}

void RestoreGeneration(const SaveSet& set, std::optional<Generation> generation) {
  // Under a game or a launcher the files are not looked at: the refusal comes first.
  bool there = GameOrLauncherThere();
  SetFacts facts = there ? SetFacts() : FactsForRestore(set);
  RestoreJudgement judgement = JudgeRestore(there, set, generation, facts);
  if (judgement.refusal != Refusal::kNone) return Tell(RefusalText(judgement));
  if (!Ask(RestoreQuestion(set, *generation, facts))) return;

  // The player may have started the game, or a launcher, while the question waited: the census and the
  // files are taken again, and a launcher started from here on waits for the restore to end.
  platform::FolderLock turn(kGameFolderTurn);
  there = !turn.TryTake() || CountGameWindows(platform::VisibleWindowTitles()) > 0;
  facts = there ? SetFacts() : FactsForRestore(set);
  judgement = JudgeRestore(there, set, generation, facts);
  if (judgement.refusal != Refusal::kNone) return Tell(RefusalText(judgement));
  Tell(Replace(set, *generation, facts));
}
