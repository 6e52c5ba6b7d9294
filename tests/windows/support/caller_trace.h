// A failure inside a helper that a test calls names the test's own line first, as Wine's own ok() does.
// Such a helper takes the place it was called from, `std::source_location where =
// std::source_location::current()` as its last parameter, and opens a CallerTrace of it before it checks
// anything.
#pragma once

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <optional>
#include <source_location>

// While it lives, the failures reported on this thread are held back; when it goes, each is reported
// again at `where`, with what it compared, and the line that found it under it ("via file:line"). A
// helper that calls another such helper without passing its own `where` on adds its line to the list, so
// the failure's first line is the test's own, and the path from there to the check follows.
class CallerTrace {
 public:
  explicit CallerTrace(const std::source_location& where);
  ~CallerTrace();
  CallerTrace(const CallerTrace&) = delete;
  CallerTrace& operator=(const CallerTrace&) = delete;

 private:
  std::source_location where_;
  testing::TestPartResultArray held_;
  // Marks where the traces opened inside the helper end: those below it are the caller's, which the
  // failure gets again when it is reported at `where`.
  std::optional<testing::ScopedTrace> marker_;
  std::optional<testing::ScopedFakeTestPartResultReporter> holder_;
};
