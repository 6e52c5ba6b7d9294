// What the programs rely on from the platform layer's files, on real files in a temporary folder: probes,
// copies, renames, deletions, folders, buffered reading and writing, file times and listings.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <thread>
#include <tuple>

#include "files.h"
#include "platform_files.h"
#include "platform_open_file.h"
#include "platform_times.h"

namespace platform_files_test {

// ---- File probe ----

TEST(FileSizeTest, ProbesFilesFoldersAndMissingNames) {
  TemporaryFolder dir;
  WriteBytes(dir / "five.txt", "12345");
  WriteBytes(dir / "empty.txt", "");
  CreateDirectoryA((dir / "folder").c_str(), nullptr);
  // A folder whose Shift_JIS name ends in the byte 5C: "ソ" is 83 5C.
  CreateDirectoryA((dir / "\x83\x5C").c_str(), nullptr);

  // One table serves sizes and the markers kMissing and kFolder alike, since the probe answers
  // through a single number. The Shift_JIS row with a backslash after it ends in two 5C bytes:
  // only the last is a separator, and stripping both would leave the lone lead byte 83, which
  // names another path.
  struct Case {
    std::string path;
    long long size;
  } cases[] = {
      {dir / "five.txt", 5},
      {dir / "empty.txt", 0},
      {dir / "five.txt\\", 5},  // trailing backslashes are ignored
      {dir / "missing.txt", platform::kMissing},
      {dir / "missing\\five.txt", platform::kMissing},
      {dir / "f*.txt", platform::kMissing},  // a pattern names no file, though it matches one
      {"", platform::kMissing},
      {"\\", platform::kMissing},
      {dir / "folder", platform::kFolder},
      {dir / "folder\\", platform::kFolder},
      {dir / "folder\\\\", platform::kFolder},
      {dir.path, platform::kFolder},
      {dir / "\x83\x5C", platform::kFolder},
      {dir / "\x83\x5C\\", platform::kFolder},
      {"C:\\", platform::kFolder},
      {"C:", platform::kFolder},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::FileSize(c.path), c.size) << c.path;
}

TEST(FileSizeTest, ReadsSizesBeyondTheBuffer) {
  TemporaryFolder dir;
  WriteBytes(dir / "big.bin", std::string(100000, 'x'));
  EXPECT_EQ(platform::FileSize(dir / "big.bin"), 100000);
}

// ---- Copy, rename, delete, create folder ----

TEST(CopyFileOverTest, OverwritesAndKeepsTheLastWriteTime) {
  TemporaryFolder dir;
  WriteBytes(dir / "source", "new contents");
  // A fixed time in the past tells a kept time from one stamped at the moment of the copy.
  SetLocalWriteTime(dir / "source", 2004, 1, 10, 12, 34, 56);
  // At 33 bytes against 12 for the source, the old target would leave a tail behind if the copy
  // wrote over it without cutting it to length.
  WriteBytes(dir / "target", "old contents, longer than the new");

  ASSERT_TRUE(platform::CopyFileOver(dir / "source", dir / "target"));
  EXPECT_EQ(ReadBytes(dir / "target"), "new contents");
  EXPECT_EQ(WriteTime(dir / "target"), WriteTime(dir / "source"));
}

TEST(CopyFileOverTest, FailsWithoutSourceTargetFolderOrWritableTarget) {
  TemporaryFolder dir;
  WriteBytes(dir / "source", "contents");
  WriteBytes(dir / "locked", "in use");
  // This runs while no target exists yet, so the next check can show that a failed copy leaves no
  // empty file behind.
  EXPECT_FALSE(platform::CopyFileOver(dir / "missing", dir / "target"));
  EXPECT_FALSE(Exists(dir / "target"));
  EXPECT_FALSE(platform::CopyFileOver(dir / "source", dir / "no folder\\target"));
  LockedFile lock(dir / "locked");
  ASSERT_TRUE(lock.IsOpen());
  EXPECT_FALSE(platform::CopyFileOver(dir / "source", dir / "locked"));
}

TEST(RenameFileTest, RefusesAnExistingTargetAndAMissingSource) {
  TemporaryFolder dir;
  WriteBytes(dir / "a", "a's contents");
  WriteBytes(dir / "b", "b's contents");

  EXPECT_FALSE(platform::RenameFile(dir / "a", dir / "b"));
  EXPECT_EQ(ReadBytes(dir / "a"), "a's contents");
  EXPECT_EQ(ReadBytes(dir / "b"), "b's contents");
  EXPECT_FALSE(platform::RenameFile(dir / "missing", dir / "c"));
  EXPECT_FALSE(Exists(dir / "c"));

  EXPECT_TRUE(platform::RenameFile(dir / "a", dir / "c"));
  EXPECT_FALSE(Exists(dir / "a"));
  EXPECT_EQ(ReadBytes(dir / "c"), "a's contents");
}

TEST(RemoveFileTest, FailsForMissingLockedAndFolder) {
  TemporaryFolder dir;
  WriteBytes(dir / "file", "x");
  WriteBytes(dir / "locked", "x");
  CreateDirectoryA((dir / "folder").c_str(), nullptr);
  EXPECT_FALSE(platform::RemoveFile(dir / "missing"));
  EXPECT_FALSE(platform::RemoveFile(dir / "folder"));
  {
    // The hold lasts only to the end of this block. The existence check after it shows that a
    // refused deletion is not carried out later, when the hold ends.
    LockedFile lock(dir / "locked");
    EXPECT_FALSE(platform::RemoveFile(dir / "locked"));
  }
  EXPECT_TRUE(Exists(dir / "locked"));
  EXPECT_TRUE(platform::RemoveFile(dir / "file"));
  EXPECT_FALSE(Exists(dir / "file"));
}

TEST(RemoveFileTest, OwnFilesGoEvenReadOnly) {
  TemporaryFolder dir;
  WriteBytes(dir / "copy", "took the read-only attribute of its source");
  SetFileAttributesA((dir / "copy").c_str(), FILE_ATTRIBUTE_READONLY);
  CreateDirectoryA((dir / "folder").c_str(), nullptr);
  // The refusal comes first because it must leave the file there for RemoveOwnFile, which differs
  // in this point: the read-only attribute does not stop it, while a folder or a missing name
  // still does.
  EXPECT_FALSE(platform::RemoveFile(dir / "copy")) << "a file of the player's that is read-only stays";
  EXPECT_TRUE(platform::RemoveOwnFile(dir / "copy"));
  EXPECT_FALSE(Exists(dir / "copy"));
  EXPECT_FALSE(platform::RemoveOwnFile(dir / "folder"));
  EXPECT_FALSE(platform::RemoveOwnFile(dir / "missing"));
}

// A file with the read-only attribute is neither written nor replaced, as Windows keeps it (Wine lets a
// rename replace one, and writes one when run as root): every write of the platform layer refuses it and
// leaves it as it was. One case for each way a file is written or replaced.
TEST(ReadOnlyTest, EveryWriteRefusesAReadOnlyFile) {
  struct Case {
    const char* name;
    // A plain function pointer gives calls with different parameters one shape; the lambdas
    // convert to it because they capture nothing. Those that need no source leave that parameter
    // unnamed.
    bool (*write)(const std::string& source, const std::string& target);
  } const cases[] = {
      {"CopyFileOver", [](const std::string& s, const std::string& t) { return platform::CopyFileOver(s, t); }},
      {"MoveFileOver", [](const std::string& s, const std::string& t) { return platform::MoveFileOver(s, t); }},
      {"CopyFileWhole", [](const std::string& s, const std::string& t) { return platform::CopyFileWhole(s, t); }},
      {"WriteFileWhole", [](const std::string&, const std::string& t) { return platform::WriteFileWhole(t, "new"); }},
      {"OverwriteStartWhole",
       [](const std::string&, const std::string& t) { return platform::OverwriteStartWhole(t, "new"); }},
      {"File opened for update",
       [](const std::string&, const std::string& t) {
         return platform::File(t, platform::OpenMode::kUpdate).IsOpen();
       }},
      {"File opened to be created",
       [](const std::string&, const std::string& t) {
         // Creating would empty the file at the open itself, so the comparison of the folder
         // before and after matters here even though no byte is written.
         return platform::File(t, platform::OpenMode::kCreate).IsOpen();
       }},
      {"SetLastWriteSeconds",
       [](const std::string&, const std::string& t) { return platform::SetLastWriteSeconds(t, 1000000000); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryFolder dir;
    WriteBytes(dir / "source", "new");
    WriteBytes(dir / "protected", "the player's");
    ASSERT_TRUE(SetFileAttributesA((dir / "protected").c_str(), FILE_ATTRIBUTE_READONLY));
    // The state is taken of the whole folder, not of the target alone, so that a vanished source
    // or a leftover temporary file counts as a change too.
    std::string before = Snapshot(dir.path);
    EXPECT_FALSE(c.write(dir / "source", dir / "protected"));
    EXPECT_EQ(Snapshot(dir.path), before);
    EXPECT_TRUE(platform::File(dir / "protected", platform::OpenMode::kRead).IsOpen()) << "it still reads";
  }
}

TEST(ReadOnlyTest, AnOwnFileMadeWritableIsReplaced) {
  TemporaryFolder dir;
  WriteBytes(dir / "source", "new");
  WriteBytes(dir / "copy", "took the read-only attribute of its source");
  ASSERT_TRUE(SetFileAttributesA((dir / "copy").c_str(), FILE_ATTRIBUTE_READONLY));
  // Without this step the copy would fail, as the table above shows for CopyFileWhole on a
  // read-only target.
  platform::MakeOwnFileWritable(dir / "copy");
  EXPECT_TRUE(platform::CopyFileWhole(dir / "source", dir / "copy"));
  EXPECT_EQ(ReadBytes(dir / "copy"), "new");
}

// A rename or a deletion needs the file free: not read-only, and not held by another program without
// letting it be deleted.
TEST(CanBeMovedTest, FreeFilesOnly) {
  TemporaryFolder dir;
  for (const char* name : {"free", "held", "read", "read-only"}) WriteBytes(dir / name, name);
  CreateDirectoryA((dir / "folder").c_str(), nullptr);
  ASSERT_TRUE(SetFileAttributesA((dir / "read-only").c_str(), FILE_ATTRIBUTE_READONLY));
  LockedFile held(dir / "held");
  // Windows grants a later open with delete access only if the handles already open share
  // deletion. This one does, through FILE_SHARE_DELETE, so a reader does not by itself make a file
  // unmovable.
  KernelHandle read(CreateFileA((dir / "read").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(held.IsOpen() && read.IsOpen());
  EXPECT_TRUE(platform::CanBeMoved(dir / "free"));
  EXPECT_TRUE(platform::CanBeMoved(dir / "read")) << "held, but letting it be deleted";
  EXPECT_FALSE(platform::CanBeMoved(dir / "held"));
  EXPECT_FALSE(platform::CanBeMoved(dir / "read-only"));
  EXPECT_FALSE(platform::CanBeMoved(dir / "folder"));
  EXPECT_FALSE(platform::CanBeMoved(dir / "missing"));
}

// A virus scanner or an indexer holds a file for a moment: every copy, rename, deletion and write waits
// for it, about a second at most. A file held for longer fails as any file in use does; a folder where a
// file should be fails at once.
TEST(HeldForAMomentTest, EveryWriteWaitsForAHoldThatPasses) {
  struct Case {
    const char* name;
    bool (*write)(const std::string& source, const std::string& target);
    bool holds_source;  // the source is held, else the target
  } const cases[] = {
      {"CopyFileOver", [](const std::string& s, const std::string& t) { return platform::CopyFileOver(s, t); }, false},
      {"MoveFileOver", [](const std::string& s, const std::string& t) { return platform::MoveFileOver(s, t); }, false},
      {"CopyFileWhole, a source held",
       [](const std::string& s, const std::string& t) { return platform::CopyFileWhole(s, t); }, true},
      {"CopyFileWhole", [](const std::string& s, const std::string& t) { return platform::CopyFileWhole(s, t); },
       false},
      {"WriteFileWhole", [](const std::string&, const std::string& t) { return platform::WriteFileWhole(t, "new"); },
       false},
      {"OverwriteStartWhole",
       [](const std::string&, const std::string& t) { return platform::OverwriteStartWhole(t, "new"); }, false},
      {"RenameFile",
       [](const std::string& s, const std::string& t) {
         // RenameFile refuses an existing target, so the one laid out for every round has to go
         // first; that leaves the held source as the only obstacle.
         DeleteFileA(t.c_str());
         return platform::RenameFile(s, t);
       },
       true},
      {"RemoveFile", [](const std::string&, const std::string& t) { return platform::RemoveFile(t); }, false},
      {"RemoveOwnFile", [](const std::string&, const std::string& t) { return platform::RemoveOwnFile(t); }, false},
      {"CanBeMoved", [](const std::string&, const std::string& t) { return platform::CanBeMoved(t); }, false},
  };
  // 300 ms falls within the second or so that the calls wait, and 2000 ms lasts beyond it. Each
  // case therefore runs twice, once outlasting the hold and once giving up.
  struct Hold {
    DWORD ms;
    bool succeeds;
  } const holds[] = {{300, true}, {2000, false}};
  for (const Case& c : cases) {
    for (const Hold& hold : holds) {
      SCOPED_TRACE(std::string(c.name) + ", held for " + std::to_string(hold.ms) + " ms");
      TemporaryFolder dir;
      WriteBytes(dir / "source", "new");
      WriteBytes(dir / "target", "old");
      auto held = std::make_unique<LockedFile>(dir / (c.holds_source ? "source" : "target"));
      ASSERT_TRUE(held->IsOpen());
      std::thread release([&] {
        Sleep(hold.ms);
        held.reset();
      });
      DWORD started = GetTickCount();
      bool written = c.write(dir / "source", dir / "target");
      // Unsigned subtraction stays right when the tick count wraps: from FFFFFFF0 to 00000010 it
      // gives 32 ms.
      DWORD took = GetTickCount() - started;
      // The thread uses held by reference, and destroying a std::thread that is still joinable
      // ends the program, so it is joined before the locals go. The join comes after the time is
      // taken; otherwise the full 2000 ms of the long hold would be counted.
      release.join();
      EXPECT_EQ(written, hold.succeeds);
      if (hold.succeeds) {
        // The bound is 50 ms below the hold because the clock starts after the thread does and
        // GetTickCount advances in steps of some 10 to 16 ms.
        EXPECT_GE(took, 250u) << "it did meet the hold";
      } else {
        // The bound is below the 2000 ms of the hold, so the call must have given up by itself and
        // not failed after the release.
        EXPECT_LT(took, 1800u) << "it waits about a second, not for good";
      }
    }
  }
  TemporaryFolder dir;
  WriteBytes(dir / "source", "new");
  CreateDirectoryA((dir / "folder").c_str(), nullptr);
  DWORD started = GetTickCount();
  EXPECT_FALSE(platform::MoveFileOver(dir / "source", dir / "folder"));
  EXPECT_FALSE(platform::RemoveFile(dir / "folder"));
  EXPECT_FALSE(platform::CanBeMoved(dir / "folder"));
  EXPECT_LT(GetTickCount() - started, 500u) << "a folder is no hold that passes";
}

// Whole writes: the target afterwards holds all the new bytes or, when the write fails, what it held
// before; never anything under the temporary name.
TEST(WriteFileWholeTest, ReplacesWholeOrLeavesTheTargetAsItWas) {
  // OverwriteStartWhole keeps what lies past the new bytes. "the new bytes" is 13 long, so of "old
  // bytes, longer than the new" the first 13 characters, "old bytes, lo", are replaced and "nger
  // than the new" remains. With a target shorter than 13 nothing is left over, and a missing one
  // is created.
  struct Case {
    const char* name;
    const char* target;  // relative to the test folder
    bool (*write)(const std::string& path, std::string_view bytes);
    const char* before;  // the target's contents before, nullptr for none
    bool in_use;         // another program holds the target open
    bool written;
    const char* after;  // the target's contents after, nullptr for none
  } const cases[] = {
      {"a new file", "new", platform::WriteFileWhole, nullptr, false, true, "the new bytes"},
      {"a longer file replaced", "old", platform::WriteFileWhole, "old bytes, longer than the new", false, true,
       "the new bytes"},
      {"a file in use", "old", platform::WriteFileWhole, "old bytes", true, false, "old bytes"},
      {"no folder for it", "missing\\new", platform::WriteFileWhole, nullptr, false, false, nullptr},
      {"the start of a longer file", "old", platform::OverwriteStartWhole, "old bytes, longer than the new", false,
       true, "the new bytesnger than the new"},
      {"the start of a shorter file", "old", platform::OverwriteStartWhole, "old", false, true, "the new bytes"},
      {"the start of a new file", "new", platform::OverwriteStartWhole, nullptr, false, true, "the new bytes"},
      {"the start of a file in use", "old", platform::OverwriteStartWhole, "old bytes", true, false, "old bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryFolder dir;
    if (c.before) WriteBytes(dir / c.target, c.before);
    std::optional<LockedFile> in_use;
    if (c.in_use) in_use.emplace(dir / c.target);
    EXPECT_EQ(c.write(dir / c.target, "the new bytes"), c.written);
    // The hold ends before the checks, so that reading the target back does not depend on what it
    // lets others do. Resetting an empty optional does nothing.
    in_use.reset();
    EXPECT_EQ(Exists(dir / c.target), c.after != nullptr);
    // A null here means that no file is expected, and comparing a std::string with a null char
    // pointer is undefined, so contents are compared only where there are some.
    if (c.after) {
      EXPECT_EQ(ReadBytes(dir / c.target), c.after);
    }
    EXPECT_FALSE(Exists(platform::UnfinishedCopyOf(dir / c.target)));
  }
  TemporaryFolder dir;
  CreateDirectoryA((dir / "folder").c_str(), nullptr);
  EXPECT_FALSE(platform::WriteFileWhole(dir / "folder", "bytes")) << "a folder takes no file's place";
  EXPECT_EQ(platform::FileSize(dir / "folder"), platform::kFolder);
  EXPECT_FALSE(Exists(platform::UnfinishedCopyOf(dir / "folder")));
}

TEST(CreateFolderTest, RemovesTrailingBlanksAndSlashesFirst) {
  TemporaryFolder dir;
  // In the last name the kinds alternate: after "mixed" come a blank, a backslash, a slash, a
  // blank and a backslash. Removing the blanks once and then the slashes once would stop halfway;
  // the trimming has to go on while either is last.
  for (const char* name : {"blanks  ", "backslash\\", "slash/", "mixed \\/ \\"}) {
    ASSERT_TRUE(platform::CreateFolder(dir / name)) << name;
  }
  for (const char* name : {"blanks", "backslash", "slash", "mixed"}) {
    EXPECT_EQ(platform::FileSize(dir / name), platform::kFolder) << name;
  }
  EXPECT_FALSE(platform::CreateFolder(dir / "blanks")) << "exists already";
  EXPECT_FALSE(platform::CreateFolder(dir / "two\\levels")) << "only one level is made";
}

// ---- Open modes and buffered reading and writing ----

TEST(FileTest, UpdateCreatesAMissingFileAndNeverTruncates) {
  TemporaryFolder dir;
  {
    // The File ends with this block and the size is probed after it: 0 and not kMissing shows that
    // opening alone made the file.
    platform::File file(dir / "new", platform::OpenMode::kUpdate);
    EXPECT_TRUE(file.IsOpen());
  }
  EXPECT_EQ(platform::FileSize(dir / "new"), 0);

  WriteBytes(dir / "longer", "123456");
  platform::File file(dir / "longer", platform::OpenMode::kUpdate);
  // Writing starts at the first byte, so the two bytes replace "12" and "3456" stays. Bytes can
  // sit in the buffer until Close, which is why the file is read back only after it.
  file.Write("AB");
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(ReadBytes(dir / "longer"), "AB3456");
}

TEST(FileTest, CreateEmptiesAnExistingFileHiddenOrNot) {
  struct Case {
    const char* name;
    DWORD attributes;
  } cases[] = {
      {"plain", FILE_ATTRIBUTE_NORMAL},
      // CREATE_ALWAYS refuses a hidden file; the second try truncates it in place.
      {"hidden", FILE_ATTRIBUTE_HIDDEN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryFolder dir;
    WriteBytes(dir / "old", "old and long contents");
    SetFileAttributesA((dir / "old").c_str(), c.attributes);
    platform::File file(dir / "old", platform::OpenMode::kCreate);
    ASSERT_TRUE(file.IsOpen());
    file.WriteLine("new");
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(ReadBytes(dir / "old"), "new\r\n");
  }
}

TEST(FileTest, AFailedOpenReadsNothingAndWritesNothing) {
  TemporaryFolder dir;
  CreateDirectoryA((dir / "folder").c_str(), nullptr);
  for (std::string path : {dir / "missing", dir / "folder"}) {
    platform::File file(path, platform::OpenMode::kRead);
    EXPECT_FALSE(file.IsOpen()) << path;
    // The stale text shows that ReadLine clears the line even when it returns false, so a caller
    // does not go on with the previous line.
    std::string line = "stale";
    EXPECT_FALSE(file.ReadLine(line));
    EXPECT_EQ(line, "");
    EXPECT_EQ(file.ReadByte(), 0);
    file.WriteLine("nothing");
    EXPECT_FALSE(file.Close());
  }
  EXPECT_FALSE(Exists(dir / "missing"));
  platform::File in_missing_folder(dir / "no folder\\file", platform::OpenMode::kUpdate);
  EXPECT_FALSE(in_missing_folder.IsOpen());
}

TEST(FileTest, ReadsLinesAcrossTheBufferBoundary) {
  TemporaryFolder dir;
  // The CR LF of the first line straddles the end of the first 4096 bytes.
  std::string first(4095, 'a');
  std::string second(10000, 'b');
  // The length 10 is given because the text holds a zero byte, at which a plain literal would end.
  // The CR at offset 4095 and the LF at 4096 count as one line end, while LF then CR count as two
  // and give the empty line. The zero byte ends "mid", and the end of the file ends "last" without
  // adding an empty line.
  WriteBytes(dir / "lines", first + "\r\n" + second + std::string("\n\rmid\0last", 10));
  platform::File file(dir / "lines", platform::OpenMode::kRead);
  std::vector<std::string> lines;
  std::string line;
  while (file.ReadLine(line)) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{first, second, "", "mid", "last"}));
}

TEST(FileTest, ReadsBytesAsZeroPastTheEnd) {
  TemporaryFolder dir;
  WriteBytes(dir / "short", std::string("\x01\xff", 2));
  platform::File file(dir / "short", platform::OpenMode::kUpdate);
  EXPECT_EQ(file.ReadByte(), 0x01);
  EXPECT_EQ(file.ReadByte(), 0xff);
  // Past the end the result is 0, the same as for a zero byte in the file, so the value alone does
  // not mark the end.
  EXPECT_EQ(file.ReadByte(), 0);
  EXPECT_EQ(file.ReadByte(), 0);
}

TEST(FileTest, WritesOutWheneverTheBufferFills) {
  TemporaryFolder dir;
  platform::File file(dir / "big", platform::OpenMode::kCreate);
  // 5000 bytes are one buffer of 4096 and 904 more: the first part is in the file right after the
  // call, the rest only after Close.
  file.Write(std::string(5000, 'x'));
  EXPECT_EQ(platform::FileSize(dir / "big"), 4096) << "a full buffer goes out before the close";
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(platform::FileSize(dir / "big"), 5000);
}

TEST(FileTest, CloseReportsAFailedWrite) {
  // Wine shows the Unix root as drive Z:; /dev/full takes every open and fails every write, as a full
  // disk does.
  if (platform::FileSize("Z:\\dev\\full") == platform::kMissing) GTEST_SKIP() << "no Z:\\dev\\full here";
  platform::File file("Z:\\dev\\full", platform::OpenMode::kCreate);
  ASSERT_TRUE(file.IsOpen());
  // The six bytes only go into the buffer, so nothing has failed yet; the error comes up when
  // Close writes them out.
  file.WriteLine("lost");
  EXPECT_FALSE(file.Close());
}

// ---- File times and listings ----

// Year, month, day, hour, minute and second, to compare in one piece.
std::tuple<int, int, int, int, int, int> Fields(const platform::LocalTime& time) {
  return {time.year, time.month, time.day, time.hour, time.minute, time.second};
}

TEST(FileTimesTest, LastWriteTimeInLocalTime) {
  TemporaryFolder dir;
  WriteBytes(dir / "file", "x");
  SetLocalWriteTime(dir / "file", 2004, 1, 10, 12, 34, 56);
  EXPECT_EQ(Fields(platform::LastWriteTimeOf(dir / "file")), std::make_tuple(2004, 1, 10, 12, 34, 56));
}

TEST(FileTimesTest, AFileThatCannotBeOpenedGivesTheZeroTime) {
  TemporaryFolder dir;
  CreateDirectoryA((dir / "folder").c_str(), nullptr);
  WriteBytes(dir / "locked", "x");
  // LastWriteTimeOf has to open the file to read its time, so a file held by another gives the
  // same zero time as a missing one.
  LockedFile lock(dir / "locked");
  for (std::string path : {dir / "missing", dir / "folder", dir / "locked"}) {
    platform::LocalTime time = platform::LastWriteTimeOf(path);
    // The start of 1601, shifted by the time zone, or nothing at all where the shift cannot be made.
    EXPECT_TRUE(time.year == 1601 || time.year == 0) << path << ": " << time.year;
    EXPECT_LE(time.month, 1) << path;
  }
}

TEST(FileTimesTest, SecondsRoundTripThroughTheListing) {
  TemporaryFolder dir;
  WriteBytes(dir / "file", "x");
  // 0 also stands for the start of 1970, as a check below shows, so it does not prove that the
  // file is missing.
  EXPECT_EQ(platform::ListedLastWriteSeconds(dir / "missing"), 0);

  ASSERT_TRUE(platform::SetLastWriteSeconds(dir / "file", 0));
  EXPECT_EQ(Fields(platform::LastWriteTimeOf(dir / "file")), std::make_tuple(1970, 1, 1, 0, 0, 0));
  EXPECT_EQ(platform::ListedLastWriteSeconds(dir / "file"), 0);

  SetLocalWriteTime(dir / "file", 2004, 1, 10, 0, 0, 1);
  int64_t seconds = platform::ListedLastWriteSeconds(dir / "file");
  // 2004-01-10 is 12427 days after 1970-01-01, and 12427 * 86400 + 1 = 1073692801. A count in UTC
  // would differ by the offset of the time zone.
  EXPECT_EQ(seconds, 1073692801);  // 2004-01-10 00:00:01, counted in local time
  ASSERT_TRUE(platform::SetLastWriteSeconds(dir / "file", seconds + 3600));
  EXPECT_EQ(platform::LastWriteTimeOf(dir / "file").hour, 1);
  EXPECT_FALSE(platform::SetLastWriteSeconds(dir / "missing", 0));
}

TEST(ListFolderTest, ListsTheMatchingNames) {
  TemporaryFolder dir;
  // Each file holds its own name, which makes the two matching files five bytes long, as "a.d2s"
  // has five characters. "d.d2s.000" has the extension in the middle, where the pattern must not
  // match.
  for (const char* name : {"a.d2s", "b.d2s", "c.d2x", "d.d2s.000"}) WriteBytes(dir / name, name);
  std::vector<std::string> names;
  for (const platform::FolderEntry& entry : platform::ListFolder(dir / "*.d2s")) {
    names.push_back(entry.name);
    EXPECT_FALSE(entry.is_folder);
    EXPECT_EQ(entry.size, 5);
    EXPECT_EQ(entry.last_write_seconds, platform::ListedLastWriteSeconds(dir / entry.name));
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.d2s", "b.d2s"}));
  // No match and no such folder give the same empty list, so a caller cannot tell the two apart by
  // it.
  EXPECT_TRUE(platform::ListFolder(dir / "*.sss").empty());
  EXPECT_TRUE(platform::ListFolder(dir / "missing\\*.d2s").empty());
}

}  // namespace platform_files_test
