// The platform's processes: this process's command line, the programs it starts, and the lock that lets
// one process of the user's session at a time work on a mod folder.
// Paths and texts are Shift_JIS byte strings, handed to and from the ANSI calls unchanged. The only
// implementation lies in win32/.
#pragma once

#include <string>

namespace platform {

// This process's command line, program name first, as Windows hands it over.
std::string ProcessCommandLine();

// A started process, held until it is destroyed.
class Process {
 public:
  Process() = default;
  explicit Process(void* handle) : handle_(handle) {}
  ~Process();
  Process(Process&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Process& operator=(Process&& other) noexcept;
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  bool Started() const { return handle_ != nullptr; }
  // Waits until the process has ended, or `milliseconds` at most; true once it has ended, and at once
  // when none was started.
  bool WaitForExit(unsigned milliseconds = kForever);
  static constexpr unsigned kForever = 0xFFFFFFFF;

 private:
  void* handle_ = nullptr;
};

// ---- One process at a time ----

// A lock that one process of the user's session holds at a time, named after this process's current
// folder (the mod folder) and `purpose`, so that processes in two folders never wait on each other. Take
// waits as long as another process holds it; a process that ends, however it ends, lets it go.
class FolderLock {
 public:
  explicit FolderLock(const std::string& purpose);
  ~FolderLock();  // lets it go
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  void Take();  // at once when held already
  // Takes it only when no other process holds it now: false, without waiting, when one does.
  bool TryTake();
  void Release();  // lets it go; nothing when not held
  bool Held() const { return held_; }

 private:
  void* mutex_ = nullptr;
  bool held_ = false;
};

// Starts `command_line` with CreateProcessA in `directory`, shown normally, inheriting no handle.
Process StartProcess(const std::string& command_line, const std::string& directory);
// Opens `file` with `parameters` in `directory` through the shell (ShellExecuteExA, verb "Open").
Process StartWithShell(const std::string& file, const std::string& parameters, const std::string& directory);

}  // namespace platform
