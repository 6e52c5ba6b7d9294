// The text of "VH.ini".
#include "preferences.h"

std::string PreferencesText(const Preferences& preferences) {
  std::string text;
  for (const PreferenceLine& option : kPreferenceLines) {
    bool is_default = preferences.*option.option == Preferences().*option.option;
    text += std::string(is_default ? option.default_line : option.other_line) + "\r\n";
  }
  return text;
}
