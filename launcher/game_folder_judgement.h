// Whose the game folder is, and what the launcher's backup step asks the player, decided from what it knows
// of the folder, the backup and its own staging record. Portable: the facts are gathered elsewhere
// (backup.cpp), and nothing here touches a file.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "file_sets.h"

// What the launcher knows of one game file or plug-in of the game folder.
struct GameFileFacts {
  bool present = false;              // the game folder holds it
  bool mods_startup_copy = false;    // byte for byte the mod's start-up file of its name
  bool backup_copy = false;          // the backup's copy of it: the same size and last-write time
  bool backup_no_copy = false;       // the backup's file of its name is no copy of it: last written when it
                                     // was (to the two seconds a FAT disk keeps), but of another size
  bool differs_from_backup = false;  // a mod's start-up copy whose name the backup holds with other bytes
};

// What the launcher knows of the game folder, the backup and its record, before it asks anything.
struct GameFolderFacts {
  std::array<GameFileFacts, std::size(GameFileSet)> game_files;                // in the order of GameFileSet
  std::array<GameFileFacts, std::tuple_size_v<decltype(PluginPair)>> plugins;  // PluginPair's order
  bool record_stands = false;                                                  // the launcher's staging record
  int missing_in_backup = 0;                                                   // game files the backup lacks
  std::string game_exe_stamp, backup_exe_stamp;  // the date stamps of the two game.exe files
};

// The first box the backup step shows.
enum class BackupQuestion {
  kNone,     // the backup is complete and current: no box
  kWelcome,  // the backup lacks a file: the welcome box, whose Yes backs up the game folder
  kRefresh,  // game.exe differs by date from the backup's: the refresh box, whose Yes backs up
};

struct GameFolderJudgement {
  // The only game files in the folder are the mod's start-up files: staged, by this launcher or by an
  // earlier version, which kept no record. A file that is byte for byte the mod's in a folder holding the
  // player's other game files is the player's own (a stock file).
  bool staged = false;
  // The launcher's own half-done work (a start cut short, a restore that failed), which the staging and
  // the restore that follow repair without a question: while its record stands and every game file and
  // plug-in in it is a copy the launcher could have put there, the backup's or the mod's start-up file;
  // and, without a record, a staged folder. In a folder that holds every game file, a file with the mod's
  // bytes whose backup copy went bad is the player's stock file.
  bool launchers_own = false;
  // The record stands and the folder contradicts it (files put back by hand, a patch, a backup file gone
  // bad since): it outlived its start, and goes; the folder is the player's.
  bool record_contradicted = false;
  // How many of the game files the backup lacks: those missing, and those that are no copy of the game
  // folder's (but for the mod's start-up files of a staged folder, which tell nothing of the player's).
  int missing_backup_files = 0;
  BackupQuestion question = BackupQuestion::kNone;
  // Whether a Yes to the question may copy the game files into the backup: only from a folder that is the
  // player's and holds all of them, and, where its game.exe is the mod's, where no start-up file of the
  // mod's would take the place of another file of the backup. Otherwise the set backup error.
  bool may_back_up = false;
};

GameFolderJudgement JudgeGameFolder(const GameFolderFacts& facts);

// What the bytes of a game folder's file and of the backup's file of its name say, the two listed with the
// same size and last-write time, as a copy is. An earlier version wrote its copies without waiting for
// the disk, and a power cut then left files of the right size and time that hold zeros where the data
// never reached the disk: in the backup after its first start, or in the game folder after a restore.
enum class CopyAgreement {
  kSame,            // byte for byte: the backup's file is the copy of the game folder's
  kGameFolderZeros, // the game folder's file holds zeros wherever the two differ: a restore's copy that lost
                    // its data, which the backup's whole copy brings back
  kDiffer,          // the backup's file is no copy of the game folder's: it counts as missing, and the
                    // player's file is backed up again before it is taken out
};
// What is known after the next stretch of the two files, `game` and `backup`, each read from the same
// place, beside what was known before them (kSame for the first). Stretches of different lengths differ.
CopyAgreement AgreementAfter(CopyAgreement before, std::string_view game, std::string_view backup);
