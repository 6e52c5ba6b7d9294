// time_zone_test STAMP: a file last written at 23:30 UTC on 9 January 2004 must have the date stamp
// STAMP in this process's time zone, and a missing file never the mod's stamp. Exit code 0 when so.
#include <windows.h>

#include <cstdio>

#include "file_sets.h"
#include "files.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  TemporaryFolder dir;
  std::string path = dir / "game.exe";
  WriteBytes(path, "x");
  SYSTEMTIME fields = {2004, 1, 0, 9, 23, 30, 0, 0};
  FILETIME utc;
  SystemTimeToFileTime(&fields, &utc);
  SetWriteTime(path, utc);

  std::string stamp = FileDateStamp(path), missing = FileDateStamp(dir / "missing");
  std::printf("stamp %s (expected %s), missing file %s\n", stamp.c_str(), argv[1], missing.c_str());
  return stamp == argv[1] && missing != ModGameDate && missing != stamp ? 0 : 1;
}
