// Writing "PlugY_user.ini" and "PlugY.ini".
#include "plugy_config.h"

#include "platform.h"

void EnsureUserConfig() {
  if (platform::FileSize("PlugY_user.ini") != platform::kMissing) return;
  platform::File file("PlugY_user.ini", platform::OpenMode::Create);
  for (const char* line : kUserConfigTemplate) file.WriteLine(line);
  file.Close();
}

void ComposePlugYConfig(const Preferences& preferences) {
  platform::File out("PlugY.ini", platform::OpenMode::Create);
  platform::File version("PlugY_ver.ini", platform::OpenMode::Read);
  platform::File user("PlugY_user.ini", platform::OpenMode::Read);
  WritePlugYConfig(version, user, preferences, out);
  out.Close();
}
