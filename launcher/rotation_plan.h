// How one save's backup generations move when a new copy of the save comes in, decided from what the
// rotation knows of them before anything moves. Portable: the facts are gathered elsewhere
// (save_backups.cpp), and nothing here touches a file.
#pragma once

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
