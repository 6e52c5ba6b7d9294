// Failures of a helper reported at its caller's line.
#include "caller_trace.h"

#include <cstdint>
#include <string>

namespace {

// The marker's text in the list of traces that follows a failure's message: unique to one CallerTrace.
std::string MarkerText(const void* trace) {
  return "(caller trace " + std::to_string(reinterpret_cast<uintptr_t>(trace)) + ")";
}

constexpr char kTraceHeading[] = "\nGoogle Test trace:";

// The message of `held`, a failure held back by the CallerTrace `trace`, as it is reported again at the
// caller's line: what it compared, the line it was found at, and the traces opened inside the helper. The
// caller's own traces, below the marker, are left out: the report at the caller's line adds them again.
std::string Rewritten(const testing::TestPartResult& held, const void* trace, const std::source_location& where) {
  std::string message = held.message();
  size_t marker = message.find(MarkerText(trace));
  if (marker != std::string::npos) message.erase(message.rfind('\n', marker));
  std::string inner;
  if (size_t heading = message.find(kTraceHeading); heading != std::string::npos) {
    inner = message.substr(heading + sizeof kTraceHeading - 1);
    message.erase(heading);
  }
  // A helper that passed the caller's line on to the one that found the failure adds no line of its own.
  const char* file = held.file_name() ? held.file_name() : "(unknown file)";
  if (file == std::string(where.file_name()) && held.line_number() == static_cast<int>(where.line())) {
    return message + inner;
  }
  std::string line = held.line_number() >= 0 ? ":" + std::to_string(held.line_number()) : "";
  return message + "\n  via " + file + line + inner;
}

}  // namespace

CallerTrace::CallerTrace(const std::source_location& where) : where_(where) {
  marker_.emplace(where.file_name(), static_cast<int>(where.line()), MarkerText(this));
  holder_.emplace(testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &held_);
}

CallerTrace::~CallerTrace() {
  holder_.reset();
  marker_.reset();
  for (int i = 0; i < held_.size(); ++i) {
    const testing::TestPartResult& held = held_.GetTestPartResult(i);
    GTEST_MESSAGE_AT_(where_.file_name(), static_cast<int>(where_.line()), Rewritten(held, this, where_).c_str(),
                      held.type());
  }
}
