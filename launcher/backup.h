// Keeping the player's game files safe: the backup in ".\\backup\\", the staging of the game folder for
// the mod, and the restore afterwards. The backup only ever grows or is refreshed from the game folder;
// it is never emptied.
#pragma once

#include "step_outcome.h"

// The launcher's record, in the mod folder, that the game folder is staged: written whole before the
// staging's first change to the game folder, deleted once a restore has put every file back. It is
// evidence, checked against the folder: while it stands and every game file and plug-in in the game
// folder is a copy the launcher could have put there (the backup's, or the mod's start-up file), the game
// folder is the launcher's half-done work (a start cut short, a restore that failed), and the next start
// repairs it without asking. A folder that holds anything else is the player's, and the record goes.
constexpr char kStagingRecord[] = "GameFolderStaged.txt";

// Makes sure the backup holds a complete and current copy of the player's 21 game files, and a copy of
// each plug-in the player has. An incomplete backup brings the welcome box (No stops); a game folder whose
// game.exe, PlugY.dll or D2Mod.dll differs by date from the backup's asks whether to back it up (Cancel
// stops), a game.exe that is missing too, but for one that the launcher's own half-done work took away. A
// failed copy shows its error and stops. No copy of the 21 files is made from a game folder that lacks any
// of them, nor from the launcher's own half-done work, nor from a folder whose game.exe is the mod's where
// it would put a start-up file of the mod's in place of a different file of the backup, so the mod's
// start-up files never take the place of the player's; a file equal to the mod's in any other folder is
// the player's own (a stock file). A folder without a record whose only game files are the mod's start-up
// files is an earlier version's staging, and is repaired as the launcher's own. A backup file last written
// when the game folder's file of that name was, but of another size, is no copy of it, and counts as
// missing; but for the mod's start-up files of a staged folder, which tell nothing of the player's.
// Every file of the backup is a whole copy or absent: the 21 files are replaced as one set, or the set is
// left incomplete (no game.exe). Unfinished copies that a crash left in the backup or the game folder are
// deleted first.
StepOutcome SecureBackup();

// Writes the staging record, then takes the plug-ins and the 21 game files out of the game folder (files
// already gone are passed over) and installs the mod's three start-up files. A record that cannot be
// written, or a failed install, shows the copy error and stops; without the record nothing is touched.
StepOutcome StageGameFolder();

// Copies the plug-ins and the 21 game files from the backup back into the game folder, each a whole copy,
// so a file of the game folder is afterwards the backup's or as it was, never a broken one; failed copies
// of the game files are reported in one box with their count. Deletes the staging record once every copy
// succeeded.
void RestoreGameFolder();
