// Writing "PlugY_user.ini" and "PlugY.ini".
#include "plugy_config.h"

#include "platform.h"

void EnsureUserConfig() {
  if (platform::FileSize("PlugY_user.ini") != platform::kMissing) return;
  TextLines fresh;
  for (const char* line : kUserConfigTemplate) fresh.WriteLine(line);
  platform::WriteFileWhole("PlugY_user.ini", fresh.bytes);
}

void ComposePlugYConfig(const Preferences& preferences) {
  // The lines gather in memory first, so PlugY.ini is touched only by the one write at the end.
  TextLines config;
  {
    platform::File version("PlugY_ver.ini", platform::OpenMode::kRead);
    platform::File user("PlugY_user.ini", platform::OpenMode::kRead);
    // One line at most is taken from version, while user is read through to its end.
    WritePlugYConfig(version, user, preferences, config);
  }
  platform::WriteFileWhole("PlugY.ini", config.bytes);
}
