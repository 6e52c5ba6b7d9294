// The real stashswap.exe in a mod folder: every row of its decision, the edge cases, and the files it
// leaves, contents included.
#include "stash_switch.h"

#include <gtest/gtest.h>

#include <optional>

#include "driver.h"
#include "files.h"

namespace stash_switch_test {

// The paths are relative to the mod folder, whose path is put directly in front of them, so that
// path has to end with a separator. At most one of the two parked names normally holds a stash,
// and which one it is decides the question asked.
const std::string kLive = "save\\_LOD_SharedStashSave.sss";
const std::string kParked1 = "save\\_LOD_SharedStashSave_1.sss";
const std::string kParked2 = "save\\_LOD_SharedStashSave_2.sss";

// The three stash names and what each holds: a text, "" for an empty file, "<folder>" for a folder,
// nullptr for nothing.
struct StashFiles {
  // In a starting state nullptr and "" differ: the first lays nothing, the second lays a file of
  // zero bytes, and the rows expect different outcomes for them.
  const char *live, *parked1, *parked2;
};

// Builds the starting state in an empty mod folder. The save folder comes first because all three
// names lie inside it. Nothing is deleted here, so a name given as nullptr is absent only if the
// folder was fresh.
void Lay(const std::string& mod, const StashFiles& files) {
  CreateDirectoryA((mod + "save").c_str(), nullptr);
  const std::pair<std::string, const char*> names[] = {
      {kLive, files.live}, {kParked1, files.parked1}, {kParked2, files.parked2}};
  for (const auto& [name, contents] : names) {
    if (!contents) continue;
    if (std::string(contents) == "<folder>") {
      CreateDirectoryA((mod + name).c_str(), nullptr);
    } else {
      WriteBytes(mod + name, contents);
    }
  }
}

std::string Holds(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return "<none>";
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return "<folder>";
  return ReadBytes(path);
}

struct SwitchCase {
  // Becomes the last part of the GoogleTest name, so it must be unique among the rows and hold
  // only letters, digits and underscores.
  const char* name;
  StashFiles before;
  std::vector<std::pair<std::string, unsigned>> boxes;  // text and buttons, in order
  // One button for each entry of boxes, in the same order; both lists are empty where the program
  // is to end without a box.
  std::vector<int> answers;
  StashFiles after;                     // "<none>" for a name that must not exist
  const std::string* in_use = nullptr;  // a stash file another program holds open meanwhile
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failing row would be shown as raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.name; }

// Holds no state: each row makes its own temporary folder in the test body, so rows cannot affect
// one another.
class StashSwitchTest : public testing::TestWithParam<SwitchCase> {};

TEST_P(StashSwitchTest, SwitchesAsTheRowSays) {
  const SwitchCase& c = GetParam();
  TemporaryFolder mod;
  Lay(mod.path, c.before);
  // Optional because most rows lock nothing. The file must be laid before it is locked, and locked
  // before the program starts.
  std::optional<LockedFile> in_use;
  if (c.in_use) in_use.emplace(mod.path + *c.in_use);
  RunningProgram tool(BuildFolder() + "stashswap.exe", "", mod.path);
  ProgramRun run = RunAndAnswer(tool, c.answers);
  // Released only after the program's run, and before the contents are read back below, so the
  // lock cannot disturb the checks.
  in_use.reset();
  ExpectEnds(run, BoxesTitled("VH 3.00 R", c.boxes));
  // All three names are checked, so a stash left behind under its old name, or lost on the way,
  // fails the row as well as a wrong live file.
  EXPECT_EQ(Holds(mod.path + kLive), c.after.live);
  EXPECT_EQ(Holds(mod.path + kParked1), c.after.parked1);
  EXPECT_EQ(Holds(mod.path + kParked2), c.after.parked2);
}

const char* kNone = "<none>";

// The suffix of the parked file picks the question, and a switch parks the live stash under the
// other suffix. In Parked1AndLive the live file holds "stash one" and _1 holds "stash two"; after
// Yes the live file holds "stash two" and _2 holds "stash one". Parked2AndLive is the way back. An
// empty parked file does not count as a second stash, yet it still occupies its name:
// Parked1AndAnEmptyParked2 gets the question, then the copy error, with all files unchanged.
INSTANTIATE_TEST_SUITE_P(
    Rows, StashSwitchTest,
    testing::Values(
        // A: no parked file.
        SwitchCase{"NoFilesAtAllYes",
                   {nullptr, nullptr, nullptr},
                   {{StashMsgUsing2, kYesNo}, {StashMsgCopyError, kOk}},
                   {IDYES, IDOK},
                   {kNone, kNone, kNone}},
        SwitchCase{
            "NoFilesAtAllNo", {nullptr, nullptr, nullptr}, {{StashMsgUsing2, kYesNo}}, {IDNO}, {kNone, kNone, kNone}},
        SwitchCase{"OnlyTheLiveFile",
                   {"stash two", nullptr, nullptr},
                   {{StashMsgUsing2, kYesNo}},
                   {IDYES},
                   {kNone, "stash two", kNone}},
        SwitchCase{"OnlyTheLiveFileNo",
                   {"stash two", nullptr, nullptr},
                   {{StashMsgUsing2, kYesNo}},
                   {IDNO},
                   {"stash two", kNone, kNone}},
        SwitchCase{"FoldersCountAsMissing",
                   {"stash two", "<folder>", "<folder>"},
                   {{StashMsgUsing2, kYesNo}, {StashMsgCopyError, kOk}},
                   {IDYES, IDOK},
                   {"stash two", "<folder>", "<folder>"}},
        // B: both parked.
        SwitchCase{"BothParked",
                   {"live", "parked one", "parked two"},
                   {{StashMsgBothParked, kOk}},
                   {IDOK},
                   {"live", "parked one", "parked two"}},
        // C: parked 1.
        SwitchCase{"Parked1AndLive",
                   {"stash one", "stash two", nullptr},
                   {{StashMsgUsing1, kYesNo}},
                   {IDYES},
                   {"stash two", kNone, "stash one"}},
        SwitchCase{"Parked1AndLiveNo",
                   {"stash one", "stash two", nullptr},
                   {{StashMsgUsing1, kYesNo}},
                   {IDNO},
                   {"stash one", "stash two", kNone}},
        SwitchCase{"Parked1WithoutLive",
                   {nullptr, "stash two", nullptr},
                   {{StashMsgUsing1, kYesNo}},
                   {IDYES},
                   {"stash two", kNone, kNone}},
        SwitchCase{"Parked1AndAnEmptyLiveFile",
                   {"", "stash two", nullptr},
                   {{StashMsgUsing1, kYesNo}, {StashMsgCopyError, kOk}},
                   {IDYES, IDOK},
                   {"", "stash two", kNone}},
        SwitchCase{"Parked1AndAnEmptyParked2",
                   {"stash one", "stash two", ""},
                   {{StashMsgUsing1, kYesNo}, {StashMsgCopyError, kOk}},
                   {IDYES, IDOK},
                   {"stash one", "stash two", ""}},
        // The stash to bring back is in use: the parked live stash is put back.
        SwitchCase{"Parked1InUse",
                   {"stash one", "stash two", nullptr},
                   {{StashMsgUsing1, kYesNo}, {StashMsgCopyError, kOk}},
                   {IDYES, IDOK},
                   {"stash one", "stash two", kNone},
                   &kParked1},
        // D: parked 2.
        SwitchCase{"Parked2AndLive",
                   {"stash two", nullptr, "stash one"},
                   {{StashMsgUsing2, kYesNo}},
                   {IDYES},
                   {"stash one", "stash two", kNone}},
        SwitchCase{"Parked2WithoutLive",
                   {nullptr, nullptr, "stash one"},
                   {{StashMsgUsing2, kYesNo}, {StashMsgCopyError, kOk}},
                   {IDYES, IDOK},
                   {kNone, kNone, "stash one"}},
        SwitchCase{"Parked2InUse",
                   {"stash two", nullptr, "stash one"},
                   {{StashMsgUsing2, kYesNo}, {StashMsgCopyError, kOk}},
                   {IDYES, IDOK},
                   {"stash two", kNone, "stash one"},
                   &kParked2},
        SwitchCase{"Parked2AndLiveNo",
                   {"stash two", nullptr, "stash one"},
                   {{StashMsgUsing2, kYesNo}},
                   {IDNO},
                   {"stash two", kNone, "stash one"}},
        // E: only empty parked files.
        SwitchCase{"EmptyParked1", {"live", "", nullptr}, {}, {}, {"live", "", kNone}},
        SwitchCase{"BothEmpty", {nullptr, "", ""}, {}, {}, {kNone, "", ""}}),
    [](const testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

// The files are those of Parked1AndLive, which would otherwise bring up the question; here the
// refusal is the only box.
TEST(StashSwitchGuardTest, ARunningGameRefusesAndTouchesNothing) {
  TemporaryFolder mod;
  Lay(mod.path, {"stash one", "stash two", nullptr});
  std::string before = Snapshot(mod.path);
  auto game = StartStubGame("visible");
  RunningProgram tool(BuildFolder() + "stashswap.exe", "", mod.path);
  ExpectEnds(RunAndAnswer(tool, {IDOK}), {{"VH 3.00 R", StashMsgGameRunning, kOk}});
  EXPECT_EQ(Snapshot(mod.path), before);
}

// The player starts the game while the question waits, then answers Yes: the game would save its own
// stash over the one brought in, so the switch counts the game windows again and switches nothing. One
// case for each question the switch asks.
TEST(StashSwitchGuardTest, AGameStartedWhileTheQuestionWaitsRefusesTheSwitch) {
  const std::pair<StashFiles, const char*> cases[] = {
      {{"stash two", nullptr, nullptr}, StashMsgUsing2},
      {{"stash one", "stash two", nullptr}, StashMsgUsing1},
      {{"stash two", nullptr, "stash one"}, StashMsgUsing2},
  };
  for (const auto& [files, question] : cases) {
    SCOPED_TRACE(question);
    TemporaryFolder mod;
    Lay(mod.path, files);
    std::string before = Snapshot(mod.path);
    RunningProgram tool(BuildFolder() + "stashswap.exe", "", mod.path);
    // The game may start only once the question is up. Started earlier, it would be found by the
    // first check, and this would repeat the test above.
    ASSERT_TRUE(WaitUntil([&] { return FindMessageBox(tool.Id()) != nullptr; })) << "no question";
    auto game = StartStubGame("visible");
    ExpectEnds(RunAndAnswer(tool, {IDYES, IDOK}),
               BoxesTitled("VH 3.00 R", {{question, kYesNo}, {StashMsgGameRunning, kOk}}));
    EXPECT_EQ(Snapshot(mod.path), before);
  }
}

// With these files the program would ask its question. A box that fails to appear must not be
// taken for a Yes, so the run ends with no box seen and the folder unchanged.
TEST(StashSwitchGuardTest, ABoxThatCannotBeShownSwitchesNothing) {
  TemporaryFolder mod;
  Lay(mod.path, {"stash one", "stash two", nullptr});
  std::string before = Snapshot(mod.path);
  MessageBoxesRefused refused;
  // If the refusal were not in place, the question would appear with no answer prepared for it,
  // and the run would show nothing about a failed box.
  ASSERT_TRUE(refused.Installed());
  RunningProgram tool(BuildFolder() + "stashswap.exe", "", mod.path);
  ExpectEnds(RunAndAnswer(tool, {}), {});
  EXPECT_EQ(Snapshot(mod.path), before);
}

}  // namespace stash_switch_test
