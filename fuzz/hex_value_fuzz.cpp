// HexValue of arbitrary text, against a plain reading of the same rule.
#include <cctype>
#include <cstdint>
#include <cstdlib>

#include "hex_value.h"

// Recomputes the value digit by digit and aborts when HexValue disagrees; text without a leading
// "$" is expected to give 0.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  uint32_t expected = 0;
  if (!text.empty() && text[0] == '$') {
    for (char c : text.substr(1)) {
      if (!std::isxdigit(static_cast<unsigned char>(c))) {
        expected = 0;
        break;
      }
      // "$1F" gives 1 * 16 + 15 = 31; past eight digits the unsigned value wraps, keeping the last
      // eight.
      expected =
          expected * 16 +
          static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10);
    }
  }
  if (HexValue(text) != static_cast<int32_t>(expected)) std::abort();
  return 0;
}
