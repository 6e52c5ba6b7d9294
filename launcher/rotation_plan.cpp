// How a save's generations move, from the facts alone.
#include "rotation_plan.h"

RotationPlan PlanRotation(const GenerationFacts& facts) {
  RotationPlan plan;
  bool shift_older = !facts.resumed || (facts.newest && facts.previous);
  bool moves = facts.newest_free && (!shift_older || (facts.oldest_free && facts.previous_free));
  plan.shift_older = moves && shift_older;
  plan.newest_moves = moves;
  plan.new_copy_in = facts.newest_free;
  return plan;
}
