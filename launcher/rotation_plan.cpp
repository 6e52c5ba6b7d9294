// How a save's generations move, from the facts alone.
#include "rotation_plan.h"

RotationPlan PlanRotation(const GenerationFacts& facts) {
  RotationPlan plan;
  // With N but no N.000, a resumed rotation already has the former N.000 in N.001, and shifting
  // again would delete it.
  bool shift_older = !facts.resumed || (facts.newest && facts.previous);
  // Where only N has to move, a held N.001 does not block it.
  bool moves = facts.newest_free && (!shift_older || (facts.oldest_free && facts.previous_free));
  plan.shift_older = moves && shift_older;
  plan.newest_moves = moves;
  plan.new_copy_in = facts.newest_free;
  return plan;
}

bool IsSoundCopy(Verdict verdict) {
  return !IsDamage(verdict) && verdict != Verdict::kUnreadable && verdict != Verdict::kFolder &&
         verdict != Verdict::kMissing;
}

// A sound copy with kMissing after it is kept too, since a missing copy is not sound.
bool KeepsCopyThatGoes(Verdict going, Verdict after_it) { return IsSoundCopy(going) && !IsSoundCopy(after_it); }

CopyAfterOldest AfterOldest(bool previous, bool newest_moves) {
  if (previous) return CopyAfterOldest::kPrevious;
  return newest_moves ? CopyAfterOldest::kNewest : CopyAfterOldest::kNewCopy;
}

CutStashStep JudgeCutStash(bool stash_there, Verdict temporary, bool kept_already) {
  if (stash_there) return CutStashStep::kLeave;
  if (temporary == Verdict::kSound || temporary == Verdict::kUncertain) return CutStashStep::kRename;
  // The temporary file stays in place, so without kept_already every later start would choose
  // kKeep again.
  return kept_already ? CutStashStep::kLeave : CutStashStep::kKeep;
}
