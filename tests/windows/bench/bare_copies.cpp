// bare_copies: what a launcher start is bound to do with the files, the game and the desktop, and
// nothing else, run in the mod folder: look for game windows, take the game files and plug-ins out of
// the game folder, install the start-up files, copy the overlay table, the client library and the
// graphics library, start the game and wait for it, look for game windows again, and copy the player's
// files back, each whole or not at all. The benchmark's yardstick for launcher.exe.
#include <windows.h>

#include <string>

#include "game_files.h"

namespace {
void Copy(const std::string& from, const std::string& to) { CopyFileA(from.c_str(), to.c_str(), FALSE); }

// A player's file comes back whole: copied beside its place, written out to the disk, then moved over it.
void WholeCopy(const std::string& from, const std::string& to) {
  std::string beside = to + ".vhcopy";
  if (!CopyFileA(from.c_str(), beside.c_str(), FALSE)) return;
  HANDLE file = CreateFileA(beside.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    FlushFileBuffers(file);
    CloseHandle(file);
  }
  MoveFileExA(beside.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING);
}

// Walks the top-level windows as the census does; under Wine the first window call also brings up the
// display connection, which every program that looks at windows pays for.
int CountGameWindows() {
  int count = 0;
  char title[256];
  for (HWND window = FindWindowA(nullptr, nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
    if ((GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) && GetWindowTextA(window, title, sizeof title) > 0 &&
        lstrcmpA(title, "Diablo II") == 0) {
      ++count;
    }
  }
  return count;
}
}  // namespace

int main() {
  if (CountGameWindows() != 0) return 1;
  for (const char* plugin : kPluginNames) DeleteFileA((std::string("..\\") + plugin).c_str());
  for (const char* name : kGameFileNames) DeleteFileA((std::string("..\\") + name).c_str());
  for (const char* name : {"Bnclient.dll", "D2Client.dll", "game.exe"}) Copy(name, std::string("..\\") + name);
  Copy(".\\Data\\Global\\Excel\\Overlay_0.txt", ".\\Data\\Global\\Excel\\Overlay.txt");
  Copy(".\\D2Client_org.dll", ".\\D2Client.dll");
  Copy("korrin\\korrin.dll", "D2Gfx.dll");

  char command[] = "\"..\\game.exe\" -direct -txt";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION game = {};
  if (CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, ".\\", &startup, &game)) {
    WaitForSingleObject(game.hProcess, INFINITE);
    CloseHandle(game.hThread);
    CloseHandle(game.hProcess);
  }
  if (CountGameWindows() != 0) return 1;

  for (const char* plugin : kPluginNames) WholeCopy(std::string(".\\backup\\") + plugin, std::string("..\\") + plugin);
  for (const char* name : kGameFileNames) WholeCopy(std::string(".\\backup\\") + name, std::string("..\\") + name);
  return 0;
}
