// demo FOLDER TRANSCRIPT [--interactive]: the launcher's whole cycle on a sample installation laid out in
// FOLDER, told step by step in TRANSCRIPT (UTF-8): the code page it runs under, every message box and its
// answer as the player reads it, the game's command line, what changed in the game folder and the mod
// folder, and whether the game folder is byte for byte as it started. Two starts: the first backs up, the
// second finds the backup complete. With --interactive the person at the display answers the boxes.
#include <windows.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "driver.h"
#include "files.h"
#include "installation.h"
#include "sample_saves.h"
#include "wide_text.h"

namespace {

FILE* out = nullptr;

std::string Utf8(const std::wstring& wide) {
  int wide_length = static_cast<int>(wide.size());
  int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_length, nullptr, 0, nullptr, nullptr);
  std::string utf8(length, '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_length, &utf8[0], length, nullptr, nullptr);
  return utf8;
}

std::string Utf8(const std::string& shift_jis) { return Utf8(FromShiftJis(shift_jis)); }

void Say(const std::string& text) {
  std::fputs((text + "\n").c_str(), out);
  std::fflush(out);
}

// A message-box text with its line breaks shown as the box shows them, indented.
std::string Indented(const std::wstring& text) {
  std::string result = "      ";
  for (char c : Utf8(text)) result += c == '\r' ? std::string("\n      ") : std::string(1, c);
  return result;
}

const char* ButtonName(int answer) {
  switch (answer) {
    case IDOK:
      return "OK";
    case IDCANCEL:
      return "キャンセル";
    case IDYES:
      return "はい";
    case IDNO:
      return "いいえ";
  }
  return "?";
}

using Listing = std::map<std::string, std::string>;  // relative path -> contents

// Every file under `folder`; the folders themselves are left out.
Listing Files(const std::string& folder) {
  Listing files = TreeContents(folder);
  std::erase_if(files, [](const auto& entry) { return entry.first.back() == '\\'; });
  return files;
}

// What changed between two listings: the names new, changed and gone, a line per kind.
void TellChanges(const char* where, const Listing& before, const Listing& after) {
  std::map<std::string, std::vector<std::string>> changes;
  for (const auto& [name, contents] : after) {
    auto was = before.find(name);
    if (was == before.end()) {
      changes["new"].push_back(name);
    } else if (was->second != contents) {
      changes["changed"].push_back(name);
    }
  }
  for (const auto& [name, contents] : before) {
    if (after.find(name) == after.end()) changes["gone"].push_back(name);
  }
  if (changes.empty()) Say(std::string("    ") + where + ": unchanged");
  for (const char* kind : {"new", "changed", "gone"}) {
    const std::vector<std::string>& names = changes[kind];
    if (names.empty()) continue;
    std::string line = std::string("    ") + where + ", " + std::to_string(names.size()) + " " + kind + ":";
    for (const std::string& name : names) {
      if (line.size() + name.size() > 100) {
        Say(line);
        line = "       ";
      }
      line += " " + Utf8(name);
    }
    Say(line);
  }
}

// The game folder's own files, without the mod folder inside it.
Listing GameFolder(const SampleInstallation& install) { return FolderContents(install.game); }

// One launcher start, its boxes answered with `answers` in turn (or by the person at the display).
void Start(const SampleInstallation& install, const std::vector<int>& answers, bool interactive) {
  Listing game_before = GameFolder(install), mod_before = Files(install.mod);
  size_t games_before = StubGameStarts(install.StubGameLog()).size();

  RunningProgram launcher(install.Launcher(), "-w", install.mod);
  Say("  launcher.exe -w  (started in " + Utf8(install.mod) + ")");
  size_t next = 0;
  DWORD exit_code = 0;
  while (!launcher.WaitForExit(50, &exit_code)) {
    // Read as the player reads it, whatever this system's code page.
    WideBoxSeen box;
    if (!interactive && next < answers.size()) {
      if (AnswerMessageBoxWide(launcher.Id(), answers[next], &box, 50)) {
        Say("    message box \"" + Utf8(box.title) + "\", answered " + Utf8(ButtonName(answers[next])) + ":");
        Say(Indented(box.text));
        ++next;
      }
    }
    std::vector<StubGameStart> games = StubGameStarts(install.StubGameLog());
    if (games.size() > games_before) {
      Say("    the game started: " + Utf8(games.back().command_line));
      Say("      in " + Utf8(games.back().folder));
      Listing staged = GameFolder(install);
      Say("    while it runs, the game folder holds the mod's start-up files:");
      TellChanges("game folder", game_before, staged);
      games_before = games.size();
    }
  }
  Say("  launcher.exe ended with exit code " + std::to_string(exit_code));
  Say("  after the start:");
  TellChanges("game folder", game_before, GameFolder(install));
  TellChanges("mod folder", mod_before, Files(install.mod));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  std::string folder = argv[1];
  if (folder.back() != '\\') folder += '\\';
  out = std::fopen(argv[2], "wb");
  if (!out) return 2;
  bool interactive = argc > 3 && std::string(argv[3]) == "--interactive";

  SampleInstallation install(folder);
  install.AddPlugins();
  // A player who has played before the mod's first start: two characters, no save backups yet.
  RemoveDirectoryA((install.mod + "save\\backup").c_str());
  WriteBytes(install.mod + "save\\Amazon.d2s", SoundSave("Amazon.d2s", "the Amazon's save"));
  WriteBytes(install.mod + "save\\Amazon.d2x", SoundSave("Amazon.d2x", "the Amazon's items"));
  StubGameLength games(1500);
  Listing original = GameFolder(install);
  Say("Wine runs the programs under code page " + std::to_string(GetACP()) +
      (GetACP() == 932 ? " (Japanese)." : ", not the Japanese 932: the boxes must read in Japanese all the same."));
  Say("A sample Diablo II installation in " + Utf8(install.game));
  Say("  the player's game folder: Diablo II.exe, the " + std::to_string(kGameFileCount) +
      " game files and the plug-ins PlugY.dll and D2Mod.dll");
  Say("  the mod folder vh300r: the mod's own game files, its game.exe (a stand-in game), launcher.exe");
  Say("  and a save folder with one character");
  Say("");
  Say("First start: the launcher backs up the player's files, stages the game folder, runs the game and");
  Say("puts everything back.");
  Start(install, {IDYES, IDOK}, interactive);
  Say("");
  Say("Second start: the backup is complete, so the launcher asks nothing.");
  Start(install, {}, interactive);
  Say("");
  bool identical = GameFolder(install) == original;
  Say(identical ? "The game folder is byte-identical to its starting state (all " + std::to_string(original.size()) +
                      " files compared)."
                : "The game folder is NOT as it started.");
  std::fclose(out);
  return identical ? 0 : 1;
}
