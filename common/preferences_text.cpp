// The options' defaults, and the text of "VH.ini".
#include "preferences_text.h"

bool Preferences::IsDefault(size_t option) const {
  bool Preferences::*value = kPreferenceLines[option].option;
  // The defaults come from the member initialisers, so each default_line in the table must state
  // the same value.
  return this->*value == Preferences().*value;
}

void Preferences::ChooseOther(size_t option) {
  bool Preferences::*value = kPreferenceLines[option].option;
  // Set from the default, not flipped from the present value, so a repeated call changes nothing:
  // AlwaysRegenMapInSP ends false each time.
  this->*value = !(Preferences().*value);
}

std::string PreferencesText(const Preferences& preferences) {
  std::string text;
  for (size_t option = 0; option < kOptionCount; ++option) {
    const PreferenceLine& lines = kPreferenceLines[option];
    text += std::string(preferences.IsDefault(option) ? lines.default_line : lines.other_line) + "\r\n";
  }
  return text;
}
