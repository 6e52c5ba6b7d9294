// HexValue.
#include "hex_value.h"

int32_t HexValue(std::string_view text) {
  if (text.empty() || text[0] != '$') return 0;
  uint32_t value = 0;
  for (char c : text.substr(1)) {
    uint32_t digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<uint32_t>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<uint32_t>(c - 'A' + 10);
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<uint32_t>(c - 'a' + 10);
    } else {
      return 0;
    }
    // Unsigned arithmetic lets a ninth digit push the top one out, where signed overflow would be
    // undefined. "$1F" goes 1, then 1 * 16 + 15 = 31.
    value = value * 16 + digit;
  }
  return static_cast<int32_t>(value);
}
