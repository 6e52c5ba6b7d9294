// The gamble-list tool's files: the start-up load and the apply. Each shows its own message boxes.
#pragma once

#include <functional>

#include "gamble_table.h"

// Checks that the gamble table exists, reads the stored choice and the master list, and applies the
// empty-selection rule. False when a box has said why the tool must end.
bool LoadToolFiles(CategorySelection& selection, MasterList& master);

// Writes the gamble table for the checked categories, then stores the choice, and tells the player.
// Both files are written whole. False when a box has said why the tool must end: a table that could not
// be written (the old table and the stored choice stay as they were), or a choice that could not be
// stored (the new table stays, the stored choice as it was).
bool ApplySelection(const MasterList& master, const std::function<bool(int)>& is_checked);
