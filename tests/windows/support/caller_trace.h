// A failure inside a helper that a test calls several times names the test's own line. Such a helper takes
// the place it was called from, `std::source_location where = std::source_location::current()` as its
// last parameter, and opens a CallerTrace of it before it checks anything.
#pragma once

#include <gtest/gtest.h>

#include <source_location>

// While it lives, every failure reported on this thread names `where` as well, under "Google Test trace".
class CallerTrace {
 public:
  explicit CallerTrace(const std::source_location& where)
      : trace_(where.file_name(), static_cast<int>(where.line()), "called here") {}

 private:
  testing::ScopedTrace trace_;
};
