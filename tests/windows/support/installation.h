// A sample Diablo II installation for one test, in a fresh temporary folder, removed afterwards.
//
//   <temp>\Diablo II\                 the game folder: "Diablo II.exe" and the player's game files
//   <temp>\Diablo II\vh300r\          the mod folder: the mod's own game files, dated 01/09/2004, its
//                                     game.exe being the stub game dated 01/10/2004 local time, launcher.exe,
//                                     its save folder, and the files the launcher switches by the player's
//                                     preferences: PlugY_ver.ini, the overlay tables, the panel graphics,
//                                     the two client libraries, the USE file and korrin\korrin.dll
//
// Every file holds text naming its owner and name ("player's D2Win.dll", "mod's D2Win.dll"), so a test
// can tell whose file stands where.
#pragma once

#include <optional>
#include <source_location>
#include <string>
#include <vector>

#include "backup.h"
#include "driver.h"
#include "game_files.h"

// What a sample installation holds besides the player's game and the mod, laid out in this order.
struct SampleOptions {
  bool backed_up = false;    // the backup a first start makes (MakeBackup), so a start asks nothing
  bool left_staged = false;  // the game folder left staged, without the launcher's record (LeaveStaged)
  bool quick_games = false;  // every stub game runs 50 ms, while the installation lives
};

class SampleInstallation {
 public:
  // Lays the installation out in a fresh temporary folder, removed with the installation.
  explicit SampleInstallation(SampleOptions options = {});
  // Lays it out in `folder` (ending in a backslash), which is left in place afterwards.
  explicit SampleInstallation(const std::string& folder);
  ~SampleInstallation();
  SampleInstallation(const SampleInstallation&) = delete;
  SampleInstallation& operator=(const SampleInstallation&) = delete;

  std::string game;  // the game folder, ending in a backslash
  std::string mod;   // the mod folder, game + "vh300r\\"

  // What the player's, and the mod's, copy of a game file holds.
  static std::string PlayerContents(const std::string& name) { return "player's " + name + "\r\n"; }
  static std::string ModContents(const std::string& name) { return "mod's " + name + "\r\n"; }

  // Gives the player the two plug-ins in the game folder.
  void AddPlugins() const;
  // Lays out the backup a first start makes: the player's game files and plug-ins in vh300r\backup.
  void MakeBackup() const;
  // The player patches the game after the backup: game.exe gets new contents and the date 05/05/2011.
  void PatchGame() const;
  // Takes the player's game files and plug-ins out of the game folder, as the staging does first.
  void TakePlayersFilesOut() const;
  // Lays the game folder out as a start leaves it staged: the player's game files and plug-ins out, the
  // mod's three start-up files in. No record of the staging is written: an older launcher kept none, and
  // a test that wants one writes it.
  void LeaveStaged() const;
  std::string Backup() const { return mod + "backup\\"; }
  // The launcher's record that it staged the game folder.
  std::string StagingRecord() const { return mod + kStagingRecord; }
  std::string ItemRatioFile() const { return mod + "Data\\Global\\Excel\\itemratio.txt"; }

  // Starts the launcher copied into the mod folder, in the mod folder, as the player does.
  std::string Launcher() const { return mod + "launcher.exe"; }
  // Where the stub game records its starts, outside the game folder; set in the environment that the
  // programs started by the test inherit while the installation lives.
  std::string StubGameLog() const { return root_ + "stub_game.log"; }

 private:
  void LayOut();
  std::string root_;
  bool owned_ = true;
  ScopedEnvironmentVariable log_setting_{"STUB_GAME_LOG", StubGameLog()};
  std::optional<StubGameLength> quick_games_;
};

// Runs the launcher in the mod folder, as the player does, and answers its boxes in turn with `answers`
// until it ends (see RunAndAnswer).
ProgramRun RunLauncher(const SampleInstallation& install, const std::vector<int>& answers = {},
                       std::source_location where = std::source_location::current());

// Runs the launcher to its end as a player who wants to play: every box is answered Yes where it has a
// Yes, else OK. False when a box has neither, or the launcher has not ended within `timeout_ms` (scaled);
// it is then killed, and the game it started with it. With `run`, the boxes it showed, in order, and its
// exit code go there.
[[nodiscard]] bool RunAsPlayerWhoPlays(const SampleInstallation& install, DWORD timeout_ms = 30000,
                                       ProgramRun* run = nullptr,
                                       std::source_location where = std::source_location::current());

// Starts the launcher and kills it while its game runs, and the game with it, as a crash does: the game
// folder stays staged, with all the launcher keeps to know that. The games must run long enough for it
// (StubGameLength). False when no game started, or the game did not end.
[[nodiscard]] bool KillWhileTheGameRuns(const SampleInstallation& install,
                                        std::source_location where = std::source_location::current());

// The bytes of the real save file `name` that the game or PlugY wrote (tests/samples/saves: "Simple.d2s",
// "Amazon.d2s", "Simple.d2x", "_LOD_SharedStashSave.sss"), copied beside the test programs by the build.
// A missing sample fails the test that asked for it.
std::string SampleSave(const std::string& name, std::source_location where = std::source_location::current());

// A file with generated contents (see WriteGenerated): its name, and the seed and size its bytes follow
// from.
struct GeneratedFile {
  std::string name;
  std::string seed;
  long long size;
};

// The player's game files (then the plug-ins, when `plugin_sizes` is given) with these sizes, in the
// orders of kGameFileNames and kPluginNames, each seeded by `owner` and its name, so that no two files
// are alike.
std::vector<GeneratedFile> GeneratedGameFiles(const std::string& owner, const long long (&sizes)[kGameFileCount],
                                              const long long* plugin_sizes = nullptr);
// Writes `file` into `folder` under its name, dated as a player's installation dates it: game.exe
// 06/15/2010, the plug-ins 03/01/2008, every other file 06/15/2010 too.
bool WriteGeneratedFile(const std::string& folder, const GeneratedFile& file);
// True when `folder` holds `file` whole: its name, its size and every byte.
bool HoldsWhole(const std::string& folder, const GeneratedFile& file);
