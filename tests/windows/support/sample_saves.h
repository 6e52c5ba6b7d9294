// Save files for the tests of the save restore: characters, personal and shared stashes with the
// signatures of their kinds, laid into a mod folder's save folder and its backups with their times.
#pragma once

#include <map>
#include <source_location>
#include <string>

#include "files.h"

// A character file of `body` bytes of `fill` after its header, whose header states its length and
// checksum as the game writes them.
std::string Character(char fill, size_t body);
// PlugY's personal stash (.d2x) and shared stash (.sss) files, sound as PlugY reads them: their headers
// and one empty page named with `fill`, `body` bytes (at least 19) after the signature and version.
std::string PersonalStash(char fill, size_t body);
std::string SharedStash(char fill, size_t body);

// A save of the kind of `name` (by its extension) that the game or PlugY would load, told apart by
// `label`: a character of game version 1.10 whose body is the label, its length and checksum stated; a
// personal or shared stash with no page, the label's hash in its player count field or shared gold. For
// the tests whose saves must rotate as sound saves do, without the box of a damaged one.
std::string SoundSave(const std::string& name, const std::string& label);

// A moment of November 2026, local time.
struct Moment {
  int day, hour, minute, second;
};

// Writes `bytes` as the file `path`, last written at `when`; a file that cannot be laid is a test failure.
void LaySave(const std::string& path, const std::string& bytes, Moment when,
             std::source_location where = std::source_location::current());

// A mod folder's save folder and its backups, made when missing.
struct SaveFolders {
  explicit SaveFolders(const std::string& mod);
  std::string Save(const std::string& name) const { return mod + "save\\" + name; }
  std::string Backup(const std::string& name) const { return mod + "save\\backup\\" + name; }
  // Everything under the save folder, by paths from it ("backup\\Alice.d2s.000").
  std::map<std::string, HeldFile> Files() const { return TreeFiles(mod + "save\\"); }
  const std::string mod;
};

// Alice's game crashed while it saved: her save and personal stash came back all zeros. The player started
// the launcher once more, whose rotation backed the zeros up as the newest generation, and the game said
// her header was bad. The generation before it holds her last good state (a character of 1,016 bytes last
// written 2026/11/20 20:00:00, her personal stash of 506 bytes a second later), the oldest an older one.
// Bob's save (716 bytes, 2026/11/17 10:00:00) is unchanged since its backup.
void LayCrashedAlice(const SaveFolders& saves);
