// The real gamblelist.exe in a mod folder, inspected and clicked from outside: its window, the start-up
// load, every apply and every failure, and the files it leaves.
#include <gtest/gtest.h>

#include <optional>

#include "caller_trace.h"
#include "driver.h"
#include "files.h"
#include "gamble_files.h"
#include "gamble_window.h"
#include "platform_files.h"
#include "tool_window_check.h"
#include "window_reader.h"

namespace gamblelist_test {

// The check boxes the tests tick by name: check box i stands for category i.
constexpr int kAxesBox = 0, kSorceressItemsBox = 26;

const char kTable[] = "data\\global\\excel\\gamble.txt";
const char kOldTable[] = "name\tcode\r\nold row\told\r\n";

// A master list: rows always offered, axes in two stretches, bows with an empty line, helms, sorceress
// items, comments, and a row before any section.
const std::string kMaster =
    "'the mod's gamble list\r\n"
    "stray row\tstr\r\n"
    "#ALWAYS\r\n"
    "ring\trin\r\n"
    "amulet\tamu\r\n"
    "#AXES\r\n"
    "hand axe\thax\r\n"
    "'a comment keeps the section\r\n"
    "axe\taxe\r\n"
    "#BOWS\r\n"
    "short bow\tsbw\r\n"
    "\r\n"
    "#HELMS\r\n"
    "cap\tcap\r\n"
    "#SORCERESS\r\n"
    "eagle orb\tob1\r\n"
    "#AXES\r\n"
    "great axe\tgax\r\n";

const std::string kAllRows =
    "name\tcode\r\nring\trin\r\namulet\tamu\r\nhand axe\thax\r\naxe\taxe\r\nshort bow\tsbw\r\ncap\tcap\r\n"
    "eagle orb\tob1\r\ngreat axe\tgax\r\n";
const std::string kAlwaysRows = "name\tcode\r\nring\trin\r\namulet\tamu\r\n";

std::string Flags(int value, size_t count = 27) { return std::string(count, static_cast<char>(value)); }

// A mod folder for the tool: the game's table, the master list and, when given, the stored choice.
struct ModFolder : TemporaryFolder {
  explicit ModFolder(const std::optional<std::string>& selection = std::nullopt) {
    for (const char* folder : {"data", "data\\global", "data\\global\\excel"})
      CreateDirectoryA((path + folder).c_str(), nullptr);
    WriteBytes(path + kTable, kOldTable);
    WriteBytes(path + "lotsift.lst", kMaster);
    if (selection) WriteBytes(path + "lotsift.sav", *selection);
  }
  std::string Table() const { return ReadBytes(path + kTable); }
  std::string Selection() const { return ReadBytes(path + "lotsift.sav"); }
};

std::vector<int> All() {
  std::vector<int> all;
  for (int i = 0; i < 27; ++i) all.push_back(i);
  return all;
}

// gamblelist.exe running in `folder`, its window found.
struct Tool : RunningTool {
  explicit Tool(const std::string& folder) : RunningTool("gamblelist.exe", folder) {}
  std::vector<int> Checked() const { return RunningTool::Checked(All()); }
  void ExpectApplied(std::source_location where = std::source_location::current()) {
    CallerTrace trace(where);
    EXPECT_EQ(AnswerBox(), (MessageBoxSeen{GambleApplyTitle, GambleMsgTableWritten, kOk}));
  }
};

TEST(GambleListTest, TheWindowAsThePlayerSeesIt) {
  ModFolder mod;
  Tool tool(mod.path);
  ASSERT_TRUE(tool.Shown());
  ExpectToolWindow(tool, {"Diablo II ロットシフト", 540, 300, 422, 492, false});

  const char* captions[27] = {
      "アックス",         "ボウ",         "クロスボウ", "ダガー",         "ジャベリン", "メイス",    "ポールアーム",
      "セプター",         "スピア",       "スタッフ",   "ソード",         "投げ武器",   "ワンド",    "ヘルム",
      "ボディ・アーマー", "シールド",     "グローブ",   "ベルト",         "ブーツ",     "その他",    "アマゾン",
      "アサシン",         "バーバリアン", "ドルイド",   "ネクロマンサー", "パラディン", "ソーサレス"};
  const DWORD common = WS_CHILD | WS_VISIBLE | WS_GROUP;
  std::vector<ExpectedControl> expected;
  for (int id = 0; id < 27; ++id) {
    int column = id <= 6 ? 0 : id <= 12 ? 1 : id <= 19 ? 2 : 3;
    int row = id <= 6 ? id : id <= 12 ? id - 7 : id <= 19 ? id - 13 : id - 20;
    const int xs[4] = {35, 125, 285, 415};
    expected.push_back({"Button", common | WS_TABSTOP | BS_AUTOCHECKBOX, xs[column], 65 + 25 * row, id == 11 ? 125 : 90,
                        20, captions[id]});
  }
  expected.insert(
      expected.end(),
      {
          {"Static", common | SS_LEFT, 20, 10, 500, 15,
           "ギャンブル画面に並ばせたいアイテムのみを選択して、適用ボタンを押してください。Diablo IIを終了せずに、"},
          {"Static", common | SS_LEFT, 20, 25, 500, 15,
           "Alt+Tabでこのプログラムに切り替えて選択を変更できますが、適用後に新たにゲームを作り直してください。"},
          {"Button", common | BS_GROUPBOX, 20, 45, 240, 200, "武器"},
          {"Button", common | BS_GROUPBOX, 270, 45, 120, 200, "防具"},
          {"Button", common | BS_GROUPBOX, 400, 45, 120, 200, "クラス専用"},
          {"Button", common | WS_TABSTOP | BS_PUSHBUTTON, 20, 260, 80, 25, "全選択"},
          {"Button", common | WS_TABSTOP | BS_PUSHBUTTON, 115, 260, 80, 25, "全選択解除"},
          {"Button", common | WS_TABSTOP | BS_PUSHBUTTON, 345, 260, 80, 25, "適用"},
          {"Button", common | WS_TABSTOP | BS_PUSHBUTTON, 440, 260, 80, 25, "終了"},
      });
  ExpectControls(tool, expected);
  tool.Press(kExitButton);
  EXPECT_TRUE(tool.Ended());
}

TEST(GambleListTest, StartsWithTheStoredChoice) {
  struct Case {
    const char* name;
    std::optional<std::string> stored;  // none: no file
    std::vector<int> checked;
  } cases[] = {
      {"no file", std::nullopt, All()},
      {"27 zero bytes", Flags(0), All()},
      {"1 and 255 add up to nothing", std::string("\x01\xff", 2) + Flags(0, 25), All()},
      {"ten bytes, some set", std::string("\x01\x00\x02\x00\x00\x00\x00\x00\x00\x01", 10), {0, 2, 9}},
      {"two 128s", std::string("\x80\x80", 2), {0, 1}},
      {"bytes after the 27th are ignored", Flags(0, 27) + Flags(1, 5), All()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModFolder mod(c.stored);
    Tool tool(mod.path);
    ASSERT_TRUE(tool.Shown());
    EXPECT_EQ(tool.Checked(), c.checked);
    tool.Press(kExitButton);
    EXPECT_TRUE(tool.Ended());
    EXPECT_EQ(mod.Table(), kOldTable) << "leaving stores nothing";
    EXPECT_EQ(mod.Selection(), c.stored.value_or("")) << "a missing file is created empty";
  }
}

TEST(GambleListTest, SelectAllThenApply) {
  ModFolder mod(std::string("\x01", 1));
  Tool tool(mod.path);
  tool.Press(kSelectAllButton);
  ASSERT_TRUE(WaitUntil([&] { return tool.Checked() == All(); }));
  tool.Press(kApplyButton);
  tool.ExpectApplied();
  EXPECT_EQ(mod.Table(), kAllRows);
  EXPECT_EQ(mod.Selection(), Flags(1));
  // The window stays, and a second apply writes the same files.
  tool.Press(kApplyButton);
  tool.ExpectApplied();
  EXPECT_EQ(mod.Table(), kAllRows);
  EXPECT_EQ(mod.Selection(), Flags(1));
  tool.Press(kExitButton);
  EXPECT_TRUE(tool.Ended());
}

TEST(GambleListTest, ClearAllThenApplyOffersOnlyTheAlwaysRowsAndTheNextStartOffersAll) {
  ModFolder mod;
  {
    Tool tool(mod.path);
    tool.Press(kClearAllButton);
    ASSERT_TRUE(WaitUntil([&] { return tool.Checked().empty(); }));
    tool.Press(kApplyButton);
    tool.ExpectApplied();
    tool.Press(kExitButton);
    EXPECT_TRUE(tool.Ended());
  }
  EXPECT_EQ(mod.Table(), kAlwaysRows);
  EXPECT_EQ(mod.Selection(), Flags(0));
  Tool again(mod.path);
  EXPECT_EQ(again.Checked(), All());
}

TEST(GambleListTest, ApplyWritesTheCheckedCategoriesAndKeepsTheTailOfALongerFile) {
  ModFolder mod(Flags(0) + "tail");
  Tool tool(mod.path);
  tool.Press(kClearAllButton);
  ASSERT_TRUE(WaitUntil([&] { return tool.Checked().empty(); }));
  tool.Press(kAxesBox);
  tool.Press(kSorceressItemsBox);
  tool.Press(kApplyButton);
  tool.ExpectApplied();
  EXPECT_EQ(mod.Table(), kAlwaysRows + "hand axe\thax\r\naxe\taxe\r\neagle orb\tob1\r\ngreat axe\tgax\r\n");
  EXPECT_EQ(mod.Selection(), "\x01" + Flags(0, 25) + "\x01" + "tail");
}

TEST(GambleListTest, LeavingStoresNothing) {
  struct Way {
    const char* name;
    void (*leave)(Tool&);
  } ways[] = {
      {"exit", [](Tool& tool) { tool.Press(kExitButton); }},
      {"close box", [](Tool& tool) { PostMessageA(tool.Window(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
      {"Alt+F4", [](Tool& tool) { PostMessageA(tool.Window(), WM_CLOSE, 0, 0); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    ModFolder mod(Flags(1));
    std::string before = Snapshot(mod.path);
    Tool tool(mod.path);
    tool.Press(kClearAllButton);
    way.leave(tool);
    EXPECT_TRUE(tool.Ended());
    EXPECT_EQ(Snapshot(mod.path), before);
  }
}

TEST(GambleListTest, TabAndShiftTabWalkTheBoxesAndButtonsWithWrapAround) {
  std::vector<int> forward = All();
  forward.insert(forward.end(), {kSelectAllButton, kClearAllButton, kApplyButton, kExitButton, kAxesBox});
  std::vector<int> backward(forward.rbegin() + 1, forward.rend());  // 終了 down to アックス
  backward.push_back(kExitButton);
  for (bool back : {false, true}) {
    SCOPED_TRACE(back ? "Shift+Tab" : "Tab");
    ModFolder mod;
    Tool tool(mod.path);
    ASSERT_TRUE(tool.Shown());
    // At the start no control has the focus: Tab goes to アックス, Shift+Tab to 終了.
    EXPECT_EQ(FocusedControlId(tool.Window()), -1);
    EXPECT_EQ(tool.WalkWithTab(back, forward.size()), back ? backward : forward);
    EXPECT_EQ(tool.Checked(), All()) << "walking changes no box";
  }
}

// The tool ends at start-up with one box and no window.
void ExpectStartupRefusal(const std::string& folder, const char* text,
                          std::source_location where = std::source_location::current()) {
  CallerTrace trace(where);
  RunningProgram tool(BuildFolder() + "gamblelist.exe", "", folder);
  ExpectEnds(RunAndAnswer(tool, {IDOK}), {{GambleTitle, text, kOk}});
}

TEST(GambleListTest, StartUpFailures) {
  {
    ModFolder mod;
    DeleteFileA((mod.path + kTable).c_str());
    ExpectStartupRefusal(mod.path, GambleMsgTableMissing);
  }
  for (auto [file, text] :
       {std::pair{"lotsift.sav", GambleMsgCannotOpenSelection}, std::pair{"lotsift.lst", GambleMsgCannotOpenMaster}}) {
    SCOPED_TRACE(file);
    ModFolder mod(Flags(1));
    // Another program holds the file: it cannot be opened for reading and writing.
    LockedFile held(mod.path + file);
    std::string before = Snapshot(mod.path);
    ExpectStartupRefusal(mod.path, text);
    EXPECT_EQ(Snapshot(mod.path), before);
  }
  {
    // A missing master list is created empty and the window opens; an apply writes the header alone.
    ModFolder mod;
    DeleteFileA((mod.path + "lotsift.lst").c_str());
    Tool tool(mod.path);
    ASSERT_TRUE(tool.Shown());
    EXPECT_EQ(ReadBytes(mod.path + "lotsift.lst"), "");
    tool.Press(kApplyButton);
    tool.ExpectApplied();
    EXPECT_EQ(mod.Table(), "name\tcode\r\n");
  }
}

// An apply that fails ends the tool with its box.
void ExpectApplyFailure(Tool& tool, const char* title, const char* text,
                        std::source_location where = std::source_location::current()) {
  CallerTrace trace(where);
  tool.Press(kApplyButton);
  EXPECT_EQ(tool.AnswerBox(), (MessageBoxSeen{title, text, kOk}));
  EXPECT_TRUE(tool.Ended());
}

TEST(GambleListTest, ApplyFailures) {
  struct Case {
    const char* name;
    void (*spoil)(const ModFolder&);  // before the tool starts
    const char* held;                 // a file another program holds open once the window is up, or nullptr
    const char* title;
    const char* text;
    void (*expect_after)(const ModFolder&);
  } cases[] = {
      {"a folder in place of the table",
       [](const ModFolder& mod) {
         DeleteFileA((mod.path + kTable).c_str());
         CreateDirectoryA((mod.path + kTable).c_str(), nullptr);
       },
       nullptr, GambleTitle, GambleMsgCannotWriteTable,
       [](const ModFolder& mod) { EXPECT_EQ(mod.Selection(), Flags(1)); }},
      {"a table that cannot be written", [](const ModFolder&) {}, kTable, GambleTitle, GambleMsgCannotWriteTable,
       [](const ModFolder& mod) { EXPECT_EQ(mod.Selection(), Flags(1)); }},
      // The player protects the table: as on Windows, it is neither written nor replaced.
      {"a read-only table",
       [](const ModFolder& mod) { SetFileAttributesA((mod.path + kTable).c_str(), FILE_ATTRIBUTE_READONLY); }, nullptr,
       GambleTitle, GambleMsgCannotWriteTable,
       [](const ModFolder& mod) {
         EXPECT_EQ(mod.Table(), kOldTable);
         EXPECT_EQ(mod.Selection(), Flags(1));
       }},
      {"a choice that cannot be stored", [](const ModFolder&) {}, "lotsift.sav", GambleApplyTitle,
       GambleMsgCannotOpenSelection,
       [](const ModFolder& mod) { EXPECT_EQ(mod.Table(), kAlwaysRows) << "the new table stays"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModFolder mod(Flags(1));
    c.spoil(mod);
    Tool tool(mod.path);
    ASSERT_TRUE(tool.Shown());
    std::optional<LockedFile> held;
    if (c.held) held.emplace(mod.path + c.held);
    tool.Press(kClearAllButton);
    ExpectApplyFailure(tool, c.title, c.text);
    c.expect_after(mod);
  }
}

TEST(GambleListTest, AFullDiskIsNoSuccess) {
  // The build lays out a mod folder whose gamble table is a link to /dev/full, a device that takes no
  // byte and that no new table can take the place of. (FullDiskTest fills a real disk.)
  std::string mod = BuildFolder() + "..\\full_disk\\";
  if (platform::FileSize(mod + kTable) == platform::kMissing) GTEST_SKIP() << "no full disk here";
  WriteBytes(mod + "lotsift.lst", kMaster);
  WriteBytes(mod + "lotsift.sav", Flags(1));
  {
    Tool tool(mod);
    ASSERT_TRUE(tool.Shown());
    tool.Press(kClearAllButton);
    ExpectApplyFailure(tool, GambleTitle, GambleMsgCannotWriteTable);
  }
  EXPECT_EQ(ReadBytes(mod + "lotsift.sav"), Flags(1)) << "no choice is stored over a lost table";
  DeleteFileA((mod + "lotsift.lst").c_str());
  DeleteFileA((mod + "lotsift.sav").c_str());
}

}  // namespace gamblelist_test
