// Writing the item-ratio file and running the game.
#include "game_run.h"

#include <string>
#include <string_view>

#include "backup.h"
#include "census.h"
#include "hex_value.h"
#include "item_ratio_table.h"
#include "platform.h"

namespace {
const char kItemRatioFile[] = ".\\Data\\Global\\Excel\\itemratio.txt";
}  // namespace

StepOutcome WriteItemRatioFile() {
  std::string bytes;
  for (const char* entry = ItemRatioTable; std::string_view(entry) != "end"; entry += 3) {
    bytes += static_cast<char>(HexValue(std::string("$") + entry) & 0xFF);
  }
  // The whole file is the table: a longer one left behind must not reach the game with stray bytes after
  // it, nor a half-written one with the old bytes after the new.
  platform::WriteFileWhole(kItemRatioFile, bytes);
  return StepOutcome::kContinue;
}

void RunGame(const GameArguments& arguments) {
  platform::Process game = platform::StartProcess("\"..\\game.exe\" " + arguments, ".\\");
  if (!game.Started()) game = platform::StartWithShell("..\\game.exe", arguments, ".\\");
  game.WaitForExit();

  if (CountGameWindows(platform::VisibleWindowTitles()) != 0) return;
  platform::RemoveFile(kItemRatioFile);
  RestoreGameFolder();
}
