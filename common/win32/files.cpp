// Files, folders and file times over the ANSI Win32 calls.
#include <windows.h>

#include <algorithm>

#include "owned_handle.h"
#include "platform_files.h"
#include "platform_open_file.h"
#include "platform_times.h"
#include "text.h"

namespace platform {
namespace {

// Length of `path` without its trailing characters in `strip`. Walks the text character by character:
// in Shift_JIS the byte 5C ("\\") can be the second byte of a character such as "ソ" (83 5C), which must
// not be taken for a backslash.
size_t LengthWithout(const std::string& path, const char* strip) {
  size_t keep = 0;
  for (size_t i = 0; i < path.size();) {
    bool lead = IsDBCSLeadByte(static_cast<BYTE>(path[i])) && i + 1 < path.size();
    bool strippable = !lead && strchr(strip, path[i]) != nullptr;
    i += lead ? 2 : 1;
    if (!strippable) keep = i;
  }
  return keep;
}

// Seconds from 1 January 1601 to 1 January 1970, the start of the counts in local time we hand out.
constexpr int64_t kUnixEpochSeconds = 11644473600LL;
constexpr int64_t kTicksPerSecond = 10000000LL;

int64_t Ticks(const FILETIME& time) {
  return static_cast<int64_t>((static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

int64_t LocalSeconds(const FILETIME& utc) {
  FILETIME local;
  if (!FileTimeToLocalFileTime(&utc, &local)) return 0;
  return Ticks(local) / kTicksPerSecond - kUnixEpochSeconds;
}

long long SizeOf(DWORD high, DWORD low) { return static_cast<long long>((static_cast<uint64_t>(high) << 32) | low); }

// What the file system tells of the file or folder `path` into `found`; false when it is missing. The
// attributes, size and times that a folder listing gives of the name, asked of the name alone: a search
// (FindFirstFileA) opens the folder and searches it, a round trip to Wine's server some forty times as
// long as this question.
bool AttributesOf(const std::string& path, WIN32_FILE_ATTRIBUTE_DATA& found) {
  return GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &found) != FALSE;
}

// A scanner or an indexer opens a file that was just written for a fraction of a second, and a rename,
// a deletion or a copy that meets it fails. Such a failure is tried again for about a second before it
// counts; a file held for longer fails as before. Nothing waits when nothing is held: only these errors
// are tried again, never a missing name, an existing target or a folder where a file should be.
constexpr DWORD kHeldForAMomentMs = 1000;
constexpr DWORD kTryAgainAfterMs = 50;

// Whether `error`, met on `path`, may be a hold that passes: a sharing or lock violation; or access denied
// to a file that is neither a folder nor read-only, or that Windows keeps for a moment after another
// program deleted it. A folder or a read-only file stays denied.
bool MayPass(DWORD error, const std::string& path) {
  if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) return true;
  if (error != ERROR_ACCESS_DENIED) return false;
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return GetLastError() == ERROR_ACCESS_DENIED;
  return (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) == 0;
}

// Runs `attempt` on `path` (true when it succeeded) until it succeeds, fails for another reason than a
// hold that may pass, or has been tried for about a second.
template <typename Attempt>
bool TriedAgainWhileHeld(const std::string& path, Attempt attempt) {
  for (DWORD waited = 0;; waited += kTryAgainAfterMs) {
    if (attempt()) return true;
    if (waited >= kHeldForAMomentMs || !MayPass(GetLastError(), path)) return false;
    Sleep(kTryAgainAfterMs);
  }
}

}  // namespace

// Windows neither opens a read-only file for writing nor lets a copy or a rename replace it; Wine lets a
// rename replace it, and Wine run as root writes it. Every write and replacement asks here first, so the
// programs keep a file the player protects on every host.
bool IsReadOnlyFile(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
         (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

long long FileSize(const std::string& path) {
  std::string name = path.substr(0, LengthWithout(path, "\\"));
  if (name.empty()) return kMissing;

  // A drive root ("C:" once its backslash is gone) would be the drive's current folder.
  if (name.size() == 2 && name[1] == ':') {
    return GetDriveTypeA((name + "\\").c_str()) == DRIVE_NO_ROOT_DIR ? kMissing : kFolder;
  }
  WIN32_FILE_ATTRIBUTE_DATA found;
  if (!AttributesOf(name, found)) return kMissing;
  if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return kFolder;
  return SizeOf(found.nFileSizeHigh, found.nFileSizeLow);
}

bool CopyFileOver(const std::string& from, const std::string& to) {
  return !IsReadOnlyFile(to) &&
         TriedAgainWhileHeld(to, [&] { return CopyFileA(from.c_str(), to.c_str(), FALSE) != FALSE; });
}

bool RenameFile(const std::string& from, const std::string& to) {
  return TriedAgainWhileHeld(from, [&] { return MoveFileA(from.c_str(), to.c_str()) != FALSE; });
}

bool RemoveFile(const std::string& path) {
  // A read-only file is refused, as Windows refuses it, at once: no wait can change that (MayPass).
  return TriedAgainWhileHeld(path, [&] { return DeleteFileA(path.c_str()) != FALSE; });
}

void MakeOwnFileWritable(const std::string& path) {
  // A copy takes its source's attributes; a read-only one is still ours to replace or delete.
  if (IsReadOnlyFile(path)) {
    SetFileAttributesA(path.c_str(), GetFileAttributesA(path.c_str()) & ~FILE_ATTRIBUTE_READONLY);
  }
}

bool RemoveOwnFile(const std::string& path) {
  if (RemoveFile(path)) return true;
  DWORD error = GetLastError();
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || !IsReadOnlyFile(path)) return false;
  MakeOwnFileWritable(path);
  return RemoveFile(path);
}

bool CanBeMoved(const std::string& path) {
  // A rename or a deletion opens the file for deleting, sharing it with every other opener; that open is
  // refused while another program holds the file without sharing its deletion.
  return !IsReadOnlyFile(path) && TriedAgainWhileHeld(path, [&] {
    return KernelHandle(CreateFileA(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, 0, nullptr))
        .IsOpen();
  });
}

bool MoveFileOver(const std::string& from, const std::string& to) {
  // Most moves go to a free name: one rename, with nothing to ask first (under Wine each question about a
  // name that is not there reads the whole folder). A name that is there is asked first whether it is
  // read-only, as Windows refuses to replace such a file.
  if (MoveFileA(from.c_str(), to.c_str())) return true;
  return !IsReadOnlyFile(to) && TriedAgainWhileHeld(to, [&] {
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
  });
}

std::string UnfinishedCopyOf(const std::string& target) { return target + kUnfinishedCopySuffix; }

namespace {

// Writes out to the disk what the system still holds of a finished copy, so that a power cut after the
// copy has taken its target's place cannot leave the target at full size with its data never written
// (a power cut keeps the renames, which the file system journals, and loses the data it had not yet
// written: the file comes back full of zero bytes). A copy that took its source's read-only attribute
// cannot be opened for writing: the attribute is cleared for the moment of the flush and set again, so
// a read-only file is written out as any other. False when that fails (a disk that fills up only now, a
// copy that cannot be opened): the copy then never takes its target's place.
bool WrittenOut(const std::string& path) {
  auto flushed = [&] {
    KernelHandle file;
    TriedAgainWhileHeld(path, [&] {
      file =
          KernelHandle(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
      return file.IsOpen();
    });
    return file.IsOpen() && FlushFileBuffers(file.Get()) != FALSE;
  };
  if (flushed()) return true;
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) == 0 ||
      !SetFileAttributesA(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY)) {
    return false;
  }
  bool written = flushed();
  return SetFileAttributesA(path.c_str(), attributes) && written;
}

}  // namespace

bool StartWholeCopy(const std::string& from, const std::string& to) {
  // A copy that fails half-way keeps what it wrote (Wine even stamps it with the source's time): it must
  // not stay behind. A leftover of an earlier copy is copied over; one that took a read-only attribute
  // refuses that, and goes first.
  std::string unfinished = UnfinishedCopyOf(to);
  auto copy = [&] {
    return TriedAgainWhileHeld(unfinished, [&] { return CopyFileA(from.c_str(), unfinished.c_str(), FALSE) != FALSE; });
  };
  bool copied = copy() || (RemoveOwnFile(unfinished) && copy());
  if (copied && WrittenOut(unfinished)) return true;
  DiscardUnfinishedCopy(to);
  return false;
}

bool FinishWholeCopy(const std::string& to) {
  if (MoveFileOver(UnfinishedCopyOf(to), to)) return true;
  DiscardUnfinishedCopy(to);
  return false;
}

void DiscardUnfinishedCopy(const std::string& to) { RemoveOwnFile(UnfinishedCopyOf(to)); }

bool CopyFileWhole(const std::string& from, const std::string& to) {
  return StartWholeCopy(from, to) && FinishWholeCopy(to);
}

namespace {

// Writes the temporary file of `path` with `fill` (given the file open for writing) and writes it out
// to the disk. False, with nothing left under the temporary name, when any write fails.
template <typename Fill>
bool WriteUnfinished(const std::string& path, Fill fill) {
  std::string unfinished = UnfinishedCopyOf(path);
  DiscardUnfinishedCopy(path);  // a leftover may carry the read-only attribute
  File out(unfinished, OpenMode::kCreate);
  fill(out);
  if (out.Close() && WrittenOut(unfinished)) return true;
  DiscardUnfinishedCopy(path);
  return false;
}

}  // namespace

bool WriteFileWhole(const std::string& path, std::string_view bytes) {
  return WriteUnfinished(path, [&](File& out) { out.Write(bytes); }) && FinishWholeCopy(path);
}

bool OverwriteStartWhole(const std::string& path, std::string_view bytes) {
  bool written = false;
  {
    File old(path, OpenMode::kUpdate);
    if (!old.IsOpen()) return false;
    written = WriteUnfinished(path, [&](File& out) {
      out.Write(bytes);
      // What the old file holds after as many bytes stays, byte for byte.
      for (size_t i = 0; i < bytes.size(); ++i) old.Get();
      for (int byte = old.Get(); byte >= 0; byte = old.Get()) {
        char kept = static_cast<char>(byte);
        out.Write(std::string_view(&kept, 1));
      }
    });
  }  // closed: a file held open, even by us, cannot be replaced
  return written && FinishWholeCopy(path);
}

bool CreateFolder(const std::string& path) {
  return CreateDirectoryA(path.substr(0, LengthWithout(path, " \\/")).c_str(), nullptr) != FALSE;
}

bool RemoveFolder(const std::string& path) { return RemoveDirectoryA(path.c_str()) != FALSE; }

LocalTime CurrentLocalTime() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

std::string FoldCase(const std::string& name) {
  // CharUpperBuffA knows the code page: the second byte of a Shift_JIS character stays as it is.
  std::string folded = name;
  if (!folded.empty()) CharUpperBuffA(&folded[0], static_cast<DWORD>(folded.size()));
  return folded;
}

LocalTime LastWriteTimeOf(const std::string& path) {
  FILETIME written = {0, 0};
  KernelHandle file(
      CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.IsOpen()) GetFileTime(file.Get(), nullptr, nullptr, &written);
  FILETIME local;
  SYSTEMTIME fields;
  if (!FileTimeToLocalFileTime(&written, &local) || !FileTimeToSystemTime(&local, &fields)) return LocalTime();
  return {fields.wYear, fields.wMonth, fields.wDay, fields.wHour, fields.wMinute, fields.wSecond};
}

int64_t ListedLastWriteSeconds(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA found;
  return AttributesOf(path, found) ? LocalSeconds(found.ftLastWriteTime) : 0;
}

bool SetLastWriteSeconds(const std::string& path, int64_t seconds) {
  // The count is local time; turn it into calendar fields, then into a file time in UTC.
  FILETIME local_ticks;
  int64_t ticks = (seconds + kUnixEpochSeconds) * kTicksPerSecond;
  local_ticks.dwLowDateTime = static_cast<DWORD>(ticks);
  local_ticks.dwHighDateTime = static_cast<DWORD>(static_cast<uint64_t>(ticks) >> 32);
  SYSTEMTIME fields;
  FILETIME local, utc;
  if (!FileTimeToSystemTime(&local_ticks, &fields)) return false;
  fields.wMilliseconds = 0;
  if (!SystemTimeToFileTime(&fields, &local) || !LocalFileTimeToFileTime(&local, &utc)) return false;

  if (IsReadOnlyFile(path)) return false;
  KernelHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  return file.IsOpen() && SetFileTime(file.Get(), nullptr, nullptr, &utc) != FALSE;
}

std::vector<FolderEntry> ListFolder(const std::string& pattern) {
  std::vector<FolderEntry> entries;
  WIN32_FIND_DATAA found;
  FolderSearch search(FindFirstFileA(pattern.c_str(), &found));
  if (!search.IsOpen()) return entries;
  do {
    FolderEntry entry;
    entry.name = found.cFileName;
    entry.is_folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    entry.size = SizeOf(found.nFileSizeHigh, found.nFileSizeLow);
    entry.last_write_seconds = LocalSeconds(found.ftLastWriteTime);
    entries.push_back(entry);
  } while (FindNextFileA(search.Get(), &found));
  return entries;
}

std::optional<ProgramVersion> ProgramVersionOf(const std::string& path) {
  HMODULE program = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!program) return std::nullopt;
  std::optional<ProgramVersion> version;
  HRSRC found = FindResourceA(program, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(16));  // VS_VERSION_INFO, RT_VERSION
  HGLOBAL loaded = found ? LoadResource(program, found) : nullptr;
  const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
  DWORD size = bytes ? SizeofResource(program, found) : 0;
  // The fixed part follows the resource's key, on a word boundary; its signature tells where.
  auto word = [&](DWORD at) {
    DWORD value;
    CopyMemory(&value, bytes + at, sizeof value);
    return value;
  };
  for (DWORD at = 0; at + 16 <= size; at += 4) {
    if (word(at) != 0xFEEF04BD) continue;
    DWORD high = word(at + 8), low = word(at + 12);
    version = ProgramVersion{HIWORD(high), LOWORD(high), HIWORD(low), LOWORD(low)};
    break;
  }
  FreeLibrary(program);
  return version;
}


// ---- File ----

// An open file's handle and buffer: what File keeps, out of its callers' sight.
struct OpenFileState {
  static constexpr size_t kBufferSize = 4096;
  HANDLE handle = nullptr;
  char buffer[OpenFileState::kBufferSize];
  size_t used = 0;       // bytes in the buffer: read but not taken, or written but not yet out
  size_t next = 0;       // the next byte to hand out when reading
  bool writing = false;  // the buffer holds bytes to write rather than bytes read
  bool write_failed = false;
};

namespace {

// Refills the buffer once every byte in it was handed out; false at the end of the file.
bool FillBuffer(OpenFileState& f) {
  if (f.next < f.used) return true;
  if (!f.handle) return false;
  DWORD got = 0;
  if (!ReadFile(f.handle, f.buffer, OpenFileState::kBufferSize, &got, nullptr)) got = 0;
  f.used = got;
  f.next = 0;
  return got > 0;
}

// Writes out what the buffer holds to write.
void Flush(OpenFileState& f) {
  if (f.handle && f.writing && f.used > 0) {
    DWORD written = 0;
    if (!WriteFile(f.handle, f.buffer, static_cast<DWORD>(f.used), &written, nullptr) || written != f.used) {
      f.write_failed = true;
    }
  }
  f.used = 0;
}

}  // namespace

File::File(const std::string& path, OpenMode mode) : state_(new OpenFileState) {
  if (mode != OpenMode::kRead && mode != OpenMode::kLook && IsReadOnlyFile(path)) return;
  HANDLE file = INVALID_HANDLE_VALUE;
  auto open = [&] {
    switch (mode) {
      case OpenMode::kRead:
        file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
        break;
      case OpenMode::kLook:
        file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        break;
      case OpenMode::kUpdate:
        file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        break;
      case OpenMode::kCreate:
        file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
        // CREATE_ALWAYS fails on an existing hidden or system file; emptying it in place still works.
        if (file == INVALID_HANDLE_VALUE) {
          file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, TRUNCATE_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        }
        break;
    }
    return file != INVALID_HANDLE_VALUE;
  };
  // A file about to be written may be held for a moment as any other; a file only read is not waited for.
  if (mode == OpenMode::kRead || mode == OpenMode::kLook) {
    open();
  } else {
    TriedAgainWhileHeld(path, open);
  }
  state_->handle = file == INVALID_HANDLE_VALUE ? nullptr : file;
}

File::~File() { Close(); }

bool File::IsOpen() const { return state_->handle != nullptr; }

int File::Peek() { return FillBuffer(*state_) ? static_cast<unsigned char>(state_->buffer[state_->next]) : -1; }

int File::Get() { return FillBuffer(*state_) ? static_cast<unsigned char>(state_->buffer[state_->next++]) : -1; }

bool File::ReadLine(std::string& line) { return ::ReadLine(*this, line); }

unsigned char File::ReadByte() {
  int byte = Get();
  return byte < 0 ? 0 : static_cast<unsigned char>(byte);
}

bool File::ReadRest(std::string& bytes, size_t most) {
  for (; FillBuffer(*state_); state_->next = state_->used) {
    if (state_->used - state_->next > most - bytes.size()) return false;
    bytes.append(state_->buffer + state_->next, state_->used - state_->next);
  }
  return true;
}

size_t File::Read(char* into, size_t count) {
  size_t got = 0;
  // What the buffer cannot hold goes straight where it is wanted, in one read: a table of a megabyte.
  if (state_->handle && !state_->writing && state_->next == state_->used && count >= OpenFileState::kBufferSize) {
    DWORD read = 0;
    if (!ReadFile(state_->handle, into, static_cast<DWORD>(count), &read, nullptr)) read = 0;
    got = read;
  }
  while (got < count && FillBuffer(*state_)) {
    size_t part = std::min(count - got, state_->used - state_->next);
    CopyMemory(into + got, state_->buffer + state_->next, part);
    state_->next += part;
    got += part;
  }
  return got;
}

bool File::SeekTo(uint64_t offset) {
  if (!state_->handle || state_->writing) return false;
  LONG high = static_cast<LONG>(offset >> 32);
  SetLastError(NO_ERROR);
  DWORD low = SetFilePointer(state_->handle, static_cast<LONG>(offset & 0xFFFFFFFFu), &high, FILE_BEGIN);
  if (low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) return false;
  state_->used = state_->next = 0;
  return true;
}

void File::Write(std::string_view bytes) {
  if (!state_->handle) return;
  state_->writing = true;
  for (char byte : bytes) {
    if (state_->used == OpenFileState::kBufferSize) Flush(*state_);
    state_->buffer[state_->used++] = byte;
  }
}

void File::WriteLine(std::string_view line) {
  Write(line);
  Write("\r\n");
}

bool File::Close() {
  if (!state_->handle) return false;
  Flush(*state_);
  state_->used = state_->next = 0;
  CloseHandle(state_->handle);
  state_->handle = nullptr;
  return !state_->write_failed;
}

}  // namespace platform
