// Reading a "$"-prefixed hexadecimal text, as the item-ratio table's entries are read.
#pragma once

#include <cstdint>
#include <string_view>

// The value of "$" followed by hexadecimal digits, either letter case ("$ff" is 255). A text that does
// not begin with "$", "$" alone, or one with any other character after the "$", is 0. Digits beyond
// eight wrap around in 32 bits.
int32_t HexValue(std::string_view text);
