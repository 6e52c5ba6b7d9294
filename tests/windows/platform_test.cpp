// What the programs rely on from the platform layer, on real windows and processes: message boxes and
// program starts. (Its files are tested in platform_files_test.cpp.)
#include "platform_boxes.h"
#include "platform_processes.h"

#include <gtest/gtest.h>

#include <thread>

#include "driver.h"
#include "files.h"

namespace platform_test {

// ---- Message boxes ----

struct BoxCase {
  platform::Buttons buttons;
  int answer;
};

TEST(ShowMessageTest, ShowsTheButtonSetAndReturnsTheAnswer) {
  for (BoxCase c :
       {BoxCase{platform::kButtonsOk, platform::kAnswerOk}, BoxCase{platform::kButtonsYesNo, platform::kAnswerYes},
        BoxCase{platform::kButtonsYesNo, platform::kAnswerNo},
        BoxCase{platform::kButtonsYesNoCancel, platform::kAnswerCancel}}) {
    MessageBoxSeen seen;
    bool answered = false;
    // ShowMessage does not return until the box is answered, so the player runs on a second
    // thread, started first. What it writes, answered and seen, is read only after the join.
    std::thread player([&] { answered = AnswerMessageBox(GetCurrentProcessId(), c.answer, &seen); });
    // The text begins with a character whose second byte is 5C and holds a lone CR; comparing it
    // with what the box shows proves that neither is changed on the way.
    int answer = platform::ShowMessage("\x83\x5C\r2", "VH 3.00 R", c.buttons);
    player.join();
    ASSERT_TRUE(answered);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(seen, (MessageBoxSeen{"VH 3.00 R", "\x83\x5C\r2", c.buttons}));
  }
}

TEST(ShowMessageTest, OwnedByOurForegroundWindowWhileOurOtherWindowsWait) {
  HWND own = CreateWindowExA(0, "STATIC", "own window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                             nullptr, nullptr, nullptr);
  HWND other = CreateWindowExA(0, "STATIC", "other window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 0, 200, 100, nullptr,
                               nullptr, nullptr, nullptr);
  SetForegroundWindow(own);
  ASSERT_EQ(GetForegroundWindow(), own);

  HWND owner = nullptr;
  bool other_enabled = true, own_enabled = true, answered = false;
  std::thread player([&] {
    HWND box = nullptr;
    // The states are read while the box is up, before it is answered, because the windows are
    // enabled again by the time ShowMessage returns. The flags start as true, so a box that is not
    // found fails the checks for false below.
    if (!WaitUntil([&] { return (box = FindMessageBox(GetCurrentProcessId())) != nullptr; })) return;
    owner = GetWindow(box, GW_OWNER);
    other_enabled = IsWindowEnabled(other) != FALSE;
    own_enabled = IsWindowEnabled(own) != FALSE;
    MessageBoxSeen seen;
    answered = AnswerMessageBox(GetCurrentProcessId(), IDOK, &seen);
  });
  platform::ShowMessage("text", "title", platform::kButtonsOk);
  player.join();

  EXPECT_TRUE(answered);
  EXPECT_EQ(owner, own);
  EXPECT_FALSE(own_enabled);
  EXPECT_FALSE(other_enabled);
  EXPECT_TRUE(IsWindowEnabled(own));
  EXPECT_TRUE(IsWindowEnabled(other));
  DestroyWindow(own);
  DestroyWindow(other);
}

// ---- Processes ----

TEST(ProcessTest, StartsInTheGivenFolderAndWaitsForTheEnd) {
  TemporaryFolder dir;
  std::string log = dir / "stub.log";
  // This is set before the start, since a new process takes its environment from its parent at
  // that moment.
  ScopedEnvironmentVariable log_setting("STUB_GAME_LOG", log);
  StubGameLength games(300);
  std::string stub = BuildFolder() + "stub_game.exe";

  platform::Process game = platform::StartProcess("\"" + stub + "\" -direct -txt -w", dir.path);
  ASSERT_TRUE(game.Started());
  game.WaitForExit();
  std::vector<StubGameStart> starts = StubGameStarts(log);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].command_line, "\"" + stub + "\" -direct -txt -w");
  // dir.path ends in a backslash, which the folder recorded by the stub does not have, so the last
  // character is cut off before comparing.
  EXPECT_EQ(starts[0].folder, dir.path.substr(0, dir.path.size() - 1));

  platform::Process missing = platform::StartProcess("\"" + dir.path + "missing.exe\" -w", dir.path);
  EXPECT_FALSE(missing.Started());
  // No process was started, so there is nothing to wait for: a caller may call WaitForExit without
  // asking Started first.
  missing.WaitForExit();  // returns at once

  platform::Process shell = platform::StartWithShell(stub, "-direct -txt", dir.path);
  ASSERT_TRUE(shell.Started());
  shell.WaitForExit();
  EXPECT_FALSE(platform::StartWithShell(dir / "missing.exe", "", dir.path).Started());
}

}  // namespace platform_test
