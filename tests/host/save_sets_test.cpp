// The save restore's decisions: the characters and stashes a folder shows,
// the rows of their generations, whether a restore may go ahead, and the texts of its boxes.
#include "save_sets.h"

#include <gtest/gtest.h>

#include "save_folders.h"
#include "save_names.h"
#include "restore_rows.h"
#include "restore_judgement.h"
#include "restore_messages.h"

namespace save_sets_test {

using namespace std::string_literals;

// Flattens the sets to one text each, so that a single comparison covers their names, files and
// order. A set Alice of two files becomes "Alice: Alice.d2s Alice.d2x"; the blank goes before each
// file, so none trails.
std::vector<std::string> NamesOf(const std::vector<SaveSet>& sets) {
  std::vector<std::string> names;
  for (const SaveSet& set : sets) {
    std::string files;
    for (const std::string& file : set.files) files += " " + file;
    names.push_back(set.name + ":" + files);
  }
  return names;
}

// Each set's sources after the current files, as the list names their files: "Alice: Alice.d2~ | Alice.d2s
// | Alice.d2s.000 | Alice.d2s.001 | before-restore-20270105-213005\\Alice.d2s".
std::vector<std::string> SourcesOf(const std::vector<SaveSet>& sets) {
  std::vector<std::string> listed;
  for (const SaveSet& set : sets) {
    std::string text = set.name + ":";
    // The current files must be the first source. They are checked here and left out of the text,
    // which is why the loop below starts at 1. front() needs at least one source in the set.
    EXPECT_EQ(set.sources.front(), Source{SourceKind::kCurrent}) << set.name;
    for (size_t s = 1; s < set.sources.size(); ++s) {
      // The last file is the .d2x of a character and the .sss of a stash. It has to be that one,
      // since PlugY's temporary file exists for a stash: for a .d2s SourcePath gives an empty
      // path.
      const std::string& file = set.files.back();
      std::string shown = ShownPath(SourcePath(set.sources[s], file));
      // Cuts up to the first backslash: "save\\backup\\Alice.d2x" is listed as
      // "backup\\Alice.d2x". Without a backslash find gives npos, npos + 1 is 0, and the whole
      // text stays.
      text += (s > 1 ? " | " : " ") + shown.substr(shown.find('\\') + 1);
    }
    listed.push_back(text);
  }
  return listed;
}

// A character's set names both its files whether or not they are there: "bea.d2s.001" alone yields
// bea.d2s and bea.d2x. The .d2x name follows the .d2s name's spelling, so "alice.D2S" gives
// "alice.D2x". A .d2x without a .d2s makes no character.
TEST(SaveSetsTest, EveryCharacterAndStashOnceCharactersFirst) {
  struct Case {
    const char* name;
    // The names in the save folder, the names in its backup folder, and the sets expected from
    // both, in the form NamesOf gives.
    std::vector<std::string> saves, backups, sets;
  } cases[] = {
      {"nothing", {}, {}, {}},
      {"a character and its personal stash",
       {"Alice.d2s", "Alice.d2x"},
       {"Alice.d2s", "Alice.d2x", "Alice.d2s.000", "Alice.d2x.000"},
       {"Alice: Alice.d2s Alice.d2x"}},
      {"a character whose save is gone, its generations only",
       {},
       {"Bob.d2s.001", "Bob.d2x.001"},
       {"Bob: Bob.d2s Bob.d2x"}},
      {"the save folder's spelling; other spellings of one name are one set",
       {"alice.D2S"},
       {"ALICE.d2s", "Alice.D2s.000"},
       {"alice: alice.D2S alice.D2x"}},
      {"characters first, each kind by name without regard to case",
       {"_LOD_SharedStashSave.sss", "zed.d2s", "Amy.d2s", "_LOD_SharedStashSave_1.sss"},
       {"_LOD_SharedStashSave_2.sss.000", "bea.d2s.001"},
       {"Amy: Amy.d2s Amy.d2x", "bea: bea.d2s bea.d2x", "zed: zed.d2s zed.d2x",
        "_LOD_SharedStashSave.sss: _LOD_SharedStashSave.sss", "_LOD_SharedStashSave_1.sss: _LOD_SharedStashSave_1.sss",
        "_LOD_SharedStashSave_2.sss: _LOD_SharedStashSave_2.sss"}},
      {"neither a save nor a generation: passed over",
       {"Orphan.d2x", "readme.txt", "backup", "Alice.d2s.bak"},
       {"Alice.d2s.vhnew", "Alice.d2s.vhcopy", "Alice.d2s.002", "before-restore-20270105-213005", "Alice.d2s.000.000",
        ".d2s"},
       {}},
      {"PlugY's temporary shared stash names its stash; a temporary .d2x without its .d2s no character",
       {"_LOD_SharedStashSave.ss~", "Lone.d2~", "Lone.D2X", "notes.ss~", ".ss~"},
       {"Other.ss~"},
       {"notes.sss: notes.sss", "_LOD_SharedStashSave.sss: _LOD_SharedStashSave.sss"}},
      // A Shift_JIS character's second byte may be an ASCII letter's: it is not a letter.
      {"Japanese names",
       {"\x83\x61.d2s", "\x83\x41.d2s"},
       {},
       {"\x83\x41: \x83\x41.d2s \x83\x41.d2x", "\x83\x61: \x83\x61.d2s \x83\x61.d2x"}},
  };
  for (const Case& c : cases) {
    // The order counts too. In the last row the bytes 0x41 and 0x61 are second halves of two-byte
    // characters; folding them as the letters A and a would merge two characters into one set.
    EXPECT_EQ(NamesOf(FindSaveSets(c.saves, c.backups)), c.sets) << c.name;
  }
}

// The sources of a set after its current files: PlugY's temporary stash first, being newer than any
// backup; the three generations; then each kept folder holding a file of the set, newest first.
TEST(SaveSetsTest, SourcesThePlugYTemporaryTheGenerationsThenTheKeptFoldersNewestFirst) {
  // The kept folders are ordered by the moment in their names, not by the names as text:
  // "kept-20270105-213005-2" comes before "before-restore-20270105-213005", and
  // "kept-20261231-235959" last. Bob's folder is the newest of them all, yet is missing from
  // Alice's list because it holds nothing of hers.
  struct Case {
    const char* name;
    std::vector<std::string> saves;
    // Each kept folder is given by its name and the names of the files in it, which are matched to
    // the set's without regard to case: "alice.D2X" counts for Alice.
    std::vector<KeptFolder> kept;
    std::vector<std::string> sources;  // by the set's last file: the .d2x of a character
  } cases[] = {
      {"the generations only",
       {"Alice.d2s"},
       {},
       {"Alice: backup\\Alice.d2x | backup\\Alice.d2x.000 | backup\\Alice.d2x.001"}},
      {"PlugY's temporary stash, in any letter case",
       {"Alice.d2s", "ALICE.D2~", "_LOD_SharedStashSave.sss", "_lod_sharedstashsave.SS~", "_LOD_SharedStashSave_1.sss"},
       {},
       {"Alice: Alice.d2~ | backup\\Alice.d2x | backup\\Alice.d2x.000 | backup\\Alice.d2x.001",
        "_LOD_SharedStashSave.sss: _LOD_SharedStashSave.ss~ | backup\\_LOD_SharedStashSave.sss | "
        "backup\\_LOD_SharedStashSave.sss.000 | backup\\_LOD_SharedStashSave.sss.001",
        "_LOD_SharedStashSave_1.sss: backup\\_LOD_SharedStashSave_1.sss | backup\\_LOD_SharedStashSave_1.sss.000 | "
        "backup\\_LOD_SharedStashSave_1.sss.001"}},
      {"kept folders of both kinds newest first, a \"-2\" made after the plain one of its second; only those holding "
       "a file of the set; a name without a moment passed over",
       {"Alice.d2s", "Bob.d2s"},
       {{"before-restore-20270105-213005", {"Alice.d2s", "Alice.d2x"}},
        {"kept-20270105-213005-2", {"alice.D2X"}},
        {"kept-20261231-235959", {"Alice.d2s"}},
        {"before-restore-20270106-000000", {"Bob.d2s"}},
        {"before-restore-20270105-213006", {"notes.txt", "Alice.d2s.vhcopy"}},
        {"before-restore-copy", {"Alice.d2s"}},
        {"kept-20270105-2130", {"Alice.d2s"}},
        {"kept-20270105-213005-x", {"Alice.d2s"}},
        {"before-restore-20270105-213005-1", {"Alice.d2s"}}},
       {"Alice: backup\\Alice.d2x | backup\\Alice.d2x.000 | backup\\Alice.d2x.001 | "
        "backup\\kept-20270105-213005-2\\Alice.d2x | backup\\before-restore-20270105-213005\\Alice.d2x | "
        "backup\\kept-20261231-235959\\Alice.d2x",
        "Bob: backup\\Bob.d2x | backup\\Bob.d2x.000 | backup\\Bob.d2x.001 | "
        "backup\\before-restore-20270106-000000\\Bob.d2x"}},
  };
  for (const Case& c : cases) {
    // No backup names are passed, yet each set is expected to list all three generations. A source
    // is a place to look; whether a file is there is told later by the set's FileFacts.
    EXPECT_EQ(SourcesOf(FindSaveSets(c.saves, {}, c.kept)), c.sources) << c.name;
  }
}

// What a restore killed half-way leaves in the save folder, and what only looks like it.
TEST(SaveSetsTest, UnfinishedCopiesOfSavesAreTheRestoresLeftovers) {
  // What stands before .vhcopy must itself be a save's name. "Alice.d2s.000.vhcopy" leaves a
  // generation's name and ".vhcopy" leaves nothing, so neither counts; the suffix must also end
  // the name, in any letter case.
  const std::pair<const char*, bool> cases[] = {
      {"Alice.d2s.vhcopy", true},
      {"Alice.D2X.VHCOPY", true},
      {"_LOD_SharedStashSave_1.sss.vhcopy", true},
      {"Alice.d2s", false},
      {"notes.txt.vhcopy", false},
      {".vhcopy", false},
      {"Alice.d2s.000.vhcopy", false},
      {"Alice.d2~.vhcopy", false},
      {"Alice.d2s.vhcopy.txt", false},
  };
  for (const auto& [name, leftover] : cases) EXPECT_EQ(IsUnfinishedSaveCopy(name), leftover) << name;
}

// Windows puts a ? for a character the code page lacks when it converts a name, and no file name
// can hold a real ?, so a ? in the name means that the file cannot be reached by it.
TEST(SaveSetsTest, ANameWithACharacterTheCodePageLacksIsNotUsable) {
  EXPECT_TRUE(NameIsUsable({"Alice", {"Alice.d2s", "Alice.d2x"}}));
  // The second byte of this Shift_JIS character is 0x5C, the code of the backslash. Judging the
  // name byte by byte would take it for a path separator and refuse a good name.
  EXPECT_TRUE(NameIsUsable({"\x83\x5C", {"\x83\x5C.d2s", "\x83\x5C.d2x"}}));
  EXPECT_FALSE(NameIsUsable({"Al?ce", {"Al?ce.d2s", "Al?ce.d2x"}}));
}

// The generations differ in their suffix alone: none, .000 and .001 in the backup folder. The
// temporary file lies beside the save and has ~ for its last letter; a .d2s has no such file,
// hence the empty path.
TEST(SaveSetsTest, SourcePathsAndNames) {
  const std::tuple<Source, const char*, const char*> cases[] = {
      {{SourceKind::kCurrent}, "Alice.d2s", ".\\save\\Alice.d2s"},
      {{SourceKind::kNewest}, "Alice.d2s", ".\\save\\backup\\Alice.d2s"},
      {{SourceKind::kPrevious}, "Alice.d2x", ".\\save\\backup\\Alice.d2x.000"},
      {{SourceKind::kOldest}, "a.sss", ".\\save\\backup\\a.sss.001"},
      {{SourceKind::kPlugYTemporary}, "Alice.d2x", ".\\save\\Alice.d2~"},
      {{SourceKind::kPlugYTemporary}, "_LOD_SharedStashSave.sss", ".\\save\\_LOD_SharedStashSave.ss~"},
      {{SourceKind::kPlugYTemporary}, "Alice.d2s", ""},
      {{SourceKind::kKeptFolder, "kept-20270105-213005"},
       "Alice.d2x",
       ".\\save\\backup\\kept-20270105-213005\\Alice.d2x"},
  };
  for (const auto& [source, file, path] : cases) EXPECT_EQ(SourcePath(source, file), path) << path;
  // The shown form drops the leading ".\\" and changes nothing else.
  EXPECT_EQ(ShownPath(".\\save\\backup\\Alice.d2s.000"), "save\\backup\\Alice.d2s.000");
}

// 2027/01/05 21:30:05 and the day before, at 20:00:00, in seconds from 1970.
constexpr int64_t kToday = 1799184605;
// 91,805 seconds before kToday, which is 25 hours, 30 minutes and 5 seconds. The tests of files
// from two moments rely on this being far more than a minute.
constexpr int64_t kYesterday = 1799092800;

// Describes a plain file that is there. Whether it is read-only, movable or readable stays at the
// defaults of FileFacts; the judgement test changes these on its own copies.
FileFacts File(long long size, int64_t time, Verdict verdict) {
  FileFacts facts;
  facts.exists = true;
  facts.size = size;
  facts.time = time;
  facts.verdict = verdict;
  return facts;
}
// A default FileFacts stands for a file that is not there, so its time and size are not to be
// shown.
FileFacts Missing() { return FileFacts(); }
// A folder under a file's name exists as well, so both flags are set: code that looked at exists
// alone would take it for a file.
FileFacts Folder() {
  FileFacts facts;
  facts.exists = facts.is_folder = true;
  facts.verdict = Verdict::kFolder;
  return facts;
}

// The place in this list is the number used throughout the tests: it indexes SetFacts, is what a
// row carries as its source, and is what a restore is asked for. The constants kNewest, kPrevious
// and kOldest below hold for this order.
const std::vector<Source> kGenerations = {
    {SourceKind::kCurrent}, {SourceKind::kNewest}, {SourceKind::kPrevious}, {SourceKind::kOldest}};
// The .d2s is file 0 and the .d2x file 1; the second index of SetFacts follows this order.
const SaveSet kAlice = {"Alice", {"Alice.d2s", "Alice.d2x"}, kGenerations};
// The places of Alice's sources.
constexpr size_t kNewest = 1, kPrevious = 2, kOldest = 3;

// Alice after a crash: her save and personal stash all zeros, the newest backup without a .d2x, the one
// before with both, the oldest missing.
SetFacts CrashedAlice() {
  // One line for each source in the order of kGenerations, and in it one FileFacts for each file
  // of the set. A missing file keeps its place, as leaving it out would shift the ones after it.
  return {
      {File(8192, kToday, Verdict::kAllZeros), File(2048, kToday, Verdict::kAllZeros)},
      {File(8000, kToday - 3600, Verdict::kSound), Missing()},
      {File(7990, kYesterday, Verdict::kSound), File(1234567, kYesterday + 1, Verdict::kSound)},
      {Missing(), Missing()},
  };
}

TEST(GenerationRowsTest, TheCurrentFilesThenEachGenerationThere) {
  // Eight facts give five rows: the newest's missing .d2x and the two missing files of the oldest
  // get none.
  std::vector<GenerationRow> rows = GenerationRows(kAlice, CrashedAlice());
  std::vector<std::string> texts;
  std::vector<size_t> generations;
  for (const GenerationRow& row : rows) {
    texts.push_back(row.text);
    // Kept beside the text because a row's place in the list does not tell its source: row 3
    // belongs to source 2 here.
    generations.push_back(row.source);
  }
  // The columns are parted by tabs: label, time, size, verdict, file name. The label stands on the
  // first row of a source, so a second row opens with a tab. The newest's time is kToday less
  // 3,600 seconds, 20:30:05.
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "現在\t2027/01/05 21:30:05\t8,192 バイト\t破損 (すべて0)\tAlice.d2s",
                       "\t2027/01/05 21:30:05\t2,048 バイト\t破損 (すべて0)\tAlice.d2x",
                       "最新\t2027/01/05 20:30:05\t8,000 バイト\t正常\tAlice.d2s",
                       "1つ前\t2027/01/04 20:00:00\t7,990 バイト\t正常\tAlice.d2s.000",
                       "\t2027/01/04 20:00:01\t1,234,567 バイト\t正常\tAlice.d2x.000",
                   }));
  // Both rows of a source carry the same number, so choosing either file's row means the whole
  // generation.
  EXPECT_EQ(generations, (std::vector<size_t>{0, 0, kNewest, kPrevious, kPrevious}));

  // A character whose save is gone still shows its current row; a generation that is a folder shows so; a
  // generation holding only the .d2x shows it, named by the generation.
  SetFacts gone = {{Missing(), Missing()}, {Folder(), Missing()}, {Missing(), Missing()}, {Missing(), Folder()}};
  texts.clear();
  for (const GenerationRow& row : GenerationRows(kAlice, gone)) texts.push_back(row.text);
  // The missing .d2s of the current files still has its row, with time and size blank, while the
  // missing .d2x has none. In the last source the .d2s is missing, so the label moves to the .d2x
  // row.
  EXPECT_EQ(texts, (std::vector<std::string>{"現在\t\t\tなし\tAlice.d2s", "最新\t\t\tフォルダ\tAlice.d2s",
                                             "2つ前\t\t\tフォルダ\tAlice.d2x.001"}));
}

// PlugY's temporary stash and the kept folders: a kept folder's first row names the folder, its files'
// rows follow; one that holds none of the set's files any more shows nothing.
TEST(GenerationRowsTest, ThePlugYTemporaryAndEachKeptFolderNamedAboveItsFiles) {
  SaveSet alice = kAlice;
  // Put in after the current files, it moves each generation up by one: newest 2, previous 3,
  // oldest 4. The folders appended next become 5, 6 and 7, so the constants above do not fit this
  // set.
  alice.sources.insert(alice.sources.begin() + 1, {SourceKind::kPlugYTemporary});
  alice.sources.push_back({SourceKind::kKeptFolder, "kept-20270105-213005"});
  alice.sources.push_back({SourceKind::kKeptFolder, "before-restore-20270104-100000"});
  alice.sources.push_back({SourceKind::kKeptFolder, "before-restore-20270103-100000"});
  SetFacts facts = CrashedAlice();
  // The facts need the same insertion at the same place as the sources, since the two lists are
  // matched by index. The temporary file is a stash, so its .d2s is missing.
  facts.insert(facts.begin() + 1, {Missing(), File(19979, kToday - 1, Verdict::kSound)});
  facts.push_back({Missing(), File(506, kYesterday, Verdict::kBadPages)});
  facts.push_back({File(998, kYesterday, Verdict::kSound), File(19979, kYesterday, Verdict::kSound)});
  facts.push_back({Missing(), Missing()});
  std::vector<std::string> texts;
  std::vector<size_t> sources;
  for (const GenerationRow& row : GenerationRows(alice, facts)) {
    texts.push_back(row.text);
    sources.push_back(row.source);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "現在\t2027/01/05 21:30:05\t8,192 バイト\t破損 (すべて0)\tAlice.d2s",
                       "\t2027/01/05 21:30:05\t2,048 バイト\t破損 (すべて0)\tAlice.d2x",
                       "一時\t2027/01/05 21:30:04\t19,979 バイト\t正常\tAlice.d2~",
                       "最新\t2027/01/05 20:30:05\t8,000 バイト\t正常\tAlice.d2s",
                       "1つ前\t2027/01/04 20:00:00\t7,990 バイト\t正常\tAlice.d2s.000",
                       "\t2027/01/04 20:00:01\t1,234,567 バイト\t正常\tAlice.d2x.000",
                       "保管\t\t\t\tkept-20270105-213005",
                       "\t2027/01/04 20:00:00\t506 バイト\t破損 (ページが壊れています)\tAlice.d2x",
                       "復元前\t\t\t\tbefore-restore-20270104-100000",
                       "\t2027/01/04 20:00:00\t998 バイト\t正常\tAlice.d2s",
                       "\t2027/01/04 20:00:00\t19,979 バイト\t正常\tAlice.d2x",
                   }));
  // The folder's own row carries its source too, hence three rows of 6: the folder and its two
  // files. The oldest, 4, and the last folder, 7, hold nothing and have no row; the numbers after
  // a gap are not closed up.
  EXPECT_EQ(sources, (std::vector<size_t>{0, 0, 1, 2, 3, 3, 5, 5, 6, 6, 6}));
}

TEST(RestoreJudgementTest, TheFirstReasonNotToRestoreInItsOrder) {
  // Gives Alice's facts after the crash with one of them replaced, so each row below shows the one
  // thing that makes its outcome. It works on a fresh copy, and no row affects another.
  auto with = [](size_t source, size_t file, FileFacts facts) {
    SetFacts set = CrashedAlice();
    set[source][file] = facts;
    return set;
  };
  FileFacts read_only = File(8192, kToday, Verdict::kAllZeros);
  read_only.read_only = true;
  // Held outright: it can be neither read nor replaced.
  FileFacts held = File(8192, kToday, Verdict::kUnreadable);
  held.movable = held.readable = false;
  // Can be read but not replaced. As a file to be overwritten this is enough to refuse, although
  // its verdict is sound.
  FileFacts held_for_writing = File(2048, kToday, Verdict::kSound);
  held_for_writing.movable = false;
  FileFacts unreadable = File(1234567, kYesterday, Verdict::kUnreadable);
  unreadable.readable = false;
  const SaveSet stash = {"_LOD_SharedStashSave.sss", {"_LOD_SharedStashSave.sss"}, kGenerations};
  const SaveSet unusable = {"Al?ce", {"Al?ce.d2s", "Al?ce.d2x"}, kGenerations};
  // Alice with a kept folder that holds only her .d2x, and PlugY's temporary one.
  SaveSet kept = kAlice;
  // These two become sources 4 and 5, after the four of kAlice; the facts pushed below follow in
  // the same order.
  kept.sources.push_back({SourceKind::kKeptFolder, "kept-20270105-213005"});
  kept.sources.push_back({SourceKind::kPlugYTemporary});
  SetFacts kept_facts = CrashedAlice();
  kept_facts.push_back({Missing(), File(506, kYesterday, Verdict::kSound)});
  kept_facts.push_back({Missing(), Missing()});
  struct Case {
    const char* name;
    bool game;
    SaveSet set;
    // Nothing chosen is nullopt, which is not the same as 0, the current files; both are refused
    // alike, as there is nothing to go back to.
    std::optional<size_t> source;
    SetFacts facts;
    // An empty judgement means that the restore may go ahead. Otherwise the path names the file at
    // fault, in its shown form, and stays empty where the reason is not about one file.
    RestoreJudgement judgement;
  } cases[] = {
      {"the one before, with its .d2x", false, kAlice, kPrevious, CrashedAlice(), {}},
      {"the newest, without a .d2x: the current .d2x stays, held or not",
       false,
       kAlice,
       kNewest,
       with(size_t{0}, 1, held),
       {}},
      {"a game or a launcher", true, kAlice, kPrevious, CrashedAlice(), {Refusal::kGameRunning, ""}},
      {"no row chosen", false, kAlice, std::nullopt, CrashedAlice(), {Refusal::kNoGenerationChosen, ""}},
      {"the current files' row", false, kAlice, size_t{0}, CrashedAlice(), {Refusal::kNoGenerationChosen, ""}},
      {"a name out of the code page", false, unusable, std::nullopt, CrashedAlice(), {Refusal::kNameNotUsable, ""}},
      {"the generation gone since",
       false,
       kAlice,
       kOldest,
       CrashedAlice(),
       {Refusal::kSourceMissing, "save\\backup\\Alice.d2s.001"}},
      {"a generation that is a folder",
       false,
       kAlice,
       kNewest,
       with(kNewest, 0, Folder()),
       {Refusal::kSourceIsFolder, "save\\backup\\Alice.d2s"}},
      {"its .d2x a folder",
       false,
       kAlice,
       kPrevious,
       with(kPrevious, 1, Folder()),
       {Refusal::kSourceIsFolder, "save\\backup\\Alice.d2x.000"}},
      {"its .d2x unreadable",
       false,
       kAlice,
       kPrevious,
       with(kPrevious, 1, unreadable),
       {Refusal::kSourceUnreadable, "save\\backup\\Alice.d2x.000"}},
      {"a folder where the save goes back",
       false,
       kAlice,
       kPrevious,
       with(size_t{0}, 0, Folder()),
       {Refusal::kTargetIsFolder, "save\\Alice.d2s"}},
      {"a read-only save",
       false,
       kAlice,
       kPrevious,
       with(size_t{0}, 0, read_only),
       {Refusal::kTargetReadOnly, "save\\Alice.d2s"}},
      {"a save held by another program",
       false,
       kAlice,
       kPrevious,
       with(size_t{0}, 0, held),
       {Refusal::kTargetInUse, "save\\Alice.d2s"}},
      {"a .d2x held against being replaced",
       false,
       kAlice,
       kPrevious,
       with(size_t{0}, 1, held_for_writing),
       {Refusal::kTargetInUse, "save\\Alice.d2x"}},
      {"a save gone: nothing to replace", false, kAlice, kPrevious, with(size_t{0}, 0, Missing()), {}},
      {"a stash",
       false,
       stash,
       kNewest,
       {{File(10, kToday, Verdict::kEmpty)}, {File(10, kToday, Verdict::kSound)}, {Missing()}, {Missing()}},
       {}},
      {"a kept folder holding only the .d2x: the .d2s may be held, it stays",
       false,
       kept,
       4,
       [&] {
         // The chosen folder has no .d2s, so the current one is not replaced and its being held
         // must not matter. Only files that the source holds are looked at as targets.
         SetFacts facts = kept_facts;
         facts[0][0] = held;
         return facts;
       }(),
       {}},
      {"a kept folder holding only the .d2x: a held .d2x refuses",
       false,
       kept,
       4,
       [&] {
         // The counterpart of the row before: the folder does hold a .d2x, so the current .d2x has
         // to be replaceable.
         SetFacts facts = kept_facts;
         facts[0][1] = held_for_writing;
         return facts;
       }(),
       {Refusal::kTargetInUse, "save\\Alice.d2x"}},
      {"PlugY's temporary stash gone since: named by the file it held",
       false,
       kept,
       5,
       kept_facts,
       {Refusal::kSourceMissing, "save\\Alice.d2~"}},
      {"a kept folder emptied since: named by its .d2s",
       false,
       kept,
       4,
       [&] {
         // With the folder's one file gone the source holds nothing, and the refusal names the
         // set's first file. The temporary source in the row before has no path for a .d2s, so
         // there the .d2x is named.
         SetFacts facts = kept_facts;
         facts[4][1] = Missing();
         return facts;
       }(),
       {Refusal::kSourceMissing, "save\\backup\\kept-20270105-213005\\Alice.d2s"}},
      {"a source past the set's", false, kAlice, 7, CrashedAlice(), {Refusal::kNoGenerationChosen, ""}},
  };
  // The order of the checks shows where a row has two faults: the unusable name comes with no
  // source chosen and is refused for the name. Source 7 lies past Alice's four and must be refused
  // before it is used as an index.
  for (const Case& c : cases) {
    RestoreJudgement judgement = JudgeRestore(c.game, c.set, c.source, c.facts);
    EXPECT_EQ(judgement.refusal, c.judgement.refusal) << c.name;
    EXPECT_EQ(judgement.path, c.judgement.path) << c.name;
  }
}

TEST(RestoreTextsTest, TheQuestionNamesWhatIsReplacedByWhat) {
  // Both files are in the chosen generation, so two pairs are listed, each the file replaced and
  // the file put in its place. Their times are one second apart, too close for the remark on two
  // moments. Lines are parted by \r.
  EXPECT_EQ(RestoreQuestion(kAlice, kPrevious, CrashedAlice()),
            "Alice を1つ前のバックアップに戻します。\r"
            "\rsave\\Alice.d2s (2027/01/05 21:30:05) 破損 (すべて0)\r  ← save\\backup\\Alice.d2s.000 (2027/01/04 "
            "20:00:00) 正常"
            "\rsave\\Alice.d2x (2027/01/05 21:30:05) 破損 (すべて0)\r  ← save\\backup\\Alice.d2x.000 (2027/01/04 "
            "20:00:01) 正常\r\r"
            "置き換える前のファイルは save\\backup のフォルダに保管します。\r復元しますか？");
  // The newest has no .d2x: the save alone goes back, and the .d2x that stays is named, from another
  // moment than the save that comes back. A missing current file is named as missing, and with nothing
  // replaced nothing is kept.
  SetFacts gone = CrashedAlice();
  // The source also lacks a .d2x, so with the current .d2s gone no file is replaced, and the
  // sentence on keeping the old files has to drop out.
  gone[0][0] = Missing();
  EXPECT_EQ(RestoreQuestion(kAlice, kNewest, gone),
            "Alice を最新のバックアップに戻します。\r"
            "\rsave\\Alice.d2s (なし)\r  ← save\\backup\\Alice.d2s (2027/01/05 20:30:05) 正常\r\r"
            "save\\Alice.d2x は戻す元にないため、そのままです。\r"
            "キャラクター (.d2s) と個人スタッシュ (.d2x) は、別々の時点に保存されたものです。\r復元しますか？");
  // A kept folder, and PlugY's temporary stash of a shared stash.
  SaveSet kept = kAlice;
  kept.sources.push_back({SourceKind::kKeptFolder, "before-restore-20270105-213005"});
  SetFacts facts = CrashedAlice();
  facts.push_back({File(998, kYesterday, Verdict::kSound), File(19979, kYesterday + 60, Verdict::kSound)});
  // The folder's two files are exactly 60 seconds apart, which still counts as one moment, so the
  // remark on two moments is not expected.
  EXPECT_EQ(RestoreQuestion(kept, 4, facts),
            "Alice を before-restore-20270105-213005 に保管したファイルに戻します。\r"
            "\rsave\\Alice.d2s (2027/01/05 21:30:05) 破損 (すべて0)\r  ← "
            "save\\backup\\before-restore-20270105-213005\\Alice.d2s (2027/01/04 20:00:00) 正常"
            "\rsave\\Alice.d2x (2027/01/05 21:30:05) 破損 (すべて0)\r  ← "
            "save\\backup\\before-restore-20270105-213005\\Alice.d2x (2027/01/04 20:01:00) 正常\r\r"
            "置き換える前のファイルは save\\backup のフォルダに保管します。\r復元しますか？");
  const SaveSet stash = {"_LOD_SharedStashSave.sss",
                         {"_LOD_SharedStashSave.sss"},
                         {{SourceKind::kCurrent}, {SourceKind::kPlugYTemporary}}};
  // A shared stash is a single file and so has no pair to compare. Its current file is missing, so
  // nothing is replaced or kept either.
  EXPECT_EQ(RestoreQuestion(stash, 1, {{Missing()}, {File(120574, kToday, Verdict::kSound)}}),
            "_LOD_SharedStashSave.sss をPlugYが保存の途中で残した一時ファイルに戻します。\r"
            "\rsave\\_LOD_SharedStashSave.sss (なし)\r  ← save\\_LOD_SharedStashSave.ss~ (2027/01/05 21:30:05) "
            "正常\r\r復元しますか？");
}

// The game saves a character and its personal stash at once; the launcher backs each up on its own
// change, so a generation's pair may be from two moments. The question says so of the pair the restore
// leaves: the source's files, and the current file where the source lacks one.
TEST(RestoreTextsTest, TheQuestionTellsACharacterAndItsStashFromTwoMoments) {
  // Searched for within the question, so the rows hold whatever else the question says.
  const std::string kNote = "キャラクター (.d2s) と個人スタッシュ (.d2x) は、別々の時点に保存されたものです。";
  struct Case {
    const char* name;
    // Two files each, .d2s then .d2x: the current ones and those of the chosen source.
    std::vector<FileFacts> current, source;
    bool told;
  } cases[] = {
      {"a minute apart",
       {Missing(), Missing()},
       {File(1, kToday, Verdict::kSound), File(1, kToday + 60, Verdict::kSound)},
       false},
      {"a minute and a second",
       {Missing(), Missing()},
       {File(1, kToday + 61, Verdict::kSound), File(1, kToday, Verdict::kSound)},
       true},
      {"a day apart, the .d2x older",
       {Missing(), Missing()},
       {File(1, kToday, Verdict::kSound), File(1, kYesterday, Verdict::kSound)},
       true},
      {"the source's .d2x beside the current .d2s that stays",
       {File(1, kToday, Verdict::kSound), File(1, kToday, Verdict::kSound)},
       {Missing(), File(1, kYesterday, Verdict::kSound)},
       true},
      {"the source's .d2x beside a current .d2s of its moment",
       {File(1, kYesterday + 30, Verdict::kSound), File(1, kToday, Verdict::kSound)},
       {Missing(), File(1, kYesterday, Verdict::kSound)},
       false},
      {"no .d2x at all", {Missing(), Missing()}, {File(1, kToday, Verdict::kSound), Missing()}, false},
  };
  // The pair judged is the one left after the restore, and 60 seconds is the limit in either
  // direction: 60 is not told, 61 is. A source's .d2x beside a current .d2s 30 seconds later is
  // not told either, although the current .d2x is a day newer, because that one is replaced.
  for (const Case& c : cases) {
    // The source takes place 1, which is kNewest. The two missing generations fill up the list, so
    // that there is an entry for each of kAlice's four sources.
    SetFacts facts = {c.current, c.source, {Missing(), Missing()}, {Missing(), Missing()}};
    EXPECT_EQ(RestoreQuestion(kAlice, kNewest, facts).find(kNote) != std::string::npos, c.told) << c.name;
  }
}

// After Yes the files are looked at again: the question holds only while every file it named is as it
// was, and the same files go back.
TEST(RestoreTextsTest, TheQuestionHoldsOnlyWhileWhatItNamedStaysAsItWas) {
  // Gives the facts of CrashedAlice with one file altered in place by the function passed in, to
  // stand for what a second look finds.
  auto changed = [](size_t source, size_t file, auto change) {
    SetFacts facts = CrashedAlice();
    change(facts[source][file]);
    return facts;
  };
  struct Case {
    const char* name;
    SetFacts now;
    bool holds;
  } cases[] = {
      {"nothing changed", CrashedAlice(), true},
      {"the source's .d2s rotated: another time", changed(kPrevious, 0, [](FileFacts& f) { f.time += 1; }), false},
      {"the source's .d2x another size", changed(kPrevious, 1, [](FileFacts& f) { f.size += 1; }), false},
      {"the source's .d2x gone", changed(kPrevious, 1, [](FileFacts& f) { f = Missing(); }), false},
      {"the current .d2s saved again", changed(0, 0, [](FileFacts& f) { f.time += 2; }), false},
      {"the current .d2x another verdict", changed(0, 1, [](FileFacts& f) { f.verdict = Verdict::kSound; }), false},
      {"another generation changed: not named", changed(kNewest, 0, [](FileFacts& f) { f.time += 1; }), true},
  };
  // The facts at the question come first, those found now second. Time, size, verdict and presence
  // each have a row, because a change in any one of them makes the answer given stale. Changing
  // the newest leaves the question about the one before it untouched.
  for (const Case& c : cases) EXPECT_EQ(QuestionStillHolds(CrashedAlice(), c.now, kPrevious), c.holds) << c.name;
  // A .d2x the source gained since would go back unnamed.
  SetFacts gained = CrashedAlice();
  // The source lacked this file when the question was asked. The restore would now replace the
  // current .d2x, which the user was told would stay.
  gained[kNewest][1] = File(5, kToday, Verdict::kSound);
  EXPECT_FALSE(QuestionStillHolds(CrashedAlice(), gained, kNewest));
  // The current .d2x that the newest lacks is not replaced, and not named: its change does not matter.
  EXPECT_TRUE(QuestionStillHolds(CrashedAlice(), changed(0, 1, [](FileFacts& f) { f.time += 5; }), kNewest));
}

TEST(RestoreTextsTest, BoxesAfterTheRestore) {
  // An empty folder name means that nothing was replaced, so nothing was kept and no folder is
  // named.
  EXPECT_EQ(RestoredText(""), "復元しました。");
  EXPECT_EQ(RestoredText("before-restore-20270105-213005"),
            "復元しました。\r置き換える前のファイルは次のフォルダに保管しました。\r"
            "vh300r\\save\\backup\\before-restore-20270105-213005");
  // Here the folder is the user's way back to the old files, so the text must give its path.
  EXPECT_EQ(HalfRestoredText("before-restore-20270105-213005"),
            "復元を最後まで行えず、置き換えたファイルも元に戻せませんでした。\r"
            "置き換える前のファイルは次のフォルダにあります。\rvh300r\\save\\backup\\before-restore-20270105-213005");
  // Compared with EXPECT_STREQ because it is a C string; EXPECT_EQ would compare the pointers.
  EXPECT_STREQ(RestoreMsgGameRunning,
               "VHまたはLoDを実行中です。\rセーブデータを復元する前に\rそれらを終了させてください。");
}

// Each refusal has its own text, with the judgement's path put in where one is given. The first
// three have no path and speak of the restore as a whole.
TEST(RestoreTextsTest, EveryRefusalSaysWhyAndNamesItsFile) {
  const std::pair<RestoreJudgement, std::string> cases[] = {
      {{Refusal::kGameRunning, ""}, RestoreMsgGameRunning},
      {{Refusal::kNoGenerationChosen, ""}, "戻したいバックアップを、右の一覧から選んでください。"},
      {{Refusal::kNameNotUsable, ""},
       "このセーブデータの名前には、このWindowsで扱えない文字が\r含まれているため、復元できません。"},
      {{Refusal::kSourceMissing, "save\\backup\\A.d2s.001"}, "save\\backup\\A.d2s.001 が見つかりません。"},
      {{Refusal::kSourceIsFolder, "save\\backup\\A.d2s"},
       "save\\backup\\A.d2s はファイルではなくフォルダのため、\r復元できません。"},
      {{Refusal::kSourceUnreadable, "save\\backup\\A.d2s"},
       "save\\backup\\A.d2s を読めません。\r他のプログラムが使用中なら、終了してから復元してください。"},
      {{Refusal::kTargetIsFolder, "save\\A.d2s"},
       "save\\A.d2s はファイルではなくフォルダのため、\r置き換えられません。"},
      {{Refusal::kTargetReadOnly, "save\\A.d2s"},
       "save\\A.d2s は読み取り専用のため、置き換えられません。\r読み取り専用を解除してから復元してください。"},
      {{Refusal::kTargetInUse, "save\\A.d2s"},
       "save\\A.d2s "
       "は他のプログラムが使用中のため、\r置き換えられません。そのプログラムを終了してから復元してください。"},
  };
  for (const auto& [judgement, text] : cases) EXPECT_EQ(RefusalText(judgement), text);
}

TEST(RestoreTextsTest, KeptFolderNamedAfterTheMomentOfTheRestore) {
  // The last number counts the tries for one second: 1 adds nothing, 2 and above add "-2", "-10".
  // This fits the reader of these names, which passes over a folder ending in "-1". Each part is
  // padded to its full width, so midnight is 000000.
  EXPECT_EQ(KeptFolderName(kBeforeRestorePrefix, {2027, 1, 5, 21, 30, 5}, 1), "before-restore-20270105-213005");
  EXPECT_EQ(KeptFolderName(kBeforeRestorePrefix, {2027, 12, 31, 0, 0, 0}, 2), "before-restore-20271231-000000-2");
  EXPECT_EQ(KeptFolderName(kBeforeRestorePrefix, {2027, 12, 31, 0, 0, 0}, 10), "before-restore-20271231-000000-10");
}

TEST(RestoreTextsTest, DatesSizesAndVerdicts) {
  // The seconds are shown as they are, without a time zone: 0 is midnight of 1970/01/01. For -1
  // the day must be rounded down, as C++ division drops towards zero and would stay on day 0. 2000
  // has a February 29; 2100 has none, so one second after 2100/02/28 23:59:59 is March 1.
  const std::pair<int64_t, const char*> times[] = {
      {0, "1970/01/01 00:00:00"},      {-1, "1969/12/31 23:59:59"},         {951782400, "2000/02/29 00:00:00"},
      {kToday, "2027/01/05 21:30:05"}, {4107542399, "2100/02/28 23:59:59"}, {4107542400, "2100/03/01 00:00:00"},
  };
  for (const auto& [seconds, text] : times) EXPECT_EQ(DateTimeText(seconds), text) << seconds;
  // Rows on both sides of the first comma, 999 and 1000, and one with two commas, where the groups
  // after the first must have three digits.
  const std::pair<long long, const char*> sizes[] = {
      {0, "0 バイト"}, {999, "999 バイト"}, {1000, "1,000 バイト"}, {1234567, "1,234,567 バイト"}};
  for (const auto& [bytes, text] : sizes) EXPECT_EQ(SizeText(bytes), text) << bytes;
  EXPECT_STREQ(VerdictText(Verdict::kSound), "正常");
  EXPECT_STREQ(VerdictText(Verdict::kWrongChecksum), "破損 (チェックサム)");
}

}  // namespace save_sets_test
