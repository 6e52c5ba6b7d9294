// The save restore's files: what the save folder and its backups hold, and the restore itself, which
// shows its own boxes.
#pragma once

#include <optional>
#include <vector>

#include "platform_processes.h"
#include "save_sets.h"

// Whether the save folder is there (a folder, not a file of that name).
bool SaveFolderExists();

// The characters and shared stashes of the save folder and its backup folder, with the folders of kept
// files there (FindSaveSets).
std::vector<SaveSet> ListSaveSets();

// Clears what a restore killed half-way left: the unfinished copies of saves in the save folder, those in
// the folders of files a restore replaced, and such a folder left empty. Only while it holds the
// launchers' turn: never under a launcher or another restore at work. Whether a game is there is the
// caller's to ask first.
void ClearRestoreLeftovers(platform::FolderLock& turn);

// What every file of `set` is now, in every source, as the window shows it: whether it is there, a
// folder, its size and time, the verdict on its bytes, whether it could be read and is read-only. A file
// is read only for the verdict, letting every other program have it meanwhile, and let go at once.
SetFacts GatherFacts(const SaveSet& set);

// Whether the game or a launcher is there: a window titled "Diablo II", or a launcher at work on the game
// folder and the saves (it holds its turn). With `turn`, the turn is taken where no launcher holds it, and
// kept; without, let go at once.
bool GameOrLauncherThere(platform::FolderLock* turn = nullptr);

// Brings source `source` (a place in SaveSet::sources) of `set` back, after its question, and tells how it
// went. It refuses, with a box that says why, while a game or a launcher is there (counted again after the
// answer, as the game may be started while the question waits), and when a file cannot be read or
// replaced. After Yes every file the question named is looked at again; where one changed (a launcher
// rotated the generations meanwhile), the player is asked again with what is there now. It holds the
// launchers' turn only while it replaces files, never while a box waits. Before anything is replaced, the
// current files it replaces are copied whole into a folder of their own in the backup folder
// (KeptFolderName, kBeforeRestorePrefix); every file goes back as a whole copy, with its source's
// last-write time, so the launcher's next start backs it up as changed. A restore that fails half-way puts
// back what it had replaced.
void RestoreSource(const SaveSet& set, std::optional<size_t> source);
