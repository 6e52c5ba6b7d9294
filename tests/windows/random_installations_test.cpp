// Random installation states: the launcher started on each of many game folders and backups drawn from a
// seed, each what a player, a patch or a killed start leaves, and answered as a player who wants to play
// (Yes, else OK). Whatever the state, every start must end with exit code 0, and every file of the
// player's game that was whole in the game folder or in the backup before must be whole in one of them
// afterwards, byte for byte. No state locks the player out: a start that does not play is followed by a
// second, and within the two the game runs, or a question lets the player choose another way (the refresh
// question, whose No plays on the older backup), or the launcher says it cannot back up a game folder
// that lacks a game file, which no start can mend.
//
// RANDOM_STATES sets how many states are drawn (30 unless set); RANDOM_SEED the seed (a fixed one unless
// set, so that every ctest run meets the same states); RANDOM_STATE=N draws state N of the seed alone.
// The seed is printed first, and every state is printed with what the start did to it.
// scripts/random-installations draws hundreds from a seed taken from the clock.
#include <windows.h>
// After windows.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "backup.h"
#include "driver.h"
#include "file_sets.h"
#include "files.h"
#include "installation.h"
#include "messages.h"
#include "platform_files.h"

namespace random_installations_test {

constexpr unsigned long long kDefaultSeed = 20261217;
constexpr int kDefaultStates = 30;

// ---- Random numbers ----

// The random numbers of one state: state N of a seed is the same whatever the states before it drew.
class Random {
 public:
  Random(unsigned long long seed, int index) {
    std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                           static_cast<std::uint32_t>(index)};
    engine_.seed(sequence);
  }
  int Below(int n) { return static_cast<int>(engine_() % static_cast<unsigned long long>(n)); }
  bool OneIn(int n) { return Below(n) == 0; }
  // Between 1 and `most` of `names`, each at most once, in their order.
  std::vector<std::string> Some(const std::vector<std::string>& names, int most) {
    int n = static_cast<int>(names.size()), count = std::min(1 + Below(most), n);
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    for (int i = 0; i < count; ++i) std::swap(order[i], order[i + Below(n - i)]);
    std::sort(order.begin(), order.begin() + count);
    std::vector<std::string> picked;
    for (int i = 0; i < count; ++i) picked.push_back(names[order[i]]);
    return picked;
  }

 private:
  std::mt19937_64 engine_;
};

// ---- The player's game ----

struct Date {
  int year, month, day;
};

// A version of the game as the player installs it: the game files, and the plug-ins of its time.
struct Version {
  const char* name;
  Date files, game_exe, plugins;
  int size_eighths;  // its files' sizes, in eighths of those of the installed version
};
// The version the player plays now, and the one before the last patch: other contents, other sizes,
// older dates.
const Version kInstalled{"1.13d", {2010, 6, 15}, {2010, 6, 15}, {2008, 3, 1}, 8};
const Version kBeforeThePatch{"1.12a", {2008, 6, 30}, {2008, 6, 27}, {2007, 5, 20}, 7};
// A patch the player installs later, over a folder the launcher left staged and the player put back.
const Version kAfterThePatch{"1.14b", {2016, 3, 1}, {2016, 3, 1}, {2015, 1, 5}, 9};

// One file of the player's game: generated contents (see WriteGenerated), distinct for every file and
// version, about a thousandth of the real file's size.
struct PlayersFile {
  std::string name;  // as the game folder stores it
  std::string seed;
  long long size;
  Date date;
};

bool IsPlugin(const std::string& name) {
  return std::any_of(PluginPair.begin(), PluginPair.end(), [&](const Plugin& plugin) { return name == plugin.probed; });
}
// The name a file has in the backup: the launcher copies a plug-in in under its copied name (D2Mod.dll as
// D2mod.dll).
std::string BackupName(const std::string& name) {
  for (const Plugin& plugin : PluginPair) {
    if (name == plugin.probed) return plugin.copied;
  }
  return name;
}

std::vector<PlayersFile> GameOf(const Version& version, bool plugy, bool d2mod) {
  std::vector<PlayersFile> files;
  std::string owner = std::string("player's ") + version.name + " ";
  for (int i = 0; i < kGameFileCount; ++i) {
    std::string name = kGameFileNames[i];
    files.push_back({name, owner + name, kRealGameFileSizes[i] / 1024 * version.size_eighths / 8,
                     name == "game.exe" ? version.game_exe : version.files});
  }
  if (plugy) {
    files.push_back(
        {"PlugY.dll", owner + "PlugY.dll", kRealPluginSizes[0] / 1024 * version.size_eighths / 8, version.plugins});
  }
  if (d2mod) {
    files.push_back(
        {"D2Mod.dll", owner + "D2Mod.dll", kRealPluginSizes[1] / 1024 * version.size_eighths / 8, version.plugins});
  }
  return files;
}

bool Write(const std::string& path, const PlayersFile& file, long long size) {
  return WriteGenerated(path, file.seed, size) &&
         SetLocalWriteTime(path, file.date.year, file.date.month, file.date.day, 12, 0);
}
bool Write(const std::string& path, const PlayersFile& file) { return Write(path, file, file.size); }
bool Holds(const std::string& path, const PlayersFile& file) { return HoldsGenerated(path, file.seed, file.size); }

// Deletes a file, read-only or not.
void Remove(const std::string& path) {
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileA(path.c_str());
}

std::string Listed(const std::vector<std::string>& names) {
  std::string listed;
  for (const std::string& name : names) listed += (listed.empty() ? "" : ", ") + name;
  return listed;
}

// ---- The states ----

// Lays out one state in a fresh sample installation, step by step in the order the player's history made
// it, and tells it in one line.
class StateMaker {
 public:
  // `random` draws the game folder and the backup; `more` what came later to be drawn: a record that
  // outlived its start, a stock start-up file, the saves; `later` what came later still: a mod folder
  // copied from a CD, a stock start-up file whose backup went bad. Three streams, so that the states of
  // the first two stay what they were.
  StateMaker(const SampleInstallation& install, Random& random, Random& more, Random& later)
      : install_(install), random_(random), more_(more), later_(later) {}

  // Lays out a state drawn from the random numbers; returns its description.
  std::string Make();
  // The files of the player's game as installed now, a patch installed later included.
  const std::vector<PlayersFile>& Players() const { return players_; }
  // Lets go of a generation held during the start.
  void LetGo() { held_generation_.reset(); }
  // What must hold of the save backups after the start, as faults; empty when all holds. A start that
  // `rotated` the save backups leaves no new copy beside the generations either.
  std::string SaveFaults(bool rotated) const;

 private:
  std::string Game(const std::string& name) const { return install_.game + name; }
  std::string Backup(const std::string& name) const { return install_.Backup() + BackupName(name); }
  void Tell(const std::string& what) { told_ += (told_.empty() ? "" : "; ") + what; }
  std::vector<std::string> Names(bool plugins) const {
    std::vector<std::string> names;
    for (const PlayersFile& file : players_) {
      if (plugins || !IsPlugin(file.name)) names.push_back(file.name);
    }
    return names;
  }
  const PlayersFile* Installed(const std::string& name) const {
    for (const PlayersFile& file : players_) {
      if (file.name == name) return &file;
    }
    return nullptr;
  }

  // The backup a start of the launcher makes of the game folder: copies that keep the files' dates and
  // attributes.
  void CopyIntoBackup(const std::vector<std::string>& names, const std::string& suffix = "") {
    CreateDirectoryA(install_.Backup().c_str(), nullptr);
    for (const std::string& name : names) CopyFileA(Game(name).c_str(), (Backup(name) + suffix).c_str(), FALSE);
  }
  // The backup a start made before the player patched the game: the earlier version's files, and for
  // each plug-in the player has now the one of that time, the same one, or none.
  void BackupBeforeThePatch();
  // An unfinished copy of `file` into `path`, under its temporary name: the first part of its bytes.
  void Unfinished(const std::string& path, const PlayersFile& file) {
    Write(path + platform::kUnfinishedCopySuffix, file, file.size * random_.Below(100) / 100);
  }
  // Empties the backup's copies of `names`, dated as the player's files, as a copy cut short by a full
  // disk leaves them: Wine, and an older launcher's copy, stamp a failed copy with its source's date.
  void EmptyBackupCopies(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      ULONGLONG written = WriteTime(Game(name));
      FILETIME time{static_cast<DWORD>(written), static_cast<DWORD>(written >> 32)};
      Remove(Backup(name));
      WriteBytes(Backup(name), "");
      SetWriteTime(Backup(name), time);
    }
  }
  // A start of the launcher killed at a random step between the start of its staging and the end of its
  // restore, as it does them; or a start of an older launcher, which kept no record.
  void StageAndKill(bool record);

  // The player puts the game back by hand from the backup, as the welcome text tells, over a folder a
  // killed start left staged, its record standing; then a patch, a backup file gone bad, or nothing.
  void PutBackByHand();
  // A save with three generations, and one of them held by another program or read-only, or a rotation
  // cut short that left its whole new copy.
  void LaySave();

  const SampleInstallation& install_;
  Random& random_;
  Random& more_;
  Random& later_;
  std::vector<PlayersFile> players_;
  std::string stock_;  // the player's start-up file that is the mod's, if any
  std::string told_;
  // The save: the copies a plain rotation (delete .001, move .000 to .001, move the save's copy to .000,
  // copy the save) would keep, besides the new one, and the generation another program holds open during
  // the start.
  std::vector<std::string> kept_generations_;
  std::optional<LockedFile> held_generation_;
};

const char kSave[] = "Hero.d2s";
std::string SaveVersion(int version) { return "Hero v" + std::to_string(version); }

void StateMaker::PutBackByHand() {
  for (const PlayersFile& file : players_) {
    if (!Exists(Backup(file.name))) continue;
    Remove(Game(file.name));
    CopyFileA(Backup(file.name).c_str(), Game(file.name).c_str(), FALSE);
  }
  std::string then = "nothing since";
  switch (more_.Below(4)) {
    case 0:
      break;
    case 1:
    case 2: {
      // A patch: a new game.exe and other files, which the player has nowhere else.
      std::vector<std::string> names = more_.Some(Names(false), 5);
      if (std::find(names.begin(), names.end(), "game.exe") == names.end()) names.push_back("game.exe");
      // The files the patch replaced are older ones now, kept only in the backup: a refresh may replace
      // them, as it replaces the files of any earlier version.
      for (const PlayersFile& file : GameOf(kAfterThePatch, false, false)) {
        if (std::find(names.begin(), names.end(), file.name) == names.end()) continue;
        Remove(Game(file.name));
        Write(Game(file.name), file);
        for (PlayersFile& installed : players_) {
          if (installed.name == file.name) installed = file;
        }
      }
      then = "then patched to " + std::string(kAfterThePatch.name) + ": " + Listed(names);
      if (more_.OneIn(2)) {
        Remove(Game("game.exe"));
        then += "; then a virus scanner took game.exe";
      }
      break;
    }
    default: {
      std::vector<std::string> bad = more_.Some(Names(true), 2);
      // The stock file's own backup copy went bad: a record that stands, a file with the mod's bytes.
      if (!stock_.empty() && later_.OneIn(2)) bad = {stock_};
      EmptyBackupCopies(bad);
      then = "then the backup's " + Listed(bad) + " went bad (empty, its date kept)";
      break;
    }
  }
  Tell("the player put the files back by hand from the backup, the record standing; " + then);
}

void StateMaker::LaySave() {
  std::string save = install_.mod + "save\\" + kSave, backup = install_.mod + "save\\backup\\" + kSave;
  WriteBytes(save, SaveVersion(4));
  SetLocalWriteTime(save, 2020, 3, 4, 12, 0);
  const std::pair<const char*, int> generations[] = {{"", 3}, {".000", 2}, {".001", 1}};
  for (const auto& [suffix, version] : generations) {
    WriteBytes(backup + suffix, SaveVersion(version));
    SetLocalWriteTime(backup + suffix, 2020, 3, version, 12, 0);
  }
  // What a plain rotation's four steps keep of v3, v2 and v1: a generation they cannot delete or move stops the
  // moves after it; the copy then refreshes the newest where it can.
  std::string suffix = generations[more_.Below(3)].first;
  switch (more_.Below(4)) {
    case 0:
      // Deleting the oldest fails only for itself; moving .000 or the newest fails, and so the moves after.
      held_generation_.emplace(backup + suffix);
      kept_generations_ = suffix.empty()     ? std::vector<std::string>{SaveVersion(3), SaveVersion(2)}
                          : suffix == ".000" ? std::vector<std::string>{SaveVersion(2)}
                                             : std::vector<std::string>{SaveVersion(2), SaveVersion(1)};
      Tell("the save's backup " + std::string(kSave) + suffix + " held by another program");
      break;
    case 1:
      // A generation is the launcher's own copy, read-only or not: the rotation goes on as for any other.
      SetFileAttributesA((backup + suffix).c_str(), FILE_ATTRIBUTE_READONLY);
      kept_generations_ = {SaveVersion(3), SaveVersion(2)};
      Tell("the save's backup " + std::string(kSave) + suffix + " read-only");
      break;
    case 2:
      // A start killed after the new copy of the save was whole, before anything moved.
      CopyFileA(save.c_str(), (backup + ".vhnew").c_str(), FALSE);
      kept_generations_ = {SaveVersion(3), SaveVersion(2)};
      Tell(std::string("a rotation of ") + kSave + " cut short: its new copy waiting");
      break;
    default:
      kept_generations_ = {SaveVersion(3), SaveVersion(2)};
      Tell(std::string("a save changed since its backups"));
      break;
  }
}

std::string StateMaker::SaveFaults(bool rotated) const {
  if (kept_generations_.empty()) return "";
  std::string faults, folder = install_.mod + "save\\backup\\";
  std::vector<std::string> contents;
  for (const std::string& name : FolderFileNames(folder)) {
    std::string folded = platform::FoldCase(name);
    bool temporary = folded.find(".VHNEW") != std::string::npos || folded.find(".VHCOPY") != std::string::npos;
    if (temporary && rotated) faults += " " + name + " left beside the generations;";
    if (!temporary) contents.push_back(ReadBytes(folder + name));
  }
  for (const std::string& kept : kept_generations_) {
    if (std::find(contents.begin(), contents.end(), kept) == contents.end())
      faults += " lost the save's copy " + kept + ";";
  }
  if (ReadBytes(install_.mod + "save\\" + kSave) != SaveVersion(4)) faults += " the save itself changed;";
  return faults;
}

void StateMaker::BackupBeforeThePatch() {
  std::vector<PlayersFile> earlier = GameOf(kBeforeThePatch, true, true);
  CreateDirectoryA(install_.Backup().c_str(), nullptr);
  std::string plugins;
  for (const PlayersFile& file : earlier) {
    if (!IsPlugin(file.name)) {
      Write(Backup(file.name), file);
    } else if (Installed(file.name)) {
      int which = random_.Below(3);
      if (which == 0) Write(Backup(file.name), file);
      if (which == 1) CopyIntoBackup({file.name});
      plugins += std::string(", ") + (which == 0 ? "an older " : which == 1 ? "the same " : "no ") + file.name;
    }
  }
  Tell(std::string("backup of ") + kBeforeThePatch.name + plugins + ": made before the player patched the game");
}

void StateMaker::StageAndKill(bool record) {
  enum class Action { kRecord, kDelete, kCopy };
  struct Step {
    Action action;
    std::string path, from, told;
  };
  std::vector<Step> steps;
  if (record) steps.push_back({Action::kRecord, install_.mod + kStagingRecord, "", "writing its record"});
  for (const Plugin& plugin : PluginPair) {
    steps.push_back({Action::kDelete, Game(plugin.probed), "", "taking out " + std::string(plugin.probed)});
  }
  for (const GameFile& file : GameFileSet) {
    steps.push_back({Action::kDelete, Game(file.deleted), "", "taking out " + std::string(file.probed)});
  }
  for (const StartupFile& file : StartupFileSet) {
    steps.push_back({Action::kCopy, Game(file.target), install_.mod + file.source,
                     "installing the mod's " + std::string(file.target)});
  }
  const size_t staged = steps.size();
  for (const Plugin& plugin : PluginPair) {
    if (Exists(Backup(plugin.probed))) {
      steps.push_back(
          {Action::kCopy, Game(plugin.probed), Backup(plugin.probed), "putting back " + std::string(plugin.probed)});
    }
  }
  for (const GameFile& file : GameFileSet) {
    steps.push_back({Action::kCopy, Game(file.target), install_.Backup() + file.source,
                     "putting back " + std::string(file.target)});
  }

  // Most often the game ran when the start ended: a crash of the game or of the system, a power cut.
  // A start with its record may have put every file back and not yet deleted the record.
  size_t done = random_.OneIn(2) ? staged : 1 + random_.Below(static_cast<int>(steps.size()) - (record ? 0 : 1));
  for (size_t i = 0; i < done; ++i) {
    const Step& step = steps[i];
    if (step.action == Action::kRecord) WriteBytes(step.path, "staged\r\n");
    // As the launcher deletes: a read-only file stays.
    if (step.action == Action::kDelete) DeleteFileA(step.path.c_str());
    if (step.action == Action::kCopy) {
      std::string unfinished = step.path + platform::kUnfinishedCopySuffix;
      if (!CopyFileA(step.from.c_str(), unfinished.c_str(), FALSE) ||
          !MoveFileExA(unfinished.c_str(), step.path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        Remove(unfinished);
      }
    }
  }
  // Killed in the middle of a copy: its unfinished copy stays under the temporary name.
  std::string when = done == staged ? "while the game ran" : "after " + steps[done - 1].told;
  if (done < steps.size() && steps[done].action == Action::kCopy && random_.OneIn(2)) {
    std::string bytes = ReadBytes(steps[done].from);
    WriteBytes(steps[done].path + platform::kUnfinishedCopySuffix,
               bytes.substr(0, bytes.size() * random_.Below(100) / 100));
    when = "in the middle of " + steps[done].told;
  }
  Tell(std::string(record ? "staged by a start killed " : "staged by an older launcher (no record), killed ") + when);
}

std::string StateMaker::Make() {
  bool plugy = random_.OneIn(2), d2mod = random_.OneIn(3);
  players_ = GameOf(kInstalled, plugy, d2mod);
  for (const PlayersFile& file : players_) Write(Game(file.name), file);
  Tell(std::string("game ") + kInstalled.name + (plugy ? " with PlugY.dll" : "") +
       (d2mod ? (plugy ? " and D2Mod.dll" : " with D2Mod.dll") : ""));
  // The player's own Bnclient.dll or D2Client.dll is byte for byte the one the mod ships: a stock file.
  if (more_.OneIn(6)) {
    stock_ = more_.OneIn(2) ? "Bnclient.dll" : "D2Client.dll";
    Remove(install_.mod + stock_);
    CopyFileA(Game(stock_).c_str(), (install_.mod + stock_).c_str(), FALSE);
    Tell("the player's " + stock_ + " is the mod's");
  }
  // The mod folder copied from a CD, which keeps the read-only attribute: every file of it, or only the
  // mod's start-up files.
  switch (later_.Below(6)) {
    case 0:
      MakeFilesReadOnly(install_.mod);
      Tell("every file of the mod folder read-only");
      break;
    case 1:
      for (const StartupFile& file : StartupFileSet) {
        SetFileAttributesA((install_.mod + file.source).c_str(), FILE_ATTRIBUTE_READONLY);
      }
      Tell("the mod's start-up files read-only");
      break;
    default:
      break;
  }

  // Read-only files: copied from the game's CD, which keeps the attribute, or protected by the player
  // against a patch or another mod's installer; before the backup was made, its copies are read-only too.
  std::vector<std::string> read_only;
  if (random_.OneIn(4)) read_only = random_.OneIn(2) ? Names(true) : random_.Some(Names(true), 4);
  bool read_only_first = random_.OneIn(2);
  auto mark_read_only = [&] {
    for (const std::string& name : read_only) SetFileAttributesA(Game(name).c_str(), FILE_ATTRIBUTE_READONLY);
  };
  if (read_only_first) mark_read_only();

  int history = random_.Below(9);
  switch (history) {
    case 0:
    case 1:
      // A start that backed up and staged, then was killed; the player's changes came before it.
      CopyIntoBackup(Names(true));
      break;
    case 2:
      // The same by an older launcher, which kept no record, and whose copies a full disk could cut short.
      CopyIntoBackup(Names(true));
      if (random_.OneIn(2)) {
        std::vector<std::string> empty = random_.Some(Names(true), 2);
        EmptyBackupCopies(empty);
        Tell("backup with an empty " + Listed(empty) + " dated as the player's");
      }
      break;
    case 3:
      // The launcher has not run here yet; or a first start answered No to the welcome, which leaves the
      // empty folder.
      if (random_.OneIn(2)) CreateDirectoryA(install_.Backup().c_str(), nullptr);
      Tell(Exists(install_.Backup()) ? "an empty backup folder" : "no backup");
      break;
    case 4:
      // An earlier start backed up this game; plug-ins the player added since are not in it.
      if (random_.OneIn(3) && (plugy || d2mod)) {
        CopyIntoBackup(Names(false));
        Tell("backup of this game, without the plug-ins added since");
      } else {
        CopyIntoBackup(Names(true));
        Tell("backup of this game");
      }
      break;
    case 5:
      BackupBeforeThePatch();
      break;
    case 6:
      switch (random_.Below(3)) {
        case 0: {
          // The player deleted files from the backup by hand.
          CopyIntoBackup(Names(true));
          std::vector<std::string> deleted = random_.Some(Names(true), 4);
          for (const std::string& name : deleted) Remove(Backup(name));
          Tell("backup of this game without " + Listed(deleted) + ": deleted by the player");
          break;
        }
        case 1: {
          // A refresh after a patch, killed while the new set took its place in the backup: every new
          // copy was whole under its temporary name, game.exe had gone first, and so many of the others
          // had taken their places.
          BackupBeforeThePatch();
          CopyIntoBackup(Names(false), platform::kUnfinishedCopySuffix);
          Remove(Backup("game.exe"));
          int moved = random_.Below(kGameFileCount - 1);
          for (int i = 0, left = moved; i < kGameFileCount && left > 0; ++i) {
            if (players_[i].name == "game.exe") continue;
            Remove(Backup(players_[i].name));
            MoveFileA((Backup(players_[i].name) + platform::kUnfinishedCopySuffix).c_str(),
                      Backup(players_[i].name).c_str());
            --left;
          }
          Tell("a refresh killed while its files took their places: " + std::to_string(moved) +
               " of this game's moved in, no game.exe, the rest under temporary names");
          break;
        }
        default: {
          // A first backup by an older launcher, which copied file by file in place, killed part-way.
          int copied = 1 + random_.Below(kGameFileCount - 1);
          CopyIntoBackup(std::vector<std::string>(kGameFileNames, kGameFileNames + copied));
          Tell("backup of the first " + std::to_string(copied) + " game files only: an older launcher killed");
          break;
        }
      }
      break;
    case 7: {
      // An older launcher's copies, cut short by a full disk.
      CopyIntoBackup(Names(true));
      std::vector<std::string> empty = random_.Some(Names(true), 2);
      EmptyBackupCopies(empty);
      Tell("backup of this game with an empty " + Listed(empty) + " dated as the player's");
      break;
    }
    default: {
      // A start killed while it copied into the backup: the copies made under their temporary names so
      // far, the last one cut short.
      int kind = random_.Below(3);
      if (kind == 2 && plugy) {
        // The player updated PlugY after the backup; the refresh of its copy was killed.
        CopyIntoBackup(Names(true));
        PlayersFile older = GameOf(kBeforeThePatch, true, false).back();
        Remove(Backup("PlugY.dll"));
        Write(Backup("PlugY.dll"), older);
        Unfinished(Backup("PlugY.dll"), *Installed("PlugY.dll"));
        Tell("backup of this game with an older PlugY.dll and an unfinished copy of the new one");
        break;
      }
      if (kind == 1) {
        BackupBeforeThePatch();
      } else {
        CreateDirectoryA(install_.Backup().c_str(), nullptr);
      }
      int whole = random_.Below(kGameFileCount);
      CopyIntoBackup(std::vector<std::string>(kGameFileNames, kGameFileNames + whole), platform::kUnfinishedCopySuffix);
      Unfinished(Backup(players_[whole].name), players_[whole]);
      Tell(std::string(kind == 1 ? "a refresh" : "a first start") + " killed while it copied " + players_[whole].name +
           " into the backup (" + std::to_string(whole) + " whole copies before it)");
      break;
    }
  }

  if (!read_only_first) mark_read_only();
  if (!read_only.empty()) {
    Tell((read_only.size() == players_.size() ? std::string("every file") : Listed(read_only)) + " read-only" +
         (read_only_first || !Exists(install_.Backup()) ? "" : " since the backup"));
  }

  // Files gone from the game folder: deleted by the player, or taken by a virus scanner (a cracked
  // game.exe most often).
  if (random_.OneIn(4)) {
    std::vector<std::string> gone =
        random_.OneIn(2) ? std::vector<std::string>{"game.exe"} : random_.Some(Names(true), 3);
    for (const std::string& name : gone) Remove(Game(name));
    Tell("the game folder lacks " + Listed(gone));
  }

  if (history < 3) StageAndKill(history != 2);
  if (history < 2 && more_.OneIn(2)) PutBackByHand();
  if (more_.OneIn(2)) LaySave();
  return told_;
}

// ---- The start ----

// A box by what it says, in a few words.
std::string BoxName(const MessageBoxSeen& box) {
  using namespace MessageCatalogue;
  if (box.text == WelcomeText()) return "welcome";
  for (const char* label : {"game.exe ", PluginPair[0].label, PluginPair[1].label}) {
    if (box.buttons == kYesNoCancel && box.text.compare(0, strlen(label), label) == 0) {
      return "refresh " + std::string(label, strlen(label) - 1);
    }
  }
  if (box.text == BackupErrorText(MsgCannotBackUpOriginals)) return "cannot back up the game files";
  for (const Plugin& plugin : PluginPair) {
    if (box.text == BackupErrorText(plugin.error)) return std::string("cannot back up ") + plugin.probed;
  }
  if (box.text == MsgCopyError) return "copy error";
  for (int failed = 1; failed <= kGameFileCount; ++failed) {
    if (box.text == RestoreErrorText(failed)) return std::to_string(failed) + " restore copies failed";
  }
  return "another box";
}

// The boxes of a start, in order, each with its answer: Yes where it has Yes, else OK.
std::string BoxesAnswered(const ProgramRun& run) {
  std::string boxes;
  for (const MessageBoxSeen& box : run.boxes) {
    boxes += (boxes.empty() ? "" : ", ") + BoxName(box) + (box.buttons == kOk ? " (OK)" : " (Yes)");
  }
  return boxes.empty() ? "no box" : boxes;
}

// ---- The check ----

// Where the player's file stands before the start: in the game folder, in the backup, both or neither.
struct Held {
  bool game = false, backup = false;
};

Held WhereHeld(const SampleInstallation& install, const PlayersFile& file) {
  return {Holds(install.game + file.name, file), Holds(install.Backup() + BackupName(file.name), file)};
}

// What stands at `path` where a file of the player's is lost: nothing, the mod's file of that name (the
// mod folder's), an empty file, or another.
std::string InPlaceOf(const SampleInstallation& install, const std::string& path, const std::string& name) {
  if (!Exists(path)) return "missing";
  std::string bytes = ReadBytes(path);
  if (bytes == ReadBytes(install.mod + name)) return "the mod's";
  return bytes.empty() ? "empty" : std::to_string(bytes.size()) + " bytes of another file";
}

// Whether a start that did not play leaves the player a way: a question whose other answer plays (the
// refresh question: No plays on the older backup), or the word that the game files cannot be backed up
// where the game folder does not hold the player's whole game (a file missing, or another one in its
// place), which no start can mend.
bool LeavesAWay(const ProgramRun& run, const SampleInstallation& install, const std::vector<PlayersFile>& players) {
  bool whole = std::all_of(players.begin(), players.end(),
                           [&](const PlayersFile& file) { return Holds(install.game + file.name, file); });
  for (const MessageBoxSeen& box : run.boxes) {
    if (BoxName(box).compare(0, 8, "refresh ") == 0) return true;
    if (box.text == BackupErrorText(MessageCatalogue::MsgCannotBackUpOriginals) && !whole) return true;
  }
  return false;
}

// Draws state `index` of `seed`, starts the launcher on it (twice, when the first start does not play)
// and checks what it left; prints the state and the result in one line.
void DrawAndStart(unsigned long long seed, int index, const char* found) {
  SampleInstallation install;
  Random random(seed, index), more(seed ^ 0x5A17E5ULL, index), later(seed ^ 0x3AD0417ULL, index);
  StateMaker maker(install, random, more, later);
  std::string state = maker.Make();
  std::vector<Held> before;
  for (const PlayersFile& file : maker.Players()) before.push_back(WhereHeld(install, file));

  ProgramRun run;
  bool ended = RunAsPlayerWhoPlays(install, 30000, &run);
  bool played = !StubGameStarts(install.StubGameLog()).empty();
  maker.LetGo();

  // The save backups rotate before the game starts.
  std::string faults = maker.SaveFaults(played);
  if (!ended) faults += " the launcher did not end;";
  if (ended && run.exit_code != 0) faults += " exit code " + std::to_string(run.exit_code) + ";";
  std::string boxes = BoxesAnswered(run);
  if (ended && !played) {
    ProgramRun second;
    ended = RunAsPlayerWhoPlays(install, 30000, &second);
    played = !StubGameStarts(install.StubGameLog()).empty();
    boxes += "; then " + BoxesAnswered(second);
    if (!ended) faults += " the second start did not end;";
    if (ended && second.exit_code != 0) faults += " exit code " + std::to_string(second.exit_code) + ";";
    if (ended && !played && !LeavesAWay(second, install, maker.Players()))
      faults += " locked out: two starts, no game, no way;";
  }
  for (size_t i = 0; i < before.size(); ++i) {
    const PlayersFile& file = maker.Players()[i];
    Held after = WhereHeld(install, file);
    if ((before[i].game || before[i].backup) && !after.game && !after.backup) {
      faults += " lost " + file.name + " (it was in the " +
                (before[i].game ? before[i].backup ? "game folder and the backup" : "game folder" : "backup") +
                "; in the game folder now: " + InPlaceOf(install, install.game + file.name, file.name) +
                ", in the backup: " + InPlaceOf(install, install.Backup() + BackupName(file.name), file.name) + ");";
    }
  }
  printf("state %d%s: %s | %s | %s | %s\n", index, found, state.c_str(), boxes.c_str(),
         played ? "played" : "not played", faults.empty() ? "safe" : ("NOT SAFE:" + faults).c_str());
  fflush(stdout);
  EXPECT_TRUE(faults.empty()) << "seed " << seed << ", state " << index << ": " << state << "\n  boxes: " << boxes
                              << "\n " << faults;
}

// States in which a longer run found the launcher losing a file of the player's, before it was mended. The
// ctest run (no RANDOM_SEED) draws them after its own, so that they stay mended. A change to how states
// are drawn makes these numbers draw other states: find such states again then
// (scripts/random-installations).
struct FoundState {
  unsigned long long seed;
  int index;
};
const FoundState kFoundStates[] = {
    // An older launcher (no record) staged a game folder whose files were all read-only: it could delete
    // none, and its copies put the mod's three start-up files in place of the player's, so the folder is
    // complete. Its backup holds an empty copy of D2Common.dll dated as the player's, which brings the
    // welcome box; Yes backed up the complete folder, the mod's Bnclient.dll and D2Client.dll over the
    // player's only copies. Now the launcher refuses that copy, and says it cannot back up.
    {7, 15},
};

unsigned long long SeedFromEnvironment() {
  const char* seed = getenv("RANDOM_SEED");
  return seed && *seed ? strtoull(seed, nullptr, 10) : kDefaultSeed;
}

int NumberFromEnvironment(const char* name, int otherwise) {
  const char* value = getenv(name);
  return value && *value ? atoi(value) : otherwise;
}

TEST(RandomInstallationsTest, NoStateLosesAFileOfThePlayers) {
  unsigned long long seed = SeedFromEnvironment();
  int states = NumberFromEnvironment("RANDOM_STATES", kDefaultStates);
  int alone = NumberFromEnvironment("RANDOM_STATE", -1);
  ASSERT_GT(states, 0) << "RANDOM_STATES is a positive number";
  printf("seed %llu: RANDOM_SEED=%llu RANDOM_STATES=%d draws these states again, RANDOM_STATE=N state N alone\n", seed,
         seed, states);
  fflush(stdout);

  StubGameLength games(50);
  DWORD begun = GetTickCount();
  int first = alone >= 0 ? alone : 0, last = alone >= 0 ? alone + 1 : states;
  int drawn = 0;
  for (int index = first; index < last; ++index, ++drawn) DrawAndStart(seed, index, "");
  if (alone < 0 && !getenv("RANDOM_SEED")) {
    for (const FoundState& found : kFoundStates) {
      std::string of_seed = " of seed " + std::to_string(found.seed) + ", found earlier";
      DrawAndStart(found.seed, found.index, of_seed.c_str());
      ++drawn;
    }
  }
  printf("%d states in %.1f s\n", drawn, (GetTickCount() - begun) / 1000.0);
}

}  // namespace random_installations_test
