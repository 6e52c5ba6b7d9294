// Owners of Windows handles: each closes its handle when it goes, on every path, so no early return can
// leave a file open or a folder search running. For the Windows layer and the Windows-side tests.
#pragma once

#include <windows.h>

namespace platform {

// A handle that `Close` closes when its owner goes. The calls that open a handle give nullptr or
// INVALID_HANDLE_VALUE when they fail; the owner then holds none.
template <BOOL(WINAPI* Close)(HANDLE)>
class OwnedHandle {
 public:
  OwnedHandle() = default;
  explicit OwnedHandle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
  ~OwnedHandle() { Reset(); }
  OwnedHandle(OwnedHandle&& other) noexcept : handle_(other.Release()) {}
  OwnedHandle& operator=(OwnedHandle&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = other.Release();
    }
    return *this;
  }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;

  bool IsOpen() const { return handle_ != nullptr; }
  HANDLE Get() const { return handle_; }
  // Hands the handle over to the caller, who closes it; the owner then holds none.
  HANDLE Release() {
    HANDLE handle = handle_;
    handle_ = nullptr;
    return handle;
  }
  // Closes the handle now; the owner then holds none.
  void Reset() {
    if (handle_) Close(handle_);
    handle_ = nullptr;
  }

 private:
  HANDLE handle_ = nullptr;
};

// A file, process or thread (CreateFileA, CreateProcessA, OpenProcess), closed with CloseHandle.
using KernelHandle = OwnedHandle<CloseHandle>;
// A folder search (FindFirstFileA), ended with FindClose.
using FolderSearch = OwnedHandle<FindClose>;

}  // namespace platform
