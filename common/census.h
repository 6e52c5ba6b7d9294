// Counting the running games: the game's main window is a visible, non-tool top-level window titled
// exactly "Diablo II". Any such window counts, a file-manager window showing a folder of that name too.
// The titles come from platform::VisibleWindowTitles; the count is plain bytes, built natively as well.
#pragma once

#include <string>
#include <vector>

// The number of `titles` that are exactly "Diablo II" (same bytes, same case, nothing before or after).
int CountGameWindows(const std::vector<std::string>& titles);
