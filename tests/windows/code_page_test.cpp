// The programs on a system of any code page: every text they show, read back with the wide calls, is the
// Japanese they mean, and every file they leave is byte for byte what they leave on a Japanese system.
// ctest runs this program under several code pages (--code-page=N names the one it must find); the run
// under code page 932 keeps the files of each case as the reference that the other runs compare with.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "caller_trace.h"
#include "compared_copies.h"
#include "driver.h"
#include "files.h"
#include "gamble_files.h"
#include "gamble_window.h"
#include "installation.h"
#include "message_boxes.h"
#include "messages.h"
#include "platform_windows.h"
#include "preferences_window.h"
#include "restore_window.h"
#include "sample_saves.h"
#include "stash_switch.h"
#include "tool_window_check.h"
#include "wide_text.h"
#include "window_reader.h"

namespace code_page_test {

// Answers the next message box of `program` with `answer` and checks what it showed, as Unicode text.
void ExpectBox(const RunningProgram& program, const char* title, const std::string& text, unsigned buttons, int answer,
               std::source_location where = std::source_location::current()) {
  CallerTrace trace(where);
  WideBoxSeen seen;
  ASSERT_TRUE(AnswerMessageBoxWide(program.Id(), answer, &seen)) << "no box with that button";
  EXPECT_EQ(seen.title, FromShiftJis(title));
  EXPECT_EQ(seen.text, FromShiftJis(text));
  EXPECT_EQ(seen.buttons, buttons);
}

// The program must end without showing another box, with exit code 0.
void ExpectEndsSilently(RunningProgram& program, std::source_location where = std::source_location::current()) {
  CallerTrace trace(where);
  ExpectEnds(RunAndAnswer(program, {}), {});
}

// The title of a tool window and the caption of each of its controls, as Unicode text.
void ExpectWindowTexts(HWND window, const platform::WindowSpec& spec, const platform::ControlSpec* controls,
                       size_t count, std::source_location where = std::source_location::current()) {
  CallerTrace trace(where);
  EXPECT_EQ(WideTextOf(window), FromShiftJis(spec.title));
  for (size_t i = 0; i < count; ++i) {
    SCOPED_TRACE("control " + std::to_string(controls[i].id));
    HWND control = GetDlgItem(window, controls[i].id);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(WideTextOf(control), FromShiftJis(controls[i].caption));
  }
}

// Under code page 932, keeps what lies under `folder` as the reference of the case `name`; under any
// other, expects exactly the reference: the same names, folders and bytes.
void ExpectFilesAsOnAJapaneseSystem(const std::string& name, const std::string& folder,
                                    std::source_location where = std::source_location::current()) {
  CallerTrace trace(where);
  std::map<std::string, std::string> files = TreeContents(folder);
  ASSERT_FALSE(files.empty());
  // The launcher's record of the backup's compared copies names only the game files and their times, which
  // differ from run to run.
  files.erase(std::string("vh300r\\") + kComparedCopiesRecord);
  std::string reference = BuildFolder() + "code_page_reference\\" + name + "\\";
  if (GetACP() == 932) {
    RemoveTree(reference);
    CreateDirectoryA((BuildFolder() + "code_page_reference").c_str(), nullptr);
    CreateDirectoryA(reference.c_str(), nullptr);
    // A folder sorts before everything in it, so it is made first.
    for (const auto& [path, bytes] : files) {
      if (path.back() == '\\') {
        CreateDirectoryA((reference + path).c_str(), nullptr);
      } else {
        WriteBytes(reference + path, bytes);
      }
    }
    return;
  }
  std::map<std::string, std::string> expected = TreeContents(reference);
  ASSERT_FALSE(expected.empty()) << "no reference: the run under code page 932 leaves it in " << reference;
  for (const auto& [path, bytes] : expected) {
    auto found = files.find(path);
    if (found == files.end()) {
      ADD_FAILURE() << path << " is missing";
    } else if (found->second != bytes) {
      ADD_FAILURE() << path << " differs";
    }
  }
  for (const auto& entry : files) {
    if (expected.count(entry.first) == 0) ADD_FAILURE() << entry.first << " is not in the reference";
  }
}

TEST(CodePageTest, LauncherBoxesOfAWholeCycleReadInJapanese) {
  SampleInstallation install;
  install.AddPlugins();
  // A player who has played before the mod's first start: a character, and no save backups yet.
  RemoveDirectoryA((install.mod + "save\\backup").c_str());
  WriteBytes(install.mod + "save\\Amazon.d2s", SoundSave("Amazon.d2s", "the Amazon's save"));
  StubGameLength games(60000);  // the test ends each game
  {
    RunningProgram launcher(install.Launcher(), "", install.mod);
    ExpectBox(launcher, MessageTitle, WelcomeText(), kYesNo, IDYES);
    ExpectBox(launcher, MessageTitle, MessageCatalogue::MsgSaveBackupNotice, kOk, IDOK);
    ASSERT_TRUE(WaitForStubGameStarts(install.StubGameLog(), 1));
    EndStubGame(StubGameStarts(install.StubGameLog())[0].process_id);
    ExpectEndsSilently(launcher);
  }
  // The player patches the game; the next start offers to back up the new game.exe.
  install.PatchGame();
  {
    RunningProgram launcher(install.Launcher(), "", install.mod);
    ExpectBox(launcher, MessageTitle, RefreshText("game.exe ", "05/05/2011", "06/15/2010"), kYesNoCancel, IDYES);
    ASSERT_TRUE(WaitForStubGameStarts(install.StubGameLog(), 2));
    EndStubGame(StubGameStarts(install.StubGameLog())[1].process_id);
    ExpectEndsSilently(launcher);
  }
  ExpectFilesAsOnAJapaneseSystem("launcher", install.game);
}

TEST(CodePageTest, StashSwitchAsksInJapanese) {
  TemporaryFolder mod;
  CreateDirectoryA((mod / "save").c_str(), nullptr);
  WriteBytes(mod / kLiveStash, "stash one");
  WriteBytes(mod / kStash2Parked, "stash two");
  RunningProgram tool(BuildFolder() + "stashswap.exe", "", mod.path);
  ExpectBox(tool, MessageTitle, StashMsgUsing1, kYesNo, IDYES);
  ExpectEndsSilently(tool);
  ExpectFilesAsOnAJapaneseSystem("stashswap", mod.path);
}

TEST(CodePageTest, PreferencesWindowReadsInJapanese) {
  TemporaryFolder folder;
  RunningTool tool("prefs.exe", folder.path);
  ASSERT_TRUE(tool.Shown());
  HWND window = tool.Window();
  // The title as the player reads it, written here in its characters rather than taken from the program.
  EXPECT_EQ(WideTextOf(window), L"VH 3.00 R オプション設定");
  ExpectWindowTexts(window, kPreferencesWindow, kPreferencesControls, std::size(kPreferencesControls));
  // Tab and Shift+Tab go through the same event loop as the clicks.
  EXPECT_TRUE(PressTab(window));
  EXPECT_EQ(FocusedControlId(window), kPreferencesTabOrder[0]);
  EXPECT_TRUE(PressTab(window, true));
  EXPECT_EQ(FocusedControlId(window), kPreferencesTabOrder[std::size(kPreferencesTabOrder) - 1]);
  for (const OptionButtons& option : kOptionButtons) EXPECT_TRUE(Click(GetDlgItem(window, option.other_button)));
  EXPECT_TRUE(Click(GetDlgItem(window, kOkButton)));
  ExpectEndsSilently(tool.Program());
  ExpectFilesAsOnAJapaneseSystem("prefs", folder.path);
}

TEST(CodePageTest, GambleListWindowAndItsBoxReadInJapanese) {
  TemporaryFolder mod;
  for (const char* folder : {"data", "data\\global", "data\\global\\excel"})
    CreateDirectoryA((mod / folder).c_str(), nullptr);
  WriteBytes(mod / "data\\global\\excel\\gamble.txt", "name\tcode\r\nold row\told\r\n");
  WriteBytes(mod / "lotsift.lst", "#ALWAYS\r\nring\trin\r\n#AXES\r\naxe\taxe\r\n#HELMS\r\ncap\tcap\r\n");
  WriteBytes(mod / "lotsift.sav", std::string(13, '\x01') + std::string(14, '\0'));
  RunningTool tool("gamblelist.exe", mod.path);
  ASSERT_TRUE(tool.Shown());
  HWND window = tool.Window();
  ExpectWindowTexts(window, kGambleWindow, kGambleControls, std::size(kGambleControls));

  // The commands a click on a button sends the window.
  auto press = [&](int id) {
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
  };
  press(kSelectAllButton);
  press(kApplyButton);
  ExpectBox(tool.Program(), GambleApplyTitle, GambleMsgTableWritten, kOk, IDOK);
  press(kExitButton);
  ExpectEndsSilently(tool.Program());
  ExpectFilesAsOnAJapaneseSystem("gamblelist", mod.path);
}

// The save restore's window, its lists and its boxes, and the file it brings back: Bob's save is gone,
// his newest generation comes back (nothing is replaced, so nothing is kept, and the files are the same
// under every code page). Alice's rows show every column.
TEST(CodePageTest, SaveRestoreWindowListsAndBoxesReadInJapanese) {
  TemporaryFolder mod;
  SaveFolders saves(mod.path);
  LayCrashedAlice(saves);
  ASSERT_TRUE(DeleteFileA(saves.Save("Bob.d2s").c_str()));
  RunningTool tool("saverestore.exe", mod.path);
  ASSERT_TRUE(tool.Shown());
  HWND window = tool.Window(), sets = tool.Control(kSetsList), files = tool.Control(kFilesList);
  EXPECT_EQ(WideTextOf(window), L"VH 3.00 R セーブデータの復元");
  ExpectWindowTexts(window, kRestoreWindow, kRestoreControls, std::size(kRestoreControls));
  EXPECT_EQ(WideListRows(sets), (std::vector<std::wstring>{L"Alice", L"Bob"}));
  EXPECT_EQ(WideListRows(files)[4], L"1つ前\t2026/11/20 20:00:00\t1,016 バイト\t正常\tAlice.d2s.000");
  EXPECT_EQ(WideListRows(files)[2], L"最新\t2026/11/20 21:30:05\t8,192 バイト\t破損 (すべて0)\tAlice.d2s");

  ASSERT_TRUE(ChooseListRow(sets, 1));
  const std::vector<std::wstring> bob = {L"現在\t\t\tなし\tBob.d2s",
                                         L"最新\t2026/11/17 10:00:00\t716 バイト\t正常\tBob.d2s"};
  ASSERT_TRUE(WaitUntil([&] { return WideListRows(files) == bob; }, 5000));
  ASSERT_TRUE(ChooseListRow(files, 1));
  tool.Press(kRestoreButton);
  ExpectBox(tool.Program(), MessageTitle,
            "Bob を最新のバックアップに戻します。\r"
            "\rsave\\Bob.d2s (なし)\r  ← save\\backup\\Bob.d2s (2026/11/17 10:00:00) 正常\r\r復元しますか？",
            kYesNo, IDYES);
  ExpectBox(tool.Program(), MessageTitle, "復元しました。", kOk, IDOK);
  tool.Press(kCloseButton);
  ExpectEndsSilently(tool.Program());
  ExpectFilesAsOnAJapaneseSystem("saverestore", mod.path);
}

}  // namespace code_page_test

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // A run started for a code page that Wine did not give (a locale that is not generated, say) would
  // test nothing it claims to.
  const char kOption[] = "--code-page=";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], kOption, sizeof kOption - 1) != 0) continue;
    unsigned wanted = static_cast<unsigned>(std::atoi(argv[i] + sizeof kOption - 1));
    if (GetACP() != wanted) {
      std::fprintf(stderr, "code_page_tests: runs under code page %u, not %u\n", GetACP(), wanted);
      return 1;
    }
  }
  return RUN_ALL_TESTS();
}
