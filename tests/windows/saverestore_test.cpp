// The real saverestore.exe on sample save folders, driven from outside as the player and assistive tools
// drive it: what its window lists, the restore of a character, a shared stash and a parked stash, its
// refusals while a game or a launcher is there, its answers to bad input, and the files it leaves, byte for
// byte with their times, and what the launcher's next start makes of them.
#include <gtest/gtest.h>

#include <optional>

#include "caller_trace.h"
#include "driver.h"
#include "files.h"
#include "installation.h"
#include "restore_window.h"
#include "save_sets.h"
#include "tool_window_check.h"
#include "window_reader.h"

namespace saverestore_test {

using namespace std::string_literals;

// A character file of `body` bytes of `fill` after its header, whose header states its length and
// checksum as the game writes them.
std::string Character(char fill, size_t body) {
  std::string bytes = "\x55\xAA\x55\xAA\x60\0\0\0"s + std::string(8, '\0') + std::string(body, fill);
  auto put = [&](size_t offset, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>(value >> (8 * i));
  };
  put(8, static_cast<uint32_t>(bytes.size()));
  put(12, CharacterChecksum(bytes));
  return bytes;
}
// PlugY's personal stash and shared stash files, by their signatures.
std::string PersonalStash(char fill, size_t body) { return "CSTM01" + std::string(body, fill); }
std::string SharedStash(char fill, size_t body) {
  return "SSS\0"
         "02"s +
         std::string(body, fill);
}

// A moment of November 2026, local time.
struct Moment {
  int day, hour, minute, second;
};

// Writes `bytes` as the file `path`, last written at `when`.
void Lay(const std::string& path, const std::string& bytes, Moment when,
         std::source_location where = std::source_location::current()) {
  CallerTrace trace(where);
  ASSERT_TRUE(WriteBytes(path, bytes)) << path;
  ASSERT_TRUE(SetLocalWriteTime(path, 2026, 11, when.day, when.hour, when.minute, when.second)) << path;
}

// A mod folder's save folder and its backups.
struct SaveFolders {
  explicit SaveFolders(const std::string& mod) : mod(mod) {
    CreateDirectoryA((mod + "save").c_str(), nullptr);
    CreateDirectoryA((mod + "save\\backup").c_str(), nullptr);
  }
  std::string Save(const std::string& name) const { return mod + "save\\" + name; }
  std::string Backup(const std::string& name) const { return mod + "save\\backup\\" + name; }
  // Everything under the save folder, by paths from it ("backup\\Alice.d2s.000").
  std::map<std::string, HeldFile> Files() const { return TreeFiles(mod + "save\\"); }
  const std::string mod;
};

// Alice's game crashed while it saved: her save and personal stash came back all zeros. The player started
// the launcher once more, whose rotation backed the zeros up as the newest generation, and the game said
// her header was bad. The one before it holds her last good state, the oldest one an older one. Bob's save
// is unchanged since its backup.
void LayCrashedAlice(const SaveFolders& saves) {
  Lay(saves.Save("Alice.d2s"), std::string(8192, '\0'), {20, 21, 30, 5});
  Lay(saves.Save("Alice.d2x"), std::string(1024, '\0'), {20, 21, 30, 5});
  Lay(saves.Backup("Alice.d2s"), std::string(8192, '\0'), {20, 21, 30, 5});
  Lay(saves.Backup("Alice.d2x"), std::string(1024, '\0'), {20, 21, 30, 5});
  Lay(saves.Backup("Alice.d2s.000"), Character('p', 1000), {20, 20, 0, 0});
  Lay(saves.Backup("Alice.d2x.000"), PersonalStash('p', 500), {20, 20, 0, 1});
  Lay(saves.Backup("Alice.d2s.001"), Character('o', 900), {19, 22, 15, 10});
  Lay(saves.Backup("Alice.d2x.001"), PersonalStash('o', 400), {19, 22, 15, 10});
  Lay(saves.Save("Bob.d2s"), Character('b', 700), {17, 10, 0, 0});
  Lay(saves.Backup("Bob.d2s"), Character('b', 700), {17, 10, 0, 0});
}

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
    "\rsave\\Alice.d2s (2026/11/20 21:30:05)\r  ← save\\backup\\Alice.d2s.000 (2026/11/20 20:00:00)"
    "\rsave\\Alice.d2x (2026/11/20 21:30:05)\r  ← save\\backup\\Alice.d2x.000 (2026/11/20 20:00:01)\r\r"
    "置き換える前のファイルは save\\backup のフォルダに保管します。\r復元しますか？";

// The folders a restore made to keep the files it replaced, by their paths from the save folder, in the
// order of their names; each must be named as such a folder is.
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
  return kept;
}

// The box after a restore that kept its replaced files in `kept_folder`.
MessageBoxSeen RestoredBox(const std::string& kept_folder) {
  return {"VH 3.00 R",
          "復元しました。\r置き換える前のファイルは次のフォルダに保管しました。\rvh300r\\save\\backup\\" + kept_folder,
          kOk};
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

  // The window shows what it left, the same generation still chosen.
  std::vector<std::string> rows_now = kCrashedAliceRows;
  rows_now[0] = "現在\t2026/11/20 20:00:00\t1,016 バイト\t正常\tAlice.d2s";
  rows_now[1] = "\t2026/11/20 20:00:01\t506 バイト\t正常\tAlice.d2x";
  EXPECT_EQ(ListRows(files), rows_now);
  EXPECT_EQ(ChosenListRow(files), kAlicePreviousRow);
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

}  // namespace saverestore_test
