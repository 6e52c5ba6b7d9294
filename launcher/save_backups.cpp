// The rotation of the save-file backups.
#include "save_backups.h"

#include <map>
#include <string>

#include "messages.h"
#include "platform.h"

namespace {

const char kSaveFolder[] = ".\\save\\";
const char kBackupFolder[] = ".\\save\\backup\\";

// True when the save file can be opened for reading, so a copy of it can be made.
bool Readable(const std::string& path) {
  platform::File file(path, platform::OpenMode::Read);
  return file.IsOpen();
}

// The backup folder as one listing found it, kept in step with what the rotations do to it. Only names
// it holds are deleted or moved: every other try would fail anyway, and asking for a missing name makes
// Wine read the whole folder (it must rule out the name in another letter case), which turns thousands
// of saves into millions of folder reads.
class BackupFolder {
 public:
  BackupFolder() {
    for (const platform::FolderEntry& entry : platform::ListFolder(kBackupFolder + std::string("*"))) {
      times_[platform::FoldCase(entry.name)] = entry.last_write_seconds;
    }
  }

  // The time value of backup `name`; 0 when there is none.
  int64_t Time(const std::string& name) const {
    auto found = times_.find(platform::FoldCase(name));
    return found == times_.end() ? 0 : found->second;
  }

  // The newest backup of `name` moves to ".000", that one to ".001", the oldest goes; then a fresh copy
  // of the save becomes the newest. A step that fails leaves its files as they are, and the steps after
  // it go on.
  void Rotate(const std::string& name, int64_t save_time) {
    std::string newest = kBackupFolder + name;
    if (Has(name + ".001") && platform::RemoveFile(newest + ".001")) times_.erase(platform::FoldCase(name + ".001"));
    Move(name + ".000", name + ".001");
    Move(name, name + ".000");
    if (platform::CopyFileOver(kSaveFolder + name, newest)) times_[platform::FoldCase(name)] = save_time;
  }

 private:
  bool Has(const std::string& name) const { return times_.count(platform::FoldCase(name)) != 0; }

  void Move(const std::string& from, const std::string& to) {
    if (!Has(from) || !platform::RenameFile(kBackupFolder + from, kBackupFolder + to)) return;
    times_[platform::FoldCase(to)] = times_[platform::FoldCase(from)];
    times_.erase(platform::FoldCase(from));
  }

  std::map<std::string, int64_t> times_;  // by the folded name
};

}  // namespace

void RotateSaveBackups() {
  if (platform::FileSize(kBackupFolder) != platform::kFolder) {
    platform::ShowMessage(MessageCatalogue::MsgSaveBackupNotice, MessageTitle, platform::kButtonsOk);
    platform::CreateFolder(".\\save\\backup");
  }
  BackupFolder backups;
  bool first = true;
  for (const char* pattern : {"*.d2s", "*.d2x", "*.sss"}) {
    if (!first) platform::CreateFolder(".\\save\\backup");
    first = false;
    for (const platform::FolderEntry& save : platform::ListFolder(kSaveFolder + std::string(pattern))) {
      if (save.last_write_seconds == backups.Time(save.name)) continue;
      if (!Readable(kSaveFolder + save.name)) continue;
      backups.Rotate(save.name, save.last_write_seconds);
    }
  }
}
