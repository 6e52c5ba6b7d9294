// The line reader and the decimal text of counts.
#include "text.h"

#include <gtest/gtest.h>

namespace text_test {

using Lines = std::vector<std::string>;

struct LineCase {
  // Becomes the suffix of the test's name through the lambda below, so each row needs a unique one
  // of letters and digits.
  const char* name;
  // May hold NUL bytes; such a row needs the s suffix on its literal, or the string would end at
  // the first NUL.
  std::string bytes;
  Lines lines;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the
// struct's raw bytes.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class SplitLinesTest : public testing::TestWithParam<LineCase> {};

TEST_P(SplitLinesTest, SplitsAsTheGameFilesAreRead) { EXPECT_EQ(SplitLines(GetParam().bytes), GetParam().lines); }

using namespace std::string_literals;

// CR LF counts as one end; CR, LF or NUL otherwise ends a line by itself, so "a\n\rb" gives "a",
// "", "b". An end closes a line without opening another: "\r\n" gives one empty line, empty input
// none.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitLinesTest,
    testing::Values(LineCase{"Empty", "", {}}, LineCase{"NoTerminator", "abc", {"abc"}},
                    LineCase{"FinalCrLfStartsNoLine", "abc\r\n", {"abc"}}, LineCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                    LineCase{"LoneCr", "a\rb\r", {"a", "b"}}, LineCase{"LoneLf", "a\nb", {"a", "b"}},
                    LineCase{"NulEndsALine", "a\0b\0"s, {"a", "b"}},
                    LineCase{"LfCrIsTwoLineEnds", "a\n\rb", {"a", "", "b"}},
                    LineCase{"CrCrIsTwoLineEnds", "a\r\rb", {"a", "", "b"}},
                    LineCase{"CrNulIsTwoLineEnds", "a\r\0b"s, {"a", "", "b"}},
                    LineCase{"OnlyATerminator", "\r\n", {""}}, LineCase{"EmptyLinesKept", "\n\n\nx", {"", "", "", "x"}},
                    LineCase{"MixedEnds", "a\r\nb\rc\nd\0e"s, {"a", "b", "c", "d", "e"}},
                    // Shift_JIS bytes pass through untouched, 5C second bytes included.
                    LineCase{"ShiftJisBytes", "\x83\x5C\x95\x5C\r\n\x81\x5E", {"\x83\x5C\x95\x5C", "\x81\x5E"}},
                    LineCase{"HighBytes", "\xff\xfe\r\n", {"\xff\xfe"}}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(SplitLinesTest, LongLineIsNotCut) {
  std::string line(100000, 'x');
  // The second line shows that reading resumes right after the long one.
  EXPECT_EQ(SplitLines(line + "\r\nend"), (Lines{line, "end"}));
}

TEST(ReadLineTest, ReportsTheEndOnceTheInputIsTaken) {
  MemoryBytes source("one\r\n");
  // Old contents must be replaced, not appended to.
  std::string line = "stale";
  EXPECT_TRUE(ReadLine(source, line));
  EXPECT_EQ(line, "one");
  EXPECT_FALSE(ReadLine(source, line));
  // The failing call also clears the line.
  EXPECT_EQ(line, "");
  EXPECT_FALSE(ReadLine(source, line));
}

TEST(DecimalTextTest, PlainDigitsWithoutPadding) {
  EXPECT_EQ(DecimalText(0), "0");
  EXPECT_EQ(DecimalText(7), "7");
  EXPECT_EQ(DecimalText(21), "21");
  EXPECT_EQ(DecimalText(1000), "1000");
  EXPECT_EQ(DecimalText(-2), "-2");
  // Negating this lowest 64-bit value would overflow; its digits don't fit a long long literal
  // either, hence the subtraction.
  EXPECT_EQ(DecimalText(-9223372036854775807LL - 1), "-9223372036854775808");
}

TEST(TwoDigitTextTest, ALeadingZeroBelowTen) {
  EXPECT_EQ(TwoDigitText(0), "00");
  EXPECT_EQ(TwoDigitText(7), "07");
  EXPECT_EQ(TwoDigitText(31), "31");
  EXPECT_EQ(TwoDigitText(59), "59");
}

}  // namespace text_test
