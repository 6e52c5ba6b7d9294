// Writing "PlugY_user.ini" and "PlugY.ini".
#include "plugy_config.h"

#include "platform.h"

void EnsureUserConfig() {
  if (platform::FileSize("PlugY_user.ini") != platform::kMissing) return;
  platform::File file("PlugY_user.ini", platform::OpenMode::kCreate);
  for (const char* line : kUserConfigTemplate) file.WriteLine(line);
  file.Close();
}

void ComposePlugYConfig(const Preferences& preferences) {
  platform::File out("PlugY.ini", platform::OpenMode::kCreate);
  platform::File version("PlugY_ver.ini", platform::OpenMode::kRead);
  platform::File user("PlugY_user.ini", platform::OpenMode::kRead);
  WritePlugYConfig(version, user, preferences, out);
  out.Close();
}
