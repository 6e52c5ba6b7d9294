// Building the sample installation.
#include "installation.h"

#include <windows.h>

#include <algorithm>
#include <iterator>

#include "caller_trace.h"
#include "files.h"

// Lays out a throwaway game and mod folder and drives the launcher in it. LayOut builds the base
// that both constructors share; the other members change it by file writes, copies and deletes
// whose results go unchecked, so a step that needs another's files must come after it. The free
// functions start the launcher in the mod folder and answer its boxes or kill it. Generated files
// stand apart: GeneratedFile carries the name, seed and size by which they are written and later
// compared.
std::string SampleSave(const std::string& name, std::source_location where) {
  CallerTrace trace(where);
  std::string path = BuildFolder() + "samples\\" + name;
  EXPECT_TRUE(Exists(path)) << "no sample save " << path;
  return ReadBytes(path);
}

// `sizes` is an array reference, so the compiler holds it to kGameFileCount; `plugin_sizes` is a
// bare pointer and must lead to at least kPluginCount sizes. Null ends the second loop before its
// first pass.
std::vector<GeneratedFile> GeneratedGameFiles(const std::string& owner, const long long (&sizes)[kGameFileCount],
                                              const long long* plugin_sizes) {
  std::vector<GeneratedFile> files;
  for (int i = 0; i < kGameFileCount; ++i) files.push_back({kGameFileNames[i], owner + kGameFileNames[i], sizes[i]});
  for (int i = 0; plugin_sizes && i < kPluginCount; ++i) {
    files.push_back({kPluginNames[i], owner + kPluginNames[i], plugin_sizes[i]});
  }
  return files;
}

// The date is set after the write, which would otherwise leave the current time on the file; a
// failed write skips it.
bool WriteGeneratedFile(const std::string& folder, const GeneratedFile& file) {
  bool plugin = std::find(std::begin(kPluginNames), std::end(kPluginNames), file.name) != std::end(kPluginNames);
  return WriteGenerated(folder + file.name, file.seed, file.size) &&
         (plugin ? SetLocalWriteTime(folder + file.name, 2008, 3, 1, 12, 0)
                 : SetLocalWriteTime(folder + file.name, 2010, 6, 15, 12, 0));
}

bool HoldsWhole(const std::string& folder, const GeneratedFile& file) {
  return HoldsGenerated(folder + file.name, file.seed, file.size);
}

SampleInstallation::SampleInstallation(SampleOptions options) : root_(NewTemporaryFolder()) {
  LayOut();
  if (options.backed_up) MakeBackup();
  // Comes after MakeBackup, which copies the player's files that LeaveStaged deletes.
  if (options.left_staged) LeaveStaged();
  if (options.quick_games) quick_games_.emplace(50);
}

SampleInstallation::SampleInstallation(const std::string& folder) : root_(folder), owned_(false) {
  CreateDirectoryA(root_.c_str(), nullptr);
  LayOut();
}

void SampleInstallation::LayOut() {
  game = root_ + "Diablo II\\";
  mod = game + "vh300r\\";
  CreateDirectoryA(game.c_str(), nullptr);
  CreateDirectoryA(mod.c_str(), nullptr);

  WriteBytes(game + "Diablo II.exe", PlayerContents("Diablo II.exe"));
  for (const char* name : kGameFileNames) {
    WriteBytes(game + name, PlayerContents(name));
    // The mod's files carry the time the mod gave them, as its archive does: never the player's files'.
    WriteBytes(mod + name, ModContents(name));
    SetLocalWriteTime(mod + name, 2004, 1, 9, 12, 0);
  }
  // The player's game.exe is of a later patch; the mod's is the stub game with the mod's date stamp.
  SetLocalWriteTime(game + "game.exe", 2010, 6, 15, 12, 0);
  // Replaces the text the loop above wrote as the mod's game.exe. CopyFileA carries over the
  // source's last-write time, so the date is set after it.
  CopyFileA((BuildFolder() + "stub_game.exe").c_str(), (mod + "game.exe").c_str(), FALSE);
  SetLocalWriteTime(mod + "game.exe", 2004, 1, 10, 12, 0);
  CopyFileA((BuildFolder() + "launcher.exe").c_str(), Launcher().c_str(), FALSE);
  for (const char* folder : {"Data", "Data\\Global", "Data\\Global\\Excel", "data\\global\\ui",
                             "data\\global\\ui\\panel", "data\\local", "korrin", "save", "save\\backup"}) {
    CreateDirectoryA((mod + folder).c_str(), nullptr);
  }
  // The mod's files that the launcher switches by the player's preferences.
  for (const char* name :
       {"PlugY_ver.ini", "Data\\Global\\Excel\\Overlay_0.txt", "Data\\Global\\Excel\\Overlay_1.txt",
        "data\\global\\ui\\panel\\800ctrlpnl7.dc6", "data\\global\\ui\\panel\\ctrlpnl7.dc6",
        "data\\global\\ui\\panel\\hlthmana.dc6", "D2Client_npk.dll", "data\\local\\USE.xxx", "korrin\\korrin.dll"}) {
    WriteBytes(mod + name, ModContents(name));
  }
  WriteBytes(mod + "D2Client_org.dll", ModContents("D2Client.dll"));  // the client the mod ships in place
  for (const char* client : {"D2Client_org.dll", "D2Client_npk.dll"})
    SetLocalWriteTime(mod + client, 2004, 1, 9, 12, 0);
}

void SampleInstallation::AddPlugins() const {
  for (const char* plugin : kPluginNames) {
    WriteBytes(game + plugin, PlayerContents(plugin));
    SetLocalWriteTime(game + plugin, 2008, 3, 1, 12, 0);
  }
}

// Copies whatever stands in the game folder, last-write times included; without AddPlugins before
// it, the plug-in copies fail and the backup has none.
void SampleInstallation::MakeBackup() const {
  CreateDirectoryA(Backup().c_str(), nullptr);
  for (const char* name : kGameFileNames) CopyFileA((game + name).c_str(), (Backup() + name).c_str(), FALSE);
  for (const char* plugin : kPluginNames) {
    CopyFileA((game + plugin).c_str(), (Backup() + plugin).c_str(), FALSE);
  }
}

void SampleInstallation::PatchGame() const {
  WriteBytes(game + "game.exe", "patched game.exe\r\n");
  SetLocalWriteTime(game + "game.exe", 2011, 5, 5, 12, 0);
}

void SampleInstallation::TakePlayersFilesOut() const {
  for (const char* name : kGameFileNames) DeleteFileA((game + name).c_str());
  for (const char* plugin : kPluginNames) DeleteFileA((game + plugin).c_str());
}

void SampleInstallation::LeaveStaged() const {
  TakePlayersFilesOut();
  for (const char* name : {"Bnclient.dll", "D2Client.dll", "game.exe"}) {
    CopyFileA((mod + name).c_str(), (game + name).c_str(), FALSE);
  }
}

SampleInstallation::~SampleInstallation() {
  if (owned_) RemoveTree(root_);
}

ProgramRun RunLauncher(const SampleInstallation& install, const std::vector<int>& answers, std::source_location where) {
  CallerTrace trace(where);
  RunningProgram launcher(install.Launcher(), "", install.mod);
  return RunAndAnswer(launcher, answers);
}

bool RunAsPlayerWhoPlays(const SampleInstallation& install, DWORD timeout_ms, ProgramRun* run,
                         std::source_location where) {
  CallerTrace trace(where);
  RunningProgram launcher(install.Launcher(), "", install.mod);
  ProgramRun seen;
  // Unsigned subtraction keeps the elapsed time right when the tick count wraps: from 0xFFFFFFF0
  // to 0x10 it gives 32 ms.
  for (DWORD start = GetTickCount(); !seen.ended && GetTickCount() - start < Scaled(timeout_ms);) {
    if (launcher.WaitForExit(20, &seen.exit_code)) {
      seen.ended = true;
      break;
    }
    MessageBoxSeen box;
    // A box without Yes or OK ends the start: no answer would be the player's.
    bool answered = AnswerMessageBox(launcher.Id(), IDYES, &box, 20);
    // No text means no box was seen in this pass, so the loop goes round to check for the
    // launcher's exit again.
    if (box.text.empty()) continue;
    answered = answered || AnswerMessageBox(launcher.Id(), IDOK, &box, 20);
    // Recorded before the break, so `run` also shows the box that could not be answered.
    seen.boxes.push_back(box);
    if (!answered) break;
  }
  if (!seen.ended) {
    for (const ListedProcess& child : launcher.Children()) (void)KillProcessById(child.id);
  }
  if (run) *run = seen;
  return seen.ended;
}

bool KillWhileTheGameRuns(const SampleInstallation& install, std::source_location where) {
  CallerTrace trace(where);
  // The log may hold earlier starts: with two in it, the wait below is for a third, and the last
  // entry is then this launcher's game.
  size_t before = StubGameStarts(install.StubGameLog()).size();
  RunningProgram launcher(install.Launcher(), "", install.mod);
  if (!WaitForStubGameStarts(install.StubGameLog(), before + 1)) return false;
  // The launcher goes first: if its game ended while it lived, it could go on to clear up the
  // staging.
  launcher.Kill();
  return KillProcessById(StubGameStarts(install.StubGameLog()).back().process_id);
}
