// Loading and applying the player's choice of gamble categories.
#include "gamble_files.h"

#include "platform.h"

namespace {

const char kGambleTable[] = "./data/global/excel/gamble.txt";
const char kSelectionFile[] = "lotsift.sav";
const char kMasterFile[] = "lotsift.lst";
const char kTitle[] = "Lotsift";
const char kApplyTitle[] = "Diablo II Lotsift";
const char kCannotOpenSelection[] = "lotsift.savを開けません。";

bool Fail(const char* title, const char* text) {
  platform::ShowMessage(text, title, platform::kButtonsOk);
  return false;
}

// Writes the table. Every write and the final flush are checked: a full disk must not pass for a new
// table while the file holds only part of it.
bool GenerateGambleTable(const MasterList& master, const std::function<bool(int)>& is_checked) {
  platform::File table(kGambleTable, platform::OpenMode::kCreate);
  if (!table.IsOpen()) return false;
  table.Write(GenerateGambleText(master, is_checked));
  return table.Close();
}

// Stores the check-box states, one byte a category, from the start of the file; a longer file keeps its
// tail.
bool SaveSelection(const std::function<bool(int)>& is_checked) {
  platform::File file(kSelectionFile, platform::OpenMode::kUpdate);
  if (!file.IsOpen()) return false;
  std::string flags;
  for (int i = 0; i < kCategoryCount; ++i) flags += is_checked(i) ? '\x01' : '\x00';
  file.Write(flags);
  return file.Close();
}

}  // namespace

bool LoadToolFiles(CategorySelection& selection, MasterList& master) {
  // The tool only rewrites a table the game already has; a folder of that name passes here.
  if (platform::FileSize(kGambleTable) == platform::kMissing) return Fail(kTitle, "gamble.txtが見つかりません。");

  platform::File stored(kSelectionFile, platform::OpenMode::kUpdate);
  if (!stored.IsOpen()) return Fail(kTitle, kCannotOpenSelection);
  for (int8_t& flag : selection) flag = static_cast<int8_t>(stored.ReadByte());
  stored.Close();

  platform::File list(kMasterFile, platform::OpenMode::kUpdate);
  if (!list.IsOpen()) return Fail(kTitle, "lotsift.lstを開けません。");
  master = ReadMasterList(list);
  list.Close();

  selection = ApplyEmptySelectionRule(selection);
  return true;
}

bool ApplySelection(const MasterList& master, const std::function<bool(int)>& is_checked) {
  if (!GenerateGambleTable(master, is_checked)) return Fail(kTitle, "gamble.txtを生成できません。");
  if (!SaveSelection(is_checked)) return Fail(kApplyTitle, kCannotOpenSelection);
  platform::ShowMessage("新しいギャンブル・テーブルを生成しました。 ", kApplyTitle, platform::kButtonsOk);
  return true;
}
