// Which files a power cut brings back full of zero bytes, read off strace's record of Wine's system
// calls: a table of records, each with the files it leaves unflushed.
#include "unflushed_files.h"

#include <gtest/gtest.h>

namespace unflushed_files_test {

// How the launcher's whole copy of Fog.dll into the backup looks: Wine's server creates the temporary
// copy and later renames it, naming both through the prefix's drive link; the launcher's own process
// writes and flushes, through the file it holds open.
const char kCreate[] =
    "201 openat(AT_FDCWD</tmp/wine-0/server>, \"/w/prefix/dosdevices/z:/t/vhtest-1-1/Diablo II/vh300r/backup/"
    "Fog.dll.vhcopy\", O_RDWR|O_CREAT|O_NONBLOCK, 0444) = 35</t/vhtest-1-1/Diablo II/vh300r/backup/Fog.dll.vhcopy>\n";
// Process 300 reaches the file by its own descriptor 14, while the server's was 35, so the path in
// angle brackets is what ties the two records together. The \\r\\n stays escaped, as strace prints
// it.
const char kWrite[] =
    "300 write(14</t/vhtest-1-1/Diablo II/vh300r/backup/Fog.dll.vhcopy>, \"player's Fog.dll\\r\\n\", 18) = 18\n";
const char kFlush[] = "300 fsync(14</t/vhtest-1-1/Diablo II/vh300r/backup/Fog.dll.vhcopy>) = 0\n";
// A rename has no descriptor to show a path, so both names come quoted and in the drive-link
// spelling.
const char kRename[] =
    "201 rename(\"/w/prefix/dosdevices/z:/t/vhtest-1-1/Diablo II/vh300r/backup/Fog.dll.vhcopy\", "
    "\"/w/prefix/dosdevices/z:/t/vhtest-1-1/Diablo II/vh300r/backup/Fog.dll\") = 0\n";

// A write marks a file as unflushed, even one that never returned, and so does a truncation that
// extends it. A successful fsync, a deletion or emptying the file clears the mark. A rename
// carries the source's state to the new name and replaces whatever state that name had. Calls that
// returned -1 change nothing.
TEST(UnflushedFilesTest, ARecordTellsWhichFilesLoseTheirData) {
  // Both spellings of a path contain this piece, and results are named by what follows it: the
  // drive-link path and the plain one both come out as vh300r/backup/Fog.dll.vhcopy.
  const std::string anchor = "/vhtest-1-1/Diablo II/";
  struct Case {
    const char* name;
    std::string trace;
    std::vector<std::string> unflushed;
    // When false, fsync records are ignored, so the same trace that ends clean after write, flush
    // and rename reports vh300r/backup/Fog.dll. Rows that leave it out count flushes.
    bool flushes_count = true;
  } const cases[] = {
      {"created, nothing written yet", kCreate, {}},
      {"written: its data may be lost", std::string(kCreate) + kWrite, {"vh300r/backup/Fog.dll.vhcopy"}},
      {"written, then written out", std::string(kCreate) + kWrite + kFlush, {}},
      {"written out, then renamed into place", std::string(kCreate) + kWrite + kFlush + kRename, {}},
      {"renamed into place unflushed: the new name loses it",
       std::string(kCreate) + kWrite + kRename,
       {"vh300r/backup/Fog.dll"}},
      {"a build that never flushes",
       std::string(kCreate) + kWrite + kFlush + kRename,
       {"vh300r/backup/Fog.dll"},
       false},
      {"a file renamed over an unflushed one takes its place clean",
       std::string("300 write(14</t/vhtest-1-1/Diablo II/vh300r/backup/Fog.dll>, \"x\", 1) = 1\n") + kCreate + kWrite +
           kFlush + kRename,
       {}},
      {"deleted",
       std::string(kWrite) + "201 unlink(\"/w/prefix/dosdevices/z:/t/vhtest-1-1/Diablo II/vh300r/backup/"
                             "Fog.dll.vhcopy\") = 0\n",
       {}},
      {"a deletion that failed deletes nothing",
       std::string(kWrite) + "201 unlinkat(AT_FDCWD</x>, \"/w/prefix/dosdevices/z:/t/vhtest-1-1/Diablo II/vh300r/"
                             "backup/Fog.dll.vhcopy\", 0) = -1 EBUSY (Device or resource busy)\n",
       {"vh300r/backup/Fog.dll.vhcopy"}},
      {"emptied by a truncation",
       std::string(kWrite) + "201 ftruncate(35</t/vhtest-1-1/Diablo II/vh300r/backup/Fog.dll.vhcopy>, 0) = 0\n",
       {}},
      {"extended by a truncation",
       "201 ftruncate(35</t/vhtest-1-1/Diablo II/vh300r/backup/Fog.dll.vhcopy>, 4096) = 0\n",
       {"vh300r/backup/Fog.dll.vhcopy"}},
      {"a flush that failed writes nothing out",
       std::string(kWrite) +
           "300 fsync(14</t/vhtest-1-1/Diablo II/vh300r/backup/Fog.dll.vhcopy>) = -1 EIO (I/O error)\n",
       {"vh300r/backup/Fog.dll.vhcopy"}},
      {"a write that failed wrote nothing",
       "300 write(14</t/vhtest-1-1/Diablo II/vh300r/backup/Fog.dll.vhcopy>, \"x\", 1) = -1 ENOSPC (No space left on "
       "device)\n",
       {}},
      {"files outside the folder and pipes do not count",
       "300 write(3<pipe:[1291649]>, \"request\", 7) = 7\n300 write(9</t/other/file>, \"x\", 1) = 1\n",
       {}},
      {"a rename another process's line cut in two",
       std::string(kWrite) +
           "201 rename(\"/w/prefix/dosdevices/z:/t/vhtest-1-1/Diablo II/vh300r/backup/Fog.dll.vhcopy\", "
           "\"/w/prefix/dosdevices/z:/t/vhtest-1-1/Diablo II/vh300r/backup/Fog.dll\" <unfinished ...>\n" +
           "300 write(3<pipe:[1]>, \"x\", 1) = 1\n" + "201 <... rename resumed>) = 0\n",
       {"vh300r/backup/Fog.dll"}},
      {"a write the kill cut short",
       std::string("300 write(14</t/vhtest-1-1/Diablo II/vh300r/backup/Fog.dll.vhcopy>, \"x\", 1 <unfinished ...>\n") +
           "300 +++ killed by SIGKILL +++\n",
       {"vh300r/backup/Fog.dll.vhcopy"}},
      {"an open that truncates empties the file",
       std::string(kWrite) +
           "201 openat(AT_FDCWD</x>, \"/w/prefix/dosdevices/z:/t/vhtest-1-1/Diablo II/vh300r/backup/Fog.dll.vhcopy\", "
           "O_RDWR|O_CREAT|O_TRUNC, 0666) = 36</t/vhtest-1-1/Diablo II/vh300r/backup/Fog.dll.vhcopy>\n",
       {}},
  };
  for (const Case& c : cases) {
    // Puts the row's name on any failure until the end of this pass of the loop; the traces
    // themselves are too long to tell rows apart.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UnflushedFiles(c.trace, anchor, c.flushes_count), c.unflushed);
  }
}

// The server's record and the programs' record, merged by time: a copy written, flushed and renamed into
// place reads in the order it happened, whichever record holds which call.
TEST(UnflushedFilesTest, RecordsMergeInTheOrderOfTheirTimes) {
  // Here each line has a time after the process number. The last line breaks off without a result
  // or a newline, and c is in neither list expected below, so such a tail must not count as a
  // write.
  const std::string programs =
      "300  1797600000.000200 write(14</t/vhtest-1-1/Diablo II/a.vhcopy>, \"x\", 1) = 1\n"
      "300  1797600000.000400 fsync(14</t/vhtest-1-1/Diablo II/a.vhcopy>) = 0\n"
      "300  1797600000.000900 write(14</t/vhtest-1-1/Diablo II/b>, \"x\", 1) = 1\n"
      "300  1797600000.001000 write(14</t/vhtest-1-1/Diablo II/c>, \"x\", 1";  // still being written
  // These two calls belong around the other record's: the open at .000100 comes before the write
  // at .000200, and the rename at .000500 falls between the flush at .000400 and the write to b at
  // .000900.
  const std::string server =
      "201 1797600000.000100 openat(AT_FDCWD</x>, \"/p/dosdevices/z:/t/vhtest-1-1/Diablo II/a.vhcopy\", "
      "O_RDWR|O_CREAT, "
      "0666) = 35</t/vhtest-1-1/Diablo II/a.vhcopy>\n"
      "201 1797600000.000500 rename(\"/p/dosdevices/z:/t/vhtest-1-1/Diablo II/a.vhcopy\", "
      "\"/p/dosdevices/z:/t/vhtest-1-1/Diablo II/a\") = 0\n";
  // The programs' record is passed first although the earliest call is the server's, so merely
  // joining the two texts would put the wrong line on top.
  std::string merged = InTimeOrder({programs, server});
  // The time is gone from the merged line but the process number stays, which leaves the same form
  // as the records in the table above.
  EXPECT_EQ(merged.substr(0, merged.find('\n')),
            "201 openat(AT_FDCWD</x>, \"/p/dosdevices/z:/t/vhtest-1-1/Diablo II/a.vhcopy\", O_RDWR|O_CREAT, 0666) = "
            "35</t/vhtest-1-1/Diablo II/a.vhcopy>");
  // The flush of a.vhcopy came before its rename, so a arrives clean and only b, written and never
  // flushed, is left.
  EXPECT_EQ(UnflushedFiles(merged, "/vhtest-1-1/Diablo II/"), std::vector<std::string>{"b"});
  // With flushes ignored, the mark set on a.vhcopy at .000200 moves to a with the rename at
  // .000500. Had the server's calls all been placed before the programs', the write would come
  // after the rename and the name reported would be a.vhcopy.
  EXPECT_EQ(UnflushedFiles(merged, "/vhtest-1-1/Diablo II/", false), (std::vector<std::string>{"a", "b"}));
}

}  // namespace unflushed_files_test
