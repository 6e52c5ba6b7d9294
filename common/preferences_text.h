// The player's four options and the text of "VH.ini" that keeps them: plain bytes, built natively as
// well. The file itself is read and written through preferences.h.
//
// The file holds four lines in a fixed order, each the key, "=", one digit and CR LF (92 bytes in all).
// It is read by position, not parsed: line N selects the other value of option N only when it is exactly
// that option's other line, byte for byte; anything else gives the default (an empty or missing line,
// another letter case, blanks, another option's key). Lines after the fourth are never read.
#pragma once

#include <iterator>
#include <string>

#include "text.h"

struct Preferences {
  bool UseCharacterAuraGraphics = false;  // the small-character aura graphics
  bool AlwaysRegenMapInSP = true;         // a new map for every new single-player game
  bool UseDemonOrbGraphics = false;       // the demon life and mana orbs
  bool NopickIsDefault = false;           // /nopickup on at game start

  // Options are counted from 0 in the order of the file's lines (kPreferenceLines).
  // Whether option `option` has its default value.
  bool IsDefault(size_t option) const;
  // Gives option `option` its other value, the one that is not its default.
  void ChooseOther(size_t option);
};

// The two lines of each option, in file order: the default first, then the other.
struct PreferenceLine {
  const char* default_line;
  const char* other_line;
  bool Preferences::*option;
};
inline constexpr PreferenceLine kPreferenceLines[] = {
    {"UseCharacterAuraGraphics=0", "UseCharacterAuraGraphics=1", &Preferences::UseCharacterAuraGraphics},
    {"AlwaysRegenMapInSP=1", "AlwaysRegenMapInSP=0", &Preferences::AlwaysRegenMapInSP},
    {"UseDemonOrbGraphics=0", "UseDemonOrbGraphics=1", &Preferences::UseDemonOrbGraphics},
    {"NopickIsDefault=0", "NopickIsDefault=1", &Preferences::NopickIsDefault},
};
inline constexpr size_t kOptionCount = std::size(kPreferenceLines);

// Applies the read rule to the first four lines of `source` (a line source as ReadLine of text.h takes).
template <typename Source>
Preferences ReadPreferenceLines(Source& source) {
  Preferences preferences;
  std::string line;
  for (size_t option = 0; option < kOptionCount; ++option) {
    if (!ReadLine(source, line)) line.clear();
    if (line == kPreferenceLines[option].other_line) preferences.ChooseOther(option);
  }
  return preferences;
}

// The four lines of the file for `preferences`, each ended by CR LF.
std::string PreferencesText(const Preferences& preferences);
