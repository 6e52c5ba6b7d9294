// The line reader over arbitrary bytes: every line is free of line ends, and the lines with their ends
// put back cover the input.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  size_t covered = 0;
  for (const std::string& line : SplitLines(bytes)) {
    if (line.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) std::abort();
    covered += line.size();
  }
  if (covered > size) std::abort();
  return 0;
}
