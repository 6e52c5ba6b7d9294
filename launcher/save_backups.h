// Backups of the player's save files: at every start that stages the game folder, each save file in
// ".\\save\\" that changed since its newest backup in ".\\save\\backup\\" is copied there, the older
// backups moving one generation back: N (newest), N.000, N.001 (oldest kept). Nothing here stops the
// launch, and no failure is reported.
#pragma once

// Shows the notice once per start while ".\\save\\backup\\" is missing (and makes it), then handles the
// save files by pattern: all "*.d2s", then "*.d2x", then "*.sss" (PlugY's stashes, parked ones too). A
// save whose last-write time, in whole seconds, equals its newest backup's is left alone; any difference
// rotates. The new copy is made before anything rotates, under a temporary name, and takes its place
// only when whole: a save that cannot be read, or a full disk, leaves every generation as it was, so the
// good backups are never pushed out by a copy that could not be made. Unfinished copies of saves that a
// crash left in the backup folder are deleted first; a rotation that a crash cut short once its new copy
// was whole is finished first, from the step it stopped at, so it costs no generation.
void RotateSaveBackups();
