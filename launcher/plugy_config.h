// PlugY's configuration. The launcher rebuilds "PlugY.ini" at every start that stages the game folder,
// from lines the mod fixes, the first line of the mod's "PlugY_ver.ini", the player's own lines in
// "PlugY_user.ini" and the map-regeneration option, so the player can change only what PlugY_user.ini
// offers. All three files lie in the mod folder. Nothing here shows a message or stops the launch.
#pragma once

#include <string>

#include "plugy_user_template.h"
#include "preferences_text.h"
#include "text.h"

// Writes "PlugY_user.ini" from kUserConfigTemplate, the 50 lines of a fresh one, when no file or folder of
// that name exists. An existing one is never rewritten, even when empty. The file is written whole or
// not at all: one that cannot be written (a full disk) is left missing, and the next start writes it.
void EnsureUserConfig();

// Rebuilds "PlugY.ini" (see WritePlugYConfig), written whole: a file that cannot be replaced, or a full
// disk, keeps the old one as it was.
void ComposePlugYConfig(const Preferences& preferences);

// The lines of "PlugY.ini", written to `out` (anything with WriteLine): the fixed head with the first
// line of `version` (empty when there is none) as line 7, then every line of `user` whose first
// character is not ";", in order, then the regen line of `preferences`.
template <typename VersionSource, typename UserSource, typename Sink>
void WritePlugYConfig(VersionSource& version, UserSource& user, const Preferences& preferences, Sink& out) {
  out.WriteLine(";PlugY.ini");
  out.WriteLine("; This file is automatically gerenated by the launcher.");
  out.WriteLine("; Please don't edit this file, but edit PlugY_user.ini.");
  out.WriteLine("");
  out.WriteLine("[MAIN SCREEN]");
  out.WriteLine("ActiveVersionTextChange=1");
  std::string line;
  ReadLine(version, line);
  out.WriteLine(line);
  out.WriteLine("ColorOfVersionText=4");
  out.WriteLine("ActivePrintPlugYVersion=1");
  out.WriteLine("ColorOfPlugYVersion=4");
  // Only the very first character counts: empty lines, sections and lines opening with a blank are kept.
  while (ReadLine(user, line)) {
    if (line.empty() || line[0] != ';') out.WriteLine(line);
  }
  out.WriteLine(preferences.AlwaysRegenMapInSP ? "AlwaysRegenMapInSP=1" : "AlwaysRegenMapInSP=0");
}
