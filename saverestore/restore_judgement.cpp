// The judgement of a restore.
#include "restore_judgement.h"

namespace {

// Readable, read-only and movable are left out on purpose: the question shows none of them, and
// RestoreSource has JudgeRestore look at them afresh before it calls QuestionStillHolds.
bool SameFile(const FileFacts& a, const FileFacts& b) {
  return a.exists == b.exists && a.is_folder == b.is_folder && a.size == b.size && a.time == b.time &&
         a.verdict == b.verdict;
}

}  // namespace

bool IsRestored(const SetFacts& facts, size_t source, size_t index) {
  // The test on the source comes first, so the current files never count as going back onto
  // themselves. The source must be a valid index into the facts.
  return source != kCurrentSource && facts[source][index].exists;
}

bool QuestionStillHolds(const SetFacts& asked, const SetFacts& now, size_t source) {
  for (size_t i = 0; i < asked[source].size(); ++i) {
    if (IsRestored(asked, source, i) != IsRestored(now, source, i)) return false;
    // Absent from the source both times, so nothing is copied over this file and its facts are not
    // compared.
    if (!IsRestored(asked, source, i)) continue;
    if (!SameFile(asked[source][i], now[source][i]) || !SameFile(asked[kCurrentSource][i], now[kCurrentSource][i])) {
      return false;
    }
  }
  return true;
}

RestoreJudgement JudgeRestore(bool game_or_launcher_there, const SaveSet& set, std::optional<size_t> source,
                              const SetFacts& facts) {
  // RestoreSource passes empty facts in this case, so this return must stay ahead of every lookup
  // in them.
  if (game_or_launcher_there) return {Refusal::kGameRunning, ""};
  // A set whose names reach no file shows no source to choose: that comes first.
  if (!NameIsUsable(set)) return {Refusal::kNameNotUsable, ""};
  // An empty choice is tested before it is dereferenced, and the range test guards the indexing of
  // the facts and sources below.
  if (!source || *source == kCurrentSource || *source >= set.sources.size()) {
    return {Refusal::kNoGenerationChosen, ""};
  }
  const std::vector<FileFacts>& sources = facts[*source];
  const std::vector<FileFacts>& targets = facts[kCurrentSource];
  auto path = [&](size_t in, size_t i) { return ShownPath(SourcePath(set.sources[in], set.files[i])); };
  bool any = false;
  for (size_t i = 0; i < set.files.size(); ++i) any = any || IsRestored(facts, *source, i);
  if (!any) {
    // Named by the main file where the source has one, else by the file it held.
    size_t named = SourcePath(set.sources[*source], set.files[0]).empty() ? set.files.size() - 1 : 0;
    return {Refusal::kSourceMissing, path(*source, named)};
  }
  // All files of the source are judged before any target, which keeps the order of the Refusal
  // list when both sides have a fault.
  for (size_t i = 0; i < set.files.size(); ++i) {
    if (!IsRestored(facts, *source, i)) continue;
    if (sources[i].is_folder) return {Refusal::kSourceIsFolder, path(*source, i)};
    if (!sources[i].readable) return {Refusal::kSourceUnreadable, path(*source, i)};
  }
  for (size_t i = 0; i < set.files.size(); ++i) {
    // Where no current file exists there is nothing to keep or replace, so the target needs no
    // checks.
    if (!IsRestored(facts, *source, i) || !targets[i].exists) continue;
    if (targets[i].is_folder) return {Refusal::kTargetIsFolder, path(kCurrentSource, i)};
    if (targets[i].read_only) return {Refusal::kTargetReadOnly, path(kCurrentSource, i)};
    // A file that cannot be read cannot be kept either.
    if (!targets[i].movable || !targets[i].readable) {
      return {Refusal::kTargetInUse, path(kCurrentSource, i)};
    }
  }
  return {};
}
