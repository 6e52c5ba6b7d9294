// Drives the programs under test from outside, the way a player meets them: starts them, finds their
// message boxes and windows, reads them and answers them. A helper here that can fail a test names the
// test's line in its failure (caller_trace.h).
#pragma once

#include <windows.h>

#include <iosfwd>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <utility>
#include <vector>

#include "handles.h"

// ---- Time ----

// Every time limit of these tests is written for a machine of ordinary speed and stretched by one factor:
// the environment variable VH_TEST_TIME_SCALE, a positive number (default 1). A slow or busy machine sets
// it to 2 or 3. `ms` times the factor; a factor that is no positive number ends the test program with a
// message on its standard error.
DWORD Scaled(DWORD ms);

// How often a test looks again for what it waits for. Each look asks the Wine server about every window
// of the desktop; looking more often makes the tests no faster, only the Wine server busier.
constexpr DWORD kPollMs = 50;

// Waits up to `timeout_ms` (scaled) until `condition()` holds, checking every `poll_ms`; false on time-out.
template <typename Condition>
[[nodiscard]] bool WaitUntil(Condition condition, DWORD timeout_ms = 15000, DWORD poll_ms = kPollMs) {
  DWORD start = GetTickCount(), limit = Scaled(timeout_ms);
  while (!condition()) {
    if (GetTickCount() - start > limit) return false;
    Sleep(poll_ms);
  }
  return true;
}

// ---- The environment the programs inherit ----

// Sets the environment variable `name` of this process, which every program it starts inherits, to
// `value` while it lives (Set changes it meanwhile); then gives it back the value it had before, or its
// absence. So a test that ends early, by a failed assertion, leaves nothing set for the next one.
class ScopedEnvironmentVariable {
 public:
  ScopedEnvironmentVariable(const char* name, const std::string& value);
  ~ScopedEnvironmentVariable();
  ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
  ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;
  void Set(const std::string& value);

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

// ---- Programs ----

// A process running now, as the system lists it.
struct ListedProcess {
  DWORD id = 0;
  DWORD starter = 0;    // the id of the process that started it
  std::string program;  // its program file's name, as "launcher.exe"
  ULONGLONG made = 0;   // when it was started, as a FILETIME; 0 when that cannot be read
};
std::vector<ListedProcess> ListProcesses();
// Whether `process` was started by the process `starter_id` that was started at `starter_made`.
bool StartedBy(const ListedProcess& process, DWORD starter_id, ULONGLONG starter_made);

// A program started by a test; killed when the test lets go of it while it still runs.
class RunningProgram {
 public:
  // Starts `program` with `arguments` (the part after the program name) in `folder`; the program inherits
  // this process's environment. Started() tells whether it runs; a start that fails is a test failure. A
  // start that fails inside Wine's own start-up is made once more, and noted in the file that the
  // environment variable VH_RETRY_LOG names (a Unix path), one line each time, when it is set.
  RunningProgram(const std::string& program, const std::string& arguments, const std::string& folder,
                 std::source_location where = std::source_location::current());
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  bool Started() const { return process_.IsOpen(); }
  DWORD Id() const { return id_; }
  // Waits up to `timeout_ms` (scaled) for the program to end; true with its exit code when it has.
  [[nodiscard]] bool WaitForExit(DWORD timeout_ms, DWORD* exit_code = nullptr);
  // Ends the program at once, as a crash would, and waits until it is gone; a program that outlives the
  // wait is a test failure.
  void Kill(std::source_location where = std::source_location::current());
  // The processes this program started that still run.
  std::vector<ListedProcess> Children() const;

 private:
  KernelHandle process_;
  DWORD id_ = 0;
};

// Ends process `process_id` at once, as a crash would; false when it could not be opened or outlives the
// wait for its end.
[[nodiscard]] bool KillProcessById(DWORD process_id);

// ---- Message boxes ----

// A message box as the player saw it.
struct MessageBoxSeen {
  std::string title;
  std::string text;        // the exact bytes of the box's text, CR included
  unsigned buttons = ~0u;  // the button set as MessageBoxA takes it: one of the three below
  bool operator==(const MessageBoxSeen&) const = default;
};
constexpr unsigned kOk = MB_OK, kYesNo = MB_YESNO, kYesNoCancel = MB_YESNOCANCEL;

// Shows a box in a failed check as the player reads it: {"VH 3.00 R", "text", MB_OK}, the title and the
// text in UTF-8 with CR and LF written \r and \n. A text that is not Shift_JIS throughout (its bytes would
// not read back the same) is shown byte by byte instead, escaped.
void PrintTo(const MessageBoxSeen& box, std::ostream* out);

// Boxes all titled `title`, each with its text and button set, in order: what a run must show.
std::vector<MessageBoxSeen> BoxesTitled(const std::string& title,
                                        const std::vector<std::pair<std::string, unsigned>>& texts_and_buttons);

// Waits up to `timeout_ms` (scaled) for a message box of process `process_id`, records it into `seen`, then
// presses the button whose answer id is `answer` (1 OK, 2 Cancel, 6 Yes, 7 No) with a sent BM_CLICK and
// waits for the box to close. False when no box appeared, or it has no such button (it is recorded and
// left open). A box that does not close after the press is a test failure, with a message that says so.
[[nodiscard]] bool AnswerMessageBox(DWORD process_id, int answer, MessageBoxSeen* seen, DWORD timeout_ms = 15000,
                                    std::source_location where = std::source_location::current());

// The message boxes a program showed, answered in turn, until it ended. Each box is recorded before it
// is answered, and each answer in `answers` goes to the next box. A program that shows more boxes than
// answers, or does not end within `timeout_ms` (scaled), is killed and the result says so. A box without
// the button of its answer, or one that does not close after the press, is a test failure and the
// program is killed too, so that no box ever takes the answer meant for the next one.
struct [[nodiscard]] ProgramRun {
  std::vector<MessageBoxSeen> boxes;
  bool ended = false;
  DWORD exit_code = ~0u;
};
ProgramRun RunAndAnswer(RunningProgram& program, const std::vector<int>& answers, DWORD timeout_ms = 30000,
                        std::source_location where = std::source_location::current());

// Checks that `run` ended by itself, with exit code 0, having shown exactly `boxes`, in order.
void ExpectEnds(const ProgramRun& run, const std::vector<MessageBoxSeen>& boxes,
                std::source_location where = std::source_location::current());

// While it lives, the programs a test starts cannot show a message box: MessageBoxA fails in them as it
// does where no window can be made. It hooks the creation of windows on the whole desktop (the hook of
// refuse_boxes.dll, from the build folder) and marks the environment the programs inherit.
class MessageBoxesRefused {
 public:
  MessageBoxesRefused();
  ~MessageBoxesRefused();
  MessageBoxesRefused(const MessageBoxesRefused&) = delete;
  MessageBoxesRefused& operator=(const MessageBoxesRefused&) = delete;
  bool Installed() const { return hook_ != nullptr; }

 private:
  ScopedEnvironmentVariable refused_{"VH_REFUSE_MESSAGE_BOXES", "1"};
  HMODULE module_ = nullptr;
  HHOOK hook_ = nullptr;
};

// The window class of every dialog, message boxes included.
constexpr char kMessageBoxClass[] = "#32770";

// What `box`, a message box of any process, shows: its title, text and button set.
MessageBoxSeen ReadMessageBox(HWND box);

// Top-level windows of process `process_id` (visible or not).
std::vector<HWND> WindowsOfProcess(DWORD process_id);
// The message box (a visible top-level window of class kMessageBoxClass) that process `process_id`
// shows, or nullptr.
HWND FindMessageBox(DWORD process_id);

// ---- The stub game ----

// While it lives, every stub game that starts, by the test or by a launcher, runs `ms` milliseconds
// unless it is ended sooner (Set changes the time for the games started afterwards).
class StubGameLength {
 public:
  explicit StubGameLength(DWORD ms) : ms_("STUB_GAME_MS", std::to_string(ms)) {}
  void Set(DWORD ms) { ms_.Set(std::to_string(ms)); }

 private:
  ScopedEnvironmentVariable ms_;
};

// Starts the stub game (from the build folder) showing `windows`, a comma-separated list of visible,
// hidden and tool, titled "Diablo II", for `ms` milliseconds, and waits until they all exist; a game
// whose windows do not all come is a test failure.
std::unique_ptr<RunningProgram> StartStubGame(const std::string& windows, int ms = 60000,
                                              std::source_location where = std::source_location::current());

// One start of the stub game, as it recorded it.
struct StubGameStart {
  std::string command_line;
  std::string folder;  // its current folder
  DWORD process_id = 0;
};
std::vector<StubGameStart> StubGameStarts(const std::string& log);

// Waits up to `timeout_ms` (scaled) until the stub game has been started `count` times in all, by its
// log; false on time-out.
[[nodiscard]] bool WaitForStubGameStarts(const std::string& log, size_t count, DWORD timeout_ms = 15000);

// Ends a running stub game as a player quits the game: closes its window.
void EndStubGame(DWORD process_id);
