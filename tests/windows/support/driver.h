// Drives the programs under test from outside, the way a player meets them: starts them, finds their
// message boxes and windows, reads them and answers them.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

// A program started by a test; killed when the test lets go of it while it still runs.
class RunningProgram {
 public:
  // Starts `program` with `arguments` (the part after the program name) in `folder`; the program inherits
  // this process's environment. Started() tells whether it runs.
  RunningProgram(const std::string& program, const std::string& arguments, const std::string& folder);
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  bool Started() const { return process_ != nullptr; }
  DWORD Id() const { return id_; }
  // Waits up to `timeout_ms` for the program to end; true with its exit code when it has.
  bool WaitForExit(DWORD timeout_ms, DWORD* exit_code = nullptr);
  void Kill();

 private:
  HANDLE process_ = nullptr;
  DWORD id_ = 0;
};

// A message box as the player saw it.
struct MessageBoxSeen {
  std::string title;
  std::string text;        // the exact bytes of the box's text, CR included
  unsigned buttons = ~0u;  // the button set as MessageBoxA takes it: 0 OK, 3 Yes No Cancel, 4 Yes No
};

// Waits up to `timeout_ms` for a message box of process `process_id`, records it into `seen` and presses
// the button whose answer id is `answer` (1 OK, 2 Cancel, 6 Yes, 7 No). False when no box appeared or it
// has no such button.
bool AnswerMessageBox(DWORD process_id, int answer, MessageBoxSeen* seen, DWORD timeout_ms = 15000);

// The message boxes a program showed, answered in turn, until it ended. Each answer in `answers` is given
// to the next box; a program that shows more boxes than answers, or that does not end within
// `timeout_ms`, is killed and the result says so.
struct ProgramRun {
  std::vector<MessageBoxSeen> boxes;
  bool ended = false;
  DWORD exit_code = ~0u;
};
ProgramRun RunAndAnswer(RunningProgram& program, const std::vector<int>& answers, DWORD timeout_ms = 30000);

// Top-level windows of process `process_id` (visible or not).
std::vector<HWND> WindowsOfProcess(DWORD process_id);
// The message box (a visible top-level window of class "#32770") that process `process_id` shows, or
// nullptr.
HWND FindMessageBox(DWORD process_id);

// Starts the stub game (from the build folder) showing `windows`, a comma-separated list of visible,
// hidden and tool, titled "Diablo II", for `ms` milliseconds, and waits until they all exist.
std::unique_ptr<RunningProgram> StartStubGame(const std::string& windows, int ms = 60000);

// One start of the stub game, as it recorded it.
struct StubGameStart {
  std::string command_line;
  std::string folder;  // its current folder
  DWORD process_id = 0;
};
std::vector<StubGameStart> StubGameStarts(const std::string& log);

// Waits until the stub game has been started `count` times in all, by its log; false on time-out.
bool WaitForStubGameStarts(const std::string& log, size_t count, DWORD timeout_ms = 15000);

// Ends a running stub game as a player quits the game: closes its window.
void EndStubGame(DWORD process_id);

// Waits up to `timeout_ms` until `condition()` holds, checking every `poll_ms`.
template <typename Condition>
bool WaitUntil(Condition condition, DWORD timeout_ms = 15000, DWORD poll_ms = 20) {
  DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > timeout_ms) return false;
    Sleep(poll_ms);
  }
  return true;
}
