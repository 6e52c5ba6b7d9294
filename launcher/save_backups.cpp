// The rotation of the save-file backups.
#include "save_backups.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "folders.h"
#include "messages.h"
#include "platform.h"
#include "rotation_plan.h"

namespace {

// A whole new copy of a save, named so while the older generations move to make room for it.
const char kNewCopySuffix[] = ".vhnew";

// Whether `name` ends with `ending`, in any letter case.
bool EndsWith(const std::string& name, const char* ending) {
  size_t length = std::strlen(ending);
  return name.size() > length && platform::FoldCase(name.substr(name.size() - length)) == platform::FoldCase(ending);
}

// Whether the name is that of a save file, of one of the three kinds ("Barb.d2s").
bool IsSaveName(const std::string& name) {
  for (const char* pattern : kSavePatterns) {
    if (EndsWith(name, pattern + 1)) return true;
  }
  return false;
}

// Whether the folder entry is a save's copy named with `suffix` after the save's name (a copy a crash or a
// kill left, "Barb.d2s.vhcopy"); the save's name is then the entry's without it.
bool IsSavesCopy(const platform::FolderEntry& entry, const char* suffix) {
  return !entry.is_folder && EndsWith(entry.name, suffix) &&
         IsSaveName(entry.name.substr(0, entry.name.size() - std::strlen(suffix)));
}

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
        platform::DiscardUnfinishedCopy(kSaveBackupFolder + entry.name.substr(0, entry.name.size() - kUnfinished));
        continue;
      }
      if (IsSavesCopy(entry, kNewCopySuffix)) waiting_.push_back(entry.name.substr(0, entry.name.size() - kNew));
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
  void Rotate(const std::string& name, int64_t save_time) {
    std::string newest = kSaveBackupFolder + name;
    if (!platform::StartWholeCopy(kSaveFolder + name, newest)) return;
    if (!platform::MoveFileOver(platform::UnfinishedCopyOf(newest), newest + kNewCopySuffix)) {
      platform::DiscardUnfinishedCopy(newest);
      return;
    }
    Set(name + kNewCopySuffix, save_time);
    ShiftIn(name, false);
  }

  // Finishes the rotations that a crash or a kill cut short, found by their whole new copies: each goes
  // on from the step it stopped at, so no generation is lost.
  void FinishCutShortRotations() {
    for (const std::string& name : waiting_) ShiftIn(name, true);
  }

 private:
  // Moves the new copy of `name` in as its newest backup, the older generations one step back, as
  // PlanRotation decides from what the folder holds and what another program holds open.
  void ShiftIn(const std::string& name, bool resumed) {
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
    if (plan.shift_older) {
      if (Has(oldest) && platform::RemoveOwnFile(kSaveBackupFolder + oldest)) Erase(oldest);
      Move(previous, oldest);
    }
    if (plan.newest_moves) Move(name, previous);
    if (plan.new_copy_in && platform::MoveFileOver(newest + kNewCopySuffix, newest)) {
      Set(name, Time(name + kNewCopySuffix));
    } else {
      platform::RemoveOwnFile(newest + kNewCopySuffix);
    }
    Erase(name + kNewCopySuffix);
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
  // a std::map, for the program's size: launcher.exe must stay within 64 KiB (the program-file test holds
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

  static constexpr size_t kUnfinished = sizeof platform::kUnfinishedCopySuffix - 1, kNew = sizeof kNewCopySuffix - 1;
  Times times_;
  std::vector<std::string> waiting_;  // the saves whose whole new copies wait, by their names
};

}  // namespace

void RotateSaveBackups() {
  if (platform::FileSize(kSaveBackupFolder) != platform::kFolder) {
    Tell(MessageCatalogue::MsgSaveBackupNotice);
    platform::CreateFolder(kSaveBackupFolder);
  }
  SaveBackupFolder backups;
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
