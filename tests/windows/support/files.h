// File helpers for the tests: whole-file reads and writes, dates, folder trees and their snapshots.
#pragma once

#include <windows.h>

#include <cstdint>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "handles.h"

// The folder of the running test program, ending in a backslash; the programs under test lie there.
std::string BuildFolder();

std::string ReadBytes(const std::string& path);  // empty when the file cannot be read
bool WriteBytes(const std::string& path, const std::string& bytes);
// Writes `head` at the start of `path` and `tail` at `tail_at`, with a hole between them that the file
// system keeps without writing it (zeros when read): a large file, such as an archive of the game's, in
// no time.
bool WriteWithHole(const std::string& path, const std::string& head, uint64_t tail_at, const std::string& tail);
bool Exists(const std::string& path);

// Generated contents, for files of a real game's sizes: `size` bytes that follow from `seed` (say, a
// file's owner and name), so no two files of a sample are alike. Written and compared a piece at a
// time, never held whole, so hundreds of megabytes cost no memory.
bool WriteGenerated(const std::string& path, const std::string& seed, long long size);
// True when `path` holds exactly the bytes WriteGenerated writes for `seed` and `size`.
bool HoldsGenerated(const std::string& path, const std::string& seed, long long size);

// Sets the last-write time of `path` to a calendar time in this process's local time zone.
bool SetLocalWriteTime(const std::string& path, int year, int month, int day, int hour, int minute, int second = 0);
// Sets the last-write time of `path` to the UTC file time `utc`.
bool SetWriteTime(const std::string& path, const FILETIME& utc);
// The last-write time of `path` as a raw UTC file time; 0 when missing.
ULONGLONG WriteTime(const std::string& path);

// The exact name a folder entry carries, letter case included; empty when missing.
std::string StoredName(const std::string& path);

// Removes a folder and everything in it; an empty name, which would be the current folder, removes nothing.
void RemoveTree(const std::string& folder);

// A fresh, empty folder under the temporary folder, ending in a backslash. Where none can be made (a Wine
// session gone bad), the test program ends: an empty name would lay a test's files out in the current
// folder, the checkout, and remove them with everything beside them.
std::string NewTemporaryFolder();

// A fresh temporary folder for one test, removed with everything in it afterwards.
struct TemporaryFolder {
  TemporaryFolder() : path(NewTemporaryFolder()) {}
  ~TemporaryFolder() { RemoveTree(path); }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  std::string operator/(const std::string& name) const { return path + name; }
  const std::string path;  // ends in a backslash
};

// Holds a file open without sharing, as a program that has it in use does: nobody else can open, read,
// replace or delete it. Released on destruction.
class LockedFile {
 public:
  explicit LockedFile(const std::string& path)
      : file_(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr)) {}
  bool IsOpen() const { return file_.IsOpen(); }
  HANDLE Get() const { return file_.Get(); }

 private:
  KernelHandle file_;
};

// Makes `folder` the current folder of this process while it lives, then the one before it again.
class ScopedCurrentFolder {
 public:
  explicit ScopedCurrentFolder(const std::string& folder) {
    GetCurrentDirectoryA(MAX_PATH, previous_);
    SetCurrentDirectoryA(folder.c_str());
  }
  ~ScopedCurrentFolder() { SetCurrentDirectoryA(previous_); }
  ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
  ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

 private:
  char previous_[MAX_PATH] = "";
};

// Every file and folder under `folder` (with `recurse`, else only those directly in it), one line each:
// relative path, size, last-write time, a hash of the contents and the read-only attribute, sorted. Two snapshots are
// equal when nothing under the folder changed.
std::string Snapshot(const std::string& folder, bool recurse = true);

// The names of the files directly in `folder`, as they are stored.
std::vector<std::string> FolderFileNames(const std::string& folder);

// The files directly in `folder`, by the names they are stored under, with their contents.
std::map<std::string, std::string> FolderContents(const std::string& folder);

// Everything under `folder`, by the paths relative to it that the entries are stored under: each file
// with its contents, each folder with a backslash after its path and no contents.
std::map<std::string, std::string> TreeContents(const std::string& folder);

// Gives every file under `folder` the read-only attribute, as a copy from a CD or a backup disc does.
void MakeFilesReadOnly(const std::string& folder);
// The files under `folder` that have the read-only attribute, by their paths relative to it.
std::set<std::string> ReadOnlyFiles(const std::string& folder);

// A file as it stands: its bytes and its last-write time (a raw UTC file time); a folder holds no bytes and
// has the time 0.
struct HeldFile {
  std::string bytes;
  ULONGLONG written = 0;
  bool operator==(const HeldFile&) const = default;
};
// Shows a held file in a failed check by its size, time and first bytes.
void PrintTo(const HeldFile& file, std::ostream* out);

// Everything under `folder` as TreeContents names it, each file with its bytes and last-write time.
std::map<std::string, HeldFile> TreeFiles(const std::string& folder);
