// The game file sets and their operations, on real folders.
#include "file_sets.h"

#include <gtest/gtest.h>

#include "caller_trace.h"
#include "files.h"
#include "installation.h"

namespace file_sets_test {

// Writes the file `name` into `folder`, with "<name>\r\n" as its contents.
void FillOne(const std::string& folder, const char* name) { WriteBytes(folder + name, std::string(name) + "\r\n"); }
// A folder holding the given game files, or all of them, each filled by FillOne.
void Fill(const std::string& folder, std::initializer_list<const char*> names) {
  for (const char* name : names) FillOne(folder, name);
}
void FillAll(const std::string& folder) {
  // Each file holds its own name, so contents copied under the wrong name show up when they are
  // compared.
  for (const char* name : kGameFileNames) FillOne(folder, name);
}

// `folder` holds the three start-up files, filled by FillOne (game.exe with `game_exe`),
// game.exe under that very name, and no other game file.
void ExpectOnlyTheStartupFiles(const std::string& folder, const std::string& game_exe,
                               std::source_location where = std::source_location::current()) {
  // Failures below are then reported at the line of the test that called this helper.
  CallerTrace trace(where);
  EXPECT_EQ(ReadBytes(folder + "Bnclient.dll"), "Bnclient.dll\r\n");
  EXPECT_EQ(ReadBytes(folder + "D2Client.dll"), "D2Client.dll\r\n");
  EXPECT_EQ(ReadBytes(folder + "game.exe"), game_exe);
  // A copy that creates the file names it by the target name.
  EXPECT_EQ(StoredName(folder + "game.exe"), "game.exe");
  // The reads above prove the three present, so a count of exactly kGameFileCount - 3 missing
  // leaves no room for a fourth game file.
  EXPECT_EQ(CountMissingGameFiles(folder), kGameFileCount - 3);
}

TEST(CountMissingGameFilesTest, CountsWhatIsMissing) {
  TemporaryFolder dir;
  EXPECT_EQ(CountMissingGameFiles(dir.path), kGameFileCount) << "empty folder";
  // The folder argument is a prefix that ends in a backslash. A folder that does not exist is no
  // error: every name under it counts as missing.
  EXPECT_EQ(CountMissingGameFiles(dir / "missing\\"), kGameFileCount) << "no folder at all";
  FillAll(dir.path);
  EXPECT_EQ(CountMissingGameFiles(dir.path), 0);
  DeleteFileA((dir / "Storm.dll").c_str());
  DeleteFileA((dir / "game.exe").c_str());
  EXPECT_EQ(CountMissingGameFiles(dir.path), 2);
}

TEST(CountMissingGameFilesTest, AFolderNamedLikeAMemberCountsAsPresent) {
  TemporaryFolder dir;
  FillAll(dir.path);
  DeleteFileA((dir / "Fog.dll").c_str());
  // The count asks only whether the name exists, not what kind of entry bears it, so this folder
  // fills the gap Fog.dll left.
  CreateDirectoryA((dir / "Fog.dll").c_str(), nullptr);
  EXPECT_EQ(CountMissingGameFiles(dir.path), 0);
}

TEST(CountMissingGameFilesTest, TheEmptyPrefixIsTheCurrentFolder) {
  TemporaryFolder dir;
  FillAll(dir.path);
  int missing, one_missing;
  {
    // With an empty prefix the bare names resolve against the process's current folder, as does
    // the DeleteFileA below. The counts are kept in variables and checked once this scope has
    // ended.
    ScopedCurrentFolder in_the_folder(dir.path);
    missing = CountMissingGameFiles("");
    DeleteFileA("D2Win.dll");
    one_missing = CountMissingGameFiles("");
  }
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(one_missing, 1);
}

TEST(CopyGameFilesTest, CountsTheFailedCopiesAndCopiesTheRest) {
  TemporaryFolder source, target;
  // The source spells it "Game.exe" while the list says "game.exe". Windows finds it regardless of
  // case, so three copies succeed and the return value counts the others as failures. The target
  // must get the list's spelling, with the source's contents.
  Fill(source.path, {"Bnclient.dll", "D2Client.dll", "Game.exe"});
  EXPECT_EQ(CopyGameFiles(source.path, target.path), kGameFileCount - 3);
  ExpectOnlyTheStartupFiles(target.path, "Game.exe\r\n");
}

TEST(CopyGameFilesTest, OverwritesAndKeepsTimes) {
  TemporaryFolder source, target;
  FillAll(source.path);
  SetLocalWriteTime(source / "game.exe", 2004, 1, 10, 12, 0);
  // The old contents are longer than the new, 24 bytes against 14 for D2Client.dll, so a copy that
  // overwrote without cutting the file to its new length would leave a tail and fail the
  // comparison.
  for (const char* name : kGameFileNames) WriteBytes(target / name, "older, longer contents\r\n");
  EXPECT_EQ(CopyGameFiles(source.path, target.path), 0);
  for (const char* name : kGameFileNames) {
    EXPECT_EQ(ReadBytes(target / name), std::string(name) + "\r\n");
    EXPECT_EQ(WriteTime(target / name), WriteTime(source / name)) << name;
  }
  // The copy must keep the write time: game.exe is recognised as the mod's by its date, and a copy
  // stamped with today's date would not match.
  EXPECT_EQ(FileDateStamp(target / "game.exe"), ModGameDate);
}

TEST(CopyGameFilesTest, EveryCopyFailsIntoAMissingFolderOrFromNothing) {
  TemporaryFolder source, empty;
  FillAll(source.path);
  // The target folder is not created on demand, so each copy fails and is counted.
  EXPECT_EQ(CopyGameFiles(source.path, source / "missing\\"), kGameFileCount);
  EXPECT_EQ(CopyGameFiles(empty.path, source.path), kGameFileCount);
}

TEST(CopyGameFilesTest, ALockedTargetFails) {
  TemporaryFolder source, target;
  FillAll(source.path);
  FillAll(target.path);
  // One target in use costs one failure; the remaining files are still copied, hence 1 and not the
  // whole count.
  LockedFile lock(target / "D2Client.dll");
  EXPECT_EQ(CopyGameFiles(source.path, target.path), 1);
}

TEST(InstallStartupFilesTest, InstallsTheThreeAndCreatesGameExe) {
  TemporaryFolder mod, game;
  FillAll(mod.path);
  EXPECT_EQ(InstallStartupFiles(mod.path, game.path), 0);
  ExpectOnlyTheStartupFiles(game.path, "game.exe\r\n");

  // Two different failures add up to 2: game.exe has no source any more, and D2Client.dll has a
  // locked target. Bnclient.dll still copies.
  DeleteFileA((mod / "game.exe").c_str());
  LockedFile lock(game / "D2Client.dll");
  EXPECT_EQ(InstallStartupFiles(mod.path, game.path), 2);
}

TEST(DeleteGameFilesTest, DeletesWhatIsThereAndPassesOverTheRest) {
  TemporaryFolder dir;
  // The last two names are not in the game file set, so the deletion must leave them alone.
  Fill(dir.path, {"Bnclient.dll", "D2Client.dll", "game.exe", "Diablo II.exe", "PlugY.dll"});
  EXPECT_EQ(DeleteGameFiles(dir.path), 0) << "a missing file is none that stayed";
  EXPECT_EQ(CountMissingGameFiles(dir.path), kGameFileCount);
  EXPECT_TRUE(Exists(dir / "Diablo II.exe"));
  EXPECT_TRUE(Exists(dir / "PlugY.dll"));

  FillAll(dir.path);
  {
    LockedFile lock(dir / "Fog.dll");
    // The return value is the number of files that stayed, not the number deleted.
    EXPECT_EQ(DeleteGameFiles(dir.path), 1);
  }
  EXPECT_EQ(CountMissingGameFiles(dir.path), kGameFileCount - 1) << "the file in use stays";
  EXPECT_TRUE(Exists(dir / "Fog.dll"));
}

TEST(PluginPairTest, CopiesAndDeletesWhatThereIs) {
  TemporaryFolder backup, game;
  const char* plugy = PluginPair[0].probed;
  const char* d2mod = PluginPair[1].probed;
  // Only one of the pair is in the backup. The copy must bring that one over and create nothing
  // for the other.
  WriteBytes(backup / d2mod, "player's D2Mod.dll");
  CopyPluginPair(backup.path, game.path);
  EXPECT_FALSE(Exists(game / plugy));
  EXPECT_EQ(ReadBytes(game / d2mod), "player's D2Mod.dll");

  WriteBytes(game / plugy, "player's PlugY.dll");
  WriteBytes(game / "D2Win.dll", "a game file");
  EXPECT_EQ(DeletePluginPair(game.path), 0);
  EXPECT_FALSE(Exists(game / plugy));
  EXPECT_FALSE(Exists(game / d2mod));
  EXPECT_TRUE(Exists(game / "D2Win.dll"));
  EXPECT_EQ(DeletePluginPair(game.path), 0) << "nothing left: passes over both";
  WriteBytes(game / d2mod, "player's D2Mod.dll");
  // Windows refuses to delete a read-only file, which gives a deletion that fails without any
  // lock. The attribute is reset afterwards so that the file can be deleted again.
  SetFileAttributesA((game / d2mod).c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(DeletePluginPair(game.path), 1) << "a read-only plug-in stays";
  SetFileAttributesA((game / d2mod).c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(FileDateStampTest, MonthDayYearOfTheLocalDate) {
  TemporaryFolder dir;
  WriteBytes(dir / "late", "x");
  WriteBytes(dir / "early", "x");
  WriteBytes(dir / "december", "x");
  // These two times lie 40 minutes apart on either side of local midnight. A stamp taken from UTC
  // would go wrong in many time zones: at UTC+9 they are 14:30 and 15:10 of the same January 9.
  SetLocalWriteTime(dir / "late", 2004, 1, 9, 23, 30);
  SetLocalWriteTime(dir / "early", 2004, 1, 10, 0, 10);
  SetLocalWriteTime(dir / "december", 2015, 12, 31, 12, 0);
  EXPECT_EQ(FileDateStamp(dir / "late"), "01/09/2004");
  EXPECT_EQ(FileDateStamp(dir / "early"), "01/10/2004");
  EXPECT_EQ(FileDateStamp(dir / "early"), ModGameDate);
  EXPECT_EQ(FileDateStamp(dir / "december"), "12/31/2015");
}

TEST(FileDateStampTest, ANameThatCannotBeOpenedNeverLooksLikeTheModsGame) {
  TemporaryFolder dir;
  CreateDirectoryA((dir / "folder").c_str(), nullptr);
  WriteBytes(dir / "file", "x");
  // Neither path opens as a file. The stamp returned then must match neither the mod's date nor
  // that of a file written just now, so a fallback to today's date would fail here too.
  for (std::string path : {dir / "missing", dir / "folder"}) {
    EXPECT_NE(FileDateStamp(path), ModGameDate) << path;
    EXPECT_NE(FileDateStamp(path), FileDateStamp(dir / "file")) << path;
  }
}

}  // namespace file_sets_test
