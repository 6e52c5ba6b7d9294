// The command line and the starting of other programs.
#include <windows.h>
// shellapi.h builds on windows.h.
#include <shellapi.h>

#include <vector>

#include "platform_files.h"
#include "platform_processes.h"

namespace platform {

std::string ProcessCommandLine() { return GetCommandLineA(); }

Process::~Process() {
  if (handle_) CloseHandle(handle_);
}

Process& Process::operator=(Process&& other) noexcept {
  if (this != &other) {
    if (handle_) CloseHandle(handle_);
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

bool Process::WaitForExit(unsigned milliseconds) {
  return !handle_ || WaitForSingleObject(handle_, milliseconds) != WAIT_TIMEOUT;
}

FolderLock::FolderLock(const std::string& purpose) {
  // A mutex of the session ("Local\"), named after the folder as Windows spells it in full, in one letter
  // case. A backslash cannot stand in the name: every byte 5C becomes "/", which no full path holds, so
  // two folders never share a name, whether the byte is a backslash or the second byte of a Shift_JIS
  // character. A name too long for a mutex (a folder path of over 200 bytes) makes no lock: Take then
  // waits for nothing.
  char folder[MAX_PATH];
  DWORD length = GetCurrentDirectoryA(MAX_PATH, folder);
  std::string name = FoldCase(std::string(folder, length < MAX_PATH ? length : 0));
  for (char& byte : name) {
    if (byte == '\\') byte = '/';
  }
  mutex_ = CreateMutexA(nullptr, FALSE, ("Local\\" + purpose + " " + name).c_str());
}

FolderLock::~FolderLock() {
  Release();
  if (mutex_) CloseHandle(mutex_);
}

void FolderLock::Take() {
  // WAIT_ABANDONED: the process that held it ended without letting it go; it is this one's now.
  if (!held_ && mutex_) held_ = WaitForSingleObject(mutex_, INFINITE) != WAIT_FAILED;
}

bool FolderLock::TryTake() {
  if (!held_ && mutex_) {
    DWORD waited = WaitForSingleObject(mutex_, 0);
    held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
  }
  return held_ || !mutex_;
}

void FolderLock::Release() {
  if (held_) ReleaseMutex(mutex_);
  held_ = false;
}

Process StartProcess(const std::string& command_line, const std::string& directory) {
  std::vector<char> line(command_line.begin(), command_line.end());
  line.push_back('\0');  // CreateProcessA may write into the command line
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION started = {};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr, directory.c_str(),
                      &startup, &started)) {
    return Process();
  }
  CloseHandle(started.hThread);
  return Process(started.hProcess);
}

Process StartWithShell(const std::string& file, const std::string& parameters, const std::string& directory) {
  // The shell is loaded only here, where a start that CreateProcessA refused needs it: linked in, it would
  // load with every program at every start (under Wine, the shell and what it needs take milliseconds).
  using ShellExecuteExFunction = BOOL(WINAPI*)(SHELLEXECUTEINFOA*);
  HMODULE shell = LoadLibraryA("shell32.dll");
  FARPROC found = shell ? GetProcAddress(shell, "ShellExecuteExA") : nullptr;
  if (!found) return Process();
  // The void function type between the two: a function found by name has the type its name promises.
  auto shell_execute = reinterpret_cast<ShellExecuteExFunction>(reinterpret_cast<void (*)()>(found));
  SHELLEXECUTEINFOA request = {};
  request.cbSize = sizeof request;
  // No error box from the shell: a start that fails is the caller's to report, or not.
  request.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  request.lpVerb = "Open";
  request.lpFile = file.c_str();
  request.lpParameters = parameters.c_str();
  request.lpDirectory = directory.c_str();
  request.nShow = SW_SHOWNORMAL;
  if (!shell_execute(&request)) return Process();
  return Process(request.hProcess);  // none when the shell handed the file to a running program
}

}  // namespace platform
