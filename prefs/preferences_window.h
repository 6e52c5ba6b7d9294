// The preferences tool's window: four options, each a pair of radio buttons whose first button stands
// for the default, and OK and キャンセル.
#pragma once

#include "platform.h"

extern const platform::WindowSpec kPreferencesWindow;
extern const platform::ControlSpec kPreferencesControls[14];
// Tab and Shift+Tab walk these, in creation order.
extern const int kPreferencesTabOrder[10];

// The radio buttons of each option, in the order of the lines of "VH.ini": the default's, the other's.
struct OptionButtons {
  int default_button;
  int other_button;
};
constexpr OptionButtons kOptionButtons[4] = {{1, 2}, {4, 5}, {7, 8}, {10, 11}};

constexpr int kOkButton = 12;
constexpr int kCancelButton = 13;
