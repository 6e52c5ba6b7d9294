// The save restore's decisions: the characters and stashes a folder shows,
// the rows of their generations, whether a restore may go ahead, and the texts of its boxes.
#include "save_sets.h"

#include <gtest/gtest.h>

#include "save_folders.h"
#include "save_names.h"

namespace save_sets_test {

using namespace std::string_literals;

std::vector<std::string> NamesOf(const std::vector<SaveSet>& sets) {
  std::vector<std::string> names;
  for (const SaveSet& set : sets) {
    std::string files;
    for (const std::string& file : set.files) files += " " + file;
    names.push_back(set.name + ":" + files);
  }
  return names;
}

TEST(SaveSetsTest, EveryCharacterAndStashOnceCharactersFirst) {
  struct Case {
    const char* name;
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
      // A Shift_JIS character's second byte may be an ASCII letter's: it is not a letter.
      {"Japanese names",
       {"\x83\x61.d2s", "\x83\x41.d2s"},
       {},
       {"\x83\x41: \x83\x41.d2s \x83\x41.d2x", "\x83\x61: \x83\x61.d2s \x83\x61.d2x"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NamesOf(FindSaveSets(c.saves, c.backups)), c.sets) << c.name;
  }
}

TEST(SaveSetsTest, ANameWithACharacterTheCodePageLacksIsNotUsable) {
  EXPECT_TRUE(NameIsUsable({"Alice", {"Alice.d2s", "Alice.d2x"}}));
  EXPECT_TRUE(NameIsUsable({"\x83\x5C", {"\x83\x5C.d2s", "\x83\x5C.d2x"}}));
  EXPECT_FALSE(NameIsUsable({"Al?ce", {"Al?ce.d2s", "Al?ce.d2x"}}));
}

TEST(SaveSetsTest, GenerationPathsAndNames) {
  EXPECT_EQ(GenerationPath(Generation::kCurrent, "Alice.d2s"), ".\\save\\Alice.d2s");
  EXPECT_EQ(GenerationPath(Generation::kNewest, "Alice.d2s"), ".\\save\\backup\\Alice.d2s");
  EXPECT_EQ(GenerationPath(Generation::kPrevious, "Alice.d2x"), ".\\save\\backup\\Alice.d2x.000");
  EXPECT_EQ(GenerationPath(Generation::kOldest, "a.sss"), ".\\save\\backup\\a.sss.001");
  EXPECT_EQ(ShownPath(".\\save\\backup\\Alice.d2s.000"), "save\\backup\\Alice.d2s.000");
}

// 2027/01/05 21:30:05 and the day before, at 20:00:00, in seconds from 1970.
constexpr int64_t kToday = 1799184605;
constexpr int64_t kYesterday = 1799092800;

FileFacts File(long long size, int64_t time, Verdict verdict) {
  FileFacts facts;
  facts.exists = true;
  facts.size = size;
  facts.time = time;
  facts.verdict = verdict;
  return facts;
}
FileFacts Missing() { return FileFacts(); }
FileFacts Folder() {
  FileFacts facts;
  facts.exists = facts.is_folder = true;
  facts.verdict = Verdict::kFolder;
  return facts;
}

const SaveSet kAlice = {"Alice", {"Alice.d2s", "Alice.d2x"}};

// Alice after a crash: her save and personal stash all zeros, the newest backup without a .d2x, the one
// before with both, the oldest missing.
SetFacts CrashedAlice() {
  return {{
      {File(8192, kToday, Verdict::kAllZeros), File(2048, kToday, Verdict::kAllZeros)},
      {File(8000, kToday - 3600, Verdict::kSound), Missing()},
      {File(7990, kYesterday, Verdict::kSound), File(1234567, kYesterday + 1, Verdict::kSound)},
      {Missing(), Missing()},
  }};
}

TEST(GenerationRowsTest, TheCurrentFilesThenEachGenerationThere) {
  std::vector<GenerationRow> rows = GenerationRows(kAlice, CrashedAlice());
  std::vector<std::string> texts;
  std::vector<Generation> generations;
  for (const GenerationRow& row : rows) {
    texts.push_back(row.text);
    generations.push_back(row.generation);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "現在\t2027/01/05 21:30:05\t8,192 バイト\t破損 (すべて0)\tAlice.d2s",
                       "\t2027/01/05 21:30:05\t2,048 バイト\t破損 (すべて0)\tAlice.d2x",
                       "最新\t2027/01/05 20:30:05\t8,000 バイト\t正常\tAlice.d2s",
                       "1つ前\t2027/01/04 20:00:00\t7,990 バイト\t正常\tAlice.d2s.000",
                       "\t2027/01/04 20:00:01\t1,234,567 バイト\t正常\tAlice.d2x.000",
                   }));
  EXPECT_EQ(generations, (std::vector<Generation>{Generation::kCurrent, Generation::kCurrent, Generation::kNewest,
                                                  Generation::kPrevious, Generation::kPrevious}));

  // A character whose save is gone still shows its current row; a generation that is a folder shows so.
  SetFacts gone = {{{Missing(), Missing()}, {Folder(), Missing()}, {Missing(), Missing()}, {Missing(), Missing()}}};
  texts.clear();
  for (const GenerationRow& row : GenerationRows(kAlice, gone)) texts.push_back(row.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"現在\t\t\tなし\tAlice.d2s", "最新\t\t\tフォルダ\tAlice.d2s"}));
}

TEST(RestoreJudgementTest, TheFirstReasonNotToRestoreInItsOrder) {
  auto with = [](Generation generation, size_t file, FileFacts facts) {
    SetFacts set = CrashedAlice();
    set[static_cast<size_t>(generation)][file] = facts;
    return set;
  };
  FileFacts read_only = File(8192, kToday, Verdict::kAllZeros);
  read_only.read_only = true;
  FileFacts held = File(8192, kToday, Verdict::kUnreadable);
  held.movable = held.readable = false;
  FileFacts held_for_writing = File(2048, kToday, Verdict::kSound);
  held_for_writing.movable = false;
  FileFacts unreadable = File(1234567, kYesterday, Verdict::kUnreadable);
  unreadable.readable = false;
  const SaveSet stash = {"_LOD_SharedStashSave.sss", {"_LOD_SharedStashSave.sss"}};
  const SaveSet unusable = {"Al?ce", {"Al?ce.d2s", "Al?ce.d2x"}};
  struct Case {
    const char* name;
    bool game;
    SaveSet set;
    std::optional<Generation> generation;
    SetFacts facts;
    RestoreJudgement judgement;
  } cases[] = {
      {"the one before, with its .d2x", false, kAlice, Generation::kPrevious, CrashedAlice(), {}},
      {"the newest, without a .d2x: the current .d2x stays, held or not",
       false,
       kAlice,
       Generation::kNewest,
       with(Generation::kCurrent, 1, held),
       {}},
      {"a game or a launcher", true, kAlice, Generation::kPrevious, CrashedAlice(), {Refusal::kGameRunning, ""}},
      {"no row chosen", false, kAlice, std::nullopt, CrashedAlice(), {Refusal::kNoGenerationChosen, ""}},
      {"the current files' row",
       false,
       kAlice,
       Generation::kCurrent,
       CrashedAlice(),
       {Refusal::kNoGenerationChosen, ""}},
      {"a name out of the code page", false, unusable, std::nullopt, CrashedAlice(), {Refusal::kNameNotUsable, ""}},
      {"the generation gone since",
       false,
       kAlice,
       Generation::kOldest,
       CrashedAlice(),
       {Refusal::kSourceMissing, "save\\backup\\Alice.d2s.001"}},
      {"a generation that is a folder",
       false,
       kAlice,
       Generation::kNewest,
       with(Generation::kNewest, 0, Folder()),
       {Refusal::kSourceIsFolder, "save\\backup\\Alice.d2s"}},
      {"its .d2x a folder",
       false,
       kAlice,
       Generation::kPrevious,
       with(Generation::kPrevious, 1, Folder()),
       {Refusal::kSourceIsFolder, "save\\backup\\Alice.d2x.000"}},
      {"its .d2x unreadable",
       false,
       kAlice,
       Generation::kPrevious,
       with(Generation::kPrevious, 1, unreadable),
       {Refusal::kSourceUnreadable, "save\\backup\\Alice.d2x.000"}},
      {"a folder where the save goes back",
       false,
       kAlice,
       Generation::kPrevious,
       with(Generation::kCurrent, 0, Folder()),
       {Refusal::kTargetIsFolder, "save\\Alice.d2s"}},
      {"a read-only save",
       false,
       kAlice,
       Generation::kPrevious,
       with(Generation::kCurrent, 0, read_only),
       {Refusal::kTargetReadOnly, "save\\Alice.d2s"}},
      {"a save held by another program",
       false,
       kAlice,
       Generation::kPrevious,
       with(Generation::kCurrent, 0, held),
       {Refusal::kTargetInUse, "save\\Alice.d2s"}},
      {"a .d2x held against being replaced",
       false,
       kAlice,
       Generation::kPrevious,
       with(Generation::kCurrent, 1, held_for_writing),
       {Refusal::kTargetInUse, "save\\Alice.d2x"}},
      {"a save gone: nothing to replace",
       false,
       kAlice,
       Generation::kPrevious,
       with(Generation::kCurrent, 0, Missing()),
       {}},
      {"a stash",
       false,
       stash,
       Generation::kNewest,
       {{{File(10, kToday, Verdict::kEmpty)}, {File(10, kToday, Verdict::kSound)}, {Missing()}, {Missing()}}},
       {}},
  };
  for (const Case& c : cases) {
    RestoreJudgement judgement = JudgeRestore(c.game, c.set, c.generation, c.facts);
    EXPECT_EQ(judgement.refusal, c.judgement.refusal) << c.name;
    EXPECT_EQ(judgement.path, c.judgement.path) << c.name;
  }
}

TEST(RestoreTextsTest, TheQuestionNamesWhatIsReplacedByWhat) {
  EXPECT_EQ(RestoreQuestion(kAlice, Generation::kPrevious, CrashedAlice()),
            "Alice を1つ前のバックアップに戻します。\r"
            "\rsave\\Alice.d2s (2027/01/05 21:30:05) 破損 (すべて0)\r  ← save\\backup\\Alice.d2s.000 (2027/01/04 "
            "20:00:00) 正常"
            "\rsave\\Alice.d2x (2027/01/05 21:30:05) 破損 (すべて0)\r  ← save\\backup\\Alice.d2x.000 (2027/01/04 "
            "20:00:01) 正常\r\r"
            "置き換える前のファイルは save\\backup のフォルダに保管します。\r復元しますか？");
  // The newest has no .d2x: the save alone goes back. A missing current file is named as missing, and
  // with nothing replaced nothing is kept.
  SetFacts gone = CrashedAlice();
  gone[0][0] = Missing();
  EXPECT_EQ(RestoreQuestion(kAlice, Generation::kNewest, gone),
            "Alice を最新のバックアップに戻します。\r"
            "\rsave\\Alice.d2s (なし)\r  ← save\\backup\\Alice.d2s (2027/01/05 20:30:05) 正常\r\r復元しますか？");
}

TEST(RestoreTextsTest, BoxesAfterTheRestore) {
  EXPECT_EQ(RestoredText(""), "復元しました。");
  EXPECT_EQ(RestoredText("before-restore-20270105-213005"),
            "復元しました。\r置き換える前のファイルは次のフォルダに保管しました。\r"
            "vh300r\\save\\backup\\before-restore-20270105-213005");
  EXPECT_EQ(HalfRestoredText("before-restore-20270105-213005"),
            "復元を最後まで行えず、置き換えたファイルも元に戻せませんでした。\r"
            "置き換える前のファイルは次のフォルダにあります。\rvh300r\\save\\backup\\before-restore-20270105-213005");
  EXPECT_STREQ(RestoreMsgGameRunning,
               "VHまたはLoDを実行中です。\rセーブデータを復元する前に\rそれらを終了させてください。");
}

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
  EXPECT_EQ(KeptFolderName(kBeforeRestorePrefix, {2027, 1, 5, 21, 30, 5}, 1), "before-restore-20270105-213005");
  EXPECT_EQ(KeptFolderName(kBeforeRestorePrefix, {2027, 12, 31, 0, 0, 0}, 2), "before-restore-20271231-000000-2");
  EXPECT_EQ(KeptFolderName(kBeforeRestorePrefix, {2027, 12, 31, 0, 0, 0}, 10), "before-restore-20271231-000000-10");
}

TEST(RestoreTextsTest, DatesSizesAndVerdicts) {
  const std::pair<int64_t, const char*> times[] = {
      {0, "1970/01/01 00:00:00"},      {-1, "1969/12/31 23:59:59"},         {951782400, "2000/02/29 00:00:00"},
      {kToday, "2027/01/05 21:30:05"}, {4107542399, "2100/02/28 23:59:59"}, {4107542400, "2100/03/01 00:00:00"},
  };
  for (const auto& [seconds, text] : times) EXPECT_EQ(DateTimeText(seconds), text) << seconds;
  const std::pair<long long, const char*> sizes[] = {
      {0, "0 バイト"}, {999, "999 バイト"}, {1000, "1,000 バイト"}, {1234567, "1,234,567 バイト"}};
  for (const auto& [bytes, text] : sizes) EXPECT_EQ(SizeText(bytes), text) << bytes;
  EXPECT_STREQ(VerdictText(Verdict::kSound), "正常");
  EXPECT_STREQ(VerdictText(Verdict::kWrongChecksum), "破損 (チェックサム)");
}

}  // namespace save_sets_test
