// Starting programs, and answering their message boxes from outside.
#include "driver.h"

#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "caller_trace.h"
#include "files.h"
#include "wide_text.h"
#include "window_reader.h"

namespace {

double ReadTimeScale() {
  const char* setting = std::getenv("VH_TEST_TIME_SCALE");
  if (!setting || !*setting) return 1;
  char* end = nullptr;
  errno = 0;
  double factor = std::strtod(setting, &end);
  if (*end != '\0' || errno != 0 || !(factor > 0) || factor > 1000) {
    std::fprintf(stderr, "VH_TEST_TIME_SCALE is \"%s\": give a positive number such as 2 or 0.5\n", setting);
    std::fflush(stderr);
    std::exit(2);
  }
  return factor;
}

}  // namespace

DWORD Scaled(DWORD ms) {
  static const double factor = ReadTimeScale();
  return static_cast<DWORD>(ms * factor + 0.5);
}

ScopedEnvironmentVariable::ScopedEnvironmentVariable(const char* name, const std::string& value) : name_(name) {
  DWORD size = GetEnvironmentVariableA(name, nullptr, 0);
  if (size > 0) {
    std::string previous(size, '\0');
    previous.resize(GetEnvironmentVariableA(name, &previous[0], size));
    previous_ = previous;
  }
  Set(value);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable() {
  SetEnvironmentVariableA(name_, previous_ ? previous_->c_str() : nullptr);
}

void ScopedEnvironmentVariable::Set(const std::string& value) { SetEnvironmentVariableA(name_, value.c_str()); }

namespace {

// Ends `process` at once, as a crash would, and waits for its end; false when it outlives the wait.
bool EndAtOnce(HANDLE process) {
  TerminateProcess(process, 99);
  return WaitForSingleObject(process, Scaled(10000)) == WAIT_OBJECT_0;
}

// When `process` was made, in the units of a FILETIME; 0 when that cannot be read.
ULONGLONG MadeAt(HANDLE process) {
  FILETIME made, ended, kernel, user;
  if (!GetProcessTimes(process, &made, &ended, &kernel, &user)) return 0;
  return static_cast<ULONGLONG>(made.dwHighDateTime) << 32 | made.dwLowDateTime;
}

// Notes a start of `program` made once more after it failed with `error`, as one line of the file that the
// environment variable VH_RETRY_LOG names, when it is set; the scripts count these lines. The name is a Unix
// path, which Wine passes through from the Unix environment and which is drive Z: to Wine. The file is
// opened for appending alone, so that the lines of tests running side by side all land whole at its end.
void NoteStartMadeOnceMore(const std::string& program, DWORD error) {
  char unix_path[MAX_PATH];
  DWORD length = GetEnvironmentVariableA("VH_RETRY_LOG", unix_path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  std::string path = "Z:" + std::string(unix_path, length);
  std::replace(path.begin(), path.end(), '/', '\\');
  KernelHandle log(CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
  std::string line = program + ": the start failed with error " + std::to_string(error) + " and was made once more\n";
  DWORD written = 0;
  if (log.IsOpen()) WriteFile(log.Get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace

RunningProgram::RunningProgram(const std::string& program, const std::string& arguments, const std::string& folder,
                               std::source_location where) {
  CallerTrace trace(where);
  std::string command_line = "\"" + program + "\"" + (arguments.empty() ? "" : " " + arguments);
  std::vector<char> line(command_line.begin(), command_line.end());
  line.push_back('\0');
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started = {};
  // Now and then a new process ends inside Wine's own start-up, before any of the program's code runs, and
  // CreateProcess fails with ERROR_INTERNAL_ERROR (seen about once in a few thousand starts). Such a start is
  // made once more, and noted (NoteStartMadeOnceMore); any other failure, or the same one twice, is a test
  // failure.
  DWORD error = 0;
  for (int attempt = 0; attempt < 2 && (attempt == 0 || error == ERROR_INTERNAL_ERROR); ++attempt) {
    if (attempt == 1) NoteStartMadeOnceMore(program, error);
    if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup, &started)) {
      KernelHandle thread(started.hThread);
      process_ = KernelHandle(started.hProcess);
      id_ = started.dwProcessId;
      return;
    }
    error = GetLastError();
  }
  ADD_FAILURE() << command_line << " could not be started (error " << error << ")";
}

RunningProgram::~RunningProgram() {
  if (Started()) Kill();
}

bool RunningProgram::WaitForExit(DWORD timeout_ms, DWORD* exit_code) {
  if (!Started() || WaitForSingleObject(process_.Get(), Scaled(timeout_ms)) != WAIT_OBJECT_0) return false;
  if (exit_code) GetExitCodeProcess(process_.Get(), exit_code);
  return true;
}

void RunningProgram::Kill(std::source_location where) {
  CallerTrace trace(where);
  if (Started() && WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT && !EndAtOnce(process_.Get())) {
    ADD_FAILURE() << "process " << id_ << " was killed but did not end";
  }
}

std::vector<ListedProcess> RunningProgram::Children() const {
  std::vector<ListedProcess> children;
  if (!Started()) return children;
  ULONGLONG made = MadeAt(process_.Get());
  for (const ListedProcess& process : ListProcesses()) {
    if (StartedBy(process, id_, made)) children.push_back(process);
  }
  return children;
}

bool KillProcessById(DWORD process_id) {
  KernelHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, process_id));
  return process.IsOpen() && EndAtOnce(process.Get());
}

namespace {

struct ProcessWindows {
  DWORD process_id;
  std::vector<HWND> windows;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM context) {
  auto* wanted = reinterpret_cast<ProcessWindows*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == wanted->process_id) wanted->windows.push_back(window);
  return TRUE;
}

BOOL CALLBACK CollectAnyWindow(HWND window, LPARAM context) {
  reinterpret_cast<std::vector<HWND>*>(context)->push_back(window);
  return TRUE;
}

// Every top-level window of the desktop, in Z order from the top.
std::vector<HWND> DesktopWindows() {
  std::vector<HWND> windows;
  EnumWindows(CollectAnyWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// The button set, told by which answer buttons the box carries.
unsigned ButtonSet(HWND box) {
  bool ok = GetDlgItem(box, IDOK) != nullptr, cancel = GetDlgItem(box, IDCANCEL) != nullptr;
  bool yes = GetDlgItem(box, IDYES) != nullptr, no = GetDlgItem(box, IDNO) != nullptr;
  bool abort = GetDlgItem(box, IDABORT) != nullptr, retry = GetDlgItem(box, IDRETRY) != nullptr;
  if (abort || retry) return ~0u;
  if (ok && !cancel && !yes && !no) return MB_OK;
  if (yes && no && cancel && !ok) return MB_YESNOCANCEL;
  if (yes && no && !cancel && !ok) return MB_YESNO;
  if (ok && cancel && !yes && !no) return MB_OKCANCEL;
  return ~0u;
}

}  // namespace

MessageBoxSeen ReadMessageBox(HWND box) {
  MessageBoxSeen seen;
  seen.title = CaptionOf(box);
  // The text is the static control 0xFFFF of the box.
  seen.text = CaptionOf(GetDlgItem(box, 0xFFFF));
  seen.buttons = ButtonSet(box);
  return seen;
}

namespace {

// What became of pressing a button of a box.
enum class Press { kClosed, kNoSuchButton, kStillOpen };

// Presses the button of `box` (recorded as `seen`) whose answer id is `answer`, and waits for the box to
// go, so that nothing can meet it again and give it the next answer. A box that stays is a test failure.
Press PressBoxButton(HWND box, const MessageBoxSeen& seen, int answer) {
  HWND button = GetDlgItem(box, answer);
  if (!button) return Press::kNoSuchButton;
  if (Click(button) && WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 5000)) return Press::kClosed;
  ADD_FAILURE() << "the box " << testing::PrintToString(seen.text) << " did not close within " << Scaled(5000)
                << " ms of pressing its button " << answer;
  return Press::kStillOpen;
}

}  // namespace

HWND FindMessageBox(DWORD process_id) {
  for (HWND window : WindowsOfProcess(process_id)) {
    if (ClassOf(window) == kMessageBoxClass && IsWindowVisible(window)) return window;
  }
  return nullptr;
}

std::vector<HWND> WindowsOfProcess(DWORD process_id) {
  ProcessWindows found{process_id, {}};
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&found));
  return found.windows;
}

bool AnswerMessageBox(DWORD process_id, int answer, MessageBoxSeen* seen, DWORD timeout_ms,
                      std::source_location where) {
  CallerTrace trace(where);
  HWND box = nullptr;
  if (!WaitUntil([&] { return (box = FindMessageBox(process_id)) != nullptr; }, timeout_ms)) return false;
  *seen = ReadMessageBox(box);
  return PressBoxButton(box, *seen, answer) == Press::kClosed;
}

namespace {

// `wide` in code page `page`.
std::string Encoded(UINT page, const std::wstring& wide) {
  int length = static_cast<int>(wide.size());
  std::string bytes(WideCharToMultiByte(page, 0, wide.data(), length, nullptr, 0, nullptr, nullptr), '\0');
  WideCharToMultiByte(page, 0, wide.data(), length, bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr);
  return bytes;
}

// The Shift_JIS bytes `text` between quotes, as the player reads them (see PrintTo).
std::string Readable(const std::string& text) {
  std::wstring wide = FromShiftJis(text);
  if (Encoded(932, wide) != text) return testing::PrintToString(text);
  std::string quoted = "\"";
  for (char c : Encoded(CP_UTF8, wide)) {
    if (c == '\r') {
      quoted += "\\r";
    } else if (c == '\n') {
      quoted += "\\n";
    } else {
      if (c == '"' || c == '\\') quoted += '\\';
      quoted += c;
    }
  }
  return quoted + "\"";
}

}  // namespace

void PrintTo(const MessageBoxSeen& box, std::ostream* out) {
  *out << "{" << Readable(box.title) << ", " << Readable(box.text) << ", ";
  switch (box.buttons) {
    case MB_OK:
      *out << "MB_OK}";
      break;
    case MB_OKCANCEL:
      *out << "MB_OKCANCEL}";
      break;
    case MB_YESNO:
      *out << "MB_YESNO}";
      break;
    case MB_YESNOCANCEL:
      *out << "MB_YESNOCANCEL}";
      break;
    default:
      *out << "buttons " << box.buttons << "}";
  }
}

std::vector<MessageBoxSeen> BoxesTitled(const std::string& title,
                                        const std::vector<std::pair<std::string, unsigned>>& texts_and_buttons) {
  std::vector<MessageBoxSeen> boxes;
  for (const auto& [text, buttons] : texts_and_buttons) boxes.push_back({title, text, buttons});
  return boxes;
}

std::vector<ListedProcess> ListProcesses() {
  std::vector<ListedProcess> processes;
  KernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot.IsOpen()) return processes;
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot.Get(), &entry); more; more = Process32Next(snapshot.Get(), &entry)) {
    KernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID));
    processes.push_back({entry.th32ProcessID, entry.th32ParentProcessID, entry.szExeFile,
                         process.IsOpen() ? MadeAt(process.Get()) : 0});
  }
  return processes;
}

bool StartedBy(const ListedProcess& process, DWORD starter_id, ULONGLONG starter_made) {
  // The ids of ended processes are given out again, so a process listed with a starter of this id may
  // have been started by an earlier process of the same id: Wine's own services, for one, were started
  // by a process that ended long ago. A process is made after its starter.
  return process.starter == starter_id && process.made != 0 && process.made >= starter_made;
}

namespace {

// Process `process_id` and every process it started that still runs, with their top-level windows:
// "launcher.exe 32 [] > game.exe 48 [Diablo II]".
std::string ProcessTree(DWORD process_id) {
  std::vector<ListedProcess> processes = ListProcesses();
  std::vector<ListedProcess> tree;
  for (const ListedProcess& process : processes) {
    if (process.id == process_id) tree.push_back(process);
  }
  for (size_t i = 0; i < tree.size(); ++i) {
    for (const ListedProcess& process : processes) {
      if (StartedBy(process, tree[i].id, tree[i].made) && process.id != process_id) tree.push_back(process);
    }
  }
  std::string text;
  for (const ListedProcess& process : tree) {
    text += (text.empty() ? "" : " > ") + process.program + " " + std::to_string(process.id) + " [";
    for (HWND window : WindowsOfProcess(process.id)) text += CaptionOf(window) + "|";
    text += "]";
  }
  return text;
}

}  // namespace

ProgramRun RunAndAnswer(RunningProgram& program, const std::vector<int>& answers, DWORD timeout_ms,
                        std::source_location where) {
  CallerTrace trace(where);
  ProgramRun run;
  if (!program.Started()) return run;  // a failure already
  DWORD start = GetTickCount(), limit = Scaled(timeout_ms);
  size_t next_answer = 0;
  while (GetTickCount() - start < limit) {
    if (program.WaitForExit(0, &run.exit_code)) {
      run.ended = true;
      return run;
    }
    HWND box = FindMessageBox(program.Id());
    if (!box) {
      Sleep(kPollMs);
      continue;
    }
    run.boxes.push_back(ReadMessageBox(box));
    // A box beyond the answers given is recorded and left unanswered: the program is then killed.
    if (next_answer == answers.size()) break;
    int answer = answers[next_answer++];
    Press pressed = PressBoxButton(box, run.boxes.back(), answer);
    if (pressed == Press::kNoSuchButton) {
      ADD_FAILURE() << "the box " << testing::PrintToString(run.boxes.back().text) << " has no button " << answer;
    }
    if (pressed != Press::kClosed) break;
  }
  if (GetTickCount() - start >= limit) {
    std::printf("the program did not end within %lu ms; still running: %s\n", static_cast<unsigned long>(limit),
                ProcessTree(program.Id()).c_str());
    std::fflush(stdout);
  }
  program.Kill();
  return run;
}

void ExpectEnds(const ProgramRun& run, const std::vector<MessageBoxSeen>& boxes, std::source_location where) {
  CallerTrace trace(where);
  EXPECT_TRUE(run.ended) << "the program did not end";
  if (run.ended) {
    EXPECT_EQ(run.exit_code, 0u);
  }
  EXPECT_EQ(run.boxes, boxes);
}

MessageBoxesRefused::MessageBoxesRefused() : module_(LoadLibraryA((BuildFolder() + "refuse_boxes.dll").c_str())) {
  using Install = HHOOK (*)();
  auto install = module_
                     ? reinterpret_cast<Install>(reinterpret_cast<void*>(GetProcAddress(module_, "InstallBoxRefusal")))
                     : nullptr;
  if (install) hook_ = install();
}

MessageBoxesRefused::~MessageBoxesRefused() {
  if (hook_) UnhookWindowsHookEx(hook_);
  if (module_) FreeLibrary(module_);
}

namespace {

// The game windows of a running stub game.
std::vector<HWND> StubGameWindows(DWORD process_id) {
  std::vector<HWND> windows;
  for (HWND window : WindowsOfProcess(process_id)) {
    if (ClassOf(window) == "StubGameWindow") windows.push_back(window);
  }
  return windows;
}

}  // namespace

std::unique_ptr<RunningProgram> StartStubGame(const std::string& windows, int ms, std::source_location where) {
  std::unique_ptr<RunningProgram> game;
  {
    ScopedEnvironmentVariable shown("STUB_GAME_WINDOWS", windows);
    StubGameLength length(ms);
    game = std::make_unique<RunningProgram>(BuildFolder() + "stub_game.exe", "", BuildFolder(), where);
  }
  CallerTrace trace(where);

  size_t expected = 1 + std::count(windows.begin(), windows.end(), ',');
  bool shown = WaitUntil([&] { return StubGameWindows(game->Id()).size() == expected; });
  if (!shown) ADD_FAILURE() << "the stub game did not show its windows (" << windows << ")";
  // A moment after they are shown, Wine activates the windows again and stacks them anew; a count of the
  // game windows that meets one moving up misses it. The game is started once that has passed: once the
  // order of the desktop's windows has held still for a while.
  std::vector<HWND> order = DesktopWindows();
  DWORD still_since = GetTickCount();
  bool settled = WaitUntil([&] {
    std::vector<HWND> now = DesktopWindows();
    if (now != order) {
      order = now;
      still_since = GetTickCount();
    }
    return GetTickCount() - still_since >= Scaled(200);
  });
  if (!settled) ADD_FAILURE() << "the desktop's windows never held still after the stub game showed its own";
  return game;
}

std::vector<StubGameStart> StubGameStarts(const std::string& log) {
  std::vector<StubGameStart> starts;
  std::string bytes = ReadBytes(log);

  for (size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2) {
    std::string line = bytes.substr(at, end - at);
    auto starts_with = [&](const char* key) { return line.compare(0, strlen(key), key) == 0; };
    if (starts_with("command line: ")) {
      starts.push_back(StubGameStart{line.substr(14), "", 0});
    } else if (starts_with("current folder: ") && !starts.empty()) {
      starts.back().folder = line.substr(16);
    } else if (starts_with("process: ") && !starts.empty()) {
      starts.back().process_id = static_cast<DWORD>(std::stoul(line.substr(9)));
    }
  }
  // A start counts once its last line is written.
  if (!starts.empty() && starts.back().process_id == 0) starts.pop_back();
  return starts;
}

bool WaitForStubGameStarts(const std::string& log, size_t count, DWORD timeout_ms) {
  return WaitUntil([&] { return StubGameStarts(log).size() >= count; }, timeout_ms);
}

void EndStubGame(DWORD process_id) {
  for (HWND window : StubGameWindows(process_id)) PostMessageA(window, WM_CLOSE, 0, 0);
}
