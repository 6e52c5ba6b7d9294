// The end of the launcher's road: the item-ratio file the game reads while the mod is played, and the
// game run itself, after which the player's files go back into the game folder.
#pragma once

#include "game_arguments.h"
#include "platform_processes.h"
#include "save_folders.h"  // kGameFolderTurn
#include "step_outcome.h"

// Writes ".\\Data\\Global\\Excel\\itemratio.txt" from ItemRatioTable, whole: 662 bytes, nothing before or
// after them; a longer file left by an interrupted run is replaced by those 662 bytes. A file that cannot
// be written is passed over silently, as it was. Always kContinue.
StepOutcome WriteItemRatioFile();

// Starts "..\\game.exe" with `arguments` in the mod folder and waits until it has ended; `turn`, held
// from the census on, goes once a game window is there, so that a launcher started meanwhile sees it. Then
// it takes `turn` again and, when no game window is left, deletes the item-ratio file and restores the
// player's files; a game that is still running (another launcher's) keeps both for the launcher that
// ends last. A game that cannot be started is not waited for: the census, deletion and restore follow at
// once.
void RunGame(const GameArguments& arguments, platform::FolderLock& turn);
