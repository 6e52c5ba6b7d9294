// pose PROGRAM FOLDER GEOMETRY: starts PROGRAM (from the build folder) in FOLDER, made ready for it, waits
// for what the player meets first, writes its screen rectangle into the file GEOMETRY as ImageMagick's
// crop geometry (WxH+X+Y), keeps it up until the screenshot is taken (the file GEOMETRY removed) or ten
// seconds have passed, and ends the program. What the player meets: launcher.exe's welcome box on a first
// start, stashswap.exe's question with stash 1 in use, the window of prefs.exe or gamblelist.exe, the
// window of saverestore.exe with a crashed character's generation before the newest chosen.
#include <windows.h>

#include <memory>
#include <string>

#include "driver.h"
#include "files.h"
#include "installation.h"
#include "restore_window.h"
#include "sample_saves.h"
#include "stash_switch.h"
#include "window_reader.h"

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  std::string program = argv[1], folder = std::string(argv[2]) + "\\", geometry = argv[3];
  CreateDirectoryA(folder.c_str(), nullptr);
  std::string path = BuildFolder() + program, start_in = folder;
  std::unique_ptr<SampleInstallation> install;
  if (program == "launcher.exe") {
    install = std::make_unique<SampleInstallation>(folder);
    path = install->Launcher();
    start_in = install->mod;
  } else if (program == "stashswap.exe") {
    CreateDirectoryA((folder + "save").c_str(), nullptr);
    WriteBytes(folder + kLiveStash, "stash one");
    WriteBytes(folder + kStash2Parked, "stash two");
  } else if (program == "gamblelist.exe") {
    for (const char* name : {"data", "data\\global", "data\\global\\excel"})
      CreateDirectoryA((folder + name).c_str(), nullptr);
    WriteBytes(folder + "data\\global\\excel\\gamble.txt", "name\tcode\r\n");
    WriteBytes(folder + "lotsift.lst", "#ALWAYS\r\nring\trin\r\n");
    // Weapons and class items offered, armour not: the picture shows both states.
    std::string flags(27, '\x01');
    for (int i = 13; i <= 19; ++i) flags[i] = '\x00';
    WriteBytes(folder + "lotsift.sav", flags);
  } else if (program == "saverestore.exe") {
    LayCrashedAlice(SaveFolders(folder));
  }
  RunningProgram running(path, "", start_in);
  HWND window = nullptr;
  if (program == "launcher.exe" || program == "stashswap.exe") {
    if (!WaitUntil([&] { return (window = FindMessageBox(running.Id())) != nullptr; })) return 1;
  } else {
    window = WaitForMainWindow(running.Id());
    // The generation before the newest, as the player chooses it.
    if (window && program == "saverestore.exe" && !ChooseListRow(GetDlgItem(window, kFilesList), 4)) return 1;
  }
  if (!window) return 1;
  Sleep(500);  // let it paint
  RECT rect;
  GetWindowRect(window, &rect);
  std::string crop = std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top) + "+" +
                     std::to_string(rect.left) + "+" + std::to_string(rect.top);
  WriteBytes(geometry + ".part", crop);
  MoveFileA((geometry + ".part").c_str(), geometry.c_str());
  // Ten seconds without a picture taken: the program ends all the same, and the script says so.
  return WaitUntil([&] { return !Exists(geometry); }, 10000, 100) ? 0 : 1;
}
