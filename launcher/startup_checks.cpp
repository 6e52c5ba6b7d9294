// The installation checks and the instance policy of the launcher's start.
#include "startup_checks.h"

#include "census.h"
#include "file_sets.h"
#include "folders.h"
#include "game_version.h"
#include "messages.h"
#include "platform_files.h"
#include "platform_open_file.h"
#include "platform_times.h"
#include "platform_windows.h"

namespace {

// What the game folder's Game.exe and its libraries say of the game's version.
GameExeFacts GatherGameExeFacts() {
  GameExeFacts facts;
  facts.size = platform::FileSize(GameExe());
  if (IsLargerThanAnyClassicGameExe(facts.size)) facts.version = platform::ProgramVersionOf(GameExe());
  FolderListing game(kGameFolder, "*.dll");
  for (const GameFile& file : GameFileSet) facts.libraries_present += game.Of(file.probed).size >= 0;
  return facts;
}

// Whether the archive `path` holds `file`: its header, then its hash table, read with every other
// program's access kept; false for anything that cannot be read so.
bool ArchiveHolds(const std::string& path, std::string_view file) {
  platform::File archive(path, platform::OpenMode::kLook);
  char header[kArchiveHeaderSize];
  std::optional<HashTablePlace> place = HashTableOf({header, archive.Read(header, sizeof header)});
  if (!place || !archive.SeekTo(place->offset)) return false;
  std::string table(place->entries * kHashEntrySize, '\0');
  return archive.Read(table.data(), table.size()) == table.size() && HashTableFinds(table, file);
}

}  // namespace

std::vector<std::string> ArchivesHolding(const std::string& folder, std::string_view file) {
  std::vector<std::string> holding;
  for (const platform::FolderEntry& entry : platform::ListFolder(folder + "*.mpq")) {
    if (entry.is_folder || !ArchiveHolds(folder + entry.name, file)) continue;
    auto after = holding.begin();
    while (after != holding.end() && platform::FoldCase(*after) < platform::FoldCase(entry.name)) ++after;
    holding.insert(after, entry.name);
  }
  return holding;
}

StepOutcome CheckGameArchives() {
  std::vector<std::string> unreadable = ArchivesHolding(kGameFolder, kAttributesFile);
  return unreadable.empty() || Ask(UnreadableArchivesText(unreadable)) ? StepOutcome::kContinue : StepOutcome::kStop;
}

StepOutcome CheckInstallation() {
  if (FileDateStamp(kModGameExe) != ModGameDate) {
    Tell(ModGameMissingText());
    return StepOutcome::kStop;
  }
  if (CountMissingGameFiles("") != 0) {
    Tell(ModFilesMissingText());
    return StepOutcome::kStop;
  }
  if (platform::FileSize(std::string(kGameFolder) + "Diablo II.exe") == platform::kMissing) {
    Tell(NeedsSubfolderText());
    return StepOutcome::kStop;
  }
  if (IsVersion114(GatherGameExeFacts())) {
    Tell(Version114Text());
    return StepOutcome::kStop;
  }
  return StepOutcome::kContinue;
}

InstanceRole ApplyInstancePolicy() {
  int games = CountGameWindows(platform::VisibleWindowTitles());
  if (games == 0) return InstanceRole::kFirst;

  // A staged game folder holds the mod's game.exe; anything else means the running game is not ours.
  if (FileDateStamp(GameExe()) != ModGameDate) {
    Tell(OtherGameRunningText());
    return InstanceRole::kRefused;
  }
  if (games >= 2) {
    Tell(InstancesRunningText(games));
    return InstanceRole::kRefused;
  }
  return Ask(AskSecondInstanceText()) ? InstanceRole::kSecond : InstanceRole::kRefused;
}
