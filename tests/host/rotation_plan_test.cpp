// How a save's backup generations move when its new copy comes in, decided from what the rotation knows of
// them: a table of the states a start meets, each with what the generations hold afterwards.
#include "rotation_plan.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace rotation_plan_test {

// The generations N, N.000 and N.001 as a plain rotation leaves them from v3, v2 and v1 and the new copy
// v4: "v4 v3 v2". A generation the folder lacks is "-".
std::string After(const RotationPlan& plan, std::string newest, std::string previous, std::string oldest,
                  const std::string& new_copy) {
  if (plan.shift_older) {
    oldest = previous;
    previous = "-";
  }
  if (plan.newest_moves) {
    if (newest != "-") previous = newest;
    newest = "-";
  }
  if (plan.new_copy_in) newest = new_copy;
  return newest + " " + previous + " " + oldest;
}

TEST(RotationPlanTest, EachStateKeepsEveryGenerationAPlainRotationKeeps) {
  struct Row {
    const char* state;
    GenerationFacts facts;
    const char* before;  // N, N.000, N.001
    const char* after;
  } const rows[] = {
      {"a save changed since its backups", {false, true, true}, "v3 v2 v1", "v4 v3 v2"},
      {"its first backup", {false, false, false}, "- - -", "v4 - -"},
      {"its second backup", {false, true, false}, "v3 - -", "v4 v3 -"},
      {"N.000 deleted by hand, nothing cut short", {false, true, false}, "v3 - v1", "v4 v3 -"},
      {"N deleted by hand, nothing cut short", {false, false, true}, "- v2 v1", "v4 - v2"},
      {"cut short before anything moved", {true, true, true}, "v3 v2 v1", "v4 v3 v2"},
      {"cut short once the oldest had gone", {true, true, true}, "v3 v2 -", "v4 v3 v2"},
      {"cut short once N.000 had moved on", {true, true, false}, "v3 - v2", "v4 v3 v2"},
      {"cut short once N had moved on too", {true, false, true}, "- v3 v2", "v4 v3 v2"},
      {"N held by another program", {false, true, true, false, true, true}, "v3 v2 v1", "v3 v2 v1"},
      {"N.000 held: nothing moves, the new copy refreshes N",
       {false, true, true, true, false, true},
       "v3 v2 v1",
       "v4 v2 v1"},
      {"N.001 held: nothing moves, the new copy refreshes N",
       {false, true, true, true, true, false},
       "v3 v2 v1",
       "v4 v2 v1"},
      {"cut short once N.000 had moved on, N.001 held: N.001 need not move",
       {true, true, false, true, true, false},
       "v3 - v2",
       "v4 v3 v2"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.state);
    std::istringstream before(row.before);
    std::string newest, previous, oldest;
    before >> newest >> previous >> oldest;
    EXPECT_EQ(After(PlanRotation(row.facts), newest, previous, oldest, "v4"), row.after);
  }
}

// A crash left the save all zeros; a new character of the same name followed. The generations, oldest
// first, as five starts leave them, and which copy each rotation keeps before it goes: only the last copy
// from before the crash, once a damaged copy is all that would come after it.
TEST(KeepRuleTest, TheLastSoundCopyBeforeADamageIsKeptOnceAsItGoes) {
  struct Row {
    const char* state;
    Verdict going, after_it;
    bool kept;
  } const rows[] = {
      {"sound copies in a row: nothing kept", Verdict::kSound, Verdict::kSound, false},
      {"the last copy before the zeros goes", Verdict::kSound, Verdict::kAllZeros, true},
      {"the zeros go, a new character after them", Verdict::kAllZeros, Verdict::kSound, false},
      {"damage after damage", Verdict::kWrongChecksum, Verdict::kEmpty, false},
      {"a stash whose end is in doubt before a cut stash", Verdict::kUncertain, Verdict::kBadPages, true},
      {"a character of a later edition before a cut one", Verdict::kLaterFormat, Verdict::kWrongLength, true},
      {"an older version's character before a stranger's file", Verdict::kOlderFormat, Verdict::kWrongKind, true},
      {"before a stash of a version PlugY refuses", Verdict::kSound, Verdict::kWrongVersion, true},
      // Whether the copy after it is whole cannot be told: the one that goes is kept, at the cost of room.
      {"before a copy that cannot be read", Verdict::kSound, Verdict::kUnreadable, true},
      {"before a folder under the generation's name", Verdict::kSound, Verdict::kFolder, true},
      // A copy that cannot be read cannot be kept either; nothing else would be gained.
      {"a copy that cannot be read goes", Verdict::kUnreadable, Verdict::kAllZeros, false},
      {"a folder goes", Verdict::kFolder, Verdict::kAllZeros, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(KeepsCopyThatGoes(row.going, row.after_it), row.kept) << row.state;
  }
  // A sound copy after it settles the question: the one that goes need not be read.
  for (Verdict going : {Verdict::kSound, Verdict::kAllZeros, Verdict::kUnreadable, Verdict::kMissing}) {
    EXPECT_FALSE(KeepsCopyThatGoes(going, Verdict::kSound)) << VerdictText(going);
    EXPECT_FALSE(KeepsCopyThatGoes(going, Verdict::kUncertain)) << VerdictText(going);
  }
}

// Five starts after the crash, as the rotation meets them: the generations N.001, N.000, N (oldest first)
// with the new copy, by verdict; each start's push-out is judged against the copy after it, and the copy
// from before the crash ("S") must be kept exactly at the start that would have lost it.
TEST(KeepRuleTest, FiveStartsAfterACrashKeepTheCopyFromBeforeIt) {
  struct Copy {
    const char* name;
    Verdict verdict;
  };
  const Copy sound{"S", Verdict::kSound}, zeros{"Z", Verdict::kAllZeros};
  std::vector<Copy> generations{{"S0", Verdict::kSound}, {"S1", Verdict::kSound}, sound};  // oldest first
  const Copy new_copies[] = {
      zeros, {"C1", Verdict::kSound}, {"C2", Verdict::kSound}, {"C3", Verdict::kSound}, {"C4", Verdict::kSound}};
  std::string kept;
  for (const Copy& new_copy : new_copies) {
    const Copy& after_it = generations[1];
    if (KeepsCopyThatGoes(generations[0].verdict, after_it.verdict)) kept += generations[0].name;
    generations.erase(generations.begin());
    generations.push_back(new_copy);
  }
  EXPECT_EQ(kept, "S");
}

TEST(KeepRuleTest, TheCopyAfterTheOldestIsTheNextNewerOneLeft) {
  EXPECT_EQ(AfterOldest(true, true), CopyAfterOldest::kPrevious);
  EXPECT_EQ(AfterOldest(true, false), CopyAfterOldest::kPrevious);
  EXPECT_EQ(AfterOldest(false, true), CopyAfterOldest::kNewest) << "N.000 deleted by hand";
  EXPECT_EQ(AfterOldest(false, false), CopyAfterOldest::kNewCopy) << "N.000 and N deleted by hand";
}

// A temporary stash file of PlugY's at the start: what PlugY left, and what the launcher does with it.
TEST(CutStashTest, AStashCutWhileSavingComesBackOrIsKept) {
  struct Row {
    const char* state;
    bool stash_there;
    Verdict temporary;
    bool kept_already;
    CutStashStep step;
  } const rows[] = {
      {"cut between the deletion and the rename: the whole stash", false, Verdict::kSound, false,
       CutStashStep::kRename},
      {"a whole stash whose last item is an ear", false, Verdict::kUncertain, false, CutStashStep::kRename},
      {"cut before the deletion: the stash stands beside it", true, Verdict::kSound, false, CutStashStep::kLeave},
      {"cut before the deletion, the temporary file half written", true, Verdict::kBadPages, false,
       CutStashStep::kLeave},
      {"a power cut left the temporary file zeros", false, Verdict::kAllZeros, false, CutStashStep::kKeep},
      {"cut while PlugY wrote it", false, Verdict::kBadPages, false, CutStashStep::kKeep},
      {"held by another program", false, Verdict::kUnreadable, false, CutStashStep::kKeep},
      {"kept and told at an earlier start", false, Verdict::kAllZeros, true, CutStashStep::kLeave},
      {"a whole one is brought back even where a copy was kept", false, Verdict::kSound, true, CutStashStep::kRename},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(JudgeCutStash(row.stash_there, row.temporary, row.kept_already), row.step) << row.state;
  }
}

}  // namespace rotation_plan_test
