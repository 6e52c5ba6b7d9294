// What the tests rely on from their driver: a box is recorded before it is answered, and a box that cannot
// take its answer is a clear failure, never a box that takes the answer meant for the next one.
#include "driver.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "caller_trace.h"
#include "files.h"

namespace driver_test {

TEST(DriverTest, ABoxWithoutTheButtonOfItsAnswerEndsTheRun) {
  // With a game running, the stash switch shows one box, with OK only, and ends when it is answered.
  TemporaryFolder mod;
  auto game = StartStubGame("visible");
  RunningProgram tool(BuildFolder() + "stashswap.exe", "", mod.path);
  ProgramRun run;
  EXPECT_NONFATAL_FAILURE(run = RunAndAnswer(tool, {IDYES, IDOK}), "has no button 6");
  ASSERT_EQ(run.boxes.size(), 1u) << "the box is recorded though it could not be answered";
  EXPECT_EQ(run.boxes[0].buttons, kOk);
  EXPECT_FALSE(run.ended) << "the OK meant for a later box went to this one";
}

TEST(DriverTest, ABoxThatDoesNotCloseIsAFailure) {
  // A box of this process whose OK does not close it.
  HWND box = CreateWindowExA(0, kMessageBoxClass, "stubborn", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 200, 100,
                             nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(box, nullptr);
  CreateWindowExA(0, "Static", "text", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, box,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(0xFFFF)), nullptr, nullptr);
  CreateWindowExA(0, "Button", "OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 40, 80, 25, box,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), nullptr, nullptr);

  MessageBoxSeen seen;
  bool answered = true;
  EXPECT_NONFATAL_FAILURE(answered = AnswerMessageBox(GetCurrentProcessId(), IDOK, &seen), "did not close");
  EXPECT_FALSE(answered);
  EXPECT_EQ(seen.title, "stubborn");
  EXPECT_EQ(seen.text, "text");
  DestroyWindow(box);
}

// A helper of a test that checks through the driver's own, as the tests' helpers do.
void ExpectEndsWithoutABox(const ProgramRun& run, std::source_location where = std::source_location::current()) {
  CallerTrace trace(where);
  ExpectEnds(run, {});
}

TEST(DriverTest, AHelpersFailureIsHeadlinedAtTheTestsOwnLine) {
  ProgramRun run;  // a program that was killed with a box open
  run.boxes.push_back({"VH 3.00 R", "a box", kOk});
  testing::TestPartResultArray failures;
  int line = 0;
  {
    testing::ScopedFakeTestPartResultReporter held(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    SCOPED_TRACE("the test's own trace");
    line = __LINE__ + 1;
    ExpectEndsWithoutABox(run);
  }
  // The program did not end, and it showed a box where none was expected.
  ASSERT_EQ(failures.size(), 2);
  for (int i = 0; i < failures.size(); ++i) {
    const testing::TestPartResult& failure = failures.GetTestPartResult(i);
    SCOPED_TRACE(failure.message());
    EXPECT_STREQ(failure.file_name(), __FILE__);
    EXPECT_EQ(failure.line_number(), line);
    std::string message = failure.message();
    EXPECT_NE(message.find("support"), std::string::npos) << "the driver's line that found it";
    size_t trace = message.find("the test's own trace");
    EXPECT_NE(trace, std::string::npos);
    EXPECT_EQ(message.find("the test's own trace", trace + 1), std::string::npos) << "the test's trace once";
  }
  EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("the program did not end"), std::string::npos);
  EXPECT_NE(std::string(failures.GetTestPartResult(1).message()).find(R"({"VH 3.00 R", "a box", MB_OK})"),
            std::string::npos)
      << "the box it compared";
}

}  // namespace driver_test
