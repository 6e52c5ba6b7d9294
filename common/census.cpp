// The game-window census.
#include "census.h"

#include "platform.h"

namespace {

const char kGameTitle[] = "Diablo II";

// Where the walk stands, kept between calls of NextWindowTitle: the only state of the census.
struct WalkState {
  bool under_way = false;
  platform::WindowRef current = nullptr;
};
WalkState walk;

}  // namespace

std::string NextWindowTitle() {
  char title[256];
  for (;;) {
    walk.current = walk.under_way ? platform::NextTopLevelWindow(walk.current) : platform::FirstTopLevelWindow();
    walk.under_way = true;
    // A window destroyed while the walk stands on it ends the walk here too.
    if (walk.current == nullptr) {
      walk.under_way = false;
      return std::string();
    }
    // The extended style is read only for a visible window.
    if (!platform::HasVisibleStyle(walk.current) || platform::HasToolWindowStyle(walk.current)) continue;
    if (platform::ReadWindowTitle(walk.current, title, sizeof title) > 0) return title;
  }
}

int CountGameWindows() {
  int count = 0;
  for (std::string seen = NextWindowTitle(); !seen.empty(); seen = NextWindowTitle()) {
    if (seen == kGameTitle) ++count;
  }
  return count;
}
