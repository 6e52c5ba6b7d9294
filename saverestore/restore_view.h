// What the save restore's window shows: the characters and shared stashes, and the files and sources of
// the one chosen, with the source each of their rows restores.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform_windows.h"
#include "restore_rows.h"
#include "save_sets.h"

class RestoreView {
 public:
  // Fills the window's list of sets with `sets` (at least one), and shows the first one's files.
  RestoreView(platform::ToolWindow& window, std::vector<SaveSet> sets);
  // Shows the files of the set in row `set` of the sets' list, and chooses that row.
  void Show(int set);
  // The row of the set whose files are shown.
  int Shown() const { return shown_; }
  const SaveSet& ShownSet() const { return sets_[shown_]; }
  // The source that row `row` of the files' list restores; none for no row.
  std::optional<size_t> SourceOf(int row) const;
  // After a restore: the shown set's sources as the folders hold them now (the folder that keeps what it
  // replaced is a source then, a restore undone by choosing it), with row `row` of its files chosen again.
  void Refresh(int row);

 private:
  platform::ToolWindow& window_;
  std::vector<SaveSet> sets_;
  int shown_ = -1;
  std::vector<GenerationRow> rows_;  // the shown set's files
};
