// The platform's files and folders: probes, copies, whole files and their writes, deletions, folders and
// names. Every file a program writes is whole or absent: copied or written under a temporary name beside
// its target, written out to the disk, and only then moved into place.
// Paths and texts are Shift_JIS byte strings, handed to and from the ANSI calls unchanged. The only
// implementation lies in win32/.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The result of FileSize for a name that does not exist, and for a folder or drive root.
constexpr long long kMissing = -1;
constexpr long long kFolder = -2;

// The size of a file in bytes; kMissing for a missing or empty name, kFolder for a folder or a drive
// root. Trailing backslashes are ignored, so ".\\backup\\" probes the folder itself.
long long FileSize(const std::string& path);

// Read-only files are kept as Windows keeps them, on every host: no function here writes, replaces or
// deletes a file that has the read-only attribute (Wine would let a rename replace one, and write one when
// run as root).
//
// A file held by another program for a moment (a virus scanner or an indexer looks at a file just
// written) is waited for: a copy, rename, deletion or open for writing that meets it is tried again for
// about a second before it counts as failed. Nothing waits when nothing is held.

// Whether `path` is a file with the read-only attribute; false for a folder and a missing name.
bool IsReadOnlyFile(const std::string& path);

// Copies `from` to `to`, replacing an existing `to`; the copy keeps the last-write time of `from`.
// False when the copy fails (missing source, a read-only or locked target, a missing target folder).
bool CopyFileOver(const std::string& from, const std::string& to);

// Renames `from` to `to`. False when `from` is missing, `to` already exists or access is denied.
bool RenameFile(const std::string& from, const std::string& to);

// Renames `from` to `to`, replacing an existing `to` (MoveFileExA with MOVEFILE_REPLACE_EXISTING); the
// file keeps its last-write time. False when `from` is missing or `to` cannot be replaced (in use, a
// folder, read-only, access denied).
bool MoveFileOver(const std::string& from, const std::string& to);

// Whole copies. A file that the player must be able to rely on (a backup, a file put back into the game
// folder) is copied under a temporary name beside its target, and takes the target's place only once the
// copy is complete: a full disk, a crash or a kill never leaves a broken file under the target's name,
// only, at worst, an unfinished copy under the temporary one, which nothing takes for the target.

// The temporary name of a copy into `target` while it is unfinished: `target` followed by this suffix.
constexpr char kUnfinishedCopySuffix[] = ".vhcopy";
std::string UnfinishedCopyOf(const std::string& target);

// Copies `from` under the temporary name of `to` and writes the copy out to the disk, a copy that took
// its source's read-only attribute as any other, so that a power cut never brings back a copy in its
// place whose data was lost; `to` itself is not touched. False, with nothing left under the temporary
// name, when the copy fails (missing source, a full disk, a missing folder).
bool StartWholeCopy(const std::string& from, const std::string& to);
// Moves the finished copy of `to` into place, replacing `to`. False, with nothing left under the
// temporary name and `to` as it was, when `to` cannot be replaced.
bool FinishWholeCopy(const std::string& to);
// Deletes the unfinished copy of `to`, if there is one.
void DiscardUnfinishedCopy(const std::string& to);
// Both steps at once: afterwards `to` is either a whole copy of `from`, with its last-write time, or as
// it was. False when `to` is as it was.
bool CopyFileWhole(const std::string& from, const std::string& to);

// Writes `bytes` as the whole of `path` by the same rule: under the temporary name first, written out to
// the disk, then moved into place. False, with `path` as it was and nothing left under the temporary
// name, when that fails (a missing folder, a full disk, a target that cannot be replaced: a folder, a
// file in use).
bool WriteFileWhole(const std::string& path, std::string_view bytes);

// Writes `bytes` over the start of `path` as an update in place does (the file opened as
// OpenMode::kUpdate: created when missing, never shortened, so a longer file keeps its bytes after
// them), but whole: the new contents take the file's place in one move, as WriteFileWhole's do. False,
// with the file as it was, when it cannot be opened so or the write fails.
bool OverwriteStartWhole(const std::string& path, std::string_view bytes);

// Deletes a file. False for a missing, read-only or locked file, and for a folder.
bool RemoveFile(const std::string& path);
// Clears the read-only attribute of a file the programs made themselves (a backup copy, a save
// generation, an unfinished copy, a file the launcher switches), which a copy takes from its source, so
// that it can be replaced; and of a file of the player's that the launcher is about to take out of the
// game folder, once the backup holds its copy.
void MakeOwnFileWritable(const std::string& path);
// Deletes a file the programs made themselves, read-only or not. False for a missing or locked file, and
// for a folder.
bool RemoveOwnFile(const std::string& path);

// Whether the file `path` could be renamed or deleted now: it exists, is not read-only, and no other
// program holds it open without letting it be deleted (as a save editor or a sync client may).
bool CanBeMoved(const std::string& path);

// Creates one folder level. Trailing blanks, backslashes and slashes are removed first. False when the
// folder exists already or cannot be made.
bool CreateFolder(const std::string& path);
// Removes an empty folder. False when it is not empty, is missing or cannot be removed.
bool RemoveFolder(const std::string& path);


// `name` in upper case, as Windows compares file names: two names of one file give the same text.
std::string FoldCase(const std::string& name);

// The file version in the version resource of the program `path` (its VS_FIXEDFILEINFO: major, minor,
// patch, build), read as data: the program is not run, and nothing is written. None where the file holds
// no version resource or cannot be read.
struct ProgramVersion {
  int major = 0, minor = 0, patch = 0, build = 0;
};
std::optional<ProgramVersion> ProgramVersionOf(const std::string& path);

}  // namespace platform
