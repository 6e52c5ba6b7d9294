// The fixed sets of files that the launcher moves between the game folder, the mod folder and the backup,
// and the operations on them. A folder is given as a prefix that is empty (the current folder, which is
// the mod folder) or ends in a backslash, as those of folders.h do. A path is the prefix followed
// directly by the file name. No operation shows a message; the copies count their failures and the
// caller decides what a count means.
#pragma once

#include <array>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform_files.h"
#include "platform_times.h"

// One of the player's game files. The names differ only in letter case, which Windows ignores except
// when a copy creates a new file: the name of the target then decides.
struct GameFile {
  const char* probed;   // as it is counted
  const char* deleted;  // as it is deleted
  const char* source;   // as it is copied from
  const char* target;   // as it is copied to
};

// The 21 game files, in the order every operation walks them.
inline constexpr GameFile GameFileSet[] = {
    {"Bnclient.dll", "Bnclient.dll", "Bnclient.dll", "Bnclient.dll"},
    {"D2Client.dll", "D2Client.dll", "D2Client.dll", "D2Client.dll"},
    {"D2CMP.dll", "D2CMP.dll", "D2CMP.dll", "D2CMP.dll"},
    {"D2Common.dll", "D2Common.dll", "D2Common.dll", "D2Common.dll"},
    {"D2DDraw.dll", "D2DDraw.dll", "D2DDraw.dll", "D2DDraw.dll"},
    {"D2Direct3D.dll", "D2Direct3D.dll", "D2Direct3D.dll", "D2Direct3D.dll"},
    {"D2Game.dll", "D2Game.dll", "D2Game.dll", "D2Game.dll"},
    {"D2Gdi.dll", "D2Gdi.dll", "D2Gdi.dll", "D2Gdi.dll"},
    {"D2Gfx.dll", "D2Gfx.dll", "D2Gfx.dll", "D2Gfx.dll"},
    {"D2Glide.dll", "D2Glide.dll", "D2Glide.dll", "D2Glide.dll"},
    {"D2Lang.dll", "D2Lang.dll", "D2Lang.dll", "D2Lang.dll"},
    {"D2Launch.dll", "D2Launch.dll", "D2Launch.dll", "D2Launch.dll"},
    {"D2MCPClient.dll", "D2MCPClient.dll", "D2MCPClient.dll", "D2MCPClient.dll"},
    {"D2Multi.dll", "D2Multi.dll", "D2Multi.dll", "D2Multi.dll"},
    {"D2Net.dll", "D2Net.dll", "D2Net.dll", "D2Net.dll"},
    {"D2Sound.dll", "D2Sound.dll", "D2Sound.dll", "D2Sound.dll"},
    {"D2Win.dll", "D2Win.dll", "D2Win.dll", "D2Win.dll"},
    {"Fog.dll", "Fog.dll", "Fog.dll", "Fog.dll"},
    {"Storm.dll", "Storm.dll", "Storm.dll", "Storm.dll"},
    {"game.exe", "Game.exe", "Game.exe", "game.exe"},
    {"Dizaz_D2.mpq", "Dizaz_D2.mpq", "Dizaz_D2.mpq", "Dizaz_D2.mpq"},
};
static_assert(std::size(GameFileSet) == 21, "the game's 21 files, each once");
// Where game.exe stands among them.
inline constexpr size_t kGameExeIndex = 19;
static_assert(std::string_view(GameFileSet[kGameExeIndex].probed) == "game.exe", "game.exe's place in GameFileSet");

// The three start-up files that the mod installs in the game folder before every run.
struct StartupFile {
  const char* source;
  const char* target;
};
inline constexpr StartupFile StartupFileSet[] = {
    {"Bnclient.dll", "Bnclient.dll"},
    {"D2Client.dll", "D2Client.dll"},
    {"Game.exe", "game.exe"},
};
static_assert(std::size(StartupFileSet) == 3, "the mod's three start-up files");

// One of the plug-in libraries a player may have in the game folder. D2Mod.dll is written in two letter
// cases, and the case decides the name of a file that a copy newly creates.
struct Plugin {
  const char* probed;  // as it is probed in both folders, deleted, and copied back by the restore
  const char* copied;  // as the backup copies and dates it
  const char* label;   // as the refresh question names it, with the blank before the stamp
  const char* error;   // the backup error its failed copy shows
};

// The two plug-ins, PlugY.dll then D2Mod.dll, in the order every operation walks them; their names and
// texts are in file_sets.cpp, one copy for the whole launcher.
extern const std::array<Plugin, 2> PluginPair;

// The date stamp of the mod's own game.exe.
constexpr char ModGameDate[] = "01/10/2004";

// What the folder listing tells of a name: its size as platform::FileSize gives it (kMissing, kFolder)
// and its last-write time as platform::ListedLastWriteSeconds counts it.
struct Listed {
  long long size = platform::kMissing;
  int64_t time = 0;
};
// The same, asked of the file system for `path` alone.
Listed ListedOf(const std::string& path);

// One listing of a folder (a prefix, as above), of the names that `pattern` matches, looked up by name.
// A question about a name that is not there costs a read of the whole folder under Wine (it rules out the
// name in other letter cases); a listing reads the folder once for all the names asked.
class FolderListing {
 public:
  explicit FolderListing(const std::string& folder, const std::string& pattern = "*");
  Listed Of(const std::string& name) const;

 private:
  std::vector<platform::FolderEntry> entries_;  // their names folded
};

// How many of the game files are missing in `folder` (0 to 21); a folder named like a member counts as
// present.
int CountMissingGameFiles(const std::string& folder);
// Copies every game file from `source` to `target`, each a whole copy (platform_files.h): a member of `target`
// is afterwards the source's file, with its last-write time, or as it was. Returns how many of the 21
// copies failed.
int CopyGameFiles(const std::string& source, const std::string& target);
// Copies the game files from `source` to `target` (the backup, whose files are the launcher's own copies)
// as one set: all 21 are copied under their temporary names first, and only when every copy is whole do
// they take their places: the old game.exe goes first, the new one comes last. Otherwise every temporary
// copy is deleted and `target` holds what it held before. Returns how many of the 21 copies failed; 0
// when the set is in place. A set cut short while its files take their places (a kill, or a file that
// cannot be replaced) lacks game.exe, so it counts as incomplete, never as the old set.
int CopyGameFilesAllOrNone(const std::string& source, const std::string& target);
// Whether `folder` + `name` is one of the start-up files of `mod` under its target name, byte for byte, as
// the staging leaves it. False for a name that is no start-up file, and when either cannot be read.
bool IsModStartupCopy(const std::string& mod, const std::string& folder, const std::string& name);
// Whether two files hold the same bytes; false when either cannot be read.
bool SameBytes(const std::string& a, const std::string& b);
// Clears the read-only attribute of each start-up file in `folder` that is byte for byte the one of `mod`
// under its target name: the launcher's own copy, which an earlier version let take the attribute of a mod
// copied from a CD, and which the launcher replaces or takes out again.
void MakeStartupCopiesWritable(const std::string& mod, const std::string& folder);
// Copies the three start-up files, each a whole copy without the read-only attribute (the launcher's own,
// which it takes out again); returns how many of the 3 copies failed.
int InstallStartupFiles(const std::string& source, const std::string& target);
// Copies the plug-ins, each a whole copy; a plug-in the source lacks is simply not copied. Returns how
// many of the plug-ins the source has could not be copied.
int CopyPluginPair(const std::string& source, const std::string& target);
// Deletes what copies into `folder` that were cut short (a crash, a kill) left under the temporary names
// of the game files and plug-ins. Every other file stays, whatever its name.
void DiscardUnfinishedGameAndPluginCopies(const std::string& folder);
// Deletes every game file in `folder`; a member that is missing, read-only or in use stays as it is.
// Returns how many stayed that are there.
int DeleteGameFiles(const std::string& folder);
// Deletes the plug-ins in `folder`; failures are passed over. Returns how many stayed that are there.
int DeletePluginPair(const std::string& folder);

// The last-write date of a file in local time as "MM/DD/YYYY", month and day with two digits. Day
// resolution: two files written on the same local day have the same stamp. The stamp of a file that
// cannot be opened (missing, a folder, held open for writing) never equals ModGameDate nor the stamp of
// an existing file.
std::string FileDateStamp(const std::string& path);
