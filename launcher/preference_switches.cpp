// Switching the mod's files by the player's preferences.
#include "preference_switches.h"

#include <string>

#include "file_sets.h"
#include "folders.h"
#include "messages.h"
#include "platform_files.h"
#include "platform_times.h"

namespace {

// Copies `from` over `to`, a file the launcher switches at every start and so its own, even where it came
// read-only with the mod (a mod folder copied from a CD keeps the attribute). A file that is already its
// copy (the same last-write time and the same bytes, as a copy leaves it) is whole as it is: most starts
// switch nothing, and a copy written out to the disk for nothing would cost each of them. The bytes are
// compared too: the mod's two clients may be of one size and carry one time, as a patched copy of a
// library is.
void SwitchTo(const std::string& from, const std::string& to) {
  if (platform::ListedLastWriteSeconds(to) == platform::ListedLastWriteSeconds(from) && SameBytes(from, to)) return;
  platform::MakeOwnFileWritable(to);
  platform::CopyFileWhole(from, to);
}

}  // namespace

void SelectOverlayTable(const Preferences& preferences) {
  SwitchTo(std::string(kExcelFolder) + (preferences.UseCharacterAuraGraphics ? "Overlay_1.txt" : "Overlay_0.txt"),
           std::string(kExcelFolder) + "Overlay.txt");
}

void SwitchPanelGraphics(const Preferences& preferences) {
  for (const char* name : {"800ctrlpnl7", "ctrlpnl7", "hlthmana"}) {
    std::string graphics = std::string(kPanelFolder) + name;
    if (preferences.UseDemonOrbGraphics) {
      platform::RenameFile(graphics + ".xxx", graphics + ".dc6");
    } else {
      platform::RenameFile(graphics + ".dc6", graphics + ".xxx");
    }
  }
}

void SelectClientVariant(const Preferences& preferences) {
  SwitchTo(std::string(kModFolder) + (preferences.NopickIsDefault ? "D2Client_npk.dll" : "D2Client_org.dll"),
           std::string(kModFolder) + "D2Client.dll");
}

void EnableUseFile() { platform::RenameFile(std::string(kLocalFolder) + "USE.xxx", std::string(kLocalFolder) + "USE"); }

StepOutcome InstallGraphicsLibrary() {
  int64_t written = platform::ListedLastWriteSeconds("D2Gfx.dll");
  // The copy gets the earlier time before it takes the library's place, so D2Gfx.dll is never there with
  // korrin.dll's time.
  // D2Gfx.dll is the launcher's own, even where it came read-only with the mod, and so is the copy,
  // which takes korrin.dll's attribute.
  platform::MakeOwnFileWritable("D2Gfx.dll");
  bool copied = platform::StartWholeCopy(std::string(kKorrinFolder) + "korrin.dll", "D2Gfx.dll");
  if (copied) {
    platform::MakeOwnFileWritable(platform::UnfinishedCopyOf("D2Gfx.dll"));
    platform::SetLastWriteSeconds(platform::UnfinishedCopyOf("D2Gfx.dll"), written);
  }
  if (!copied || !platform::FinishWholeCopy("D2Gfx.dll")) {
    Tell(MessageCatalogue::MsgInitError);
    return StepOutcome::kStop;
  }
  return StepOutcome::kContinue;
}
