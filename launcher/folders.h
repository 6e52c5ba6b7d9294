// The folders the launcher works in, each written once. The launcher runs in the mod folder, which lies
// inside the game folder. Each is a prefix ending in a backslash: a path is the prefix followed directly
// by the file name.
#pragma once

constexpr char kModFolder[] = ".\\";
constexpr char kGameFolder[] = "..\\";
constexpr char kBackupFolder[] = ".\\backup\\";              // the player's game files and plug-ins
constexpr char kExcelFolder[] = ".\\Data\\Global\\Excel\\";  // the mod's tables that the game reads
constexpr char kSaveFolder[] = ".\\save\\";                  // the player's characters and stashes
constexpr char kSaveBackupFolder[] = ".\\save\\backup\\";    // the generations of their backups
