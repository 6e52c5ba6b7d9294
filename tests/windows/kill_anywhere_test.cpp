// Killed anywhere: the launcher is ended with TerminateProcess, as Task Manager, a crash or a power cut
// ends it, at moments spread evenly over a whole start, on a sample installation whose game files have a
// real game's sizes. After each kill a normal start, answered as a player who wants to play (Yes, else
// OK), must leave everything the player and the next start rely on as one start without the kill leaves
// it: the game folder and the backup byte for byte as the player's originals; the mod folder (PlugY's
// configuration, the switched files, the graphics library) and the save backups byte for byte as after
// that start. Every kill is a row of the table printed at the end: the start, the moment, what the
// folders held, the result.
//
// KILL_MOMENTS sets how many moments each start is killed at (2 unless set); scripts/kill-anywhere runs
// the full set. KILL_READ_ONLY=1 gives the player's game files and plug-ins the read-only attribute, as a
// game folder copied from a CD has them; the game folder must then come back attribute for attribute too.
//
// A power cut: run under strace (tests/windows/with_strace, which names its record in VH_STRACE_LOG), a
// kill cuts the power too. A power cut keeps what the file system journals (creations, renames,
// deletions, sizes) and loses the data not yet written out to the disk: after each kill, every file of
// the installation whose data was written since it was last written out, as the record of the system
// calls tells, is made all zero bytes, its size, time and attributes kept. VH_POWER_CUT_IGNORE_FLUSH=1
// takes the record as a build that never writes a copy out would leave it.
#include <windows.h>
// After windows.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "compared_copies.h"
#include "driver.h"
#include "files.h"
#include "installation.h"
#include "platform_files.h"
#include "plugy_user_template.h"
#include "save_verdict.h"
#include "text.h"
#include "unflushed_files.h"

namespace kill_anywhere_test {

// The three starts: the first one, which backs up; a later normal one; one that repairs a game folder
// left staged by an abnormal end.
enum class StartKind { kFirst, kNormal, kRepair };
const char* StartName(StartKind kind) {
  return kind == StartKind::kFirst ? "first start" : kind == StartKind::kNormal ? "normal start" : "repair start";
}

double Now() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER count;
  QueryPerformanceCounter(&count);
  return 1000.0 * static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void SleepUntil(double when) {
  for (double left = when - Now(); left > 0; left = when - Now()) Sleep(left > 2 ? static_cast<DWORD>(left - 1) : 0);
}

// Where a moment lies: so many milliseconds into the part of the start before the game, or into the part
// after it. The game's own run, when the launcher only waits, is no part of either.
struct Moment {
  bool after_game = false;
  double ms = 0;
};

// How long the two parts of a start took, from its first file operation (for the first start: once the
// welcome box is answered) to its last.
struct Timeline {
  double before_game = 0, after_game = 0;
};

// The moments evenly spread over both parts: the middles of `count` equal slices of their sum.
std::vector<Moment> SpreadMoments(const Timeline& timeline, int count) {
  std::vector<Moment> moments;
  double total = timeline.before_game + timeline.after_game;
  for (int k = 0; k < count; ++k) {
    double at = (k + 0.5) * total / count;
    moments.push_back(at < timeline.before_game ? Moment{false, at} : Moment{true, at - timeline.before_game});
  }
  return moments;
}

// Ends every process that `launcher` started and that still runs: the game of a killed launcher, even one
// killed in the middle of starting it.
void EndChildrenOf(const RunningProgram& launcher) {
  for (const ListedProcess& child : launcher.Children()) (void)KillProcessById(child.id);
}

// Whether something still holds `path` so that it cannot be replaced: under Wine, the image of a game
// killed while it was being started can stay open in Wine's server after every process is gone.
// A read-only file (the player's, copied from a CD) is looked at with its attribute cleared for the
// moment, as an open for writing is what is refused while the image is held.
bool HeldOpen(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  bool read_only = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
  if (read_only) SetFileAttributesA(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  bool held = !KernelHandle(CreateFileA(path.c_str(), GENERIC_WRITE | DELETE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        0, nullptr))
                   .IsOpen() &&
              Exists(path);
  if (read_only) SetFileAttributesA(path.c_str(), attributes);
  return held;
}

// The mod folder as the game and the next start rely on it: every file and folder under it but the backup
// of the game files (which is checked against the player's originals) and the record of the backup's
// copies compared (which a start writes only where it found the player's files to compare), by its path,
// with its contents; and the last-write time of D2Gfx.dll, which the launcher keeps.
using ModState = std::map<std::string, std::string>;
const char kGraphicsTime[] = "D2Gfx.dll: last written";

ModState ReadModState(const std::string& mod) {
  ModState state;
  for (FolderEntries entry(mod + "*"); entry.Found();) {
    std::string name = entry.found.cFileName;
    if (entry.found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      if (name != "." && name != ".." && lstrcmpiA(name.c_str(), "backup") != 0) {
        state[name + "\\"] = "";
        for (const auto& [path, contents] : TreeContents(mod + name + "\\")) state[name + "\\" + path] = contents;
      }
    } else if (lstrcmpiA(name.c_str(), kComparedCopiesRecord) != 0) {
      state[name] = ReadBytes(mod + name);
    }
    if (!entry.Next()) break;
  }
  state[kGraphicsTime] = std::to_string(WriteTime(mod + "D2Gfx.dll"));
  return state;
}

// The paths where two states differ: ", PATH (what is wrong)" for each.
std::string Differences(const ModState& wanted, const ModState& found) {
  std::string differences;
  for (const auto& [path, contents] : wanted) {
    auto there = found.find(path);
    if (there == found.end()) {
      differences += ", " + path + " (missing)";
    } else if (there->second != contents) {
      differences += ", " + path + (path == kGraphicsTime ? " (another time)" : " (other contents)");
    }
  }
  for (const auto& [path, contents] : found) {
    if (!wanted.count(path)) differences += ", " + path + " (left over)";
  }
  return differences;
}

// The temporary files in a state: copies under way (.vhcopy) and new save copies waiting (.vhnew).
std::string Temporaries(const ModState& state) {
  std::string names;
  for (const auto& [path, contents] : state) {
    if (path.find(platform::kUnfinishedCopySuffix) != std::string::npos || path.find(".vhnew") != std::string::npos) {
      names += (names.empty() ? "" : " and ") + path;
    }
  }
  return names;
}

// ---- The power cut ----

bool Set(const char* variable) {
  const char* value = getenv(variable);
  return value && *value && strcmp(value, "0") != 0;
}

// Makes `path` hold as many zero bytes as it held bytes, its last-write time and attributes kept: what a
// power cut brings back of a file whose data was not yet on the disk.
bool ZeroOut(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  bool zeroed = false;
  {
    KernelHandle file(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    FILETIME written;
    LARGE_INTEGER size;
    if (file.IsOpen() && GetFileTime(file.Get(), nullptr, nullptr, &written) && GetFileSizeEx(file.Get(), &size)) {
      std::string zeros(1 << 16, '\0');
      zeroed = true;
      for (LONGLONG left = size.QuadPart; left > 0 && zeroed;) {
        DWORD part = static_cast<DWORD>(std::min<LONGLONG>(left, zeros.size())), done = 0;
        zeroed = WriteFile(file.Get(), zeros.data(), part, &done, nullptr) && done == part;
        left -= part;
      }
      zeroed = zeroed && SetFileTime(file.Get(), nullptr, nullptr, &written);
    }
  }
  SetFileAttributesA(path.c_str(), attributes);
  return zeroed;
}

// The records of the system calls that tests/windows/with_strace keeps, one of the programs and one of
// Wine's server, when this program runs under it.
class PowerCut {
 public:
  PowerCut() {
    const char* logs = getenv("VH_STRACE_LOGS");
    if (!logs || !*logs) return;
    logs_ = "Z:" + std::string(logs) + "\\";
    std::replace(logs_.begin(), logs_.end(), '/', '\\');
  }
  bool On() const { return !logs_.empty(); }

  // Where the records of a start begin: what they hold so far is older.
  void Mark() {
    marks_.clear();
    for (const char* name : kRecords) marks_.push_back(Size(logs_ + name));
  }

  // Cuts the power over `install`, whose launcher has just been killed: once the records have stopped
  // growing, every file of the game folder's tree whose data was not written out is zeroed. Returns what
  // it did, for the row.
  std::string Cut(const SampleInstallation& install) {
    std::vector<long long> sizes(std::size(kRecords), -1);
    (void)WaitUntil(
        [&] {
          bool still = true;
          for (size_t i = 0; i < sizes.size(); ++i) {
            long long now = Size(logs_ + kRecords[i]);
            still = still && now == sizes[i];
            sizes[i] = now;
          }
          return still;
        },
        10000, 300);
    std::vector<std::string> records;
    for (size_t i = 0; i < sizes.size(); ++i) {
      if (sizes[i] < marks_[i]) return "; the power cut found no record of the start";
      records.push_back(Tail(logs_ + kRecords[i], marks_[i], sizes[i]));
    }
    // The anchor, in Unix form: the installation's own folder and the game folder in it.
    std::string root = install.game.substr(0, install.game.size() - 1);
    std::string anchor = "/" + root.substr(root.rfind('\\', root.rfind('\\') - 1) + 1) + "/";
    std::replace(anchor.begin(), anchor.end(), '\\', '/');
    std::vector<std::string> lost =
        UnflushedFiles(InTimeOrder({records[0], records[1]}), anchor, !Set("VH_POWER_CUT_IGNORE_FLUSH"));
    std::string names;
    for (std::string file : lost) {
      std::replace(file.begin(), file.end(), '/', '\\');
      if (ZeroOut(install.game + file)) names += (names.empty() ? "" : ", ") + file;
    }
    return names.empty() ? "; the power cut lost no data" : "; the power cut zeroed " + names;
  }

 private:
  static long long Size(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return static_cast<long long>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
  }
  // The bytes of `path` from `from` to `to`.
  static std::string Tail(const std::string& path, long long from, long long to) {
    std::string bytes(static_cast<size_t>(to - from), '\0');
    KernelHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
    LARGE_INTEGER at;
    at.QuadPart = from;
    DWORD got = 0;
    if (!file.IsOpen() || !SetFilePointerEx(file.Get(), at, nullptr, FILE_BEGIN) ||
        !ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr)) {
      return "";
    }
    bytes.resize(got);
    return bytes;
  }

  static constexpr const char* kRecords[] = {"programs.log", "server.log"};
  std::string logs_;
  std::vector<long long> marks_;
};

// ---- The installation ----

// The libraries the preferences copy within the mod folder: a few megabytes each, so that a kill can land
// inside each copy.
const char* const kSwitchedLibraries[] = {"D2Client_npk.dll", "D2Client_org.dll", "korrin\\korrin.dll"};
constexpr long long kSwitchedLibrarySize = 6 << 20;

// One row of the table.
struct Row {
  std::string start, moment, held, result;
  bool safe = false;
};

// A sample installation with the player's files of real size, and the kills on it.
class KillBench {
 public:
  KillBench() {
    players_ = GeneratedGameFiles("player's ", kRealGameFileSizes, kRealPluginSizes);
    for (const char* name : {"Bnclient.dll", "D2Client.dll"}) {
      long long size = kRealGameFileSizes[name[1] == 'n' ? 0 : 1];
      WriteGenerated(install_.mod + name, std::string("mod's ") + name, size);
    }
    for (const char* name : kSwitchedLibraries) {
      WriteGenerated(install_.mod + name, std::string("mod's ") + name, kSwitchedLibrarySize);
    }
    // Every save has changed since its newest backup, and has three generations of backups, so that each
    // start rotates them all: the oldest goes.
    saves_ = {{"Barb.d2s", 8192}, {"_LOD_SharedStashSave.sss", 262144}};
    for (const auto& [name, size] : saves_) {
      WriteBytes(install_.mod + "save\\" + name, SaveBytes(name, kSaveVersion, size));
      const char* generation[] = {"", ".000", ".001"};
      for (int older = 0; older < 3; ++older) {
        WriteBytes(install_.mod + "save\\backup\\" + name + generation[older],
                   SaveBytes(name, kSaveVersion - 1 - older, size));
      }
    }
    // Where each start begins in the mod folder: the first start without PlugY_user.ini, a later one with
    // it as the first start wrote it, and a repair start, after a kill, with the launcher's staging record.
    initial_[0] = ReadModState(install_.mod);
    TextLines fresh;
    for (const char* line : kUserConfigTemplate) fresh.WriteLine(line);
    initial_[1] = initial_[0];
    initial_[1]["PlugY_user.ini"] = fresh.bytes;
    initial_[2] = initial_[1];
    initial_[2][kStagingRecord] = "left by a start that was killed\r\n";
  }

  // Runs `kind` to its end `runs` times, and returns how long its two parts took at the quickest run (the
  // first run after files were laid out can be slower). The first run leaves the mod folder as every
  // start of `kind` must: the rows after it compare with that. The rows tell whether those runs too left
  // everything safe.
  Timeline Measure(StartKind kind, int runs, std::vector<Row>& rows) {
    Timeline quickest;
    for (int run = 0; run < runs; ++run) {
      Prepare(kind);
      Timeline timeline;
      Row row{StartName(kind), "not killed", "", "", false};
      std::string note;
      bool ended = Run(kind, nullptr, &timeline, &note);
      row.held = Describe();
      if (run == 0) after_[Index(kind)] = ReadModState(install_.mod);
      Finish(kind, row, note + (ended ? "" : "the start did not end; "));
      rows.push_back(row);
      if (run == 0 || timeline.before_game < quickest.before_game) quickest.before_game = timeline.before_game;
      if (run == 0 || timeline.after_game < quickest.after_game) quickest.after_game = timeline.after_game;
    }
    return quickest;
  }

  // Kills `kind` at `moment`, then makes a normal start and checks what it left.
  Row KillAt(StartKind kind, const Moment& moment) {
    Prepare(kind);
    Row row{StartName(kind),
            (moment.after_game ? "after the game +" : "before the game +") +
                std::to_string(static_cast<int>(moment.ms)) + " ms",
            "", "", false};
    std::string note;
    if (power_cut_.On()) power_cut_.Mark();
    Run(kind, &moment, nullptr, &note);
    row.held = Describe() + note;
    if (power_cut_.On()) row.held += power_cut_.Cut(install_);

    std::string wine;
    if (HeldOpen(install_.game + "game.exe")) {
      // Not the launcher's: it is gone, and so are its handles. Give Wine's server a while to let go.
      bool released = WaitUntil([&] { return !HeldOpen(install_.game + "game.exe"); }, 10000, 100);
      wine = released ? "Wine held the killed game's image for a while; "
                      : "Wine still holds the killed game's image (not the launcher's); ";
    }
    games_.Set(50);
    bool ended = RunAsPlayerWhoPlays(install_, 120000);
    Finish(kind, row, wine + (ended ? "" : "the normal start did not end; "));
    return row;
  }

 private:
  static int Index(StartKind kind) { return kind == StartKind::kFirst ? 0 : kind == StartKind::kNormal ? 1 : 2; }

  // Lays out the game folder, the backup and the mod folder that `kind` starts from. Of the player's game
  // files, only what a safe row did not leave as it must be is written again; of the mod folder, only
  // what differs.
  void Prepare(StartKind kind) {
    if (!known_good_) {
      for (const std::string& name : FolderFileNames(install_.game)) {
        if (name == "Diablo II.exe") continue;
        SetFileAttributesA((install_.game + name).c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA((install_.game + name).c_str());
      }
      RemoveTree(install_.Backup());
      CreateDirectoryA(install_.Backup().c_str(), nullptr);
      for (const GeneratedFile& file : players_) {
        for (const std::string& folder : {install_.game, install_.Backup()}) {
          WriteGeneratedFile(folder, file);
          if (read_only_) SetFileAttributesA((folder + file.name).c_str(), FILE_ATTRIBUTE_READONLY);
        }
      }
      known_good_ = true;
    }
    if (kind == StartKind::kFirst) RemoveTree(install_.Backup());
    LayOutModState(initial_[Index(kind)]);
    if (kind == StartKind::kRepair) install_.LeaveStaged();
    for (const auto& [name, size] : saves_) SetLocalWriteTime(install_.mod + "save\\" + name, 2020, 1, 3, 12, 0);
    DeleteFileA(install_.StubGameLog().c_str());
  }

  // Makes the mod folder hold what `wanted` holds: what it lacks or holds otherwise is written, what it
  // holds beyond that is deleted.
  void LayOutModState(const ModState& wanted) {
    ModState found = ReadModState(install_.mod);
    for (const auto& [path, contents] : found) {
      if (wanted.count(path) || path == kGraphicsTime || path.back() == '\\') continue;
      SetFileAttributesA((install_.mod + path).c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileA((install_.mod + path).c_str());
    }
    for (const auto& [path, contents] : wanted) {
      if (path == kGraphicsTime) continue;
      if (path.back() == '\\') {
        CreateDirectoryA((install_.mod + path).c_str(), nullptr);
      } else if (found.count(path) == 0 || found[path] != contents) {
        WriteBytes(install_.mod + path, contents);
      }
    }
    ULARGE_INTEGER time;
    time.QuadPart = std::stoull(wanted.at(kGraphicsTime));
    SetWriteTime(install_.mod + "D2Gfx.dll", FILETIME{time.LowPart, time.HighPart});
  }

  // Version `version` of the save `name`, `size` bytes, whole as the game and PlugY would load it (a
  // damaged one would bring its box): a character whose body repeats the version's seed, its length and
  // checksum stated; a shared stash of one page whose first item's bits repeat it, a simple item last.
  static std::string SaveBytes(const std::string& name, int version, long long size) {
    std::string seed = name + " v" + std::to_string(version) + " ";
    std::string_view stash_head(
        "SSS\0"
        "01\x01\0\0\0"
        "ST\0\0\0\0\0"
        "JM\x02\0",
        21);
    std::string_view last_item("JM\0\0\x20\0\0\0\0\0\0\0\0\0", 14);
    bool stash = name.ends_with(".sss");
    std::string bytes = stash ? std::string(stash_head) + "JM" : std::string(16, '\0');
    while (bytes.size() + (stash ? last_item.size() : 0) < static_cast<size_t>(size)) bytes += seed;
    bytes.resize(static_cast<size_t>(size) - (stash ? last_item.size() : 0));
    if (stash) return bytes + std::string(last_item);
    bytes.replace(0, 8, std::string_view("\x55\xAA\x55\xAA\x60\0\0\0", 8));
    auto put = [&](size_t offset, uint32_t value) {
      for (size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>(value >> (8 * i));
    };
    put(8, static_cast<uint32_t>(bytes.size()));
    put(12, CharacterChecksum(bytes));
    return bytes;
  }

  // Runs a start of `kind`: kills it at `kill` (nullptr: lets it run to its end and measures its parts
  // into `timeline`). True when it ended by itself. The game is ended by the test as soon as it runs.
  bool Run(StartKind kind, const Moment* kill, Timeline* timeline, std::string* note = nullptr) {
    games_.Set(60000);
    RunningProgram launcher(install_.Launcher(), "", install_.mod);
    double begin = Now();
    if (kind == StartKind::kFirst) {
      MessageBoxSeen welcome;
      if (!AnswerMessageBox(launcher.Id(), IDYES, &welcome, 30000)) return false;
      begin = Now();
    }
    auto kill_now = [&](const char* late) {
      launcher.Kill();
      EndChildrenOf(launcher);
      if (note && late) *note += late;
    };

    // Before the game: until the game runs, or the moment comes. A start that shows a box instead (a
    // launcher that cannot stage) or hangs is ended after a minute, and the row says so.
    double started = 0, limit = begin + Scaled(60000);
    while (!started) {
      if (kill && !kill->after_game && Now() >= begin + kill->ms) {
        kill_now(nullptr);
        return false;
      }
      if (launcher.WaitForExit(0)) return true;
      if (Now() >= limit) {
        HWND box = FindMessageBox(launcher.Id());
        std::string why =
            box ? "; no game within a minute, a box instead: " + testing::PrintToString(ReadMessageBox(box)) + "; "
                : "; no game within a minute; ";
        kill_now(why.c_str());
        return false;
      }
      if (!StubGameStarts(install_.StubGameLog()).empty()) started = Now();
      // The game's record is read every 10 ms; the moment to kill is met to the millisecond.
      double to_kill = kill && !kill->after_game ? begin + kill->ms - Now() : 10;
      if (!started) Sleep(to_kill < 3 ? 0 : static_cast<DWORD>(std::min(to_kill - 2, 10.0)));
    }
    if (kill && !kill->after_game) {
      kill_now("; the game ran before the moment came");
      return false;
    }
    if (timeline) timeline->before_game = started - begin;
    // The running game's image cannot be replaced: the same check after a kill finds an image that Wine
    // keeps, so it must see this one.
    if (timeline && !HeldOpen(install_.game + "game.exe") && note) *note += "; a running game's image looks free";

    // The game ends as a player quits it.
    DWORD game_id = StubGameStarts(install_.StubGameLog())[0].process_id;
    KernelHandle game(OpenProcess(SYNCHRONIZE, FALSE, game_id));
    EndStubGame(game_id);
    if (game.IsOpen()) WaitForSingleObject(game.Get(), 15000);
    double ended = Now();

    // After the game: until the launcher ends, or the moment comes.
    if (kill) {
      SleepUntil(ended + kill->ms);
      bool gone = launcher.WaitForExit(0);
      kill_now(gone ? "; the start had ended before the moment came" : nullptr);
      return gone;
    }
    bool gone = launcher.WaitForExit(60000);
    if (timeline) timeline->after_game = Now() - ended;
    return gone;
  }

  // What the game folder, the backup and the save backups hold, in a few words.
  std::string Describe() {
    int game_players = 0, game_mods = 0, backup_whole = 0;
    std::string broken;
    for (const GeneratedFile& file : players_) {
      if (HoldsWhole(install_.game, file)) {
        ++game_players;
      } else if (IsModsStartupFile(file.name)) {
        ++game_mods;
      } else if (Exists(install_.game + file.name)) {
        broken += " ..\\" + file.name +
                  (IsPartOfModsStartupFile(file.name) ? " (the mod's, partly installed)"
                                                      : Partly(install_.game + file.name, file.size));
      }
      if (HoldsWhole(install_.Backup(), file)) {
        ++backup_whole;
      } else if (Exists(install_.Backup() + file.name)) {
        broken += " backup\\" + file.name + Partly(install_.Backup() + file.name, file.size);
      }
    }
    std::string held = "game folder: " + std::to_string(game_players) + " of the player's";
    if (game_mods) held += ", " + std::to_string(game_mods) + " of the mod's";
    held += Unfinished(install_.game) + "; backup: ";
    held +=
        Exists(install_.Backup()) ? std::to_string(backup_whole) + " whole" + Unfinished(install_.Backup()) : "none";
    std::string temporaries = Temporaries(ReadModState(install_.mod));
    if (!temporaries.empty()) held += "; mod folder: " + temporaries;
    if (!broken.empty()) held += "; partial files:" + broken;
    return held;
  }

  // How far a broken file got: " (12 of 40 KB)".
  static std::string Partly(const std::string& path, long long whole) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return "";
    long long size = (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return " (" + std::to_string(size / 1024) + " of " + std::to_string(whole / 1024) + " KB)";
  }

  // The unfinished copies in `folder`: ", unfinished NAME", or their count when there are many.
  static std::string Unfinished(const std::string& folder) {
    std::vector<std::string> names;
    for (const std::string& name : FolderFileNames(folder)) {
      if (name.find(".vhcopy") != std::string::npos) names.push_back(name);
    }
    if (names.empty()) return "";
    if (names.size() > 2) return ", " + std::to_string(names.size()) + " unfinished copies";
    std::string listed;
    for (const std::string& name : names) listed += (listed.empty() ? "" : " and ") + name;
    return ", unfinished " + listed;
  }

  // What the mod's start-up file `name` may hold: the mod folder's file as it is now, or as it was when
  // the start began (the preferences switch D2Client.dll after the staging copied it).
  std::vector<std::string> ModsStartupFile(const std::string& name) {
    if (name != "Bnclient.dll" && name != "D2Client.dll" && name != "game.exe") return {};
    std::vector<std::string> versions{ReadBytes(install_.mod + name)};
    for (const ModState& state : initial_) {
      if (state.count(name)) versions.push_back(state.at(name));
    }
    return versions;
  }

  // A start-up file of the mod that a kill cut short while the staging copied it into the game folder.
  bool IsPartOfModsStartupFile(const std::string& name) {
    std::string part = ReadBytes(install_.game + name);
    for (const std::string& mods : ModsStartupFile(name)) {
      if (part.size() < mods.size() && mods.compare(0, part.size(), part) == 0) return true;
    }
    return false;
  }

  bool IsModsStartupFile(const std::string& name) {
    if (!Exists(install_.game + name)) return false;
    std::vector<std::string> versions = ModsStartupFile(name);
    return std::find(versions.begin(), versions.end(), ReadBytes(install_.game + name)) != versions.end();
  }

  // Checks that the game folder and the backup hold exactly the player's originals, the save backups
  // the three generations one rotation leaves, and the mod folder what the start of `kind` without a kill
  // left in it; sets the row's result.
  void Finish(StartKind kind, Row& row, const std::string& note) {
    std::string faults;
    std::vector<std::string> expected{"Diablo II.exe"};
    for (const GeneratedFile& file : players_) {
      expected.push_back(file.name);
      if (!HoldsWhole(install_.game, file)) faults += " ..\\" + file.name;
      if (!HoldsWhole(install_.Backup(), file)) faults += " backup\\" + file.name;
      DWORD attributes = GetFileAttributesA((install_.game + file.name).c_str());
      bool read_only = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
      if (Exists(install_.game + file.name) && read_only != read_only_) {
        faults += " ..\\" + file.name + (read_only_ ? " (no longer read-only)" : " (read-only)");
      }
    }
    for (const std::string& name : FolderFileNames(install_.game)) {
      auto same = [&](const std::string& member) { return lstrcmpiA(member.c_str(), name.c_str()) == 0; };
      if (std::none_of(expected.begin(), expected.end(), same)) faults += " extra ..\\" + name;
    }
    for (const std::string& name : FolderFileNames(install_.Backup())) {
      auto same = [&](const std::string& member) { return lstrcmpiA(member.c_str(), name.c_str()) == 0; };
      if (std::none_of(expected.begin() + 1, expected.end(), same)) faults += " extra backup\\" + name;
    }
    std::string backups = install_.mod + "save\\backup\\";
    for (const auto& [name, size] : saves_) {
      const char* generation[] = {"", ".000", ".001"};
      for (int older = 0; older < 3; ++older) {
        if (ReadBytes(backups + name + generation[older]) != SaveBytes(name, kSaveVersion - older, size)) {
          faults += " save backup " + name + generation[older];
        }
      }
    }
    std::string mod = Differences(after_[Index(kind)], ReadModState(install_.mod));
    if (!mod.empty()) faults += " mod folder: " + mod.substr(2);
    row.safe = faults.empty() && note.empty();
    known_good_ = faults.empty();
    row.result = row.safe ? "safe" : "NOT SAFE: " + note + (faults.empty() ? "" : "wrong:" + faults);
  }

  SampleInstallation install_;
  bool read_only_ = Set("KILL_READ_ONLY");  // the player's files are read-only
  PowerCut power_cut_;
  StubGameLength games_{60000};  // the test ends each game as soon as it runs
  std::vector<GeneratedFile> players_;
  std::vector<std::pair<std::string, long long>> saves_;
  static constexpr int kSaveVersion = 3;  // the saves' version; their backups hold the three before it
  ModState initial_[3];                   // the mod folder each kind of start begins with
  ModState after_[3];                     // the mod folder each kind of start leaves when it is not killed
  bool known_good_ = false;
};

int MomentsPerStart() {
  const char* moments = getenv("KILL_MOMENTS");
  return moments && atoi(moments) > 0 ? atoi(moments) : 2;
}

TEST(KillAnywhereTest, EveryKillLeavesThePlayersFilesSafe) {
  KillBench bench;
  std::vector<Row> rows;
  for (StartKind kind : {StartKind::kFirst, StartKind::kNormal, StartKind::kRepair}) {
    // Many moments lie close together: a start measured too slow would put the last of them into the
    // game's run, so the quicker of two runs is taken.
    Timeline timeline = bench.Measure(kind, MomentsPerStart() > 2 ? 2 : 1, rows);
    printf("%s: %.0f ms before the game, %.0f ms after it\n", StartName(kind), timeline.before_game,
           timeline.after_game);
    fflush(stdout);
    // A start that did not reach its game when it was measured (its row says why) has no moments to kill.
    if (timeline.before_game <= 0) continue;
    for (const Moment& moment : SpreadMoments(timeline, MomentsPerStart())) {
      rows.push_back(bench.KillAt(kind, moment));
      const Row& row = rows.back();
      printf("| %s | %s | %s | %s |\n", row.start.c_str(), row.moment.c_str(), row.held.c_str(), row.result.c_str());
      fflush(stdout);
    }
  }

  printf("\n| start | moment | what the folders held at the kill | result |\n|---|---|---|---|\n");
  for (const Row& row : rows) {
    printf("| %s | %s | %s | %s |\n", row.start.c_str(), row.moment.c_str(), row.held.c_str(), row.result.c_str());
  }
  fflush(stdout);
  for (const Row& row : rows) EXPECT_TRUE(row.safe) << row.start << ", " << row.moment << ": " << row.result;
}

}  // namespace kill_anywhere_test
