// Owners of the Win32 handles the tests open, each closed when its owner goes, however a test ends.
#pragma once

#include <windows.h>

#include <string>
#include <utility>

// A kernel object: a file, a process, a snapshot. Holds nothing when given nullptr or
// INVALID_HANDLE_VALUE, which is what the calls that open one return on failure.
class OwnedHandle {
 public:
  explicit OwnedHandle(HANDLE handle = nullptr) : handle_(handle) {}
  ~OwnedHandle() {
    if (Held()) CloseHandle(handle_);
  }
  OwnedHandle(OwnedHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  OwnedHandle& operator=(OwnedHandle&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }

  bool Held() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

// A folder search begun with FindFirstFileA; its first entry is in `found`.
class FolderSearch {
 public:
  explicit FolderSearch(const std::string& pattern) : find_(FindFirstFileA(pattern.c_str(), &found)) {}
  ~FolderSearch() {
    if (Found()) FindClose(find_);
  }
  FolderSearch(const FolderSearch&) = delete;
  FolderSearch& operator=(const FolderSearch&) = delete;

  // Whether the search found an entry at all.
  bool Found() const { return find_ != INVALID_HANDLE_VALUE; }
  // Moves `found` to the next entry; false when there is none.
  bool Next() { return FindNextFileA(find_, &found) != FALSE; }

  WIN32_FIND_DATAA found;

 private:
  HANDLE find_;
};
