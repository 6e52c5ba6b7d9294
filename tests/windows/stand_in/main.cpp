// stand_in.exe: a test program that misbehaves on purpose, for the checks of the harness itself
// (tests/windows/on-desktop-check). Its two tests pass and fail as they are named. With --then-hang it
// does not end once it has printed its result, as a program that hangs in its own teardown or in Wine's;
// with --leave-running it starts a copy of itself that outlives it, as a test that leaves a program under
// test running does; with --hang it shows a window titled "StandIn hangs before its result" and waits on
// it for ever before any test runs, as a test that waits for what never comes. Started with --sleep
// alone, it sleeps until it is ended.
#include <windows.h>
// After windows.h.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

TEST(StandIn, Passes) { SUCCEED(); }

TEST(StandIn, Fails) { ADD_FAILURE() << "fails on purpose"; }

namespace {

bool Given(int argc, char** argv, const char* option) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], option) == 0) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (Given(argc, argv, "--sleep")) {
    Sleep(INFINITE);
    return 0;
  }
  testing::InitGoogleTest(&argc, argv);
  if (Given(argc, argv, "--hang")) {
    CreateWindowExA(0, "STATIC", "StandIn hangs before its result", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400,
                    200, nullptr, nullptr, nullptr, nullptr);
    std::puts("stand_in: hangs before its result, its window shown");
    std::fflush(stdout);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  }
  if (Given(argc, argv, "--leave-running")) {
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string command = "\"" + std::string(self) + "\" --sleep";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    if (CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
      CloseHandle(started.hThread);
      CloseHandle(started.hProcess);
    }
  }
  int result = RUN_ALL_TESTS();
  if (Given(argc, argv, "--then-hang")) Sleep(INFINITE);
  return result;
}
