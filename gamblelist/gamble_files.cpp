// Loading and applying the player's choice of gamble categories.
#include "gamble_files.h"

#include "platform_boxes.h"
#include "platform_files.h"
#include "platform_open_file.h"

namespace {

bool Fail(const char* title, const char* text) {
  platform::ShowMessage(text, title, platform::kButtonsOk);
  return false;
}

// Writes the table whole: a full disk or a table that cannot be replaced leaves the old one as it was,
// and never passes for a new table.
bool GenerateGambleTable(const MasterList& master, const std::function<bool(int)>& is_checked) {
  return platform::WriteFileWhole(kGambleTable, GenerateGambleText(master, is_checked));
}

// Stores the check-box states, one byte a category, from the start of the file; a longer file keeps its
// tail. Written whole: a failure leaves the stored choice as it was.
bool SaveSelection(const std::function<bool(int)>& is_checked) {
  std::string flags;
  for (int i = 0; i < kCategoryCount; ++i) flags += is_checked(i) ? '\x01' : '\x00';
  return platform::OverwriteStartWhole(kSelectionFile, flags);
}

}  // namespace

bool LoadToolFiles(CategorySelection& selection, MasterList& master) {
  // The tool only rewrites a table the game already has; a folder of that name passes here.
  if (platform::FileSize(kGambleTable) == platform::kMissing) return Fail(GambleTitle, GambleMsgTableMissing);

  platform::File stored(kSelectionFile, platform::OpenMode::kUpdate);
  if (!stored.IsOpen()) return Fail(GambleTitle, GambleMsgCannotOpenSelection);
  for (int8_t& flag : selection) flag = static_cast<int8_t>(stored.ReadByte());
  stored.Close();

  platform::File list(kMasterFile, platform::OpenMode::kUpdate);
  if (!list.IsOpen()) return Fail(GambleTitle, GambleMsgCannotOpenMaster);
  master = ReadMasterList(list);
  list.Close();

  selection = ApplyEmptySelectionRule(selection);
  return true;
}

bool ApplySelection(const MasterList& master, const std::function<bool(int)>& is_checked) {
  if (!GenerateGambleTable(master, is_checked)) return Fail(GambleTitle, GambleMsgCannotWriteTable);
  if (!SaveSelection(is_checked)) return Fail(GambleApplyTitle, GambleMsgCannotOpenSelection);
  platform::ShowMessage(GambleMsgTableWritten, GambleApplyTitle, platform::kButtonsOk);
  return true;
}
