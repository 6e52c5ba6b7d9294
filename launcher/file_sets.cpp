// The game file sets and the operations on them.
#include "file_sets.h"

#include <iterator>
#include <vector>

#include "platform.h"
#include "text.h"

const GameFile GameFileSet[21] = {
    {"Bnclient.dll", "Bnclient.dll", "Bnclient.dll", "Bnclient.dll"},
    {"D2Client.dll", "D2Client.dll", "D2Client.dll", "D2Client.dll"},
    {"D2CMP.dll", "D2CMP.dll", "D2CMP.dll", "D2CMP.dll"},
    {"D2Common.dll", "D2Common.dll", "D2Common.dll", "D2Common.dll"},
    {"D2DDraw.dll", "D2DDraw.dll", "D2DDraw.dll", "D2DDraw.dll"},
    {"D2Direct3D.dll", "D2Direct3D.dll", "D2Direct3D.dll", "D2Direct3D.dll"},
    {"D2Game.dll", "D2Game.dll", "D2Game.dll", "D2Game.dll"},
    {"D2Gdi.dll", "D2Gdi.dll", "D2Gdi.dll", "D2Gdi.dll"},
    {"D2Gfx.dll", "D2Gfx.dll", "D2Gfx.dll", "D2Gfx.dll"},
    {"D2Glide.dll", "D2Glide.dll", "D2Glide.dll", "D2Glide.dll"},
    {"D2Lang.dll", "D2Lang.dll", "D2Lang.dll", "D2Lang.dll"},
    {"D2Launch.dll", "D2Launch.dll", "D2Launch.dll", "D2Launch.dll"},
    {"D2MCPClient.dll", "D2MCPClient.dll", "D2MCPClient.dll", "D2MCPClient.dll"},
    {"D2Multi.dll", "D2Multi.dll", "D2Multi.dll", "D2Multi.dll"},
    {"D2Net.dll", "D2Net.dll", "D2Net.dll", "D2Net.dll"},
    {"D2Sound.dll", "D2Sound.dll", "D2Sound.dll", "D2Sound.dll"},
    {"D2Win.dll", "D2Win.dll", "D2Win.dll", "D2Win.dll"},
    {"Fog.dll", "Fog.dll", "Fog.dll", "Fog.dll"},
    {"Storm.dll", "Storm.dll", "Storm.dll", "Storm.dll"},
    {"game.exe", "Game.exe", "Game.exe", "game.exe"},
    {"Dizaz_D2.mpq", "Dizaz_D2.mpq", "Dizaz_D2.mpq", "Dizaz_D2.mpq"},
};

const StartupFile StartupFileSet[3] = {
    {"Bnclient.dll", "Bnclient.dll"},
    {"D2Client.dll", "D2Client.dll"},
    {"Game.exe", "game.exe"},
};

const char* const PluginPair[2] = {"PlugY.dll", "D2Mod.dll"};

int CountMissingGameFiles(const std::string& folder) {
  int missing = 0;
  for (const GameFile& file : GameFileSet) {
    if (platform::FileSize(folder + file.probed) == platform::kMissing) ++missing;
  }
  return missing;
}

int CopyGameFiles(const std::string& source, const std::string& target) {
  int failed = 0;
  for (const GameFile& file : GameFileSet) {
    if (!platform::CopyFileWhole(source + file.source, target + file.target)) ++failed;
  }
  return failed;
}

namespace {

bool IsGameExe(const GameFile& file) { return platform::FoldCase(file.target) == "GAME.EXE"; }

}  // namespace

int CopyGameFilesAllOrNone(const std::string& source, const std::string& target) {
  int failed = 0;
  for (const GameFile& file : GameFileSet) {
    if (!platform::StartWholeCopy(source + file.source, target + file.target)) ++failed;
  }
  if (failed > 0) {
    for (const GameFile& file : GameFileSet) platform::DiscardUnfinishedCopy(target + file.target);
    return failed;
  }
  // game.exe goes last, and only after all the others: its date is what the next start compares.
  for (const GameFile& file : GameFileSet) {
    if (!IsGameExe(file) && !platform::FinishWholeCopy(target + file.target)) ++failed;
  }
  for (const GameFile& file : GameFileSet) {
    if (!IsGameExe(file)) continue;
    if (failed > 0) {
      platform::DiscardUnfinishedCopy(target + file.target);
      ++failed;
    } else if (!platform::FinishWholeCopy(target + file.target)) {
      ++failed;
    }
  }
  return failed;
}

int InstallStartupFiles(const std::string& source, const std::string& target) {
  int failed = 0;
  for (const StartupFile& file : StartupFileSet) {
    if (!platform::CopyFileOver(source + file.source, target + file.target)) ++failed;
  }
  return failed;
}

void CopyPluginPair(const std::string& source, const std::string& target) {
  for (const char* plugin : PluginPair) platform::CopyFileWhole(source + plugin, target + plugin);
}

void DiscardUnfinishedCopies(const std::string& folder) {
  // One listing of the folder rather than a deletion try per name: Wine reads the whole folder for every
  // name it cannot find.
  std::vector<const char*> names;
  for (const GameFile& file : GameFileSet) names.push_back(file.target);
  names.insert(names.end(), std::begin(PluginPair), std::end(PluginPair));
  for (const platform::FolderEntry& entry : platform::ListFolder(platform::UnfinishedCopyOf(folder + "*"))) {
    for (const char* name : names) {
      if (!entry.is_folder && platform::FoldCase(entry.name) == platform::FoldCase(platform::UnfinishedCopyOf(name))) {
        platform::DiscardUnfinishedCopy(folder + name);
      }
    }
  }
}

void DeleteGameFiles(const std::string& folder) {
  for (const GameFile& file : GameFileSet) platform::RemoveFile(folder + file.deleted);
}

void DeletePluginPair(const std::string& folder) {
  for (const char* plugin : PluginPair) platform::RemoveFile(folder + plugin);
}

namespace {

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + DecimalText(value); }

}  // namespace

std::string FileDateStamp(const std::string& path) {
  // A file that cannot be opened reads as the zero file time, a day in 1601, or as all zeros where the
  // time zone cannot convert that: either way a stamp no existing file has.
  platform::LocalTime written = platform::LastWriteTimeOf(path);
  return TwoDigits(written.month) + "/" + TwoDigits(written.day) + "/" + DecimalText(written.year);
}
