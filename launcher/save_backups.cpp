// The rotation of the save-file backups.
#include "save_backups.h"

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

void Rotate(const std::string& name) {
  std::string newest = kBackupFolder + name;
  platform::RemoveFile(newest + ".001");
  platform::RenameFile(newest + ".000", newest + ".001");
  platform::RenameFile(newest, newest + ".000");
  platform::CopyFileOver(kSaveFolder + name, newest);
}

}  // namespace

void RotateSaveBackups() {
  if (platform::FileSize(kBackupFolder) != platform::kFolder) {
    platform::ShowMessage(MessageCatalogue::MsgSaveBackupNotice, MessageTitle, platform::kButtonsOk);
    platform::CreateFolder(".\\save\\backup");
  }
  bool first = true;
  for (const char* pattern : {"*.d2s", "*.d2x", "*.sss"}) {
    if (!first) platform::CreateFolder(".\\save\\backup");
    first = false;
    for (const platform::FolderEntry& save : platform::ListFolder(kSaveFolder + std::string(pattern))) {
      if (save.last_write_seconds == platform::ListedLastWriteSeconds(kBackupFolder + save.name)) continue;
      if (!Readable(kSaveFolder + save.name)) continue;
      Rotate(save.name);
    }
  }
}
