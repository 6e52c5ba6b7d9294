// The folders the launcher works in, each written once. The launcher runs in the mod folder, which lies
// inside the game folder. Each is a prefix ending in a backslash: a path is the prefix followed directly
// by the file name. A file name alone is a file of the mod folder too, the current folder.
#pragma once

#include <string>

#include "save_folders.h"  // the save folder and the save backups' folder

constexpr char kModFolder[] = ".\\";
constexpr char kGameFolder[] = "..\\";
constexpr char kBackupFolder[] = ".\\backup\\";                  // the player's game files and plug-ins
constexpr char kExcelFolder[] = ".\\Data\\Global\\Excel\\";      // the mod's tables that the game reads
constexpr char kPanelFolder[] = ".\\data\\global\\ui\\panel\\";  // the panel graphics the preferences switch
constexpr char kLocalFolder[] = ".\\data\\local\\";              // the USE file
constexpr char kKorrinFolder[] = "korrin\\";                     // the mod's graphics library, korrin.dll

// The game's program. Two different files bear its name: the mod's own, in the mod folder, and the game
// folder's, which is the player's, or the mod's while the folder is staged; the backup keeps a copy of
// the player's.
inline constexpr char kGameExeName[] = "game.exe";
// The mod's own game.exe, named alone: the launcher runs in the mod folder.
constexpr const char* kModGameExe = kGameExeName;
// game.exe in `folder`, one of the prefixes above.
inline std::string GameExeIn(const std::string& folder) { return folder + kGameExeName; }
// The game folder's game.exe, the one the launcher starts.
inline std::string GameExe() { return GameExeIn(kGameFolder); }
