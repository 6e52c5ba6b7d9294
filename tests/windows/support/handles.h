// Owners of the Win32 handles the tests open, each closed when its owner goes, however a test ends: the
// Windows layer's own owners (win32/owned_handle.h), and a walk over a folder's entries built on them.
#pragma once

#include <windows.h>

#include <string>

#include "win32/owned_handle.h"

using platform::KernelHandle;

// The entries of a folder search begun with FindFirstFileA; the first one is in `found`.
class FolderEntries {
 public:
  explicit FolderEntries(const std::string& pattern) : search_(FindFirstFileA(pattern.c_str(), &found)) {}

  // Whether the search found an entry at all.
  bool Found() const { return search_.IsOpen(); }
  // Moves `found` to the next entry; false when there is none.
  bool Next() { return FindNextFileA(search_.Get(), &found) != FALSE; }

  WIN32_FIND_DATAA found;

 private:
  platform::FolderSearch search_;
};
