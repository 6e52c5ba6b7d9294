// The entry of every program: Windows starts a GUI program at WinMain, which runs the program's main
// routine and ends the process with exit code 0, whatever happened.
#include <windows.h>

#include "program.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  ProgramMain();
  ExitProcess(0);
}
