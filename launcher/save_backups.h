// Backups of the player's save files: at every start that stages the game folder, each save file in
// ".\\save\\" that changed since its newest backup in ".\\save\\backup\\" is copied there, the older
// backups moving one generation back: N (newest), N.000, N.001 (oldest kept). Nothing here stops the
// launch, and no failure is reported; a save the game cannot load is told, once.
#pragma once

// Shows the notice once per start while ".\\save\\backup\\" is missing (and makes it), then handles the
// save files by pattern: all "*.d2s", then "*.d2x", then "*.sss" (PlugY's stashes, parked ones too). A
// save whose last-write time, in whole seconds, equals its newest backup's is left alone; any difference
// rotates. The new copy is made before anything rotates, under a temporary name, and takes its place
// only when whole: a save that cannot be read, or a full disk, leaves every generation as it was, so the
// good backups are never pushed out by a copy that could not be made. Unfinished copies of saves that a
// crash left in the backup folder are deleted first; a rotation that a crash cut short once its new copy
// was whole is finished first, from the step it stopped at, so it costs no generation.
//
// A crash while the game or PlugY saves leaves the save all zeros or cut short, and the player plays on
// with a new character of the same name: a generation that a rotation would delete or write over is
// first copied whole, with its time, into a folder of its own that no rotation touches
// (".\save\backup\kept-<date>-<time>\", under the save's name) where it is sound and the copy after it
// is not (KeepsCopyThatGoes); where it cannot be kept, nothing moves. The rotation that makes a damaged
// save's copy the newest generation tells the player in one box, naming the newest sound copy kept; a
// save unchanged since stays quiet. Only those rotations read generations: the copy after the oldest,
// and the oldest only where that one is not sound.
//
// Before the rotations: a save restore's unfinished copy in the save folder ("Alice.d2s.vhcopy") goes;
// a temporary stash file that PlugY was cut from renaming ("Alice.d2~", "_LOD_SharedStashSave.ss~"), its
// stash missing, takes the stash's name where it is a stash PlugY would load, and is otherwise kept in a
// kept folder under the stash's name and told, once; beside its stash, both stay (JudgeCutStash).
void RotateSaveBackups();
