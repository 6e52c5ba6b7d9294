// The save restore's files: what the save folder and its backups hold, and the restore itself, which
// shows its own boxes.
#pragma once

#include <optional>
#include <vector>

#include "save_sets.h"

// Whether the save folder is there (a folder, not a file of that name).
bool SaveFolderExists();

// The characters and shared stashes of the save folder and its backup folder (FindSaveSets).
std::vector<SaveSet> ListSaveSets();

// What every file of `set` is now, in every generation, as the window shows it: whether it is there, a
// folder, its size and time, the verdict on its bytes, whether it could be read and is read-only. A file
// is read only for the verdict, letting every other program have it meanwhile, and let go at once.
SetFacts GatherFacts(const SaveSet& set);

// Whether the game or a launcher is there: a window titled "Diablo II", or a launcher at work on the game
// folder and the saves (it holds its turn).
bool GameOrLauncherThere();

// Brings `generation` of `set` back, after one question, and tells how it went. It refuses, with a box
// that says why, while a game or a launcher is there (counted again after the answer, as the game may be
// started while the question waits), and when a file cannot be read or replaced. Before anything is
// replaced, the current files it replaces are copied whole into a folder of their own in the backup
// folder (KeptFolderName, kBeforeRestorePrefix); every file goes back as a whole copy, with the generation's last-write time,
// so the launcher's next start backs it up as changed. A restore that fails half-way puts back what it
// had replaced.
void RestoreGeneration(const SaveSet& set, std::optional<Generation> generation);
