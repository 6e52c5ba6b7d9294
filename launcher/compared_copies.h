// The backup's copies whose bytes the launcher has compared with the player's files in the game folder.
// The backup and the staging take a file of the backup for the copy of the game folder's file of its name
// when the two have the same size and last-write time; before the player's file is taken out on the
// strength of such a copy for the first time, their bytes are compared once, and a record in the mod folder
// keeps that it was done, so that later starts cost nothing. (The backup folder holds the player's files
// and nothing else.)
#pragma once

#include <string>

#include "file_sets.h"
#include "game_folder_judgement.h"

// The record: one line for each copy found the same or made by the launcher, its name, size and
// last-write time; a copy whose size or time has changed since is compared again.
constexpr char kComparedCopiesRecord[] = "BackupCompared.txt";

class ComparedCopies {
 public:
  ComparedCopies();  // reads the record; a record that cannot be read is empty
  // What the bytes say of the game folder's file `name` and the backup's, both listed as `listed` (the
  // same size and time): from the record where it holds the copy, else compared now, and recorded where
  // they are the same. Two files that cannot both be read now are taken for the same, unrecorded.
  CopyAgreement Of(const std::string& name, Listed listed);
  // The backup's copy of `name`, listed as `listed`, was just made from the game folder's file: whole and
  // written out to the disk, so the same.
  void Add(const std::string& name, Listed listed);
  // Writes the record whole where lines were added since it was read or written; a record that cannot be
  // written costs a comparison at the next start, nothing else.
  void Save();

 private:
  bool Holds(const std::string& name, Listed listed) const;  // a line of its own, after the heading's
  std::string lines_;  // the record, each line ending in CR LF
  bool added_ = false;
};
