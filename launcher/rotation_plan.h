// How one save's backup generations move when a new copy of the save comes in, decided from what the
// rotation knows of them before anything moves. Portable: the facts are gathered elsewhere
// (save_backups.cpp), and nothing here touches a file. Also which generation is kept before it goes, and
// what becomes of a stash PlugY was cut while saving.
#pragma once

#include "save_verdict.h"

// What the rotation knows of the generations of one save N: N (the newest), N.000 (the one before it) and
// N.001 (the oldest kept), and of its whole new copy, waiting as N.vhnew.
struct GenerationFacts {
  // A rotation that a crash or a kill cut short, found by its waiting new copy, rather than one just begun.
  bool resumed = false;
  bool newest = false, previous = false;  // N and N.000 are there
  // Whether each may be moved or deleted now: it is missing, or no other program holds it.
  bool newest_free = true, previous_free = true, oldest_free = true;
};

// What the rotation then does, in this order.
struct RotationPlan {
  bool shift_older = false;   // N.001 goes, and N.000 moves to N.001
  bool newest_moves = false;  // N moves to N.000
  bool new_copy_in = false;   // the new copy takes N's place; otherwise it goes
};

// A rotation cut short tells by its files where it stopped: with N and N.000 both there, nothing had moved
// yet, or only the oldest had gone; with N but no N.000, N.000 had moved on to N.001; with no N, that had
// moved on to N.000 too. Nothing moves before every generation to be moved or deleted is known to allow
// it: another program (a save editor, a sync client) may hold one open. Where one does, every generation
// stays, and, while N allows it, the new copy takes N's place, as a rotation whose moves failed would;
// where N is held too, the new copy goes. No new copy stays beside the generations.
RotationPlan PlanRotation(const GenerationFacts& facts);

// ---- The last sound copy ----
//
// A crash while the game or PlugY saves leaves the save all zeros; the player then makes a new character
// of the same name (PlugY starts an empty stash) and plays on, and within two starts the rotation would
// push the last copy from before the crash out of the backups. So a generation that a rotation deletes or
// writes over is first kept, whole, in a folder of its own that no rotation touches, where it is the
// newest sound copy from before a damage: it is sound itself and the copy right after it is not.

// Whether a copy is one the player can go back to: its bytes could be read and are no damage (a character
// of another game version and a stash whose last item is in doubt count as sound).
bool IsSoundCopy(Verdict verdict);

// Whether `going`, the copy a rotation is about to delete or write over, must be kept first, given the
// copy that comes right after it (the next newer generation left, or the new copy). A sound copy after it
// never needs the one that goes read.
bool KeepsCopyThatGoes(Verdict going, Verdict after_it);

// Which copy comes right after the oldest generation once that goes: N.000 where it is there, else N
// where it is there and moves on, else the new copy.
enum class CopyAfterOldest { kPrevious, kNewest, kNewCopy };
CopyAfterOldest AfterOldest(bool previous, bool newest_moves);

// What the launcher does, before the rotation, with a temporary stash file of PlugY's in the save folder
// ("Alice.d2~", "_LOD_SharedStashSave.ss~"). PlugY writes it whole, deletes the stash, then renames it:
// a game cut between left the whole new stash under the temporary name, and PlugY would start an empty
// stash.
enum class CutStashStep {
  kLeave,   // the stash stands beside it (PlugY was cut before its deletion), or it is kept already
  kRename,  // it takes the stash's name, as PlugY was about to do
  kKeep,    // it is no stash PlugY would load: a whole copy under the stash's name goes into a kept folder,
            // the file itself stays where it is, and the player is told
};
// `stash_there`: a file or folder stands under the stash's name; `temporary`: the verdict on the
// temporary file's bytes, judged as the stash; `kept_already`: a kept folder holds a copy of it with its
// size and time (an earlier start kept it and told the player).
CutStashStep JudgeCutStash(bool stash_there, Verdict temporary, bool kept_already);
