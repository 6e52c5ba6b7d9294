// The launcher's checks before it touches anything: is the mod installed where it must be, and may a game
// start now. Both run before any file is written, so a refused start changes nothing.
#pragma once

#include "step_outcome.h"

// The mod folder's game.exe carries the mod's date stamp (else box A), the mod folder holds all 21 game
// files (else box B), and "..\\Diablo II.exe" exists, as a file or a folder (else box C). Stop after the
// first box.
StepOutcome CheckInstallation();

// What the census of running games leaves this launcher to do.
enum class InstanceRole {
  kFirst,    // no game runs: stage the game folder, then run the game
  kSecond,   // one game of this mod runs and the player wants a second: run the game on the staged folder
  kRefused,  // a box has said why not: exit
};

// No game window: First. Otherwise, when the game folder's game.exe is not the mod's, another game or mod
// runs (box D); two or more games of this mod are the limit (box E); with one, the player is asked
// (box F), and only No refuses.
InstanceRole ApplyInstancePolicy();
