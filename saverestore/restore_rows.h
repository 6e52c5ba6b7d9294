// The rows of the save restore's list of sources: what each source of a set holds, one row for each file.
#pragma once

#include <string>
#include <vector>

#include "save_sets.h"

// A row of the sources' list: the file it shows, and the source a choice of it restores (its place in
// SaveSet::sources).
struct GenerationRow {
  std::string text;  // columns separated by tabs: source, date and time, size, verdict, file name
  size_t source;
};

// The rows of the set: the current main file always (it may be missing), then each source that holds a
// file of the set, a row for each file it holds, the first row naming the source; a kept folder's first
// row names the folder, its files' rows follow.
std::vector<GenerationRow> GenerationRows(const SaveSet& set, const SetFacts& facts);
