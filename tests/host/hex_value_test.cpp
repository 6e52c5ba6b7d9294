// HexValue, with which the launcher turns its item-ratio table into bytes.
#include "hex_value.h"

#include <gtest/gtest.h>

namespace hex_value_test {

// A leading "$" is required, and one bad character makes the whole text 0: "$1G" gives 0, not 1.
// Eight digits fill the 32 bits, so "$FFFFFFFF" is -1; a ninth gives 0.
TEST(HexValueTest, ReadsDollarHexAndNothingElse) {
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {
      {"", 0},           {"ff", 0},         {"FF", 0},   {"$", 0},   {"$ff", 255}, {"$FF", 255},
      {"$Ff", 255},      {"$0A", 10},       {"$10", 16}, {"$00", 0}, {"$1G", 0},   {"$G1", 0},
      {"$ 1", 0},        {"$1 ", 0},        {"$-1", 0},  {"$$1", 0}, {"x$1", 0},   {"$7FFFFFFF", 0x7FFFFFFF},
      {"$FFFFFFFF", -1}, {"$100000000", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(HexValue(c.text), c.value) << "\"" << c.text << "\"";
}

}  // namespace hex_value_test
