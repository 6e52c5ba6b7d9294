// Reading and writing "VH.ini".
#include "preferences.h"

#include "platform_files.h"
#include "platform_open_file.h"
#include "text.h"

namespace {
const char kPreferencesFile[] = "VH.ini";
}  // namespace

Preferences ReadPreferences() {
  platform::File file(kPreferencesFile, platform::OpenMode::kUpdate);
  // When the open failed, no line is read, so each is taken as empty, matches no other line and
  // leaves its option at the default.
  return ReadPreferenceLines(file);
}

void WritePreferences(const Preferences& preferences) {
  platform::OverwriteStartWhole(kPreferencesFile, PreferencesText(preferences));
}
