// File helpers for the tests.
#include "files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

// These helpers build, inspect and clear the files that tests work on, through the Win32 file
// calls directly. Whole files pass through ReadBytes and WriteBytes, while big ones are generated
// from a seed and later checked against the same seed without a second copy being kept. The
// functions that list, snapshot, mark or remove a folder go through WalkTree, which joins names by
// plain concatenation, so each folder argument must end in a backslash, as the results of
// BuildFolder and NewTemporaryFolder do. Failures mostly come back as false, zero or an empty
// value; only NewTemporaryFolder ends the program.
std::string BuildFolder() {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

namespace {

// `path` opened for reading, shared with readers and writers.
KernelHandle OpenForReading(const std::string& path) {
  // Sharing with writers lets a test read a file that another program still holds open for
  // writing, provided that program shares it for reading.
  return KernelHandle(
      CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
}

// `path` made anew and empty, unshared.
KernelHandle CreateForWriting(const std::string& path) {
  return KernelHandle(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
}

}  // namespace

// A file that cannot be opened and an empty file both give an empty string; a caller that must
// tell them apart asks Exists.
std::string ReadBytes(const std::string& path) {
  KernelHandle file = OpenForReading(path);
  if (!file.IsOpen()) return std::string();
  std::string bytes;
  char chunk[65536];
  DWORD got = 0;
  while (ReadFile(file.Get(), chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
  return bytes;
}

// An existing file is replaced, but not one that is read-only or that someone else holds open: the
// open then fails and the result is false.
bool WriteBytes(const std::string& path, const std::string& bytes) {
  KernelHandle file = CreateForWriting(path);
  DWORD written = 0;
  return file.IsOpen() && WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

// Writes `head` at the start and `tail` at offset `tail_at`, so a file of gigabytes is made
// without writing what lies between. Its size becomes `tail_at` plus the length of `tail`.
bool WriteWithHole(const std::string& path, const std::string& head, uint64_t tail_at, const std::string& tail) {
  KernelHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  DWORD written = 0;
  // The offset goes in as two halves: 5000000000 gives a high half of 1 and a low half of
  // 705032704. Because the high half is passed, the low one counts as unsigned, so its top bit
  // does not turn the move backwards.
  LONG high = static_cast<LONG>(tail_at >> 32);
  return file.Get() != INVALID_HANDLE_VALUE &&
         WriteFile(file.Get(), head.data(), static_cast<DWORD>(head.size()), &written, nullptr) &&
         SetFilePointer(file.Get(), static_cast<LONG>(tail_at), &high, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
         WriteFile(file.Get(), tail.data(), static_cast<DWORD>(tail.size()), &written, nullptr) &&
         written == tail.size();
}

// True for a folder as well as for a file.
bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

namespace {

// The bytes of a generated file, a piece at a time: xorshift64* started from a hash of the seed.
class Generator {
 public:
  explicit Generator(const std::string& seed) {
    // The bytes are taken as unsigned so that a seed character above 127 is not sign-extended into
    // the upper bits of the state.
    for (unsigned char byte : seed) state_ = (state_ ^ byte) * 1099511628211ULL;
    // A zero state would stay zero through every shift and exclusive or, and the file would be all
    // zeros.
    if (state_ == 0) state_ = 1;
  }
  // Fills `piece` with the next `size` bytes.
  void Next(std::vector<char>& piece, size_t size) {
    piece.resize(size);
    size_t at = 0;
    for (; at + 8 <= size; at += 8) {
      unsigned long long word = Word();
      memcpy(piece.data() + at, &word, 8);
    }
    // A last part shorter than 8 bytes still uses up a whole word: 13 bytes take two words and
    // drop 3 bytes of the second. So only the last piece of a file may have a size that is no
    // multiple of 8, or the contents would depend on how the file was cut.
    if (at < size) {
      unsigned long long word = Word();
      memcpy(piece.data() + at, &word, size - at);
    }
  }

 private:
  unsigned long long Word() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 2685821657736338717ULL;
  }

  unsigned long long state_ = 14695981039346656037ULL;
};

// A multiple of 8, as Generator::Next needs for all pieces but the last. With such a size the
// writer and the checker get the same stream.
constexpr size_t kPiece = 1 << 20;

}  // namespace

// A size of 2500000 is written as two pieces of 1048576 bytes and one of 402848. A size of 0
// leaves an empty file and counts as success.
bool WriteGenerated(const std::string& path, const std::string& seed, long long size) {
  KernelHandle file = CreateForWriting(path);
  if (!file.IsOpen()) return false;
  Generator generator(seed);
  std::vector<char> piece;
  bool ok = true;
  for (long long left = size; ok && left > 0;) {
    size_t now = left < static_cast<long long>(kPiece) ? static_cast<size_t>(left) : kPiece;
    generator.Next(piece, now);
    DWORD written = 0;
    ok = WriteFile(file.Get(), piece.data(), static_cast<DWORD>(now), &written, nullptr) && written == now;
    left -= now;
  }
  return ok;
}

// Generates the stream of WriteGenerated again and compares it piece by piece, stopping at the
// first difference, so memory use stays at two pieces whatever the size.
bool HoldsGenerated(const std::string& path, const std::string& seed, long long size) {
  KernelHandle file = OpenForReading(path);
  if (!file.IsOpen()) return false;
  LARGE_INTEGER actual;
  // The size is compared first: a longer file that merely begins with the right bytes would pass
  // the loop below.
  bool same = GetFileSizeEx(file.Get(), &actual) && actual.QuadPart == size;
  Generator generator(seed);
  std::vector<char> expected, read(kPiece);
  for (long long left = size; same && left > 0;) {
    size_t now = left < static_cast<long long>(kPiece) ? static_cast<size_t>(left) : kPiece;
    generator.Next(expected, now);
    DWORD got = 0;
    same = ReadFile(file.Get(), read.data(), static_cast<DWORD>(now), &got, nullptr) && got == now &&
           memcmp(read.data(), expected.data(), now) == 0;
    left -= now;
  }
  return same;
}

bool SetLocalWriteTime(const std::string& path, int year, int month, int day, int hour, int minute, int second) {
  SYSTEMTIME fields = {};
  fields.wYear = static_cast<WORD>(year);
  fields.wMonth = static_cast<WORD>(month);
  fields.wDay = static_cast<WORD>(day);
  fields.wHour = static_cast<WORD>(hour);
  fields.wMinute = static_cast<WORD>(minute);
  fields.wSecond = static_cast<WORD>(second);
  FILETIME local, utc;
  // Fields that form no valid date, such as month 13, fail in the first conversion, and the file
  // is left untouched.
  return SystemTimeToFileTime(&fields, &local) && LocalFileTimeToFileTime(&local, &utc) && SetWriteTime(path, utc);
}

bool SetWriteTime(const std::string& path, const FILETIME& utc) {
  KernelHandle file(
      CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
  // The two null arguments leave the creation and last access times as they are.
  return file.IsOpen() && SetFileTime(file.Get(), nullptr, nullptr, &utc);
}

// The time as one number in FILETIME units of 100 nanoseconds, so that times compare directly; 0
// when the file's attributes cannot be read.
ULONGLONG WriteTime(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  return (static_cast<ULONGLONG>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
}

// The name comes from the folder's entry rather than from `path`, so it shows the upper and lower
// case the file was stored with. Only the last part of the path is returned, and an empty string
// when nothing is found.
std::string StoredName(const std::string& path) {
  FolderEntries search(path);
  return search.Found() ? search.found.cFileName : std::string();
}

namespace {

// Calls `visit` with each entry's path relative to `folder` and its find data. `visit` is copied
// into each nested walk, so whatever it gathers must be captured by reference.
template <typename Visit>
void WalkTree(const std::string& folder, const std::string& relative, Visit visit, bool recurse = true) {
  FolderEntries search(folder + relative + "*");
  if (!search.Found()) return;
  do {
    const WIN32_FIND_DATAA& found = search.found;
    std::string name = found.cFileName;
    // Following these two entries would walk the same folder, or its parent, without end.
    if (name == "." || name == "..") continue;
    bool is_folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // The contents come before the folder itself: for a folder "a" holding "b.txt", `visit` gets
    // "a\b.txt" and then "a". RemoveTree depends on this order, since only an empty folder can be
    // removed.
    if (is_folder && recurse) WalkTree(folder, relative + name + "\\", visit);
    visit(relative + name, found);
  } while (search.Next());
}

}  // namespace

void RemoveTree(const std::string& folder) {
  // An empty name would be the current folder, the checkout the tests run from: nothing is removed.
  if (folder.empty()) return;
  WalkTree(folder, "", [&](const std::string& relative, const WIN32_FIND_DATAA& found) {
    std::string path = folder + relative;
    // DeleteFileA refuses a read-only file, such as those MakeFilesReadOnly leaves, so the
    // attribute is cleared first.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      RemoveDirectoryA(path.c_str());
    } else {
      DeleteFileA(path.c_str());
    }
  });
  RemoveDirectoryA(folder.c_str());
}

// The process id keeps test programs running side by side apart, and the counter separates the
// folders of one program, as in "vhtest-1234-1\" and "vhtest-1234-2\".
std::string NewTemporaryFolder() {
  static int made = 0;
  char temp[MAX_PATH] = "";
  DWORD length = GetTempPathA(MAX_PATH, temp);
  for (;;) {
    std::string folder =
        std::string(temp) + "vhtest-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++made) + "\\";
    // GetTempPathA returns 0 on failure and the size it needs when the buffer is too small; in
    // both cases no folder is tried.
    if (length > 0 && length < MAX_PATH && CreateDirectoryA(folder.c_str(), nullptr)) return folder;
    // A folder left by an earlier process that had the same id is not reused; the next number is
    // tried.
    if (length > 0 && length < MAX_PATH && GetLastError() == ERROR_ALREADY_EXISTS) continue;
    // A test without a folder of its own would lay its files out in the current folder, the checkout it
    // runs from, and remove them with everything beside them afterwards: the test program ends here.
    std::fprintf(stderr, "no temporary folder could be made under \"%s\" (error %lu)\n", temp, GetLastError());
    std::abort();
  }
}

// Two snapshots are equal when the same paths exist with the same sizes, write times, contents and
// read-only marks. A folder counts only by its presence, so its own write time makes no
// difference.
std::string Snapshot(const std::string& folder, bool recurse) {
  std::map<std::string, std::string> entries;
  WalkTree(
      folder, "",
      [&](const std::string& relative, const WIN32_FIND_DATAA& found) {
        std::string line;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
          line = "folder";
        } else {
          // FNV-1a over the contents, read a piece at a time: an archive of the game's runs to gigabytes.
          unsigned long long hash = 14695981039346656037ULL;
          KernelHandle file(CreateFileA((folder + relative).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, 0, nullptr));
          static unsigned char piece[1 << 16];
          DWORD got = 0;
          while (file.Get() != INVALID_HANDLE_VALUE && ReadFile(file.Get(), piece, sizeof piece, &got, nullptr) && got > 0) {
            for (DWORD i = 0; i < got; ++i) hash = (hash ^ piece[i]) * 1099511628211ULL;
          }
          ULONGLONG time = (static_cast<ULONGLONG>(found.ftLastWriteTime.dwHighDateTime) << 32) |
                           found.ftLastWriteTime.dwLowDateTime;
          line = std::to_string(found.nFileSizeLow) + " bytes, written " + std::to_string(time) + ", contents " +
                 std::to_string(hash) + (found.dwFileAttributes & FILE_ATTRIBUTE_READONLY ? ", read-only" : "");
        }
        // The map sorts by path, which makes the text independent of the order in which the system
        // lists the entries.
        entries[relative] = line;
      },
      recurse);
  std::string snapshot;
  for (const auto& entry : entries) snapshot += entry.first + ": " + entry.second + "\n";
  return snapshot;
}

// Names come in the order the system lists them, unsorted, and subfolders are left out.
std::vector<std::string> FolderFileNames(const std::string& folder) {
  std::vector<std::string> names;
  WalkTree(
      folder, "",
      [&](const std::string& name, const WIN32_FIND_DATAA& found) {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(name);
      },
      false);
  return names;
}

std::map<std::string, std::string> FolderContents(const std::string& folder) {
  std::map<std::string, std::string> contents;
  WalkTree(
      folder, "",
      [&](const std::string& name, const WIN32_FIND_DATAA& found) {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) contents[name] = ReadBytes(folder + name);
      },
      false);
  return contents;
}

std::map<std::string, std::string> TreeContents(const std::string& folder) {
  std::map<std::string, std::string> contents;
  WalkTree(folder, "", [&](const std::string& relative, const WIN32_FIND_DATAA& found) {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      // The trailing backslash marks a folder, which an empty value alone could not do, since an
      // empty file has one too. TreeFiles relies on this mark.
      contents[relative + "\\"] = "";
    } else {
      contents[relative] = ReadBytes(folder + relative);
    }
  });
  return contents;
}

void MakeFilesReadOnly(const std::string& folder) {
  WalkTree(folder, "", [&](const std::string& relative, const WIN32_FIND_DATAA& found) {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      // The mark is added to the attributes found, so others such as hidden survive.
      SetFileAttributesA((folder + relative).c_str(), found.dwFileAttributes | FILE_ATTRIBUTE_READONLY);
    }
  });
}

std::set<std::string> ReadOnlyFiles(const std::string& folder) {
  std::set<std::string> read_only;
  WalkTree(folder, "", [&](const std::string& relative, const WIN32_FIND_DATAA& found) {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && (found.dwFileAttributes & FILE_ATTRIBUTE_READONLY)) {
      read_only.insert(relative);
    }
  });
  return read_only;
}

// GoogleTest calls this when a check fails. A file of 30 bytes shows its size, its first 24 bytes
// and "...", which keeps large contents out of the message.
void PrintTo(const HeldFile& file, std::ostream* out) {
  *out << "{" << file.bytes.size() << " bytes " << testing::PrintToString(file.bytes.substr(0, 24))
       << (file.bytes.size() > 24 ? "..." : "") << ", written " << file.written << "}";
}

std::map<std::string, HeldFile> TreeFiles(const std::string& folder) {
  std::map<std::string, HeldFile> files;
  for (const auto& [path, bytes] : TreeContents(folder)) {
    // A folder gets a default HeldFile without its write time being read, so a change to that time
    // does not show up in a comparison.
    files[path] = path.back() == '\\' ? HeldFile() : HeldFile{bytes, WriteTime(folder + path)};
  }
  return files;
}
