// The real saverestore.exe on sample save folders, driven from outside as the player and assistive tools
// drive it: what its window lists, the restore of a character, a shared stash and a parked stash, its
// refusals while a game or a launcher is there, its answers to bad input, and the files it leaves, byte for
// byte with their times, and what the launcher's next start makes of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "caller_trace.h"
#include "driver.h"
#include "files.h"
#include "installation.h"
#include "restore_window.h"
#include "sample_saves.h"
#include "save_sets.h"
#include "tool_window_check.h"
#include "wide_text.h"
#include "window_reader.h"
#include "restore_messages.h"

namespace saverestore_test {

using namespace std::string_literals;

// Alice's rows as the window lists them.
const std::vector<std::string> kCrashedAliceRows = {
    "現在\t2026/11/20 21:30:05\t8,192 バイト\t破損 (すべて0)\tAlice.d2s",
    "\t2026/11/20 21:30:05\t1,024 バイト\t破損 (すべて0)\tAlice.d2x",
    "最新\t2026/11/20 21:30:05\t8,192 バイト\t破損 (すべて0)\tAlice.d2s",
    "\t2026/11/20 21:30:05\t1,024 バイト\t破損 (すべて0)\tAlice.d2x",
    "1つ前\t2026/11/20 20:00:00\t1,016 バイト\t正常\tAlice.d2s.000",
    "\t2026/11/20 20:00:01\t506 バイト\t正常\tAlice.d2x.000",
    "2つ前\t2026/11/19 22:15:10\t916 バイト\t正常\tAlice.d2s.001",
    "\t2026/11/19 22:15:10\t406 バイト\t正常\tAlice.d2x.001",
};
constexpr int kAlicePreviousRow = 4;

const char kAliceQuestion[] =
    "Alice を1つ前のバックアップに戻します。\r"
    "\rsave\\Alice.d2s (2026/11/20 21:30:05) 破損 (すべて0)\r  ← save\\backup\\Alice.d2s.000 (2026/11/20 20:00:00) 正常"
    "\rsave\\Alice.d2x (2026/11/20 21:30:05) 破損 (すべて0)\r  ← save\\backup\\Alice.d2x.000 (2026/11/20 20:00:01) "
    "正常\r\r"
    "置き換える前のファイルは save\\backup のフォルダに保管します。\r復元しますか？";

// The folders a restore made to keep the files it replaced, by their names, in the order they were made
// ("before-restore-20261120-213005", then "-2" after it within the same second, or a later second); each
// must be named as such a folder is.
std::vector<std::string> KeptFolders(const std::map<std::string, HeldFile>& files,
                                     std::source_location where = std::source_location::current()) {
  CallerTrace trace(where);
  std::vector<std::string> kept;
  const std::string prefix = "backup\\before-restore-";
  for (const auto& [path, file] : files) {
    if (path.rfind(prefix, 0) != 0 || path.back() != '\\' || path.find('\\', prefix.size()) != path.size() - 1) {
      continue;
    }
    // "before-restore-" then the date and the time: 20270105-213005, perhaps "-2" after it.
    std::string stamp = path.substr(prefix.size(), path.size() - prefix.size() - 1);
    EXPECT_TRUE(stamp.size() >= 15 && stamp[8] == '-' && stamp.find_first_not_of("0123456789-") == std::string::npos)
        << path;
    kept.push_back(path.substr(std::string("backup\\").size(), path.size() - std::string("backup\\").size() - 1));
  }
  std::sort(kept.begin(), kept.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  return kept;
}

// The box after a restore that kept its replaced files in `kept_folder`.
MessageBoxSeen RestoredBox(const std::string& kept_folder) {
  return {"VH 3.00 R",
          "復元しました。\r置き換える前のファイルは次のフォルダに保管しました。\rvh300r\\save\\backup\\" + kept_folder,
          kOk};
}

// ---- Alice from the real saves ----

// `bytes` with zeros over their last hundred, as a cut while the game saved leaves a file.
std::string ZerosOverTheTail(std::string bytes) {
  std::fill(bytes.end() - 100, bytes.end(), '\0');
  return bytes;
}

// Alice, whom the game and PlugY really wrote: her game was cut while it saved, her save's tail left zeros
// and her personal stash cut in half, and the launcher's next start backed the damage up as the newest
// generation. The generation before holds her sound pair, saved a second apart.
void LayRealAlice(const SaveFolders& saves) {
  std::string character = SampleSave("Simple.d2s"), stash = SampleSave("Simple.d2x");
  for (const std::string& folder : {saves.Save(""), saves.Backup("")}) {
    LaySave(folder + "Alice.d2s", ZerosOverTheTail(character), {20, 21, 30, 5});
    LaySave(folder + "Alice.d2x", stash.substr(0, stash.size() / 2), {20, 21, 30, 5});
  }
  LaySave(saves.Backup("Alice.d2s.000"), character, {20, 20, 0, 0});
  LaySave(saves.Backup("Alice.d2x.000"), stash, {20, 20, 0, 1});
}
const std::vector<std::string> kRealAliceRows = {
    "現在\t2026/11/20 21:30:05\t998 バイト\t破損 (チェックサム)\tAlice.d2s",
    "\t2026/11/20 21:30:05\t9,989 バイト\t破損 (ページが壊れています)\tAlice.d2x",
    "最新\t2026/11/20 21:30:05\t998 バイト\t破損 (チェックサム)\tAlice.d2s",
    "\t2026/11/20 21:30:05\t9,989 バイト\t破損 (ページが壊れています)\tAlice.d2x",
    "1つ前\t2026/11/20 20:00:00\t998 バイト\t正常\tAlice.d2s.000",
    "\t2026/11/20 20:00:01\t19,979 バイト\t正常\tAlice.d2x.000",
};
constexpr int kRealAlicePreviousRow = 4;
const char kRealAliceQuestion[] =
    "Alice を1つ前のバックアップに戻します。\r"
    "\rsave\\Alice.d2s (2026/11/20 21:30:05) 破損 (チェックサム)\r  ← save\\backup\\Alice.d2s.000 (2026/11/20 "
    "20:00:00) "
    "正常"
    "\rsave\\Alice.d2x (2026/11/20 21:30:05) 破損 (ページが壊れています)\r  ← save\\backup\\Alice.d2x.000 (2026/11/20 "
    "20:00:01) 正常\r\r"
    "置き換える前のファイルは save\\backup のフォルダに保管します。\r復元しますか？";

// Opens the save restore in `mod` and asks to restore Alice's generation before the newest; the question
// then waits.
void AskForAlicesPrevious(RunningTool& tool, std::source_location where = std::source_location::current()) {
  CallerTrace trace(where);
  ASSERT_TRUE(tool.Shown());
  ASSERT_EQ(ListRows(tool.Control(kFilesList)), kRealAliceRows);
  ASSERT_TRUE(ChooseListRow(tool.Control(kFilesList), kRealAlicePreviousRow));
  tool.Press(kRestoreButton);
  ASSERT_TRUE(WaitUntil([&] { return FindMessageBox(tool.Id()) != nullptr; })) << "no question";
}

// ---- A character comes back, by the player's own hand ----

enum class Hand { kPointer, kKeyboard };
void PrintTo(Hand hand, std::ostream* out) { *out << (hand == Hand::kPointer ? "Pointer" : "Keyboard"); }

// Types `key` with the X server's keyboard until `done()` holds, `presses` times at most; each press
// must change what `changed()` reads.
template <typename Done, typename Read>
bool TypeUntil(const char* key, Done done, Read read, int presses = 20) {
  for (int i = 0; i < presses && !done(); ++i) {
    auto before = read();
    if (!RealKey(key) || !WaitUntil([&] { return read() != before; }, 5000)) return false;
  }
  return done();
}

// Waits for the next message box of the tool, reads it, and answers it with the default button (Yes, or
// OK) as the player does: with a click of the X server's pointer on that button, or with Return.
MessageBoxSeen AnswerByHand(DWORD tool, Hand hand, std::source_location where = std::source_location::current()) {
  CallerTrace trace(where);
  HWND box = nullptr;
  EXPECT_TRUE(WaitUntil([&] { return (box = FindMessageBox(tool)) != nullptr; })) << "no box came";
  if (!box) return {};
  MessageBoxSeen seen = ReadMessageBox(box);
  if (hand == Hand::kPointer) {
    HWND button = GetDlgItem(box, seen.buttons == kYesNo ? IDYES : IDOK);
    EXPECT_TRUE(WaitUntilPainted(box));
    EXPECT_TRUE(RealClick(button));
  } else {
    // The box comes in front of the window, with the keyboard's focus.
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == box; }, 5000)) << "the box is not in front";
    EXPECT_TRUE(RealKey("Return"));
  }
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 5000)) << "the box stayed";
  return seen;
}

class CharacterRestoreTest : public testing::TestWithParam<Hand> {};

// The character comes back from the generation before the newest, with its personal stash; the crashed
// pair is kept. Then the launcher's next start backs the restored save up as changed and moves the
// generations on, as at any start; nothing restored or kept is lost by it.
TEST_P(CharacterRestoreTest, ACrashedCharacterComesBackWithItsPersonalStashAndTheBrokenPairIsKept) {
  Hand hand = GetParam();
  ASSERT_TRUE(SetCursorPos(0, 0));
  SampleInstallation install(SampleOptions{.backed_up = true, .quick_games = true});
  SaveFolders saves(install.mod);
  LayCrashedAlice(saves);
  const std::map<std::string, HeldFile> before = saves.Files();

  RunningTool tool("saverestore.exe", install.mod);
  ASSERT_TRUE(tool.Shown());
  HWND window = tool.Window(), sets = tool.Control(kSetsList), files = tool.Control(kFilesList);
  ASSERT_TRUE(WaitUntilPainted(window));
  EXPECT_EQ(ListRows(sets), (std::vector<std::string>{"Alice", "Bob"}));
  EXPECT_EQ(ChosenListRow(sets), 0);
  EXPECT_EQ(ListRows(files), kCrashedAliceRows);
  EXPECT_EQ(ChosenListRow(files), -1) << "no generation is chosen for the player";

  if (hand == Hand::kPointer) {
    ASSERT_TRUE(RealClickListRow(sets, 1));
    ASSERT_TRUE(WaitUntil([&] { return ListRows(files).size() == 2; }, 5000)) << "Bob's rows did not come";
    ASSERT_TRUE(RealClickListRow(sets, 0));
    ASSERT_TRUE(WaitUntil([&] { return ListRows(files) == kCrashedAliceRows; }, 5000)) << "Alice's rows did not come";
    ASSERT_TRUE(RealClickListRow(files, kAlicePreviousRow));
    ASSERT_TRUE(WaitUntil([&] { return ChosenListRow(files) == kAlicePreviousRow; }, 5000));
    ASSERT_TRUE(RealClick(tool.Control(kRestoreButton)));
  } else {
    // The player has the window in front, as after clicking its title, and walks it with the keys.
    ASSERT_TRUE(BringForward(window));
    auto focus_on = [&](int id) {
      return TypeUntil(
          "Tab", [&] { return FocusedControlId(window) == id; }, [&] { return FocusedControlId(window); });
    };
    ASSERT_TRUE(focus_on(kSetsList));
    ASSERT_TRUE(TypeUntil(
        "Down", [&] { return ChosenListRow(sets) == 1; }, [&] { return ChosenListRow(sets); }));
    ASSERT_TRUE(WaitUntil([&] { return ListRows(files).size() == 2; }, 5000)) << "Bob's rows did not come";
    ASSERT_TRUE(TypeUntil(
        "Up", [&] { return ChosenListRow(sets) == 0; }, [&] { return ChosenListRow(sets); }));
    ASSERT_TRUE(WaitUntil([&] { return ListRows(files) == kCrashedAliceRows; }, 5000)) << "Alice's rows did not come";
    ASSERT_TRUE(focus_on(kFilesList));
    ASSERT_TRUE(TypeUntil(
        "Down", [&] { return ChosenListRow(files) == kAlicePreviousRow; }, [&] { return ChosenListRow(files); }));
    ASSERT_TRUE(focus_on(kRestoreButton));
    ASSERT_TRUE(RealKey("space"));
  }
  EXPECT_EQ(AnswerByHand(tool.Id(), hand), (MessageBoxSeen{"VH 3.00 R", kAliceQuestion, kYesNo}));
  MessageBoxSeen done = AnswerByHand(tool.Id(), hand);

  // The pair of the generation before the newest is back, with its times; the crashed pair is kept, with
  // its times, in a folder of its own; nothing else changed.
  std::map<std::string, HeldFile> restored = saves.Files();
  std::vector<std::string> kept = KeptFolders(restored);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(done, RestoredBox(kept[0]));
  std::map<std::string, HeldFile> expected = before;
  expected["Alice.d2s"] = before.at("backup\\Alice.d2s.000");
  expected["Alice.d2x"] = before.at("backup\\Alice.d2x.000");
  const std::string kept_path = "backup\\" + kept[0] + "\\";
  expected[kept_path] = HeldFile();
  expected[kept_path + "Alice.d2s"] = before.at("Alice.d2s");
  expected[kept_path + "Alice.d2x"] = before.at("Alice.d2x");
  EXPECT_EQ(restored, expected);

  // The window shows what it left, the same generation still chosen, and the folder that keeps the crashed
  // pair as a source of its own.
  std::vector<std::string> rows_now = kCrashedAliceRows;
  rows_now[0] = "現在\t2026/11/20 20:00:00\t1,016 バイト\t正常\tAlice.d2s";
  rows_now[1] = "\t2026/11/20 20:00:01\t506 バイト\t正常\tAlice.d2x";
  rows_now.push_back("復元前\t\t\t\t" + kept[0]);
  rows_now.push_back("\t2026/11/20 21:30:05\t8,192 バイト\t破損 (すべて0)\tAlice.d2s");
  rows_now.push_back("\t2026/11/20 21:30:05\t1,024 バイト\t破損 (すべて0)\tAlice.d2x");
  EXPECT_TRUE(WaitUntil([&] { return ListRows(files) == rows_now && ChosenListRow(files) == kAlicePreviousRow; }, 5000))
      << testing::PrintToString(ListRows(files)) << ", row " << ChosenListRow(files);
  if (hand == Hand::kPointer) {
    ASSERT_TRUE(RealClick(tool.Control(kCloseButton)));
  } else {
    ASSERT_TRUE(TypeUntil(
        "Tab", [&] { return FocusedControlId(window) == kCloseButton; }, [&] { return FocusedControlId(window); }));
    ASSERT_TRUE(RealKey("space"));
  }
  EXPECT_TRUE(tool.Ended());
  EXPECT_FALSE(ShowsMessageBox(tool.Id()));

  // The launcher's next start: the restored pair differs from the newest generation, so it is backed up
  // and the generations move on: the restored pair is the newest and, from its earlier copy, the oldest;
  // the crashed pair the one between; the oldest before goes, as at any rotation. The kept folder stays.
  ProgramRun run;
  ASSERT_TRUE(RunAsPlayerWhoPlays(install, 30000, &run));
  EXPECT_EQ(run.boxes, std::vector<MessageBoxSeen>{});
  EXPECT_EQ(run.exit_code, 0u);
  expected["backup\\Alice.d2s"] = before.at("backup\\Alice.d2s.000");
  expected["backup\\Alice.d2x"] = before.at("backup\\Alice.d2x.000");
  expected["backup\\Alice.d2s.000"] = before.at("backup\\Alice.d2s");
  expected["backup\\Alice.d2x.000"] = before.at("backup\\Alice.d2x");
  expected["backup\\Alice.d2s.001"] = before.at("backup\\Alice.d2s.000");
  expected["backup\\Alice.d2x.001"] = before.at("backup\\Alice.d2x.000");
  EXPECT_EQ(saves.Files(), expected);
}

INSTANTIATE_TEST_SUITE_P(ByHand, CharacterRestoreTest, testing::Values(Hand::kPointer, Hand::kKeyboard),
                         [](const testing::TestParamInfo<Hand>& info) { return testing::PrintToString(info.param); });

// ---- Shared stashes ----

// PlugY started the shared stash anew when its file could not be read: the current file and the two
// newest generations hold the new, empty stash, the oldest the player's. The stash parked by the stash
// switch came back all zeros; its newest generation is sound. Both come back, by the clicks an assistive
// tool sends.
TEST(StashRestoreTest, ASharedStashFromItsOldestGenerationAndAParkedStashFromItsNewest) {
  TemporaryFolder mod;
  SaveFolders saves(mod.path);
  LaySave(saves.Save("_LOD_SharedStashSave.sss"), SharedStash('n', 20), {20, 21, 0, 0});
  LaySave(saves.Backup("_LOD_SharedStashSave.sss"), SharedStash('n', 20), {20, 21, 0, 0});
  LaySave(saves.Backup("_LOD_SharedStashSave.sss.000"), SharedStash('n', 20), {20, 19, 0, 0});
  LaySave(saves.Backup("_LOD_SharedStashSave.sss.001"), SharedStash('s', 40000), {19, 23, 59, 59});
  LaySave(saves.Save("_LOD_SharedStashSave_1.sss"), std::string(40000, '\0'), {20, 21, 0, 0});
  LaySave(saves.Backup("_LOD_SharedStashSave_1.sss"), SharedStash('t', 30000), {18, 12, 0, 0});
  const std::map<std::string, HeldFile> before = saves.Files();

  RunningTool tool("saverestore.exe", mod.path);
  ASSERT_TRUE(tool.Shown());
  HWND sets = tool.Control(kSetsList), files = tool.Control(kFilesList);
  EXPECT_EQ(ListRows(sets), (std::vector<std::string>{"_LOD_SharedStashSave.sss", "_LOD_SharedStashSave_1.sss"}));
  EXPECT_EQ(ListRows(files), (std::vector<std::string>{
                                 "現在\t2026/11/20 21:00:00\t26 バイト\t正常\t_LOD_SharedStashSave.sss",
                                 "最新\t2026/11/20 21:00:00\t26 バイト\t正常\t_LOD_SharedStashSave.sss",
                                 "1つ前\t2026/11/20 19:00:00\t26 バイト\t正常\t_LOD_SharedStashSave.sss.000",
                                 "2つ前\t2026/11/19 23:59:59\t40,006 バイト\t正常\t_LOD_SharedStashSave.sss.001",
                             }));
  ASSERT_TRUE(ChooseListRow(files, 3));
  tool.Press(kRestoreButton);
  MessageBoxSeen question;
  ASSERT_TRUE(AnswerMessageBox(tool.Id(), IDYES, &question));
  EXPECT_EQ(question, (MessageBoxSeen{"VH 3.00 R",
                                      "_LOD_SharedStashSave.sss を2つ前のバックアップに戻します。\r"
                                      "\rsave\\_LOD_SharedStashSave.sss (2026/11/20 21:00:00) 正常"
                                      "\r  ← save\\backup\\_LOD_SharedStashSave.sss.001 (2026/11/19 23:59:59) 正常\r\r"
                                      "置き換える前のファイルは save\\backup のフォルダに保管します。\r復元しますか？",
                                      kYesNo}));
  MessageBoxSeen shared_done = tool.AnswerBox();

  ASSERT_TRUE(ChooseListRow(sets, 1));
  const std::vector<std::string> parked_rows = {
      "現在\t2026/11/20 21:00:00\t40,000 バイト\t破損 (すべて0)\t_LOD_SharedStashSave_1.sss",
      "最新\t2026/11/18 12:00:00\t30,006 バイト\t正常\t_LOD_SharedStashSave_1.sss",
  };
  ASSERT_TRUE(WaitUntil([&] { return ListRows(files) == parked_rows; }, 5000))
      << testing::PrintToString(ListRows(files));
  ASSERT_TRUE(ChooseListRow(files, 1));
  tool.Press(kRestoreButton);
  ASSERT_TRUE(AnswerMessageBox(tool.Id(), IDYES, &question));
  EXPECT_EQ(question, (MessageBoxSeen{"VH 3.00 R",
                                      "_LOD_SharedStashSave_1.sss を最新のバックアップに戻します。\r"
                                      "\rsave\\_LOD_SharedStashSave_1.sss (2026/11/20 21:00:00) 破損 (すべて0)"
                                      "\r  ← save\\backup\\_LOD_SharedStashSave_1.sss (2026/11/18 12:00:00) 正常\r\r"
                                      "置き換える前のファイルは save\\backup のフォルダに保管します。\r復元しますか？",
                                      kYesNo}));
  MessageBoxSeen parked_done = tool.AnswerBox();

  // Each restore kept what it replaced in a folder of its own, the second one named apart from the first
  // even within the same second.
  std::map<std::string, HeldFile> after = saves.Files();
  std::vector<std::string> kept = KeptFolders(after);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(shared_done, RestoredBox(kept[0]));
  EXPECT_EQ(parked_done, RestoredBox(kept[1]));
  std::map<std::string, HeldFile> expected = before;
  expected["_LOD_SharedStashSave.sss"] = before.at("backup\\_LOD_SharedStashSave.sss.001");
  expected["_LOD_SharedStashSave_1.sss"] = before.at("backup\\_LOD_SharedStashSave_1.sss");
  expected["backup\\" + kept[0] + "\\"] = HeldFile();
  expected["backup\\" + kept[0] + "\\_LOD_SharedStashSave.sss"] = before.at("_LOD_SharedStashSave.sss");
  expected["backup\\" + kept[1] + "\\"] = HeldFile();
  expected["backup\\" + kept[1] + "\\_LOD_SharedStashSave_1.sss"] = before.at("_LOD_SharedStashSave_1.sss");
  EXPECT_EQ(after, expected);
  tool.Press(kCloseButton);
  EXPECT_TRUE(tool.Ended());
}

// A generation the launcher copied from a save the player had made read-only carries the attribute. What
// comes back from it is a save the game can write again: the game would otherwise fail to save the
// character silently. The generation keeps its attribute.
TEST(ReadOnlyGenerationTest, ComesBackAsASaveTheGameCanWrite) {
  TemporaryFolder mod;
  SaveFolders saves(mod.path);
  LayCrashedAlice(saves);
  ASSERT_TRUE(SetFileAttributesA(saves.Backup("Alice.d2s.000").c_str(), FILE_ATTRIBUTE_READONLY));
  const std::map<std::string, HeldFile> before = saves.Files();
  RunningTool tool("saverestore.exe", mod.path);
  ASSERT_TRUE(tool.Shown());
  ASSERT_TRUE(ChooseListRow(tool.Control(kFilesList), kAlicePreviousRow));
  tool.Press(kRestoreButton);
  MessageBoxSeen question;
  ASSERT_TRUE(AnswerMessageBox(tool.Id(), IDYES, &question));
  EXPECT_EQ(question.text, kAliceQuestion);
  MessageBoxSeen done = tool.AnswerBox();
  std::vector<std::string> kept = KeptFolders(saves.Files());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(done, RestoredBox(kept[0]));
  EXPECT_EQ(HeldFile(saves.Files().at("Alice.d2s")), before.at("backup\\Alice.d2s.000"));
  EXPECT_EQ(GetFileAttributesA(saves.Save("Alice.d2s").c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_NE(GetFileAttributesA(saves.Backup("Alice.d2s.000").c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  SetFileAttributesA(saves.Backup("Alice.d2s.000").c_str(), FILE_ATTRIBUTE_NORMAL);  // so that the folder can go
  tool.Press(kCloseButton);
  EXPECT_TRUE(tool.Ended());
}

// ---- Never under a game ----

// What may hold the saves while the restore would replace them: the game, by its window, or a launcher
// at work on the game folder, here at its first start's question, holding its turn.
enum class Holder { kGame, kLauncher };
const char* const kHolderNames[] = {"a game window", "a launcher"};

// Starts `holder` and waits until it holds the saves.
std::unique_ptr<RunningProgram> StartHolder(Holder holder, const SampleInstallation& install,
                                            std::source_location where = std::source_location::current()) {
  CallerTrace trace(where);
  if (holder == Holder::kGame) return StartStubGame("visible", 60000, where);
  auto launcher = std::make_unique<RunningProgram>(install.Launcher(), "", install.mod, where);
  EXPECT_TRUE(WaitUntil([&] { return FindMessageBox(launcher->Id()) != nullptr; })) << "no welcome box";
  return launcher;
}

TEST(RestoreGuardTest, AGameOrALauncherThereRefusesAtTheStart) {
  for (Holder holder : {Holder::kGame, Holder::kLauncher}) {
    SCOPED_TRACE(kHolderNames[static_cast<int>(holder)]);
    SampleInstallation install;
    SaveFolders saves(install.mod);
    LayCrashedAlice(saves);
    const std::map<std::string, HeldFile> before = saves.Files();
    auto held = StartHolder(holder, install);
    RunningProgram tool(BuildFolder() + "saverestore.exe", "", install.mod);
    ExpectEnds(RunAndAnswer(tool, {IDOK}), {{"VH 3.00 R", RestoreMsgGameRunning, kOk}});
    EXPECT_EQ(saves.Files(), before);
  }
}

// The player starts the game, or the launcher, while the question waits, then answers Yes: the game would
// save over what came back, and the launcher rotates the generations. The restore counts again and
// replaces nothing.
TEST(RestoreGuardTest, AGameOrALauncherStartedWhileTheQuestionWaitsRefusesTheRestore) {
  for (Holder holder : {Holder::kGame, Holder::kLauncher}) {
    SCOPED_TRACE(kHolderNames[static_cast<int>(holder)]);
    SampleInstallation install;
    SaveFolders saves(install.mod);
    LayCrashedAlice(saves);
    const std::map<std::string, HeldFile> before = saves.Files();
    RunningTool tool("saverestore.exe", install.mod);
    ASSERT_TRUE(tool.Shown());
    ASSERT_TRUE(ChooseListRow(tool.Control(kFilesList), kAlicePreviousRow));
    tool.Press(kRestoreButton);
    ASSERT_TRUE(WaitUntil([&] { return FindMessageBox(tool.Id()) != nullptr; })) << "no question";
    auto held = StartHolder(holder, install);
    MessageBoxSeen question;
    ASSERT_TRUE(AnswerMessageBox(tool.Id(), IDYES, &question));
    EXPECT_EQ(question, (MessageBoxSeen{"VH 3.00 R", kAliceQuestion, kYesNo}));
    EXPECT_EQ(tool.AnswerBox(), (MessageBoxSeen{"VH 3.00 R", RestoreMsgGameRunning, kOk}));
    EXPECT_EQ(saves.Files(), before);
    tool.Press(kCloseButton);
    EXPECT_TRUE(tool.Ended());
  }
}

// A launcher the player starts while the question waits (the player played on in the meantime) rotates
// the generations: the file the question named as the one before the newest has moved on. After Yes the
// files are looked at again, and the player is asked again, naming what is there now: here the crashed
// save the launcher pushed back, beside a personal stash the launcher left where it was, saved at another
// moment. No ends it with nothing replaced; Yes brings back what the second question named.
TEST(RestoreGuardTest, ALauncherThatRanWhileTheQuestionWaitedIsSeenAndThePlayerAskedAgain) {
  const char kAskedAgain[] =
      "Alice を1つ前のバックアップに戻します。\r"
      "\rsave\\Alice.d2s (2026/11/20 22:00:00) 正常\r  ← save\\backup\\Alice.d2s.000 (2026/11/20 21:30:05) 破損 "
      "(チェックサム)"
      "\rsave\\Alice.d2x (2026/11/20 21:30:05) 破損 (ページが壊れています)\r  ← save\\backup\\Alice.d2x.000 "
      "(2026/11/20 20:00:01) 正常\r\r"
      "キャラクター (.d2s) と個人スタッシュ (.d2x) は、別々の時点に保存されたものです。\r"
      "置き換える前のファイルは save\\backup のフォルダに保管します。\r復元しますか？";
  for (int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer == IDYES ? "Yes again" : "No");
    SampleInstallation install(SampleOptions{.backed_up = true, .quick_games = true});
    SaveFolders saves(install.mod);
    LayRealAlice(saves);
    const std::map<std::string, HeldFile> before = saves.Files();
    RunningTool tool("saverestore.exe", install.mod);
    ASSERT_NO_FATAL_FAILURE(AskForAlicesPrevious(tool));

    // The player plays on: the game saves Alice, and the launcher's start backs the save up as changed.
    LaySave(saves.Save("Alice.d2s"), SampleSave("Simple.d2s"), {20, 22, 0, 0});
    ProgramRun run;
    ASSERT_TRUE(RunAsPlayerWhoPlays(install, 30000, &run)) << "the launcher waited on the question";
    EXPECT_EQ(run.boxes, std::vector<MessageBoxSeen>{});
    const std::map<std::string, HeldFile> rotated = saves.Files();
    ASSERT_EQ(rotated.at("backup\\Alice.d2s.000"), before.at("backup\\Alice.d2s")) << "the launcher did not rotate";

    MessageBoxSeen question;
    ASSERT_TRUE(AnswerMessageBox(tool.Id(), IDYES, &question));
    EXPECT_EQ(question, (MessageBoxSeen{"VH 3.00 R", kRealAliceQuestion, kYesNo}));
    ASSERT_TRUE(AnswerMessageBox(tool.Id(), answer, &question));
    EXPECT_EQ(question, (MessageBoxSeen{"VH 3.00 R", kAskedAgain, kYesNo}));
    if (answer == IDNO) {
      EXPECT_FALSE(WaitUntil([&] { return FindMessageBox(tool.Id()) != nullptr; }, 1000)) << "a box after No";
      EXPECT_EQ(saves.Files(), rotated);
    } else {
      MessageBoxSeen done = tool.AnswerBox();
      std::map<std::string, HeldFile> after = saves.Files();
      std::vector<std::string> kept = KeptFolders(after);
      ASSERT_EQ(kept.size(), 1u);
      EXPECT_EQ(done, RestoredBox(kept[0]));
      std::map<std::string, HeldFile> expected = rotated;
      expected["Alice.d2s"] = rotated.at("backup\\Alice.d2s.000");
      expected["Alice.d2x"] = rotated.at("backup\\Alice.d2x.000");
      expected["backup\\" + kept[0] + "\\"] = HeldFile();
      expected["backup\\" + kept[0] + "\\Alice.d2s"] = rotated.at("Alice.d2s");
      expected["backup\\" + kept[0] + "\\Alice.d2x"] = rotated.at("Alice.d2x");
      EXPECT_EQ(after, expected);
    }
    tool.Press(kCloseButton);
    EXPECT_TRUE(tool.Ended());
  }
}

// The restore holds the launchers' turn only while it replaces files. Its last box may wait long, the
// player gone to start the game: a launcher started then goes on at once, runs its game and ends, and
// backs up what came back, while the box still waits.
TEST(RestoreGuardTest, ALauncherStartedWhileTheLastBoxWaitsPlaysWithoutWaitingForIt) {
  SampleInstallation install(SampleOptions{.backed_up = true, .quick_games = true});
  SaveFolders saves(install.mod);
  LayRealAlice(saves);
  const std::map<std::string, HeldFile> before = saves.Files();
  RunningTool tool("saverestore.exe", install.mod);
  ASSERT_NO_FATAL_FAILURE(AskForAlicesPrevious(tool));
  MessageBoxSeen question;
  ASSERT_TRUE(AnswerMessageBox(tool.Id(), IDYES, &question));
  HWND done = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (done = FindMessageBox(tool.Id())) != nullptr; })) << "no box after the restore";

  ProgramRun run;
  ASSERT_TRUE(RunAsPlayerWhoPlays(install, 15000, &run)) << "the launcher waited on the restore's box";
  EXPECT_EQ(run.boxes, std::vector<MessageBoxSeen>{});
  EXPECT_EQ(StubGameStarts(install.StubGameLog()).size(), 1u) << "the game did not run";
  EXPECT_TRUE(IsWindow(done) && IsWindowVisible(done)) << "the box no longer waits";
  std::map<std::string, HeldFile> after = saves.Files();
  EXPECT_EQ(after.at("backup\\Alice.d2s"), before.at("backup\\Alice.d2s.000")) << "the restored save is not backed up";

  std::vector<std::string> kept = KeptFolders(after);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(tool.AnswerBox(), RestoredBox(kept[0]));
  tool.Press(kCloseButton);
  EXPECT_TRUE(tool.Ended());
}

// ---- Kept folders and PlugY's temporary stash ----

// The folder that keeps what a restore replaced is a source of its own, after the generations: the
// player undoes the restore by choosing its row and pressing 復元, with the X server's pointer, and Yes.
// The crashed pair comes back byte for byte, with its times, and what it replaced is kept in turn.
TEST(KeptFolderTest, ARestoreIsUndoneFromItsKeptFolderInTwoClicks) {
  TemporaryFolder mod;
  SaveFolders saves(mod.path);
  LayRealAlice(saves);
  const std::map<std::string, HeldFile> before = saves.Files();
  RunningTool tool("saverestore.exe", mod.path);
  ASSERT_NO_FATAL_FAILURE(AskForAlicesPrevious(tool));
  MessageBoxSeen question;
  ASSERT_TRUE(AnswerMessageBox(tool.Id(), IDYES, &question));
  MessageBoxSeen done = tool.AnswerBox();
  std::vector<std::string> kept = KeptFolders(saves.Files());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(done, RestoredBox(kept[0]));

  HWND files = tool.Control(kFilesList);
  std::vector<std::string> rows = kRealAliceRows;
  rows[0] = "現在\t2026/11/20 20:00:00\t998 バイト\t正常\tAlice.d2s";
  rows[1] = "\t2026/11/20 20:00:01\t19,979 バイト\t正常\tAlice.d2x";
  rows.push_back("復元前\t\t\t\t" + kept[0]);
  rows.push_back("\t2026/11/20 21:30:05\t998 バイト\t破損 (チェックサム)\tAlice.d2s");
  rows.push_back(kRealAliceRows[3]);
  ASSERT_TRUE(WaitUntil([&] { return ListRows(files) == rows; }, 5000)) << testing::PrintToString(ListRows(files));
  ASSERT_TRUE(WaitUntilPainted(tool.Window()));
  const int kept_row = 6;
  ASSERT_TRUE(RealClickListRow(files, kept_row));
  ASSERT_TRUE(WaitUntil([&] { return ChosenListRow(files) == kept_row; }, 5000));
  ASSERT_TRUE(RealClick(tool.Control(kRestoreButton)));
  const std::string folder = "save\\backup\\" + kept[0] + "\\";
  EXPECT_EQ(AnswerByHand(tool.Id(), Hand::kPointer),
            (MessageBoxSeen{"VH 3.00 R",
                            "Alice を " + kept[0] +
                                " に保管したファイルに戻します。\r"
                                "\rsave\\Alice.d2s (2026/11/20 20:00:00) 正常\r  ← " +
                                folder +
                                "Alice.d2s (2026/11/20 21:30:05) 破損 (チェックサム)"
                                "\rsave\\Alice.d2x (2026/11/20 20:00:01) 正常\r  ← " +
                                folder +
                                "Alice.d2x (2026/11/20 21:30:05) 破損 (ページが壊れています)\r\r"
                                "置き換える前のファイルは save\\backup のフォルダに保管します。\r復元しますか？",
                            kYesNo}));
  MessageBoxSeen undone = AnswerByHand(tool.Id(), Hand::kPointer);

  std::map<std::string, HeldFile> after = saves.Files();
  kept = KeptFolders(after);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(undone, RestoredBox(kept[1]));
  std::map<std::string, HeldFile> expected = before;
  for (int i = 0; i < 2; ++i) {
    const std::string path = "backup\\" + kept[i] + "\\";
    expected[path] = HeldFile();
    for (const char* file : {"Alice.d2s", "Alice.d2x"}) {
      expected[path + file] = i == 0 ? before.at(file) : before.at("backup\\"s + file + ".000");
    }
  }
  EXPECT_EQ(after, expected);
  tool.Press(kCloseButton);
  EXPECT_TRUE(tool.Ended());
}

// The game crashed while it saved: the save came back all zeros, and the player played on (a new character
// of the same name, or PlugY's empty stash) over the five starts after the crash. The launcher kept the
// copy from before the crash in a folder of its own when the rotation pushed it out; the save restore lists
// that folder, and brings the copy back, byte for byte.
TEST(KeptFolderTest, TheLastSoundCopyTheLauncherKeptAfterACrashComesBack) {
  for (const char* save : {"Simple.d2s", "_LOD_SharedStashSave.sss"}) {
    SCOPED_TRACE(save);
    SampleInstallation install(SampleOptions{.backed_up = true, .quick_games = true});
    const std::string path = install.mod + "save\\" + save;
    CreateDirectoryA((install.mod + "save").c_str(), nullptr);
    const std::string sound = SampleSave(save);
    auto start_with = [&](const std::string& bytes, int day) {
      ASSERT_TRUE(WriteBytes(path, bytes));
      ASSERT_TRUE(SetLocalWriteTime(path, 2026, 11, day, 12, 0));
      ASSERT_TRUE(RunAsPlayerWhoPlays(install));
    };
    ASSERT_NO_FATAL_FAILURE(start_with(sound, 1));
    ASSERT_NO_FATAL_FAILURE(start_with(std::string(sound.size(), '\0'), 2));
    for (int game = 1; game <= 4; ++game) {
      ASSERT_NO_FATAL_FAILURE(start_with(SoundSave(save, "played on " + std::to_string(game)), 2 + game));
    }
    ASSERT_NE(ReadBytes(path), sound);

    RunningTool tool("saverestore.exe", install.mod);
    ASSERT_TRUE(tool.Shown());
    HWND sets = tool.Control(kSetsList), files = tool.Control(kFilesList);
    std::vector<std::string> names = ListRows(sets);
    auto set = std::find(names.begin(), names.end(), std::string(save).starts_with("Simple") ? "Simple" : save);
    ASSERT_NE(set, names.end()) << testing::PrintToString(names);
    ASSERT_TRUE(ChooseListRow(sets, static_cast<int>(set - names.begin())));
    // The kept folder's row, "保管" and its name, with the copy's own row under it.
    int kept_row = -1;
    ASSERT_TRUE(WaitUntil(
        [&] {
          std::vector<std::string> rows = ListRows(files);
          for (size_t i = 0; i + 1 < rows.size(); ++i) {
            if (rows[i].starts_with("保管\t\t\t\tkept-") && rows[i + 1].ends_with("正常\t"s + save)) {
              kept_row = static_cast<int>(i);
            }
          }
          return kept_row >= 0;
        },
        5000))
        << testing::PrintToString(ListRows(files));
    ASSERT_TRUE(ChooseListRow(files, kept_row));
    tool.Press(kRestoreButton);
    MessageBoxSeen question;
    ASSERT_TRUE(AnswerMessageBox(tool.Id(), IDYES, &question));
    EXPECT_NE(question.text.find(" に保管したファイルに戻します。"), std::string::npos) << question.text;
    MessageBoxSeen done = tool.AnswerBox();
    EXPECT_TRUE(done.text.starts_with("復元しました。")) << done.text;
    EXPECT_EQ(ReadBytes(path), sound) << "the copy from before the crash, back";
    tool.Press(kCloseButton);
    EXPECT_TRUE(tool.Ended());
  }
}

// PlugY saves a stash under its temporary name, deletes the stash, then renames: a game cut between leaves
// the whole new stash under the temporary name only, and PlugY would start an empty one. The save restore
// lists it as a source of its stash, and brings it back; a shared stash is found from it alone. Nothing
// was there to be replaced, so nothing is kept; the temporary file stays.
TEST(PlugYTemporaryTest, AStashLeftUnderItsTemporaryNameIsListedAndComesBack) {
  TemporaryFolder mod;
  SaveFolders saves(mod.path);
  LaySave(saves.Save("Alice.d2s"), SampleSave("Simple.d2s"), {20, 21, 30, 5});
  LaySave(saves.Save("Alice.d2~"), SampleSave("Simple.d2x"), {20, 21, 30, 5});
  LaySave(saves.Save("_LOD_SharedStashSave.ss~"), SampleSave("_LOD_SharedStashSave.sss"), {20, 21, 30, 6});
  const std::map<std::string, HeldFile> before = saves.Files();
  RunningTool tool("saverestore.exe", mod.path);
  ASSERT_TRUE(tool.Shown());
  HWND sets = tool.Control(kSetsList), files = tool.Control(kFilesList);
  EXPECT_EQ(ListRows(sets), (std::vector<std::string>{"Alice", "_LOD_SharedStashSave.sss"}));
  struct Case {
    int set;
    std::vector<std::string> rows;
    const char* question;
    const char* restored;
    const char* temporary;
  } cases[] = {
      {0,
       {"現在\t2026/11/20 21:30:05\t998 バイト\t正常\tAlice.d2s",
        "一時\t2026/11/20 21:30:05\t19,979 バイト\t正常\tAlice.d2~"},
       "Alice をPlugYが保存の途中で残した一時ファイルに戻します。\r"
       "\rsave\\Alice.d2x (なし)\r  ← save\\Alice.d2~ (2026/11/20 21:30:05) 正常\r\r"
       "save\\Alice.d2s は戻す元にないため、そのままです。\r復元しますか？",
       "Alice.d2x",
       "Alice.d2~"},
      {1,
       {"現在\t\t\tなし\t_LOD_SharedStashSave.sss",
        "一時\t2026/11/20 21:30:06\t120,574 バイト\t正常\t_LOD_SharedStashSave.ss~"},
       "_LOD_SharedStashSave.sss をPlugYが保存の途中で残した一時ファイルに戻します。\r"
       "\rsave\\_LOD_SharedStashSave.sss (なし)\r  ← save\\_LOD_SharedStashSave.ss~ (2026/11/20 21:30:06) 正常\r\r"
       "復元しますか？",
       "_LOD_SharedStashSave.sss",
       "_LOD_SharedStashSave.ss~"},
  };
  std::map<std::string, HeldFile> expected = before;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.restored);
    ASSERT_TRUE(ChooseListRow(sets, c.set));
    ASSERT_TRUE(WaitUntil([&] { return ListRows(files) == c.rows; }, 5000)) << testing::PrintToString(ListRows(files));
    ASSERT_TRUE(ChooseListRow(files, 1));
    tool.Press(kRestoreButton);
    MessageBoxSeen question;
    ASSERT_TRUE(AnswerMessageBox(tool.Id(), IDYES, &question));
    EXPECT_EQ(question, (MessageBoxSeen{"VH 3.00 R", c.question, kYesNo}));
    EXPECT_EQ(tool.AnswerBox(), (MessageBoxSeen{"VH 3.00 R", "復元しました。", kOk}));
    expected[c.restored] = before.at(c.temporary);
    EXPECT_EQ(saves.Files(), expected);
  }
  tool.Press(kCloseButton);
  EXPECT_TRUE(tool.Ended());
}

// ---- What a killed restore left ----

// A restore killed while its copies were under way leaves the unfinished copies of saves beside them, and
// the folder it had just made to keep what it would replace, empty or with a copy under way in it. The
// next start of the save restore clears them, holding the launchers' turn; what only looks like them, a
// kept copy that is whole and the launcher's own kept folders, stays. Under a launcher that holds its turn
// (at its first start's question) the restore refuses, and clears nothing.
TEST(RestoreLeftoversTest, WhatAKilledRestoreLeftIsClearedAtTheNextStartNotUnderALauncher) {
  SampleInstallation install;
  SaveFolders saves(install.mod);
  LayRealAlice(saves);
  const std::string character = SampleSave("Simple.d2s");
  ASSERT_TRUE(WriteBytes(saves.Save("Alice.d2s.vhcopy"), character.substr(0, 500)));
  ASSERT_TRUE(WriteBytes(saves.Save("Alice.d2x.vhcopy"), ""));
  ASSERT_TRUE(WriteBytes(saves.Save("notes.txt.vhcopy"), "the player's"));
  ASSERT_TRUE(CreateDirectoryA(saves.Backup("before-restore-20261120-213010").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA(saves.Backup("before-restore-20261120-213005").c_str(), nullptr));
  LaySave(saves.Backup("before-restore-20261120-213005\\Alice.d2s"), ZerosOverTheTail(character), {20, 21, 30, 5});
  ASSERT_TRUE(WriteBytes(saves.Backup("before-restore-20261120-213005\\Alice.d2x.vhcopy"), "half a stash"));
  ASSERT_TRUE(CreateDirectoryA(saves.Backup("kept-20261120-213000").c_str(), nullptr));
  const std::map<std::string, HeldFile> before = saves.Files();
  {
    auto launcher = StartHolder(Holder::kLauncher, install);
    RunningProgram tool(BuildFolder() + "saverestore.exe", "", install.mod);
    ExpectEnds(RunAndAnswer(tool, {IDOK}), {{"VH 3.00 R", RestoreMsgGameRunning, kOk}});
    EXPECT_EQ(saves.Files(), before);
  }

  RunningTool tool("saverestore.exe", install.mod);
  ASSERT_TRUE(tool.Shown());
  std::map<std::string, HeldFile> expected = before;
  for (const char* gone : {"Alice.d2s.vhcopy", "Alice.d2x.vhcopy", "backup\\before-restore-20261120-213010\\",
                           "backup\\before-restore-20261120-213005\\Alice.d2x.vhcopy"}) {
    EXPECT_EQ(expected.erase(gone), 1u) << gone;
  }
  EXPECT_EQ(saves.Files(), expected);
  // The half-filled folder's whole copy is a source as any kept file.
  std::vector<std::string> rows = kRealAliceRows;
  rows.push_back("復元前\t\t\t\tbefore-restore-20261120-213005");
  rows.push_back("\t2026/11/20 21:30:05\t998 バイト\t破損 (チェックサム)\tAlice.d2s");
  EXPECT_EQ(ListRows(tool.Control(kFilesList)), rows);
  tool.Press(kCloseButton);
  EXPECT_TRUE(tool.Ended());
}

// ---- Bad input ----

TEST(RestoreBadInputTest, ASaveFolderWithNothingToRestoreIsToldAndLeftAsItIs) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, const char*>> laid;  // a path and its bytes; nullptr: a folder
    const char* box;
  } cases[] = {
      {"no save folder", {}, RestoreMsgNoSaveFolder},
      {"a file named save", {{"save", "not a folder"}}, RestoreMsgNoSaveFolder},
      {"an empty save folder", {{"save", nullptr}}, RestoreMsgNothingToRestore},
      {"no save and no generation",
       {{"save", nullptr},
        {"save\\notes.txt", "notes"},
        {"save\\Orphan.d2x", "CSTM01"},
        {"save\\backup", nullptr},
        {"save\\backup\\Alice.d2s.vhcopy", "unfinished"},
        {"save\\backup\\Alice.d2s.002", "no generation"},
        {"save\\backup\\before-restore-20261120-213005", nullptr},
        {"save\\backup\\before-restore-20261120-213005\\Alice.d2s", "kept"}},
       RestoreMsgNothingToRestore},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryFolder mod;
    for (const auto& [path, bytes] : c.laid) {
      if (bytes) {
        ASSERT_TRUE(WriteBytes(mod / path, bytes));
      } else {
        ASSERT_TRUE(CreateDirectoryA((mod / path).c_str(), nullptr));
      }
    }
    const std::map<std::string, HeldFile> before = TreeFiles(mod.path);
    RunningProgram tool(BuildFolder() + "saverestore.exe", "", mod.path);
    ExpectEnds(RunAndAnswer(tool, {IDOK}), {{"VH 3.00 R", c.box, kOk}});
    EXPECT_EQ(TreeFiles(mod.path), before);
  }
}

// Each restore that cannot go ahead says why, naming its file, and leaves every file as it was; the
// window stays for another choice.
TEST(RestoreBadInputTest, ARestoreThatCannotGoAheadSaysWhyAndChangesNothing) {
  struct Case {
    const char* name;
    const char* folder = nullptr;     // a generation made a folder
    const char* held = nullptr;       // a file another program holds open, sharing nothing
    const char* read = nullptr;       // a file another program reads, sharing only reading (a sync client)
    const char* read_only = nullptr;  // a file made read-only
    int row;                          // the row chosen; -1 none
    std::optional<std::pair<int, const char*>> listed;  // a row listed otherwise than kCrashedAliceRows lists it
    const char* box;
  } cases[] = {
      {.name = "no row chosen",
       .row = -1,
       .listed = std::nullopt,
       .box = "戻したいバックアップを、右の一覧から選んでください。"},
      {.name = "the current files' row",
       .row = 0,
       .listed = std::nullopt,
       .box = "戻したいバックアップを、右の一覧から選んでください。"},
      {.name = "a generation that is a folder",
       .folder = "backup\\Alice.d2s.000",
       .row = kAlicePreviousRow,
       .listed = {{4, "1つ前\t\t\tフォルダ\tAlice.d2s.000"}},
       .box = "save\\backup\\Alice.d2s.000 はファイルではなくフォルダのため、\r復元できません。"},
      {.name = "its personal stash a folder",
       .folder = "backup\\Alice.d2x.000",
       .row = kAlicePreviousRow,
       .listed = {{5, "\t\t\tフォルダ\tAlice.d2x.000"}},
       .box = "save\\backup\\Alice.d2x.000 はファイルではなくフォルダのため、\r復元できません。"},
      {.name = "a generation another program holds",
       .held = "backup\\Alice.d2s.000",
       .row = kAlicePreviousRow,
       .listed = {{4, "1つ前\t2026/11/20 20:00:00\t1,016 バイト\t読めません\tAlice.d2s.000"}},
       .box = "save\\backup\\Alice.d2s.000 を読めません。\r他のプログラムが使用中なら、終了してから復元してください。"},
      {.name = "the save another program holds",
       .held = "Alice.d2s",
       .row = kAlicePreviousRow,
       .listed = {{0, "現在\t2026/11/20 21:30:05\t8,192 バイト\t読めません\tAlice.d2s"}},
       .box = "save\\Alice.d2s "
              "は他のプログラムが使用中のため、\r置き換えられません。そのプログラムを終了してから復元してください。"},
      {.name = "the save read by another program that lets it be read, not replaced",
       .read = "Alice.d2s",
       .row = kAlicePreviousRow,
       .listed = std::nullopt,
       .box = "save\\Alice.d2s "
              "は他のプログラムが使用中のため、\r置き換えられません。そのプログラムを終了してから復元してください。"},
      {.name = "its personal stash held",
       .held = "Alice.d2x",
       .row = kAlicePreviousRow,
       .listed = {{1, "\t2026/11/20 21:30:05\t1,024 バイト\t読めません\tAlice.d2x"}},
       .box = "save\\Alice.d2x "
              "は他のプログラムが使用中のため、\r置き換えられません。そのプログラムを終了してから復元してください。"},
      {.name = "a read-only save",
       .read_only = "Alice.d2s",
       .row = kAlicePreviousRow,
       .listed = std::nullopt,
       .box =
           "save\\Alice.d2s は読み取り専用のため、置き換えられません。\r読み取り専用を解除してから復元してください。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryFolder mod;
    SaveFolders saves(mod.path);
    LayCrashedAlice(saves);
    std::string save = mod.path + "save\\";
    if (c.folder) {
      ASSERT_TRUE(DeleteFileA((save + c.folder).c_str()) && CreateDirectoryA((save + c.folder).c_str(), nullptr));
    }
    std::unique_ptr<LockedFile> held;
    if (c.held) held = std::make_unique<LockedFile>(save + c.held);
    KernelHandle read;
    if (c.read) {
      read = KernelHandle(
          CreateFileA((save + c.read).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
      ASSERT_TRUE(read.IsOpen());
    }
    if (c.read_only) {
      ASSERT_TRUE(SetFileAttributesA((save + c.read_only).c_str(), FILE_ATTRIBUTE_READONLY));
    }
    const std::map<std::string, HeldFile> before = saves.Files();

    RunningTool tool("saverestore.exe", mod.path);
    ASSERT_TRUE(tool.Shown());
    HWND files = tool.Control(kFilesList);
    std::vector<std::string> listed = kCrashedAliceRows;
    if (c.listed) listed.at(c.listed->first) = c.listed->second;
    EXPECT_EQ(ListRows(files), listed);
    if (c.row >= 0) {
      ASSERT_TRUE(ChooseListRow(files, c.row));
    }
    tool.Press(kRestoreButton);
    EXPECT_EQ(tool.AnswerBox(), (MessageBoxSeen{"VH 3.00 R", c.box, kOk}));
    EXPECT_EQ(saves.Files(), before);
    if (c.read_only) {
      EXPECT_NE(GetFileAttributesA((save + c.read_only).c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
      SetFileAttributesA((save + c.read_only).c_str(), FILE_ATTRIBUTE_NORMAL);  // so that the folder can go
    }
    EXPECT_FALSE(tool.Program().WaitForExit(0)) << "the window must stay";
    tool.Press(kCloseButton);
    EXPECT_TRUE(tool.Ended());
  }
}

// A character that only a folder under a generation's name shows is listed all the same, the folder told
// as such; choosing it says why nothing comes back.
TEST(RestoreBadInputTest, ACharacterOnlyAFolderNamesIsListedAndToldNotRestored) {
  TemporaryFolder mod;
  SaveFolders saves(mod.path);
  ASSERT_TRUE(CreateDirectoryA(saves.Backup("Bob.d2s").c_str(), nullptr));
  const std::map<std::string, HeldFile> before = saves.Files();
  RunningTool tool("saverestore.exe", mod.path);
  ASSERT_TRUE(tool.Shown());
  EXPECT_EQ(ListRows(tool.Control(kSetsList)), std::vector<std::string>{"Bob"});
  HWND files = tool.Control(kFilesList);
  EXPECT_EQ(ListRows(files), (std::vector<std::string>{"現在\t\t\tなし\tBob.d2s", "最新\t\t\tフォルダ\tBob.d2s"}));
  ASSERT_TRUE(ChooseListRow(files, 1));
  tool.Press(kRestoreButton);
  EXPECT_EQ(
      tool.AnswerBox(),
      (MessageBoxSeen{"VH 3.00 R", "save\\backup\\Bob.d2s はファイルではなくフォルダのため、\r復元できません。", kOk}));
  EXPECT_EQ(saves.Files(), before);
  tool.Press(kCloseButton);
  EXPECT_TRUE(tool.Ended());
}

// A save whose name has characters the system's code page lacks, here Korean ones, is listed as the
// system's ANSI listing spells it; it cannot be restored by a name that reaches no file, and says so.
// The other characters are not hindered.
TEST(RestoreBadInputTest, ASaveNamedOutsideTheCodePageIsListedAndToldNotRestored) {
  TemporaryFolder mod;
  SaveFolders saves(mod.path);
  LayCrashedAlice(saves);
  const std::wstring folder = FromShiftJis(mod.path);
  for (const wchar_t* name : {L"save\\\uD55C\uAE00.d2s", L"save\\backup\\\uD55C\uAE00.d2s.000"}) {
    HANDLE file = CreateFileW((folder + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    std::string bytes = Character('k', 100);
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
  }
  const std::map<std::string, HeldFile> before = saves.Files();

  RunningTool tool("saverestore.exe", mod.path);
  ASSERT_TRUE(tool.Shown());
  HWND sets = tool.Control(kSetsList), files = tool.Control(kFilesList);
  std::vector<std::string> names = ListRows(sets);
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0], "??") << "the listing's question marks, first by their byte";
  EXPECT_EQ(names[1], "Alice");
  ASSERT_TRUE(ChooseListRow(sets, 0));
  ASSERT_TRUE(
      WaitUntil([&] { return ListRows(files) == std::vector<std::string>{"現在\t\t\t読めません\t??.d2s"}; }, 5000))
      << testing::PrintToString(ListRows(files));
  tool.Press(kRestoreButton);
  EXPECT_EQ(tool.AnswerBox(),
            (MessageBoxSeen{
                "VH 3.00 R",
                "このセーブデータの名前には、このWindowsで扱えない文字が\r含まれているため、復元できません。", kOk}));
  EXPECT_EQ(saves.Files(), before);

  ASSERT_TRUE(ChooseListRow(sets, 1));
  ASSERT_TRUE(WaitUntil([&] { return ListRows(files) == kCrashedAliceRows; }, 5000));
  tool.Press(kCloseButton);
  EXPECT_TRUE(tool.Ended());
}

// A thousand characters, each with its newest generation: the window lists them all, and one of them
// comes back as any other.
TEST(RestoreBadInputTest, AThousandCharactersAreListedAndTheLastComesBack) {
  TemporaryFolder mod;
  SaveFolders saves(mod.path);
  std::vector<std::string> names;
  for (int i = 0; i < 1000; ++i) {
    char name[16];
    snprintf(name, sizeof name, "Hero%04d", i);
    names.push_back(name);
    LaySave(saves.Save(names.back() + ".d2s"), Character('c', 200), {20, 12, 0, 0});
    LaySave(saves.Backup(names.back() + ".d2s"), Character('b', 300), {19, 12, 0, 0});
  }
  const std::map<std::string, HeldFile> before = saves.Files();

  DWORD started = GetTickCount();
  RunningTool tool("saverestore.exe", mod.path);
  ASSERT_TRUE(tool.Shown());
  printf("the window of a thousand characters came in %lu ms\n", GetTickCount() - started);
  HWND sets = tool.Control(kSetsList), files = tool.Control(kFilesList);
  EXPECT_EQ(ListRows(sets), names);
  ASSERT_TRUE(ChooseListRow(sets, 999));
  const std::vector<std::string> rows = {"現在\t2026/11/20 12:00:00\t216 バイト\t正常\tHero0999.d2s",
                                         "最新\t2026/11/19 12:00:00\t316 バイト\t正常\tHero0999.d2s"};
  ASSERT_TRUE(WaitUntil([&] { return ListRows(files) == rows; }, 5000)) << testing::PrintToString(ListRows(files));
  ASSERT_TRUE(ChooseListRow(files, 1));
  tool.Press(kRestoreButton);
  MessageBoxSeen question;
  ASSERT_TRUE(AnswerMessageBox(tool.Id(), IDYES, &question));
  MessageBoxSeen done = tool.AnswerBox();
  std::map<std::string, HeldFile> after = saves.Files();
  std::vector<std::string> kept = KeptFolders(after);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(done, RestoredBox(kept[0]));
  std::map<std::string, HeldFile> expected = before;
  expected["Hero0999.d2s"] = before.at("backup\\Hero0999.d2s");
  expected["backup\\" + kept[0] + "\\"] = HeldFile();
  expected["backup\\" + kept[0] + "\\Hero0999.d2s"] = before.at("Hero0999.d2s");
  EXPECT_EQ(after, expected);
  tool.Press(kCloseButton);
  EXPECT_TRUE(tool.Ended());
}

// ---- The window ----

TEST(RestoreWindowTest, WindowAsThePlayerSeesIt) {
  constexpr DWORD kText = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;
  constexpr DWORD kList = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY |
                          LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT | LBS_DISABLENOSCROLL;
  constexpr DWORD kPush = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON;
  const std::vector<ExpectedControl> expected = {
      {"Static", kText, 20, 10, 975, 15,
       "キャラクターか共有スタッシュを選び、右の一覧で戻したいバックアップを選んで「復元」を押してください。"},
      {"Static", kText, 20, 25, 975, 15,
       "置き換える前のファイルは vh300r\\save\\backup のフォルダに保管されます。ゲームを終了してから使ってください。"},
      {"Static", kText, 20, 50, 190, 15, "キャラクターと共有スタッシュ"},
      {"ListBox", kList, 20, 67, 190, 300, ""},
      {"Static", kText, 225, 50, 770, 15, "ファイルとバックアップ"},
      {"ListBox", kList, 225, 67, 770, 300, ""},
      {"Button", kPush, 795, 382, 90, 25, "復元"},
      {"Button", kPush, 905, 382, 90, 25, "閉じる"},
  };
  TemporaryFolder mod;
  LayCrashedAlice(SaveFolders(mod.path));
  RunningTool tool("saverestore.exe", mod.path);
  ASSERT_TRUE(tool.Shown());
  ExpectToolWindow(tool, {"VH 3.00 R セーブデータの復元", 1015, 420, 60, 300, false});
  ExpectControls(tool, expected);
}

// Every verdict as the window tells it, on the real saves and damaged copies of them: each sound sample
// (Amazon.d2s from a later edition of the game), and each damage a crash, a cut copy or a disk error
// leaves, in the row of its file.
TEST(RestoreWindowTest, EverySampleAndEveryDamageIsToldInItsRow) {
  const std::string character = SampleSave("Simple.d2s"), later = SampleSave("Amazon.d2s"),
                    stash = SampleSave("Simple.d2x"), shared = SampleSave("_LOD_SharedStashSave.sss");
  auto changed = [](std::string bytes, size_t at, char to) {
    bytes[at] = to;
    return bytes;
  };
  struct Case {
    const char* name;
    std::string file;  // in the save folder; its set is the character or stash the name gives
    std::string bytes;
    int row;  // 0: the set's main file, 1: a character's .d2x
    const char* verdict;
  } cases[] = {
      {"a sound character", "Sound.d2s", character, 0, "正常"},
      {"its sound personal stash", "Sound.d2x", stash, 1, "正常"},
      {"a character of a later edition", "Amazon.d2s", later, 0, "新しいエディションの形式 (1.13cでは読めません)"},
      {"a sound shared stash", "_LOD_SharedStashSave.sss", shared, 0, "正常"},
      {"a character, zeros over its tail", "Tail.d2s", ZerosOverTheTail(character), 0, "破損 (チェックサム)"},
      {"a personal stash, zeros over its tail", "Tail.d2x", ZerosOverTheTail(stash), 1, "破損 (ページが壊れています)"},
      {"a shared stash, zeros over its tail", "Tail.sss", ZerosOverTheTail(shared), 0, "破損 (ページが壊れています)"},
      {"a character cut by a byte", "CutByte.d2s", character.substr(0, character.size() - 1), 0, "破損 (長さ違い)"},
      {"a personal stash cut by a byte", "CutByte.d2x", stash.substr(0, stash.size() - 1), 1,
       "破損 (ページが壊れています)"},
      {"a character cut in half", "CutHalf.d2s", character.substr(0, character.size() / 2), 0, "破損 (長さ違い)"},
      {"a shared stash cut in half", "CutHalf.sss", shared.substr(0, shared.size() / 2), 0,
       "破損 (ページが壊れています)"},
      {"a character with a byte flipped", "Flipped.d2s", changed(character, 500, character[500] ^ 0x01), 0,
       "破損 (チェックサム)"},
      {"a personal stash of a version PlugY refuses", "Flipped.d2x", changed(stash, 5, '2'), 1,
       "破損 (PlugYが読めないバージョン)"},
      {"a shared stash of a version PlugY refuses", "Version.sss", changed(shared, 5, '3'), 0,
       "破損 (PlugYが読めないバージョン)"},
      {"a shared stash, a page tag overwritten", "PageTag.sss", changed(shared, shared.find("ST"), 'X'), 0,
       "破損 (ページが壊れています)"},
      {"a character all zeros", "Zeros.d2s", std::string(character.size(), '\0'), 0, "破損 (すべて0)"},
      {"an empty character", "Empty.d2s", "", 0, "破損 (空)"},
      {"a personal stash where a character belongs", "Stash.d2s", stash, 0, "破損 (形式違い)"},
  };
  TemporaryFolder mod;
  SaveFolders saves(mod.path);
  for (const Case& c : cases) LaySave(saves.Save(c.file), c.bytes, {20, 21, 30, 5});
  RunningTool tool("saverestore.exe", mod.path);
  ASSERT_TRUE(tool.Shown());
  HWND sets = tool.Control(kSetsList), files = tool.Control(kFilesList);
  const std::vector<std::string> names = ListRows(sets);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool character_file = !c.file.ends_with(".sss");
    std::string set = character_file ? c.file.substr(0, c.file.size() - 4) : c.file;
    auto found = std::find(names.begin(), names.end(), set);
    ASSERT_NE(found, names.end()) << set << " is not listed";
    ASSERT_TRUE(ChooseListRow(sets, static_cast<int>(found - names.begin())));
    const std::string row = std::string(c.row == 0 ? "現在" : "") + "\t2026/11/20 21:30:05\t" +
                            SizeText(c.bytes.size()) + "\t" + c.verdict + "\t" + c.file;
    std::vector<std::string> rows;
    EXPECT_TRUE(WaitUntil(
        [&] {
          rows = ListRows(files);
          return static_cast<int>(rows.size()) > c.row && rows[c.row] == row;
        },
        5000))
        << testing::PrintToString(rows);
  }
  tool.Press(kCloseButton);
  EXPECT_TRUE(tool.Ended());
}

TEST(RestoreWindowTest, TabAndShiftTabWalkBothListsThenTheButtons) {
  for (bool back : {false, true}) {
    SCOPED_TRACE(back ? "Shift+Tab" : "Tab");
    TemporaryFolder mod;
    LayCrashedAlice(SaveFolders(mod.path));
    RunningTool tool("saverestore.exe", mod.path);
    ASSERT_TRUE(tool.Shown());
    EXPECT_EQ(FocusedControlId(tool.Window()), -1);
    const std::vector<int> forward = {kSetsList, kFilesList, kRestoreButton, kCloseButton, kSetsList};
    const std::vector<int> backward = {kCloseButton, kRestoreButton, kFilesList, kSetsList, kCloseButton};
    EXPECT_EQ(tool.WalkWithTab(back, 5), back ? backward : forward);
  }
}

}  // namespace saverestore_test
