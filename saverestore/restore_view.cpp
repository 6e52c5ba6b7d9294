// What the save restore's window shows.
#include "restore_view.h"

#include <string>
#include <utility>

#include "restore_files.h"
#include "restore_window.h"

// Keeps the window's two lists in step with the sets held here. Show gathers the facts anew and
// replaces both `rows_` and the displayed texts, so a row number given to SourceOf counts for the
// latest Show.
RestoreView::RestoreView(platform::ToolWindow& window, std::vector<SaveSet> sets)
    : window_(window), sets_(std::move(sets)) {
  window_.SetListColumns(kFilesList, kFileColumns);
  std::vector<std::string> names;
  for (const SaveSet& set : sets_) names.push_back(set.name);
  window_.SetListRows(kSetsList, names);
  window_.ChooseRow(kSetsList, 0);
  Show(0);
}

void RestoreView::Show(int set) {
  shown_ = set;
  rows_ = GenerationRows(sets_[set], GatherFacts(sets_[set]));
  std::vector<std::string> texts;
  for (const GenerationRow& row : rows_) texts.push_back(row.text);
  window_.SetListRows(kFilesList, texts);
}

std::optional<size_t> RestoreView::SourceOf(int row) const {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return std::nullopt;
  return rows_[row].source;
}

void RestoreView::Refresh(int row) {
  // Sets are matched by name; if the shown one is no longer listed, its old sources stay.
  for (SaveSet& set : ListSaveSets()) {
    if (set.name == sets_[shown_].name) sets_[shown_].sources = std::move(set.sources);
  }
  Show(shown_);
  window_.ChooseRow(kFilesList, row);
}
