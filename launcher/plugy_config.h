// PlugY's configuration. The launcher rebuilds "PlugY.ini" at every start that stages the game folder,
// from lines the mod fixes, the first line of the mod's "PlugY_ver.ini", the player's own lines in
// "PlugY_user.ini" and the map-regeneration option, so the player can change only what PlugY_user.ini
// offers. All three files lie in the mod folder. Nothing here shows a message or stops the launch.
#pragma once

#include <string>
#include <string_view>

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

// PlugY reads the map regeneration only as the first line opening with "AlwaysRegenMapInSP=" after the
// first "[EXTRA]" of its file, which it finds in any letter case and even inside a longer line, and only
// before the next line opening with "[". The three below find such lines.
//
// Whether `text` holds `word` at `at`, in any letter case: letters as ASCII, byte by byte, as PlugY
// compares them, so the bytes of a Shift_JIS character are compared as they are.
inline bool SameLettersAt(std::string_view text, size_t at, std::string_view word) {
  if (at > text.size() || text.size() - at < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    char a = text[at + i], b = word[i];
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
    if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
    if (a != b) return false;
  }
  return true;
}
// Whether `line` holds "[EXTRA]" anywhere, in any letter case.
inline bool HoldsExtraSection(std::string_view line) {
  for (size_t at = 0; at < line.size(); ++at) {
    if (SameLettersAt(line, at, "[EXTRA]")) return true;
  }
  return false;
}
// Whether `line` is a map-regeneration entry. In any letter case: the player's is left out all the same,
// whether or not PlugY would take it.
inline bool IsRegenLine(std::string_view line) { return SameLettersAt(line, 0, "AlwaysRegenMapInSP="); }

// The lines of "PlugY.ini", written to `out` (anything with WriteLine): the fixed head with the first
// line of `version` (empty when there is none) as line 7, then every line of `user` whose first
// character is not ";", in order, but the player's own regen lines, with the regen line of `preferences`
// where PlugY reads it: it closes the first "[EXTRA]" section, ahead of the blank lines that part it
// from a section that follows, or comes last where none follows (with the untouched template, last under
// "[EXTRA] "). Where no line holds "[EXTRA]", an "[EXTRA]" line of its own comes last before it.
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
  // A version text that holds "[EXTRA]" opens PlugY's section there, in the middle of [MAIN SCREEN].
  bool in_extra = HoldsExtraSection(line), placed = false;
  out.WriteLine("ColorOfVersionText=4");
  out.WriteLine("ActivePrintPlugYVersion=1");
  out.WriteLine("ColorOfPlugYVersion=4");
  const char* regen = preferences.AlwaysRegenMapInSP ? "AlwaysRegenMapInSP=1" : "AlwaysRegenMapInSP=0";
  size_t blank_lines = 0;  // held back within the first [EXTRA] section, until the next line tells its end
  // Only the very first character counts: empty lines, sections and lines opening with a blank are kept.
  // A regen line of the player's own, which the template asks them not to write, would be read before
  // the launcher's, or in its place.
  while (ReadLine(user, line)) {
    if ((!line.empty() && line[0] == ';') || IsRegenLine(line)) continue;
    if (in_extra && !placed) {
      if (line.empty()) {
        ++blank_lines;
        continue;
      }
      if (line[0] == '[') {
        out.WriteLine(regen);
        placed = true;
      }
      for (; blank_lines > 0; --blank_lines) out.WriteLine("");
    }
    out.WriteLine(line);
    in_extra = in_extra || HoldsExtraSection(line);
  }
  for (; blank_lines > 0; --blank_lines) out.WriteLine("");
  if (!in_extra) out.WriteLine("[EXTRA]");
  if (!placed) out.WriteLine(regen);
}
