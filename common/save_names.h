// The names of the save files, without regard to letter case as Windows compares them: which kind a name
// is, and which stash a temporary file of PlugY's was about to become. Plain functions over names.
#pragma once

#include <string>
#include <string_view>

#include "platform_times.h"

// `name` with its ASCII letters in upper case, as Windows compares file names; the two bytes of a
// Shift_JIS character stay as they are, though the second may look like a letter.
std::string FoldedName(std::string_view name);

// Whether `name` ends with `ending` in any letter case, and is longer than it.
bool EndsWithFolded(std::string_view name, std::string_view ending);

// The kinds of save file, by their extensions.
constexpr char kCharacterExtension[] = ".d2s";      // a character
constexpr char kPersonalStashExtension[] = ".d2x";  // PlugY's personal stash, beside its character
constexpr char kSharedStashExtension[] = ".sss";    // PlugY's shared stash, parked ones too

// PlugY saves a stash under a temporary name beside it, deletes the stash, then renames the temporary file
// onto the stash's name: "Alice.d2~" becomes "Alice.d2x", "_LOD_SharedStashSave.ss~" becomes
// "_LOD_SharedStashSave.sss". The stash `name` is to become, spelled as `name` is with the last letter
// changed; empty when `name` is no such temporary file.
std::string StashOfPlugYTemporary(const std::string& name);

// A moment as the boxes and the save restore's window show it with the marks "// ::",
// "2027/01/05 21:30:05": the year, then month, day, hour, minute and second in two digits, each after its
// mark; a mark "_" stands for none.
std::string TimeText(const platform::LocalTime& time, const char (&marks)[6]);
constexpr char kShownTimeMarks[] = "// ::";

// A folder of the backup folder that no rotation touches (kBeforeRestorePrefix, kKeptCopyPrefix),
// named after the moment it is made: "before-restore-20270105-213005"; a second one of the same second
// gets "-2" after it, and so on (`attempt` counts from 1).
std::string KeptFolderName(const char* prefix, const platform::LocalTime& now, int attempt);
