// Where the player's saves and their backup generations lie, seen from the mod folder, and the names of
// the generations: the launcher keeps them, the restore brings one back. Each folder is a prefix ending in
// a backslash: a path is the prefix followed directly by the file name.
#pragma once

constexpr char kSaveFolder[] = ".\\save\\";                // the player's characters and stashes
constexpr char kSaveBackupFolder[] = ".\\save\\backup\\";  // the generations of their backups

// The save files, by pattern, in the order the launcher backs them up: the characters, PlugY's personal
// stashes beside them, PlugY's shared stashes (the parked ones of the stash switch too).
inline constexpr const char* kSavePatterns[] = {"*.d2s", "*.d2x", "*.sss"};

// The generations of a save N in the backup folder: N itself is the newest copy, N.000 the one before it,
// N.001 the oldest kept.
constexpr char kPreviousGenerationSuffix[] = ".000";
constexpr char kOldestGenerationSuffix[] = ".001";

// Folders in the backup folder that no rotation moves or deletes, each holding save files under their own
// names, named after the time they were made ("before-restore-20270105-213005", a second of the same
// second with "-2" after it): the files a restore replaced; and what the launcher keeps of a save that a
// crash damaged, the last sound copy that a rotation would have pushed out while only damaged copies
// came after it ("kept-20270105-213005"). They stay until the player deletes them; the save restore
// offers them as sources.
constexpr char kBeforeRestorePrefix[] = "before-restore-";
constexpr char kKeptCopyPrefix[] = "kept-";

// The lock of the turns at the game folder and the saves (platform::FolderLock), named after the mod
// folder: a launcher holds it from its census to its game's window, and from its game's end to the end of
// its restore; the save restore holds it while it replaces saves.
constexpr char kGameFolderTurn[] = "VH 3.00 R launcher";
