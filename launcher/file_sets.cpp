// The game file sets and the operations on them.
#include "file_sets.h"

#include <vector>

#include "folders.h"
#include "messages.h"
#include "platform_files.h"
#include "platform_open_file.h"
#include "platform_times.h"
#include "text.h"

const std::array<Plugin, 2> PluginPair{{
    {"PlugY.dll", "PlugY.dll", "PlugY.dll ", MessageCatalogue::MsgCannotBackUpPlugY},
    {"D2Mod.dll", "D2mod.dll", "D2mod.dll ", MessageCatalogue::MsgCannotBackUpD2Mod},
}};

namespace {

// Copies each member of `set` with `copy`, from `source` and its source name to `target` and its target
// name, and returns how many of the copies failed. A failed copy does not stop the others.
template <typename Set>
int FailedCopies(const Set& set, const std::string& source, const std::string& target,
                 bool (*copy)(const std::string& from, const std::string& to)) {
  int failed = 0;
  for (const auto& file : set) failed += copy(source + file.source, target + file.target) ? 0 : 1;
  return failed;
}

}  // namespace

Listed ListedOf(const std::string& path) { return {platform::FileSize(path), platform::ListedLastWriteSeconds(path)}; }

FolderListing::FolderListing(const std::string& folder, const std::string& pattern)
    : entries_(platform::ListFolder(folder + pattern)) {
  for (platform::FolderEntry& entry : entries_) entry.name = platform::FoldCase(entry.name);
}

Listed FolderListing::Of(const std::string& name) const {
  std::string folded = platform::FoldCase(name);
  for (const platform::FolderEntry& entry : entries_) {
    if (entry.name == folded) return {entry.is_folder ? platform::kFolder : entry.size, entry.last_write_seconds};
  }
  return {};
}

int CountMissingGameFiles(const std::string& folder) {
  FolderListing listing(folder);
  int missing = 0;
  for (const GameFile& file : GameFileSet) missing += listing.Of(file.probed).size == platform::kMissing;
  return missing;
}

int CopyGameFiles(const std::string& source, const std::string& target) {
  return FailedCopies(GameFileSet, source, target, platform::CopyFileWhole);
}

namespace {

bool IsGameExe(const GameFile& file) { return platform::FoldCase(file.target) == "GAME.EXE"; }

// Moves the whole copy of `target`, finished under its temporary name, into its place: the file there
// goes first, read-only or not, since it is one of the launcher's own copies.
bool TakesPlace(const std::string& target) {
  platform::RemoveOwnFile(target);
  return platform::FinishWholeCopy(target);
}

}  // namespace

int CopyGameFilesAllOrNone(const std::string& source, const std::string& target) {
  int failed = FailedCopies(GameFileSet, source, target, platform::StartWholeCopy);
  // game.exe leaves first and comes back last, after all the others: a set cut short while its files
  // take their places (a kill) has no game.exe, so the next start finds it incomplete and copies it
  // again, and never takes a mix of two games for the old one by game.exe's date.
  const std::string game_exe = GameExeIn(target);
  if (failed == 0 && platform::FileSize(game_exe) != platform::kMissing && !platform::RemoveOwnFile(game_exe)) {
    ++failed;
  }
  for (const GameFile& file : GameFileSet) {
    if (failed == 0 && !IsGameExe(file) && !TakesPlace(target + file.target)) ++failed;
  }
  if (failed == 0 && !platform::FinishWholeCopy(game_exe)) ++failed;
  if (failed > 0) {
    for (const GameFile& file : GameFileSet) platform::DiscardUnfinishedCopy(target + file.target);
  }
  return failed;
}

bool SameBytes(const std::string& a, const std::string& b) {
  long long size = platform::FileSize(a);
  if (size < 0 || size != platform::FileSize(b)) return false;
  platform::File first(a, platform::OpenMode::kRead), second(b, platform::OpenMode::kRead);
  if (!first.IsOpen() || !second.IsOpen()) return false;
  for (int byte = first.Get(); byte >= 0; byte = first.Get()) {
    if (second.Get() != byte) return false;
  }
  return second.Get() < 0;
}

bool IsModStartupCopy(const std::string& mod, const std::string& folder, const std::string& name) {
  for (const StartupFile& file : StartupFileSet) {
    if (platform::FoldCase(file.target) == platform::FoldCase(name)) return SameBytes(mod + file.source, folder + name);
  }
  return false;
}

void MakeStartupCopiesWritable(const std::string& mod, const std::string& folder) {
  for (const StartupFile& file : StartupFileSet) {
    std::string copy = folder + file.target;
    if (platform::IsReadOnlyFile(copy) && IsModStartupCopy(mod, folder, file.target))
      platform::MakeOwnFileWritable(copy);
  }
}

namespace {

// A whole copy of the mod's start-up file `from` into `to`, made writable before it takes its place: it is
// the launcher's own, which the restore takes out again, even where the mod came read-only (from a CD).
bool InstallStartupCopy(const std::string& from, const std::string& to) {
  if (!platform::StartWholeCopy(from, to)) return false;
  platform::MakeOwnFileWritable(platform::UnfinishedCopyOf(to));
  return platform::FinishWholeCopy(to);
}

}  // namespace

int InstallStartupFiles(const std::string& source, const std::string& target) {
  return FailedCopies(StartupFileSet, source, target, InstallStartupCopy);
}

int CopyPluginPair(const std::string& source, const std::string& target) {
  int failed = 0;
  for (const Plugin& plugin : PluginPair) {
    if (platform::FileSize(source + plugin.probed) == platform::kMissing) continue;
    if (!platform::CopyFileWhole(source + plugin.probed, target + plugin.probed)) ++failed;
  }
  return failed;
}

void DiscardUnfinishedGameAndPluginCopies(const std::string& folder) {
  // One listing of the folder rather than a deletion try per name: Wine reads the whole folder for every
  // name it cannot find.
  FolderListing unfinished(folder, platform::UnfinishedCopyOf("*"));
  auto discard = [&](const char* name) {
    if (unfinished.Of(platform::UnfinishedCopyOf(name)).size >= 0) platform::DiscardUnfinishedCopy(folder + name);
  };
  for (const GameFile& file : GameFileSet) discard(file.target);
  for (const Plugin& plugin : PluginPair) discard(plugin.probed);
}

namespace {

// Deletes `path`; false where it is still there (read-only, in use).
bool Deleted(const std::string& path) {
  return platform::RemoveFile(path) || platform::FileSize(path) == platform::kMissing;
}

}  // namespace

int DeleteGameFiles(const std::string& folder) {
  int stayed = 0;
  for (const GameFile& file : GameFileSet) stayed += Deleted(folder + file.deleted) ? 0 : 1;
  return stayed;
}

int DeletePluginPair(const std::string& folder) {
  int stayed = 0;
  for (const Plugin& plugin : PluginPair) stayed += Deleted(folder + plugin.probed) ? 0 : 1;
  return stayed;
}

std::string FileDateStamp(const std::string& path) {
  // A file that cannot be opened reads as the zero file time, a day in 1601, or as all zeros where the
  // time zone cannot convert that: either way a stamp no existing file has.
  platform::LocalTime written = platform::LastWriteTimeOf(path);
  return TwoDigitText(written.month) + "/" + TwoDigitText(written.day) + "/" + DecimalText(written.year);
}
