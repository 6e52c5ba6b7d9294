// Writing "PlugY_user.ini" and "PlugY.ini".
#include "plugy_config.h"

#include "platform_files.h"
#include "platform_open_file.h"

namespace {

// Whether `path` holds exactly `bytes`; false when it cannot be read.
bool SameBytesAs(const std::string& path, const std::string& bytes) {
  if (platform::FileSize(path) != static_cast<long long>(bytes.size())) return false;
  platform::File file(path, platform::OpenMode::kRead);
  for (char byte : bytes) {
    if (file.Get() != static_cast<unsigned char>(byte)) return false;
  }
  return file.Get() < 0;
}

}  // namespace

void EnsureUserConfig() {
  if (platform::FileSize("PlugY_user.ini") != platform::kMissing) return;
  TextLines fresh;
  for (const char* line : kUserConfigTemplate) fresh.WriteLine(line);
  platform::WriteFileWhole("PlugY_user.ini", fresh.bytes);
}

void ComposePlugYConfig(const Preferences& preferences) {
  TextLines config;
  {
    platform::File version("PlugY_ver.ini", platform::OpenMode::kRead);
    platform::File user("PlugY_user.ini", platform::OpenMode::kRead);
    WritePlugYConfig(version, user, preferences, config);
  }
  // PlugY.ini as the last start wrote it, for the same preferences, is whole as it is.
  if (SameBytesAs("PlugY.ini", config.bytes)) return;
  platform::WriteFileWhole("PlugY.ini", config.bytes);
}
