// The launcher's checks before it touches anything: is the mod installed where it must be, and may a game
// start now. Both run before any file is written, so a refused start changes nothing.
//
// The boxes of the start, by their letters, in the order a start can meet them (texts in messages.h):
//   A  the mod folder's game.exe is missing or not the mod's            OK, the start ends
//   B  the mod folder lacks one of the 21 game files                     OK, the start ends
//   C  the mod folder is not inside a game folder ("..\Diablo II.exe")  OK, the start ends
//   G  the game folder holds version 1.14 of the game                    OK, the start ends
//   D  another game or mod runs                                          OK, the start ends
//   E  two games of this mod run already                                 OK, the start ends
//   F  one game of this mod runs: start a second?                        Yes plays on its staged folder
//   H  archives of the game folder that 1.13c cannot read                Yes goes on to the backup
// Then the backup's boxes (backup.h: the welcome box, the refresh boxes, the copy errors) and the saves'
// (save_backups.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "step_outcome.h"

// The mod folder's game.exe carries the mod's date stamp (else box A), the mod folder holds all 21 game
// files (else box B), "..\\Diablo II.exe" exists, as a file or a folder (else box C), and the game folder
// holds no version 1.14 of the game (else box G, at every start, as it plays on 1.13c only). Stop after
// the first box.
StepOutcome CheckInstallation();

// Before the backup and the staging: where an archive of the game folder (*.mpq) holds the file that
// 1.13c cannot read, box H names them, and only its Yes goes on. Only the header and the hash table of each
// are read, each file shared with every other program; an archive that cannot be read or is damaged is no
// reason to stop.
StepOutcome CheckGameArchives();

// The names of the archives (*.mpq) in `folder` (a prefix ending in a backslash) whose hash table finds
// `file`, in the order Windows lists a folder on an NTFS disk, whatever the letter case.
std::vector<std::string> ArchivesHolding(const std::string& folder, std::string_view file);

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
