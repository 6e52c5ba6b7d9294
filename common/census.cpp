// The game-window census.
#include "census.h"

#include <algorithm>

namespace {
const char kGameTitle[] = "Diablo II";
}  // namespace

// Whole strings are compared: {"Diablo II", "diablo ii", "Diablo II"} gives 2, an empty list 0.
int CountGameWindows(const std::vector<std::string>& titles) {
  return static_cast<int>(std::count(titles.begin(), titles.end(), kGameTitle));
}
