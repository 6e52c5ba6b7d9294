// The platform's file times and folder listings, in the local time of this machine's present time zone.
// Paths and texts are Shift_JIS byte strings, handed to and from the ANSI calls unchanged. The only
// implementation lies in win32/.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Last-write times, in the local time of this machine's present time zone.
struct LocalTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The present time of this machine, in its present time zone.
LocalTime CurrentLocalTime();

// The last-write time of `path`, read through the file opened for reading with read sharing. A file that
// cannot be opened (missing, a folder, held open for writing by another program) gives the zero file time
// (the start of 1601) converted the same way; where that conversion fails every field is 0.
LocalTime LastWriteTimeOf(const std::string& path);

// The last-write time of `path` as a folder listing reports it (ListFolder), in local time, cut to whole
// seconds and counted from 1 January 1970 00:00:00 local time; 0 when the name is missing.
int64_t ListedLastWriteSeconds(const std::string& path);

// Sets the last-write time of the file `path` to `seconds` counted as ListedLastWriteSeconds counts.
// False when the file cannot be opened for writing or the time not set.
bool SetLastWriteSeconds(const std::string& path, int64_t seconds);

// One name found by a folder listing.
struct FolderEntry {
  std::string name;  // the long name, without the folder
  long long size = 0;
  bool is_folder = false;
  int64_t last_write_seconds = 0;  // as ListedLastWriteSeconds counts
};

// The names matching `pattern` (a folder and a wildcard, such as ".\\save\\*.d2s"), in the order
// Windows lists them. A pattern that matches nothing, or whose folder is missing, gives no entry.
std::vector<FolderEntry> ListFolder(const std::string& pattern);

}  // namespace platform
