// Whose the game folder is and what the backup step asks, decided from facts alone: a table of the states
// players, patches and cut-short starts leave, each with what the player then sees.
#include "game_folder_judgement.h"

#include <gtest/gtest.h>

#include <functional>

namespace game_folder_judgement_test {

// Runs the two decisions over facts built in memory: JudgeGameFolder on the state of a whole
// folder, and AgreementAfter on stretches of bytes from two files. A folder row starts from
// PlayersFolder or StagedFolder, its lambda changes some facts, and the judgement is compared
// through Seen and two flags. Nothing derives one fact from another here, so a row that changes
// game.exe has to set its stamp as well. The indices name the places in `game_files` that the rows
// touch.
constexpr size_t kBnclient = 0, kD2Client = 1, kD2Win = 16, kGameExe = kGameExeIndex, kArchive = 20;
const char kPlayersDate[] = "06/15/2010";

// The player's game folder, every file in it the backup's copy; the backup complete; no record.
GameFolderFacts PlayersFolder() {
  GameFolderFacts facts;
  // The values go by position, so a reordering of the struct's fields would change what the rows
  // mean. The third is `backup_copy`, true here because each file equals its backup.
  for (GameFileFacts& file : facts.game_files) file = {true, false, true, false, false};
  facts.game_exe_stamp = facts.backup_exe_stamp = kPlayersDate;
  return facts;
}

// The game folder staged: only the mod's three start-up files in it.
GameFolderFacts StagedFolder() {
  GameFolderFacts facts = PlayersFolder();
  for (GameFileFacts& file : facts.game_files) file = {};
  // The start-up files are present but are no copies of their backups, hence the false in third
  // place; the other files stay absent from the loop above.
  for (size_t i : {kBnclient, kD2Client, kGameExe}) facts.game_files[i] = {true, true, false, false, true};
  // The backup's stamp keeps the player's date, so the two stamps differ just as after a patch.
  // The staged rows still expect no refresh box, which shows that differing dates alone must not
  // raise it.
  facts.game_exe_stamp = ModGameDate;
  return facts;
}

// What the player sees of the backup step: its first box, and what a Yes to it does.
std::string Seen(const GameFolderJudgement& judgement) {
  // `may_back_up` shows up in the text just where a box is asked, so a row expecting "no box"
  // checks nothing about it.
  switch (judgement.question) {
    case BackupQuestion::kNone:
      return "no box";
    case BackupQuestion::kWelcome:
      return judgement.may_back_up ? "the welcome box; Yes backs up" : "the welcome box; Yes: cannot back up";
    case BackupQuestion::kRefresh:
      return judgement.may_back_up ? "the refresh box; Yes backs up" : "the refresh box; Yes: cannot back up";
  }
  // Reached for a value outside the enumerators; the empty text equals no row's expectation, so
  // such a row fails.
  return "";
}

struct Row {
  const char* state;
  std::function<void(GameFolderFacts&)> change;  // from the player's folder, or from the staged one
  bool from_staged;
  std::string seen;    // what the player sees
  bool launchers_own;  // the staging and the restore repair it without a question
  bool record_goes = false;
};

TEST(GameFolderJudgementTest, EachStateShowsWhatThePlayerSees) {
  auto record = [](GameFolderFacts& f) { f.record_stands = true; };
  // A patch changes the date, from 06/15/2010 to 05/05/2011, and the file's bytes.
  // `backup_no_copy` stays false: the backup is an older game.exe and not a damaged one, so the
  // refresh box is due and not the welcome box.
  auto patch = [](GameFolderFacts& f) {
    f.game_exe_stamp = "05/05/2011";
    f.game_files[kGameExe].backup_copy = false;
  };
  const Row rows[] = {
      {"the player's folder, the backup complete and current", [](GameFolderFacts&) {}, false, "no box", false},
      {"the first start: no backup", [](GameFolderFacts& f) { f.missing_in_backup = 21; }, false,
       "the welcome box; Yes backs up", false},
      {"the first start, the game folder lacking a file",
       [](GameFolderFacts& f) {
         f.missing_in_backup = 21;
         f.game_files[kD2Win] = {};
       },
       false, "the welcome box; Yes: cannot back up", false},
      {"a patch: another game.exe", patch, false, "the refresh box; Yes backs up", false},
      {"a patch that dropped a file",
       [&](GameFolderFacts& f) {
         patch(f);
         f.game_files[kD2Win] = {};
       },
       false, "the refresh box; Yes: cannot back up", false},
      {"game.exe taken by a virus scanner, no record",
       [](GameFolderFacts& f) {
         f.game_files[kGameExe] = {};
         // The stamp that goes with a missing game.exe; the rows below that empty its entry set it
         // too.
         f.game_exe_stamp = "00/00/0";
       },
       false, "the refresh box; Yes: cannot back up", false},
      {"a game.exe with the mod's date in the player's folder",
       [](GameFolderFacts& f) { f.game_exe_stamp = ModGameDate; }, false, "no box", false},
      {"a backup file that is no copy (emptied, its date kept)",
       [](GameFolderFacts& f) {
         // Both flags are needed for a bad backup. With `backup_copy` false alone, as in the next
         // row, the backup counts as an older copy and no box comes.
         f.game_files[kD2Win].backup_copy = false;
         f.game_files[kD2Win].backup_no_copy = true;
       },
       false, "the welcome box; Yes backs up", false},
      {"an older backup file of another date: an older copy, kept",
       [](GameFolderFacts& f) { f.game_files[kD2Win].backup_copy = false; }, false, "no box", false},
      {"staged by an earlier version, no record", [](GameFolderFacts&) {}, true, "no box", true},
      {"staged by an earlier version on the day of the backup: the start-up files' backups no copies",
       [](GameFolderFacts& f) {
         // The same flag that brings the welcome box for kD2Win in the player's folder brings none
         // here, since the files compared with the backup are the mod's.
         for (size_t i : {kBnclient, kD2Client, kGameExe}) f.game_files[i].backup_no_copy = true;
       },
       true, "no box", true},
      {"staged, and the backup lost a file", [](GameFolderFacts& f) { f.missing_in_backup = 1; }, true,
       "the welcome box; Yes: cannot back up", true},
      {"staged with the record", record, true, "no box", true},
      {"half staged with the record: the player's files out, the mod's not yet in",
       [&](GameFolderFacts& f) {
         // The record makes the difference: without it, a missing game.exe with this stamp brings
         // the refresh box, as in the virus scanner's row. With it the gaps are the launcher's own
         // work, to be repaired without a question.
         record(f);
         for (GameFileFacts& file : f.game_files) file = {};
         f.game_exe_stamp = "00/00/0";
       },
       false, "no box", true},
      {"half restored with the record: all back but game.exe and the archive",
       [&](GameFolderFacts& f) {
         record(f);
         f.game_files[kGameExe] = f.game_files[kArchive] = {};
         f.game_exe_stamp = "00/00/0";
       },
       false, "no box", true},
      {"a restore whose copy of Bnclient.dll failed, the record standing",
       [&](GameFolderFacts& f) {
         record(f);
         f.game_files[kBnclient] = {true, true, false, false, true};
       },
       false, "no box", true},
      {"the record standing, the files put back by hand", record, false, "no box", true},
      {"the record standing, the files put back by hand, then a patch",
       [&](GameFolderFacts& f) {
         // The record alone gives no box and `launchers_own`. Once the stamp is a patch's, neither
         // the player's old date nor the mod's, the record is contradicted and the folder is
         // judged as the player's.
         record(f);
         patch(f);
       },
       false, "the refresh box; Yes backs up", false, true},
      {"the record standing, the files put back by hand, then a backup file went bad",
       [&](GameFolderFacts& f) {
         record(f);
         f.game_files[kD2Win].backup_copy = false;
         f.game_files[kD2Win].backup_no_copy = true;
       },
       false, "the welcome box; Yes backs up", false, true},
      {"the record standing, a newer PlugY.dll in the folder",
       [&](GameFolderFacts& f) {
         // One plugin that is no copy of its backup is enough to contradict the record, though it
         // brings no box by itself.
         record(f);
         f.plugins[0] = {true, false, false, false, false};
       },
       false, "no box", false, true},
      {"the record standing, the player's stock Bnclient.dll the mod's, and its backup gone bad",
       [&](GameFolderFacts& f) {
         // One start-up file equal to the mod's does not make the folder staged: game.exe and its
         // date are still the player's, so a backup may be taken.
         record(f);
         f.game_files[kBnclient] = {true, true, false, true, true};
       },
       false, "the welcome box; Yes backs up", false, true},
      {"the player's stock Bnclient.dll the mod's, and a patch",
       [&](GameFolderFacts& f) {
         patch(f);
         f.game_files[kBnclient] = {true, true, false, false, true};
       },
       false, "the refresh box; Yes backs up", false},
      {"killed while restoring: every file there, the mod's three still in, the backup lost a file",
       [&](GameFolderFacts& f) {
         // These facts return further down without the record. The box and the refusal stay the
         // same there, and `launchers_own` alone turns false.
         record(f);
         f.missing_in_backup = 1;
         for (size_t i : {kBnclient, kD2Client, kGameExe}) f.game_files[i] = {true, true, false, false, true};
         f.game_exe_stamp = ModGameDate;
       },
       false, "the welcome box; Yes: cannot back up", true},
      {"killed while restoring: all back but Bnclient.dll, still the mod's, whose backup was lost: the "
       "mod's file never into the backup",
       [&](GameFolderFacts& f) {
         // Compare the row of the stock Bnclient.dll above: here its backup is missing, so a Yes
         // would store the mod's file as if it were the player's.
         record(f);
         f.missing_in_backup = 1;
         f.game_files[kBnclient] = {true, true, false, false, false};
       },
       false, "the welcome box; Yes: cannot back up", true},
      {"the first start, the player's stock game.exe the mod's: nothing in the backup it could replace",
       [](GameFolderFacts& f) {
         // With 21 files missing there is no backup to spoil, so a Yes may go ahead although
         // game.exe is the mod's. With 1 missing, as in the next row, it may not.
         f.missing_in_backup = 21;
         for (GameFileFacts& file : f.game_files) file.backup_copy = false;
         f.game_files[kGameExe] = {true, true, false, false, false};
         f.game_exe_stamp = ModGameDate;
       },
       false, "the welcome box; Yes backs up", false},
      {"the same without the record: the mod's start-up files never over the player's in the backup",
       [&](GameFolderFacts& f) {
         f.missing_in_backup = 1;
         for (size_t i : {kBnclient, kD2Client, kGameExe}) f.game_files[i] = {true, true, false, false, true};
         f.game_exe_stamp = ModGameDate;
       },
       false, "the welcome box; Yes: cannot back up", false},
      {"staged over read-only files by an older launcher, which replaced the start-up files only, and a backup "
       "file emptied: the mod's start-up files never over the player's only copies",
       [](GameFolderFacts& f) {
         // File 3 is not a start-up file, and its emptied backup would allow a new backup in the
         // player's folder. The mod's three files and date forbid it here.
         for (size_t i : {kBnclient, kD2Client, kGameExe}) f.game_files[i] = {true, true, false, false, true};
         f.game_files[3].backup_copy = false;
         f.game_files[3].backup_no_copy = true;
         f.game_exe_stamp = ModGameDate;
       },
       false, "the welcome box; Yes: cannot back up", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.state);
    // Each row changes a fresh copy, so no state leaks into the next.
    GameFolderFacts facts = row.from_staged ? StagedFolder() : PlayersFolder();
    row.change(facts);
    GameFolderJudgement judgement = JudgeGameFolder(facts);
    EXPECT_EQ(Seen(judgement), row.seen);
    EXPECT_EQ(judgement.launchers_own, row.launchers_own);
    // Checked for rows that leave out `record_goes` too: leaving it out asserts that the record is
    // not contradicted.
    EXPECT_EQ(judgement.record_contradicted, row.record_goes);
  }
}

// What two files of one size and time say, a stretch at a time: the beginning of a library as the game
// folder holds it, and the same with the data a power cut lost, in either folder.
TEST(CopyAgreementTest, ZerosTellWhichFileLostItsData) {
  // The length is given because the text holds zero bytes; without it the string would end after
  // its third byte.
  const std::string library("MZ\x90\0\x03\0\0\0\x04\0\0\0\xff\xffPE\0\0L\x01\x04\0", 22);
  const std::string zeros(library.size(), '\0');
  // Keeps 8 bytes and zeroes the other 14, as a file whose later data was not written.
  std::string tail_lost = library.substr(0, 8) + zeros.substr(8);
  std::string one_byte_other = library;
  // Byte 20 goes from 4 to 'M'. Neither is zero, so the difference cannot pass for lost data
  // whichever side holds it.
  one_byte_other[20] = 'M';
  struct Row {
    const char* state;
    CopyAgreement before;
    std::string game, backup;
    CopyAgreement after;
  } rows[] = {
      {"the same bytes", CopyAgreement::kSame, library, library, CopyAgreement::kSame},
      {"the backup's copy all zeros", CopyAgreement::kSame, library, zeros, CopyAgreement::kDiffer},
      {"the backup's copy lost its tail", CopyAgreement::kSame, library, tail_lost, CopyAgreement::kDiffer},
      {"the game folder's file all zeros", CopyAgreement::kSame, zeros, library, CopyAgreement::kGameFolderZeros},
      {"the game folder's file lost its tail", CopyAgreement::kSame, tail_lost, library,
       CopyAgreement::kGameFolderZeros},
      {"another byte in the backup's copy", CopyAgreement::kSame, library, one_byte_other, CopyAgreement::kDiffer},
      {"another byte in the game folder's file", CopyAgreement::kSame, one_byte_other, library,
       CopyAgreement::kDiffer},
      {"both all zeros", CopyAgreement::kSame, zeros, zeros, CopyAgreement::kSame},
      {"stretches of different lengths", CopyAgreement::kSame, library, library.substr(1), CopyAgreement::kDiffer},
      {"an end of both", CopyAgreement::kSame, "", "", CopyAgreement::kSame},
      {"the same bytes after lost ones", CopyAgreement::kGameFolderZeros, library, library,
       CopyAgreement::kGameFolderZeros},
      {"lost ones after lost ones", CopyAgreement::kGameFolderZeros, zeros, library,
       CopyAgreement::kGameFolderZeros},
      {"other bytes after lost ones", CopyAgreement::kGameFolderZeros, library, one_byte_other,
       CopyAgreement::kDiffer},
      {"the same bytes after other ones", CopyAgreement::kDiffer, library, library, CopyAgreement::kDiffer},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.state);
    // `before` carries the result of earlier stretches. Zeros in the game folder's file are
    // remembered through equal stretches, while kDiffer is final: equal bytes after it do not
    // bring back kSame. Zeros on the backup's side count as a plain difference.
    EXPECT_EQ(AgreementAfter(row.before, row.game, row.backup), row.after);
  }
}

}  // namespace game_folder_judgement_test
