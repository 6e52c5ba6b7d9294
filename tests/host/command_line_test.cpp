// The command-line reader and the game's arguments collected from it.
#include "command_line.h"

#include <gtest/gtest.h>

#include "game_arguments.h"

namespace command_line_test {

using Parameters = std::vector<std::string>;

struct CommandLineCase {
  const char* name;
  const char* command_line;
  Parameters parameters;  // every parameter up to the first empty one
  const char* game_arguments;
};

void PrintTo(const CommandLineCase& c, std::ostream* out) { *out << c.name; }

class CommandLineTest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, ReadsParametersAndCollectsGameArguments) {
  const CommandLineCase& c = GetParam();
  CommandLineReader reader(c.command_line);
  Parameters read;
  for (std::string parameter = reader.Next(); !parameter.empty(); parameter = reader.Next()) read.push_back(parameter);
  EXPECT_EQ(read, c.parameters);

  CommandLineReader again(c.command_line);
  EXPECT_EQ(CollectGameArguments(again), c.game_arguments);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineTest,
    testing::Values(
        CommandLineCase{"NoParameters", "launcher.exe", {}, "-direct -txt"},
        CommandLineCase{"TrailingSpaces", "launcher.exe   ", {}, "-direct -txt"},
        CommandLineCase{"WindowedNoSound", "launcher.exe -w -ns", {"-w", "-ns"}, "-direct -txt -w -ns"},
        CommandLineCase{"SeveralSpacesSeparate", "launcher.exe  -w    -ns", {"-w", "-ns"}, "-direct -txt -w -ns"},
        // The quotes go; the game then receives a and b as two arguments.
        CommandLineCase{"QuotedWithSpace", "launcher.exe \"a b\" c", {"a b", "c"}, "-direct -txt a b c"},
        CommandLineCase{"EmptyQuotedEndsTheList", "launcher.exe \"\" -w", {}, "-direct -txt"},
        CommandLineCase{"EmptyQuotedAfterOne", "launcher.exe -w \"\" -ns", {"-w"}, "-direct -txt -w"},
        CommandLineCase{"TabIsNoSeparator", "launcher.exe -w\t-ns", {"-w\t-ns"}, "-direct -txt -w\t-ns"},
        CommandLineCase{"QuotedProgramPath",
                        "\"C:\\Program Files\\Diablo II\\vh300r\\launcher.exe\" -w",
                        {"-w"},
                        "-direct -txt -w"},
        CommandLineCase{
            "QuotedProgramPathAlone", "\"C:\\Program Files\\Diablo II\\vh300r\\launcher.exe\"", {}, "-direct -txt"},
        CommandLineCase{"QuoteInsideAParameterStays", "launcher.exe a\"b c", {"a\"b", "c"}, "-direct -txt a\"b c"},
        CommandLineCase{"UnclosedQuoteRunsToTheEnd", "launcher.exe \"a b", {"a b"}, "-direct -txt a b"},
        // 5C as the second byte of ソ (83 5C) is no concern of a reader that splits at blanks and quotes.
        CommandLineCase{"ShiftJisParameter",
                        "launcher.exe \x83\x5C\x81\x5E",
                        {"\x83\x5C\x81\x5E"},
                        "-direct -txt \x83\x5C\x81\x5E"}),
    [](const testing::TestParamInfo<CommandLineCase>& info) { return std::string(info.param.name); });

// The launcher hands the reader the command line as a temporary text, gone before the first parameter is
// read: the reader must read its own copy. Long parameters live on the heap, where a stale read shows.
std::string TheProcessCommandLine(const std::string& parameters) { return "launcher.exe " + parameters; }

TEST(CommandLineReaderTest, ReadsItsOwnCopyOfATemporaryCommandLine) {
  const std::string first(300, 'a'), second = std::string(200, 'b') + " " + std::string(200, 'c');
  std::string third;
  for (int i = 0; i < 250; ++i) third += "\x83\x5C";  // ソ, whose second byte is a backslash
  CommandLineReader parameters(TheProcessCommandLine(first + "   \"" + second + "\" " + third));
  EXPECT_EQ(parameters.Next(), first);
  EXPECT_EQ(parameters.Next(), second);
  EXPECT_EQ(parameters.Next(), third);
  EXPECT_EQ(parameters.Next(), "");

  CommandLineReader again(TheProcessCommandLine(first + " " + third));
  EXPECT_EQ(CollectGameArguments(again), "-direct -txt " + first + " " + third);
}

}  // namespace command_line_test
