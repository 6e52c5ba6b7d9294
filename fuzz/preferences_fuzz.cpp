// The VH.ini read rule over arbitrary bytes, and the written file read back to the same options.
#include <cstdint>
#include <cstdlib>

#include "preferences_text.h"

namespace {
bool Same(const Preferences& a, const Preferences& b) {
  return a.UseCharacterAuraGraphics == b.UseCharacterAuraGraphics && a.AlwaysRegenMapInSP == b.AlwaysRegenMapInSP &&
         a.UseDemonOrbGraphics == b.UseDemonOrbGraphics && a.NopickIsDefault == b.NopickIsDefault;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MemoryBytes source(std::string_view(reinterpret_cast<const char*>(data), size));
  Preferences read = ReadPreferenceLines(source);
  std::string written = PreferencesText(read);
  if (written.size() != 92) std::abort();
  MemoryBytes again(written);
  if (!Same(ReadPreferenceLines(again), read)) std::abort();
  return 0;
}
