// The rotation of the save-file backups.
#include "save_backups.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "folders.h"
#include "messages.h"
#include "platform_files.h"
#include "platform_open_file.h"
#include "platform_times.h"
#include "rotation_plan.h"
#include "save_names.h"
#include "save_verdict.h"

namespace {

// A whole new copy of a save, named so while the older generations move to make room for it.
const char kNewCopySuffix[] = ".vhnew";

// Whether the name is that of a save file, of one of the three kinds ("Barb.d2s").
bool IsSaveName(const std::string& name) {
  for (const char* pattern : kSavePatterns) {
    if (EndsWithFolded(name, pattern + 1)) return true;
  }
  return false;
}

// `name` without the `suffix` it ends in ("Barb.d2s.vhcopy" without ".vhcopy").
std::string WithoutSuffix(const std::string& name, const char* suffix) {
  return name.substr(0, name.size() - std::strlen(suffix));
}

// Whether the folder entry is a save's copy named with `suffix` after the save's name (a copy a crash or a
// kill left, "Barb.d2s.vhcopy"); the save's name is then the entry's without it.
bool IsSavesCopy(const platform::FolderEntry& entry, const char* suffix) {
  return !entry.is_folder && EndsWithFolded(entry.name, suffix) && IsSaveName(WithoutSuffix(entry.name, suffix));
}

// The verdict on the bytes of the file `path`, judged as the save `name` (a generation's suffix left off):
// kMissing where nothing stands there, kUnreadable where it cannot be read or is too large for a save.
Verdict JudgeFile(const std::string& path, const std::string& name) {
  platform::File file(path, platform::OpenMode::kRead);
  if (!file.IsOpen()) return platform::FileSize(path) == platform::kMissing ? Verdict::kMissing : Verdict::kUnreadable;
  std::string bytes;
  return file.ReadRest(bytes, kLargestSave) ? JudgeSaveBytes(name, bytes) : Verdict::kUnreadable;
}

// A path of the mod folder as the boxes name it: "save\\backup\\Alice.d2s.000".
std::string ShownPath(const std::string& path) { return path.empty() ? path : path.substr(sizeof kModFolder - 1); }

// The save backups' folder as one listing found it, kept in step with what the rotations do to it. Only
// names it holds are deleted or moved: every other try would fail anyway, and asking for a missing name
// makes Wine read the whole folder (it must rule out the name in another letter case), which turns
// thousands of saves into millions of folder reads.
class SaveBackupFolder {
 public:
  // One listing, as each reads the whole folder: copies that a crash or a kill cut short are no backup,
  // and go at once (only those of save files, found by their temporary names); whole new copies that wait
  // for their rotation are noted for FinishCutShortRotations.
  SaveBackupFolder() {
    for (const platform::FolderEntry& entry : platform::ListFolder(kSaveBackupFolder + std::string("*"))) {
      if (IsSavesCopy(entry, platform::kUnfinishedCopySuffix)) {
        platform::DiscardUnfinishedCopy(kSaveBackupFolder + WithoutSuffix(entry.name, platform::kUnfinishedCopySuffix));
        continue;
      }
      if (IsSavesCopy(entry, kNewCopySuffix)) waiting_.push_back(WithoutSuffix(entry.name, kNewCopySuffix));
      Set(entry.name, entry.last_write_seconds);
    }
  }

  // The time value of backup `name`; 0 when there is none.
  int64_t Time(const std::string& name) const {
    auto found = Found(name);
    return found == times_.end() ? 0 : found->second;
  }

  // A fresh copy of the save is made first, under its temporary name, and once it is whole it is named
  // as the new copy (N.vhnew). Only then do the generations move: the newest backup of `name` to ".000",
  // that one to ".001", the oldest goes; then the new copy becomes the newest. A copy that fails (a full
  // disk, a save that cannot be read) leaves every generation as it was.
  // The save's bytes are judged as they are copied: a damaged save is told to the player once its copy
  // is the newest generation.
  void Rotate(const std::string& name, int64_t save_time) {
    std::string newest = kSaveBackupFolder + name;
    Verdict verdict = JudgeFile(kSaveFolder + name, name);
    if (!platform::StartWholeCopy(kSaveFolder + name, newest)) return;
    if (!platform::MoveFileOver(platform::UnfinishedCopyOf(newest), newest + kNewCopySuffix)) {
      platform::DiscardUnfinishedCopy(newest);
      return;
    }
    Set(name + kNewCopySuffix, save_time);
    ShiftIn(name, false, verdict);
  }

  // Finishes the rotations that a crash or a kill cut short, found by their whole new copies: each goes
  // on from the step it stopped at, so no generation is lost.
  void FinishCutShortRotations() {
    for (const std::string& name : waiting_) {
      ShiftIn(name, true, JudgeFile(kSaveBackupFolder + name + kNewCopySuffix, name));
    }
  }

  // PlugY's temporary stash files in the save folder whose stash is missing: one PlugY would load takes
  // the stash's name, as PlugY was about to give it; any other is kept whole under the stash's name in a
  // kept folder, since PlugY writes over its temporary name at its next save, and the player is told.
  // Where the stash stands beside one, PlugY was cut before it deleted the stash: both stay.
  void BringBackCutStashes() {
    for (const platform::FolderEntry& entry : platform::ListFolder(kSaveFolder + std::string("*~"))) {
      std::string stash = StashOfPlugYTemporary(entry.name);
      if (stash.empty() || entry.is_folder || platform::FileSize(kSaveFolder + stash) != platform::kMissing) continue;
      std::string temporary = kSaveFolder + entry.name;
      Verdict verdict = JudgeFile(temporary, stash);
      bool kept = !IsSoundCopy(verdict) && KeptAlready(stash, entry);
      CutStashStep step = JudgeCutStash(false, verdict, kept);
      if (step == CutStashStep::kLeave) continue;
      if (step == CutStashStep::kRename && platform::RenameFile(temporary, kSaveFolder + stash)) continue;
      // One that cannot take the stash's name (another program holds it) is kept and told as well.
      if (!KeptAlready(stash, entry)) Keep(temporary, stash);
      TellDamaged(ShownPath(temporary), verdict, stash);
    }
  }

 private:
  // Moves the new copy of `name` in as its newest backup, the older generations one step back, as
  // PlanRotation decides from what the folder holds and what another program holds open.
  void ShiftIn(const std::string& name, bool resumed, Verdict new_copy) {
    std::string newest = kSaveBackupFolder + name;
    std::string previous = name + kPreviousGenerationSuffix, oldest = name + kOldestGenerationSuffix;
    GenerationFacts facts;
    facts.resumed = resumed;
    facts.newest = Has(name);
    facts.previous = Has(previous);
    facts.newest_free = Free(name);
    facts.previous_free = Free(previous);
    facts.oldest_free = Free(oldest);
    RotationPlan plan = PlanRotation(facts);
    // The generation about to go is kept first where it is the last sound copy before a damage; where it
    // cannot be kept whole, nothing moves and the new copy goes, to come again at the next start.
    std::string going;
    Verdict after_it = new_copy;
    if (plan.shift_older && Has(oldest)) {
      going = oldest;
      CopyAfterOldest after = AfterOldest(facts.previous, facts.newest && plan.newest_moves);
      if (after != CopyAfterOldest::kNewCopy) {
        after_it = JudgeGeneration(after == CopyAfterOldest::kPrevious ? previous : name, name);
      }
    } else if (plan.new_copy_in && !plan.newest_moves && facts.newest) {
      going = name;  // written over in its place
    }
    if (!going.empty() && !KeepIfLastSound(name, going, after_it)) plan = RotationPlan();
    if (plan.shift_older) {
      if (Has(oldest) && platform::RemoveOwnFile(kSaveBackupFolder + oldest)) Erase(oldest);
      Move(previous, oldest);
    }
    if (plan.newest_moves) Move(name, previous);
    bool brought_in = plan.new_copy_in && platform::MoveFileOver(newest + kNewCopySuffix, newest);
    if (brought_in) {
      Set(name, Time(name + kNewCopySuffix));
    } else {
      platform::RemoveOwnFile(newest + kNewCopySuffix);
    }
    Erase(name + kNewCopySuffix);
    if (brought_in && IsDamage(new_copy)) TellDamaged(ShownPath(kSaveFolder + name), new_copy, name);
  }

  // The verdict on generation `generation` of the save `name`.
  Verdict JudgeGeneration(const std::string& generation, const std::string& name) const {
    return JudgeFile(kSaveBackupFolder + generation, name);
  }

  // Keeps generation `going` of the save `name` before it is deleted or written over, where the copy
  // after it, `after_it`, makes it the last sound one. False where it had to be kept and could not be.
  bool KeepIfLastSound(const std::string& name, const std::string& going, Verdict after_it) {
    if (IsSoundCopy(after_it) || !KeepsCopyThatGoes(JudgeGeneration(going, name), after_it)) return true;
    std::vector<platform::FolderEntry> found = platform::ListFolder(kSaveBackupFolder + going);
    return !found.empty() && (KeptAlready(name, found.front()) || Keep(kSaveBackupFolder + going, name));
  }

  // Copies `path` whole, with its time, into this start's kept folder under the save's name `name`,
  // made at the first copy it keeps. The copy is made whole beside the generations first, under the
  // temporary name of `name` that the next start's listing clears, and only then renamed into the
  // folder: a kill leaves no part of it there. False where it cannot be kept.
  bool Keep(const std::string& path, const std::string& name) {
    if (kept_folder_.empty()) {
      platform::LocalTime now = platform::CurrentLocalTime();
      for (int attempt = 1; attempt <= 99 && kept_folder_.empty(); ++attempt) {
        std::string folder = KeptFolderName(kKeptCopyPrefix, now, attempt);
        if (platform::CreateFolder(kSaveBackupFolder + folder)) kept_folder_ = folder;
      }
      if (kept_folder_.empty()) return false;
    }
    std::string beside = kSaveBackupFolder + name;
    if (!platform::StartWholeCopy(path, beside)) return false;
    if (platform::RenameFile(platform::UnfinishedCopyOf(beside), KeptPath(kept_folder_, name))) return true;
    platform::DiscardUnfinishedCopy(beside);
    return false;
  }

  // The kept folders, this start's among them (and any file named like one, which holds no copy). Listed
  // only where a damage is found.
  static std::vector<platform::FolderEntry> KeptFolders() {
    return platform::ListFolder(kSaveBackupFolder + std::string(kKeptCopyPrefix) + "*");
  }

  std::string KeptPath(const std::string& folder, const std::string& name) const {
    return kSaveBackupFolder + folder + "\\" + name;
  }

  // Whether a kept folder holds a copy of `file` under the save's name `name`: its size and time.
  bool KeptAlready(const std::string& name, const platform::FolderEntry& file) const {
    for (const platform::FolderEntry& folder : KeptFolders()) {
      for (const platform::FolderEntry& copy : platform::ListFolder(KeptPath(folder.name, name))) {
        if (copy.size == file.size && copy.last_write_seconds == file.last_write_seconds) return true;
      }
    }
    return false;
  }

  // Tells the player that `shown` (a path as the box names it), of the save `name`, is one the game
  // cannot load, with the newest sound copy of the save that the backups keep: N (the damaged copy itself
  // once its rotation is done), else N.000, else N.001, else the newest of the kept folders' copies. Read
  // only now, for a damage the player hears of once.
  void TellDamaged(const std::string& shown, Verdict verdict, const std::string& name) const {
    std::string copy;
    for (const char* suffix : {"", kPreviousGenerationSuffix, kOldestGenerationSuffix}) {
      if (copy.empty() && IsSoundCopy(JudgeGeneration(name + suffix, name))) copy = kSaveBackupFolder + name + suffix;
    }
    int64_t newest = 0;
    bool in_generations = !copy.empty();
    for (const platform::FolderEntry& folder : in_generations ? std::vector<platform::FolderEntry>() : KeptFolders()) {
      std::string path = KeptPath(folder.name, name);
      for (const platform::FolderEntry& kept : platform::ListFolder(path)) {
        if ((copy.empty() || kept.last_write_seconds > newest) && IsSoundCopy(JudgeFile(path, name))) {
          copy = path;
          newest = kept.last_write_seconds;
        }
      }
    }
    Tell(DamagedSaveText(shown, VerdictText(verdict), ShownPath(copy), platform::LastWriteTimeOf(copy)));
  }

  // Whether backup `name` may be moved or deleted now: it is missing, or no other program holds it. A
  // generation is the launcher's own copy: a read-only attribute it took from its save is cleared.
  bool Free(const std::string& name) const {
    if (!Has(name)) return true;
    platform::MakeOwnFileWritable(kSaveBackupFolder + name);
    return platform::CanBeMoved(kSaveBackupFolder + name);
  }

  bool Has(const std::string& name) const { return Found(name) != times_.end(); }

  void Move(const std::string& from, const std::string& to) {
    if (!Has(from) || !platform::RenameFile(kSaveBackupFolder + from, kSaveBackupFolder + to)) return;
    Set(to, Time(from));
    Erase(from);
  }

  // The time values by the folded names, in the order of those: found by halving. A sorted list and not
  // a std::map, for the program's size: launcher.exe must stay within 72 KiB (the program-file test holds
  // it there), and the map's tree code took more of it than the list's few lines, room that the lock of
  // the game folder needed. A save folder's few thousand names are found as quickly either way.
  using Times = std::vector<std::pair<std::string, int64_t>>;
  Times::const_iterator Place(const std::string& name) const {
    return std::lower_bound(
        times_.begin(), times_.end(), platform::FoldCase(name),
        [](const Times::value_type& entry, const std::string& folded) { return entry.first < folded; });
  }
  // The entry of backup `name`, or the end when the folder holds none.
  Times::const_iterator Found(const std::string& name) const {
    auto place = Place(name);
    return place != times_.end() && place->first == platform::FoldCase(name) ? place : times_.end();
  }
  void Set(const std::string& name, int64_t time) {
    auto found = Found(name);
    if (found != times_.end()) {
      times_[found - times_.begin()].second = time;
    } else {
      times_.insert(Place(name), {platform::FoldCase(name), time});
    }
  }
  void Erase(const std::string& name) {
    auto found = Found(name);
    if (found != times_.end()) times_.erase(found);
  }

  Times times_;
  std::vector<std::string> waiting_;  // the saves whose whole new copies wait, by their names
  std::string kept_folder_;           // this start's, once it keeps a copy
};

// The unfinished copies that a save restore killed while it copied a generation beside a save left in the
// save folder ("Alice.d2s.vhcopy"): no save, and they go.
void RemoveRestoreLeftovers() {
  for (const platform::FolderEntry& entry :
       platform::ListFolder(kSaveFolder + std::string("*") + platform::kUnfinishedCopySuffix)) {
    if (IsSavesCopy(entry, platform::kUnfinishedCopySuffix)) {
      platform::DiscardUnfinishedCopy(kSaveFolder + WithoutSuffix(entry.name, platform::kUnfinishedCopySuffix));
    }
  }
}

}  // namespace

void RotateSaveBackups() {
  if (platform::FileSize(kSaveBackupFolder) != platform::kFolder) {
    Tell(MessageCatalogue::MsgSaveBackupNotice);
    platform::CreateFolder(kSaveBackupFolder);
  }
  RemoveRestoreLeftovers();
  SaveBackupFolder backups;
  backups.BringBackCutStashes();
  backups.FinishCutShortRotations();
  bool first = true;
  for (const char* pattern : kSavePatterns) {
    // The player may have deleted the backup folder while the saves of the patterns before were backed
    // up: it is made again before each further pattern, so that the pattern's saves are still backed up.
    // (One listing by pattern: the save folder also holds the game's other files of each character.)
    if (!first) platform::CreateFolder(kSaveBackupFolder);
    first = false;
    for (const platform::FolderEntry& save : platform::ListFolder(kSaveFolder + std::string(pattern))) {
      if (save.last_write_seconds != backups.Time(save.name)) backups.Rotate(save.name, save.last_write_seconds);
    }
  }
}
