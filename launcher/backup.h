// Keeping the player's game files safe: the backup in ".\\backup\\", the staging of the game folder for
// the mod, and the restore afterwards. The backup only ever grows or is refreshed from the game folder;
// it is never emptied.
#pragma once

#include "step_outcome.h"

// Makes sure the backup holds a complete and current copy of the player's 21 game files, and a copy of
// each plug-in the player has. An incomplete backup brings the welcome box (No stops); a game folder whose
// game.exe, PlugY.dll or D2Mod.dll differs by date from the backup's asks whether to back it up (Cancel
// stops). A failed copy shows its error and stops. A game folder that is still staged (game.exe the mod's)
// or lacks any game file (half staged or half restored by a start cut short) is never offered for
// backup, and no copy of the 21 files is made from a game folder that lacks any of them, so the mod's
// files never take the place of the player's in the backup. Every file of the backup is a whole copy or
// absent: the 21 files are replaced as one set, or not at all. Unfinished copies that a crash left in the
// backup or the game folder are deleted first.
StepOutcome SecureBackup();

// Takes the plug-ins and the 21 game files out of the game folder (files already gone are passed over)
// and installs the mod's three start-up files. A failed install shows the copy error and stops.
StepOutcome StageGameFolder();

// Copies the plug-ins and the 21 game files from the backup back into the game folder, each a whole copy,
// so a file of the game folder is afterwards the backup's or as it was, never a broken one; failed copies
// are reported in one box with their count.
void RestoreGameFolder();
