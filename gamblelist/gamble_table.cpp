// The empty-selection rule and the generation of the gamble table.
#include "gamble_table.h"

CategorySelection ApplyEmptySelectionRule(CategorySelection selection) {
  int32_t sum = 0;
  for (int8_t flag : selection) sum += flag;
  if (sum == 0) selection.fill(1);
  return selection;
}

namespace {
constexpr int kNoSection = -1;
constexpr int kAlwaysSection = 99;
}  // namespace

std::string GenerateGambleText(const MasterList& master, const std::function<bool(int)>& is_checked) {
  std::string table = "name\tcode\r\n";
  int section = kNoSection;
  for (const std::string& line : master) {
    if (!line.empty() && line[0] == '\'') continue;
    if (line == kAlwaysTag) {
      section = kAlwaysSection;
      continue;
    }
    bool is_tag = false;
    for (int i = 0; i < kCategoryCount; ++i) {
      if (line == kGambleCategories[i].tag) {
        section = i;
        is_tag = true;
      }
    }
    if (is_tag) continue;
    // Empty lines are rows of their own only where everything is offered.
    bool copied = section == kAlwaysSection || (section != kNoSection && !line.empty() && is_checked(section));
    if (copied) table += line + "\r\n";
  }
  return table;
}
