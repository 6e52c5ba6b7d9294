// Counting the running games: the game's main window is a visible, non-tool top-level window titled
// exactly "Diablo II". Any such window counts, a file-manager window showing a folder of that name too.
#pragma once

#include <string>

// The title of the next visible, non-tool top-level window with a non-empty title, walking the windows in
// Z order from the top; the empty text when the walk is over, which also ends it, so the next call starts
// a new walk. A title is read into 256 bytes, so a longer one is cut to its first 255 bytes. The walk
// state is shared by every caller in the process; callers always run a walk to its end. The programs
// only count; the walk is declared here for the tests of what it yields.
std::string NextWindowTitle();

// The number of windows whose title is exactly "Diablo II" (same bytes, same case). Each call is one whole
// walk from the top.
int CountGameWindows();
