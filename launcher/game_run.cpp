// Writing the item-ratio file and running the game.
#include "game_run.h"

#include <string>
#include <string_view>

#include "backup.h"
#include "census.h"
#include "folders.h"
#include "hex_value.h"
#include "item_ratio_table.h"
#include "platform_files.h"
#include "platform_processes.h"
#include "platform_windows.h"

namespace {
std::string ItemRatioFile() { return std::string(kExcelFolder) + "itemratio.txt"; }
}  // namespace

StepOutcome WriteItemRatioFile() {
  std::string bytes;
  for (const char* entry = ItemRatioTable; std::string_view(entry) != "end"; entry += 3) {
    bytes += static_cast<char>(HexValue(std::string("$") + entry) & 0xFF);
  }
  // The whole file is the table: a longer one left behind must not reach the game with stray bytes after
  // it, nor a half-written one with the old bytes after the new. It is the launcher's own, even where one
  // came read-only with the mod.
  platform::MakeOwnFileWritable(ItemRatioFile());
  platform::WriteFileWhole(ItemRatioFile(), bytes);
  return StepOutcome::kContinue;
}

void RunGame(const GameArguments& arguments, platform::FolderLock& turn) {
  std::string game_exe = GameExe();
  platform::Process game = platform::StartProcess("\"" + game_exe + "\" " + arguments, kModFolder);
  if (!game.Started()) game = platform::StartWithShell(game_exe, arguments, kModFolder);
  // A look at the windows four times a second, only until the game's window is there.
  while (turn.Held() && !game.WaitForExit(250)) {
    if (CountGameWindows(platform::VisibleWindowTitles()) != 0) turn.Release();
  }
  game.WaitForExit();

  turn.Take();
  if (CountGameWindows(platform::VisibleWindowTitles()) != 0) return;
  platform::RemoveOwnFile(ItemRatioFile());
  RestoreGameFolder();
}
