// keep_desktop.exe: keeps a Wine desktop open for a whole test session (tests/windows/wine-desktops).
//
// Wine closes a desktop a second after the last program on it ends, and its desktop process ends with
// it; the next program to show a window starts a new desktop process, which keeps that program's
// standard output open for as long as it runs. Between two tests, the desktop would close and start
// anew. This program starts the desktop process itself, prints "ready" once the desktop's window exists,
// and then stays on the desktop, with no window of its own, until its standard input closes.
#include <windows.h>

#include <cstdio>

int main() {
  if (!GetDesktopWindow()) return 1;
  std::puts("ready");
  std::fflush(stdout);
  char buffer[64];
  DWORD read = 0;
  while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &read, nullptr) && read > 0) {
  }
  return 0;
}
