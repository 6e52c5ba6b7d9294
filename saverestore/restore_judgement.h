// Whether a restore may go ahead, and whether the question the player answered still holds: plain functions
// over the facts of a set's files.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "save_sets.h"

// Why a restore does not go ahead, the first that holds in this order.
enum class Refusal {
  kNone,
  kGameRunning,         // a window titled "Diablo II" is there, or a launcher works on the game folder
  kNameNotUsable,       // the set's names cannot reach its files (NameIsUsable): no generation shows
  kNoGenerationChosen,  // no row of a source other than the current files is chosen
  kSourceMissing,       // no file of the source is there any more since the list was made
  kSourceIsFolder,      // a file of the source is a folder
  kSourceUnreadable,    // a file of the source cannot be read
  kTargetIsFolder,      // a folder stands where a file goes back
  kTargetReadOnly,      // a file that would be replaced is read-only
  kTargetInUse,         // another program holds a file that would be replaced
};

struct RestoreJudgement {
  Refusal refusal = Refusal::kNone;
  std::string path;  // the file the refusal is about, as ShownPath shows it; empty where none
};

// Whether source `source` (a place in SaveSet::sources) of `set` may replace the current files now. Every
// file of the source that exists goes back, and at least one must. Only the current files that it
// replaces are judged.
RestoreJudgement JudgeRestore(bool game_or_launcher_there, const SaveSet& set, std::optional<size_t> source,
                              const SetFacts& facts);

// Whether file `index` of the set goes back from `source`: its copy there exists.
bool IsRestored(const SetFacts& facts, size_t source, size_t index);

// Whether the question asked on `asked` still tells what a restore from `source` would do on `now`: the
// same files go back, and each of them, and each current file it replaces, is there or missing as it was,
// with the same size, time and verdict. Where it does not, the player is asked again.
bool QuestionStillHolds(const SetFacts& asked, const SetFacts& now, size_t source);
