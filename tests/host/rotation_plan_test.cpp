// How a save's backup generations move when its new copy comes in, decided from what the rotation knows of
// them: a table of the states a start meets, each with what the generations hold afterwards.
#include "rotation_plan.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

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

}  // namespace rotation_plan_test
