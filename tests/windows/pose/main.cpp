// pose TOOL FOLDER GEOMETRY: starts TOOL (prefs.exe or gamblelist.exe, from the build folder) in FOLDER,
// made ready for it, waits for its window, writes the window's screen rectangle into the file GEOMETRY
// as ImageMagick's crop geometry (WxH+X+Y), keeps it up for ten seconds for the screenshot, and ends it.
#include <windows.h>

#include <string>

#include "driver.h"
#include "files.h"
#include "window_reader.h"

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  std::string tool = argv[1], folder = std::string(argv[2]) + "\\", geometry = argv[3];
  CreateDirectoryA(folder.c_str(), nullptr);
  if (tool == "gamblelist.exe") {
    for (const char* name : {"data", "data\\global", "data\\global\\excel"})
      CreateDirectoryA((folder + name).c_str(), nullptr);
    WriteBytes(folder + "data\\global\\excel\\gamble.txt", "name\tcode\r\n");
    WriteBytes(folder + "lotsift.lst", "#ALWAYS\r\nring\trin\r\n");
    // Weapons and class items offered, armour not: the picture shows both states.
    std::string flags(27, '\x01');
    for (int i = 13; i <= 19; ++i) flags[i] = '\x00';
    WriteBytes(folder + "lotsift.sav", flags);
  }
  RunningProgram program(BuildFolder() + tool, "", folder);
  HWND window = WaitForMainWindow(program.Id());
  if (!window) return 1;
  Sleep(500);  // let it paint
  RECT rect;
  GetWindowRect(window, &rect);
  std::string crop = std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top) + "+" +
                     std::to_string(rect.left) + "+" + std::to_string(rect.top);
  WriteBytes(geometry + ".part", crop);
  MoveFileA((geometry + ".part").c_str(), geometry.c_str());
  Sleep(10000);
  return 0;
}
