// The player's game files and plug-ins as the tests know them, each name written here once, and the sizes
// of a real installation's. The tests' list is checked against the launcher's GameFileSet as this header
// compiles: a game file added to one and not the other, or put in another place, stops the build here,
// and every table of the tests that follows the list is sized by it.
#pragma once

#include <array>
#include <iterator>
#include <string_view>
#include <type_traits>

#include "file_sets.h"

// The game files by the names a player's installation carries them, in the order the launcher walks them.
inline constexpr const char* kGameFileNames[] = {
    "Bnclient.dll", "D2Client.dll", "D2CMP.dll",   "D2Common.dll", "D2DDraw.dll",  "D2Direct3D.dll",  "D2Game.dll",
    "D2Gdi.dll",    "D2Gfx.dll",    "D2Glide.dll", "D2Lang.dll",   "D2Launch.dll", "D2MCPClient.dll", "D2Multi.dll",
    "D2Net.dll",    "D2Sound.dll",  "D2Win.dll",   "Fog.dll",      "Storm.dll",    "game.exe",        "Dizaz_D2.mpq"};
inline constexpr int kGameFileCount = static_cast<int>(std::size(kGameFileNames));

// The plug-ins a player may have in the game folder, PlugY.dll then D2Mod.dll.
inline constexpr const char* kPluginNames[] = {"PlugY.dll", "D2Mod.dll"};
inline constexpr int kPluginCount = static_cast<int>(std::size(kPluginNames));

// About the sizes of a real installation's game files, in the order of kGameFileNames, about 300 MB in
// all, most of it the mod's archive; and of the plug-ins, in the order of kPluginNames.
inline constexpr long long kRealGameFileSizes[] = {331776, 1122304, 385024, 798720, 73728,  86016, 1204224,
                                                   32768,  81920,   90112,  73728,  176128, 73728, 204800,
                                                   61440,  61440,   184320, 241664, 405504, 73728, 308809728};
inline constexpr long long kRealPluginSizes[] = {196608, 65536};

namespace game_files {

// Whether the tests' game files are the launcher's, name for name and in its order.
constexpr bool SameAsTheLaunchers() {
  if (std::size(kGameFileNames) != std::size(GameFileSet)) return false;
  for (size_t i = 0; i < std::size(kGameFileNames); ++i) {
    if (std::string_view(kGameFileNames[i]) != GameFileSet[i].target) return false;
  }
  return true;
}

}  // namespace game_files

static_assert(std::size(kGameFileNames) == std::size(GameFileSet),
              "the launcher's GameFileSet has another number of game files than the tests' kGameFileNames: "
              "name the file here too, with its size in kRealGameFileSizes");
static_assert(game_files::SameAsTheLaunchers(),
              "the tests' kGameFileNames differ from the launcher's GameFileSet in a name or in the order");
static_assert(std::size(kRealGameFileSizes) == std::size(kGameFileNames), "a real size for each game file");
static_assert(std::tuple_size_v<std::remove_const_t<decltype(PluginPair)>> == std::size(kPluginNames),
              "the launcher's PluginPair has another number of plug-ins than the tests' kPluginNames");
static_assert(std::size(kRealPluginSizes) == std::size(kPluginNames), "a real size for each plug-in");
