// bench RESULTS: measures, on this machine, what the launcher and the tools cost against yardsticks that
// do only what they are bound to do, and writes the table rows into RESULTS (Markdown, UTF-8):
//   the launcher's whole cycle on an installation of realistic size, against bare_copies.exe;
//   prefs.exe and gamblelist.exe from start to a visible window, against minimal_window.exe;
//   saverestore.exe with 1,000 characters from start to its filled lists, against minimal_window.exe
//   with a list of 1,000 rows;
//   the start's new checks of the saves against the whole cycle;
//   the first start's comparison of the backup's copies against a start that finds them compared;
//   the check of the game's archives, one of them of a gigabyte, against the whole cycle;
//   the save-backup rotation of 10,000 changed saves against 1,000.
// Each figure is the median of several runs.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "compared_copies.h"
#include "driver.h"
#include "files.h"
#include "game_archive.h"
#include "game_version.h"
#include "installation.h"
#include "platform_files.h"
#include "platform_open_file.h"
#include "platform_times.h"
#include "sample_saves.h"
#include "save_backups.h"
#include "save_verdict.h"
#include "startup_checks.h"
#include "window_reader.h"

namespace {

double Seconds() {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Ends the benchmark: a figure that did not come is no figure.
[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "bench: %s\n", what.c_str());
  std::exit(1);
}

double MedianOf(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Writes a file of `size` bytes whose contents tell it apart.
void WriteSized(const std::string& path, size_t size, const std::string& tag) {
  KernelHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  std::string chunk(1 << 20, '\0');
  for (size_t i = 0; i < chunk.size(); ++i) chunk[i] = static_cast<char>(tag[i % tag.size()] + i / 4096);
  for (size_t written = 0; written < size;) {
    DWORD part = static_cast<DWORD>(std::min(chunk.size(), size - written)), done = 0;
    WriteFile(file.Get(), chunk.data(), part, &done, nullptr);
    written += part;
  }
}

double RunToEnd(const std::string& program, const std::string& folder) {
  double start = Seconds();
  RunningProgram run(program, "", folder);
  if (!run.WaitForExit(600000)) Fail(program + " did not end");
  return Seconds() - start;
}

// Seconds from the start of `program` until its window is visible, looked for every millisecond (the
// tests' 20 ms wait would blur a difference of a few hundredths).
double StartToWindow(const std::string& program, const std::string& arguments, const std::string& folder) {
  double start = Seconds();
  RunningProgram run(program, arguments, folder);
  if (!WaitForMainWindow(run.Id(), 30000, 1)) Fail(program + " showed no window");
  double elapsed = Seconds() - start;
  run.Kill();
  return elapsed;
}

// Seconds from the start of `program` until its window is visible and a list box in it holds `rows` rows
// and, where `more` is given, another holds `more` or more (the save restore fills its lists after its
// window is made).
double StartToRows(const std::string& program, const std::string& arguments, const std::string& folder, int rows,
                   int more = 0) {
  double start = Seconds();
  RunningProgram run(program, arguments, folder);
  HWND window = WaitForMainWindow(run.Id(), 30000, 1);
  if (!window) Fail(program + " showed no window");
  auto filled = [&] {
    bool has_rows = false, has_more = more == 0;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      char kind[16] = "";
      GetClassNameA(child, kind, sizeof kind);
      if (lstrcmpiA(kind, "ListBox") != 0) continue;
      LRESULT count = SendMessageA(child, LB_GETCOUNT, 0, 0);
      if (count == rows) {
        has_rows = true;
      } else if (more > 0 && count >= more) {
        has_more = true;
      }
    }
    return has_rows && has_more;
  };
  double deadline = Seconds() + 30;
  while (!filled()) {
    if (Seconds() > deadline) Fail(program + " did not fill its lists");
    Sleep(1);
  }
  double elapsed = Seconds() - start;
  run.Kill();
  return elapsed;
}

// A character name as the game allows them, letters only, the `number`th of its kind: "Wandererbaaaa"...
std::string CharacterName(int number) {
  std::string name = "Wanderer";
  for (int place = 0; place < 5; ++place, number /= 26) name += static_cast<char>('a' + number % 26);
  return name;
}

// Seconds for one rotation of `saves` changed save files, each a fresh copy, in a mod folder made in
// `parent` (a folder ending in a backslash; the temporary folder when empty).
double Rotation(int saves, const std::string& parent) {
  std::string mod = parent.empty() ? NewTemporaryFolder() : parent + "rotation\\";
  CreateDirectoryA(mod.c_str(), nullptr);
  CreateDirectoryA((mod + "save").c_str(), nullptr);
  CreateDirectoryA((mod + "save\\backup").c_str(), nullptr);
  if (!parent.empty()) {
    // Wine scans a folder for a missing name in other letter cases unless the folder lies on a FUSE
    // mount holding this marker, which it takes for a case-insensitive file system.
    WriteBytes(mod + "save\\.ciopfs", "");
    WriteBytes(mod + "save\\backup\\.ciopfs", "");
  }
  // Sound characters of 8 KB, as the game writes them: a damaged one would bring its box.
  std::string contents = SoundSave("x.d2s", std::string(8 * 1024 - 16, 'x'));
  for (int i = 0; i < saves; ++i) WriteBytes(mod + "save\\" + CharacterName(i) + ".d2s", contents);
  double elapsed;
  {
    ScopedCurrentFolder in_the_mod_folder(mod);
    double start = Seconds();
    RotateSaveBackups();
    elapsed = Seconds() - start;
  }
  RemoveTree(mod);
  return elapsed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  FILE* out = std::fopen(argv[1], "wb");
  if (!out) return 2;
  // A row of the table; the ratio is the measured time's to the yardstick's unless given.
  // A small ratio (a share of a whole) with three digits, so that 0.021 does not pass for 0.02.
  auto row = [&](const char* what, double measured, double yardstick, const char* target, double ratio = 0) {
    double shown = ratio > 0 ? ratio : measured / yardstick;
    std::fprintf(out, shown < 0.1 ? "| %s | %.3f s | %.3f s | %.3f | %s |\n" : "| %s | %.3f s | %.3f s | %.2f | %s |\n",
                 what, measured, yardstick, shown, target);
    std::fflush(out);
  };

  // BENCH_ONLY=rotation (or cycle, windows) measures that part alone.
  char only[32] = "";
  GetEnvironmentVariableA("BENCH_ONLY", only, sizeof only);
  auto wanted = [&](const char* part) { return only[0] == '\0' || std::string(only) == part; };

  // The windows first: the large files of the cycle would still be going to disk while they start.
  if (wanted("windows")) {
    TemporaryFolder tools;
    CreateDirectoryA((tools / "data").c_str(), nullptr);
    CreateDirectoryA((tools / "data\\global").c_str(), nullptr);
    CreateDirectoryA((tools / "data\\global\\excel").c_str(), nullptr);
    WriteBytes(tools / "data\\global\\excel\\gamble.txt", "name\tcode\r\n");
    WriteBytes(tools / "lotsift.lst", "#ALWAYS\r\nring\trin\r\n");
    // Each tool window against the bare window, and against the bare window that also starts the common
    // controls and makes as many controls as the tool does (14 and 36). They take turns, round after
    // round, so that whatever else the machine is doing weighs on each alike.
    struct Started {
      const char* program;
      const char* arguments;
      std::vector<double> times;
    } started[5] = {{"minimal_window.exe", "", {}},
                    {"prefs.exe", "", {}},
                    {"minimal_window.exe", "14", {}},
                    {"gamblelist.exe", "", {}},
                    {"minimal_window.exe", "36", {}}};
    for (int round = 0; round < 15; ++round) {
      for (Started& each : started) {
        each.times.push_back(StartToWindow(BuildFolder() + each.program, each.arguments, tools.path));
      }
    }
    double minimal = MedianOf(started[0].times), prefs = MedianOf(started[1].times);
    double gamble = MedianOf(started[3].times);
    row("prefs.exe start to visible window vs minimal_window.exe", prefs, minimal, "<= 1.20");
    row("gamblelist.exe start to visible window vs minimal_window.exe", gamble, minimal, "<= 1.20");
    row("prefs.exe vs minimal_window.exe with the common controls and 14 check boxes", prefs,
        MedianOf(started[2].times), "<= 1.20");
    row("gamblelist.exe vs minimal_window.exe with the common controls and 36 check boxes", gamble,
        MedianOf(started[4].times), "<= 1.20");
  }
  if (wanted("saverestore")) {
    // 1,000 characters, each with its save and two generations of its backup, as a player of many years
    // keeps them; the window lists them all and the first one's files.
    TemporaryFolder mod;
    CreateDirectoryA((mod / "save").c_str(), nullptr);
    CreateDirectoryA((mod / "save\\backup").c_str(), nullptr);
    std::string character = SampleSave("Simple.d2s");
    for (int i = 0; i < 1000; ++i) {
      std::string name = CharacterName(i) + ".d2s";
      for (const std::string& path : {"save\\" + name, "save\\backup\\" + name, "save\\backup\\" + name + ".000"})
        WriteBytes(mod / path, character);
    }
    // Against the bare list window, and against the one that also lists the two folders, as the save
    // restore is bound to; taking turns, round after round.
    std::vector<double> restore, bare, listing, ratios, listing_ratios;
    for (int round = 0; round < 15; ++round) {
      restore.push_back(StartToRows(BuildFolder() + "saverestore.exe", "", mod.path, 1000, 3));
      bare.push_back(StartToRows(BuildFolder() + "minimal_window.exe", "list 1000", mod.path, 1000));
      listing.push_back(StartToRows(BuildFolder() + "minimal_window.exe", "list 1000 folders", mod.path, 1000));
      ratios.push_back(restore.back() / bare.back());
      listing_ratios.push_back(restore.back() / listing.back());
    }
    row("saverestore.exe with 1,000 characters, start to its filled lists, vs minimal_window.exe with a list of "
        "1,000 rows",
        MedianOf(restore), MedianOf(bare), "none: the save and backup folders' 3,000 names", MedianOf(ratios));
    row("saverestore.exe with 1,000 characters vs minimal_window.exe with a list of 1,000 rows and the two "
        "folders listed",
        MedianOf(restore), MedianOf(listing), "<= 1.20", MedianOf(listing_ratios));
  }
  if (wanted("cycle")) {
    // The whole cycle: an installation whose backup is complete, 300 save files, a game that exits at once.
    SampleInstallation install;
    for (int i = 0; i < kGameFileCount; ++i) {
      const std::string name = kGameFileNames[i];
      WriteSized(install.game + name, kRealGameFileSizes[i], "player " + name);
      WriteSized(install.mod + name, kRealGameFileSizes[i], "mod " + name);
    }
    CopyFileA((BuildFolder() + "stub_game.exe").c_str(), (install.mod + "game.exe").c_str(), FALSE);
    SetLocalWriteTime(install.mod + "game.exe", 2004, 1, 10, 12, 0);
    // The game's eleven archives of 1.13c, which every start looks into: their sizes, their tables (the
    // data between left as holes, which the check never reads).
    const struct {
      const char* name;
      uint64_t size;
      uint32_t entries;
    } archives[] = {{"d2data.mpq", 255u << 20, 32768}, {"d2exp.mpq", 250u << 20, 16384}, {"d2char.mpq", 245u << 20, 8192},
                    {"d2sfx.mpq", 48u << 20, 4096},    {"d2music.mpq", 330u << 20, 1024}, {"d2speech.mpq", 160u << 20, 4096},
                    {"d2video.mpq", 250u << 20, 256},  {"d2xmusic.mpq", 140u << 20, 256}, {"d2xtalk.mpq", 55u << 20, 4096},
                    {"d2xvideo.mpq", 25u << 20, 256},  {"Patch_D2.mpq", 40u << 20, 8192}};
    for (const auto& archive : archives) {
      GameArchive classic = ArchiveOf({"(listfile)"}, archive.size, archive.entries);
      if (!WriteWithHole(install.game + archive.name, classic.header, classic.tables_at, classic.tables)) {
        Fail(std::string("cannot write ") + archive.name);
      }
    }
    install.AddPlugins();
    install.MakeBackup();
    for (int i = 0; i < 300; ++i) {
      std::string name = "Hero" + std::to_string(i) + ".d2s";
      WriteBytes(install.mod + "save\\" + name, SoundSave(name, name + std::string(8 * 1024 - 16 - name.size(), 's')));
    }
    StubGameLength games(0);
    RunToEnd(install.Launcher(), install.mod);  // first start: backs up the saves
    // Taking turns, as the windows do. The disk's time to write a file out wanders by a tenth from minute
    // to minute, so the ratio is the median of each round's own, the two runs of a round a second apart;
    // and the rounds' ratios spread by a few hundredths either way, so there are many of them.
    std::vector<double> launcher_times, bare_times, ratios;
    for (int round = 0; round < 41; ++round) {
      launcher_times.push_back(RunToEnd(install.Launcher(), install.mod));
      bare_times.push_back(RunToEnd(BuildFolder() + "bare_copies.exe", install.mod));
      ratios.push_back(launcher_times.back() / bare_times.back());
    }
    row("launcher.exe whole cycle (300 MB of game files, 300 saves, 11 archives) vs bare_copies.exe",
        MedianOf(launcher_times), MedianOf(bare_times), "<= 1.05", MedianOf(ratios));
    // The start that compares the backup's copies with the player's files, once per backup, against the next
    // one, which finds them recorded: taking turns, the record removed before each first.
    std::vector<double> comparing, recorded;
    for (int round = 0; round < 9; ++round) {
      DeleteFileA((install.mod + kComparedCopiesRecord).c_str());
      comparing.push_back(RunToEnd(install.Launcher(), install.mod));
      if (!Exists(install.mod + kComparedCopiesRecord)) Fail("the start recorded no comparison");
      recorded.push_back(RunToEnd(install.Launcher(), install.mod));
    }
    row("the start that compares the backup's 300 MB of copies with the player's files, once per backup, vs the "
        "start after it",
        MedianOf(comparing), MedianOf(recorded), "none: once");
    // The archives' check of a game folder holding one archive of today's installer of a gigabyte, its data
    // written out, against the whole cycle.
    std::vector<double> checks;
    {
      TemporaryFolder game;
      std::string archive = game / "d2data.mpq";
      GameArchive later = ArchiveOf({"(listfile)", "(attributes)"}, 1ull << 30, 32768);
      WriteSized(archive, 1u << 30, "data");
      {
        KernelHandle file(CreateFileA(archive.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        DWORD written = 0;
        WriteFile(file.Get(), later.header.data(), static_cast<DWORD>(later.header.size()), &written, nullptr);
        SetFilePointer(file.Get(), 0, nullptr, FILE_END);
        WriteFile(file.Get(), later.tables.data(), static_cast<DWORD>(later.tables.size()), &written, nullptr);
      }
      for (int round = 0; round < 41; ++round) {
        double start = Seconds();
        if (ArchivesHolding(game.path, kAttributesFile).size() != 1) Fail("the gigabyte archive was not told");
        checks.push_back(Seconds() - start);
      }
    }
    row("the check of the game's archives, one of a gigabyte from today's installer, vs the whole cycle",
        MedianOf(checks), MedianOf(launcher_times), "<= 0.02");
    // What a start does with the saves beyond the cycle it made before. At every start it looks in the save
    // folder for a restore's unfinished copies and PlugY's temporary stashes; and it reads each save it
    // backs up, one that changed since its last backup, for its verdict. The looks are timed against the
    // cycle; the verdicts of all 300 saves, as at a start where every one changed, against that start: the
    // cycle and the rotation that backs the 300 up (timed here as the launcher makes it).
    std::vector<double> looks, verdicts, rotations;
    {
      ScopedCurrentFolder in_the_mod_folder(install.mod);
      std::vector<platform::FolderEntry> saves = platform::ListFolder(".\\save\\*.d2s");
      for (int round = 0; round < 41; ++round) {
        double start = Seconds();
        platform::ListFolder(std::string(".\\save\\*") + platform::kUnfinishedCopySuffix);
        platform::ListFolder(".\\save\\*~");
        looks.push_back(Seconds() - start);
        start = Seconds();
        for (const platform::FolderEntry& save : saves) {
          platform::File file(".\\save\\" + save.name, platform::OpenMode::kRead);
          std::string bytes;
          if (!file.ReadRest(bytes, kLargestSave) || JudgeSaveBytes(save.name, bytes) != Verdict::kSound) {
            Fail("a sample save judged unsound");
          }
        }
        verdicts.push_back(Seconds() - start);
      }
      for (int round = 0; round < 5; ++round) {
        for (const platform::FolderEntry& save : saves)
          SetLocalWriteTime(".\\save\\" + save.name, 2026, 12, 1 + round, 12, 0);
        double start = Seconds();
        RotateSaveBackups();
        rotations.push_back(Seconds() - start);
      }
    }
    row("the start's new looks in the save folder (a restore's leftovers, PlugY's temporary stashes) vs the whole "
        "cycle",
        MedianOf(looks), MedianOf(launcher_times), "<= 0.02");
    row("the verdicts of 300 changed saves vs the start that backs them up (the whole cycle and their rotation)",
        MedianOf(verdicts), MedianOf(launcher_times) + MedianOf(rotations), "<= 0.02");
  }
  if (wanted("rotation")) {
    // Windows finds a name in a folder through an index; Wine, on a case-sensitive Linux file system,
    // reads the whole folder for every name that is not there yet, and every new backup is such a
    // name. So the rotation is timed where Wine does not scan, when scripts/bench could provide such a
    // folder (BENCH_CASELESS_FOLDER), and on the ordinary temporary folder.
    char caseless[MAX_PATH] = "";
    GetEnvironmentVariableA("BENCH_CASELESS_FOLDER", caseless, sizeof caseless);
    // On this small machine one rotation of 10,000 varies by a fifth from run to run, so the two sizes
    // take turns over five rounds.
    auto measure = [&](const std::string& parent, int rounds, std::vector<double>* thousand,
                       std::vector<double>* ten_thousand) {
      for (int round = 0; round < rounds; ++round) {
        thousand->push_back(Rotation(1000, parent));
        thousand->push_back(Rotation(1000, parent));
        ten_thousand->push_back(Rotation(10000, parent));
      }
    };
    if (caseless[0] != '\0') {
      std::vector<double> thousand, ten_thousand;
      measure(caseless, 5, &thousand, &ten_thousand);
      row("save rotation, 10,000 changed saves vs 1,000, in a folder Wine takes as case-insensitive",
          MedianOf(ten_thousand), MedianOf(thousand), "<= 11");
    }
    std::vector<double> thousand, ten_thousand;
    measure("", 1, &thousand, &ten_thousand);
    row("save rotation, 10,000 changed saves vs 1,000, in the ordinary temporary folder (one round)",
        MedianOf(ten_thousand), MedianOf(thousand), "none: Wine's folder scans");
  }
  std::fclose(out);
  return 0;
}
