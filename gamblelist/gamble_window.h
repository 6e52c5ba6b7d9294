// The gamble-list window: 27 category check boxes in three frames, two lines of instructions, and the
// buttons select all, clear all, apply and exit.
#pragma once

#include "platform.h"

extern const platform::WindowSpec kGambleWindow;
extern const platform::ControlSpec kGambleControls[36];
// Tab and Shift+Tab walk the check boxes 0 to 26, then the buttons.
extern const int kGambleTabOrder[31];

constexpr int kSelectAllButton = 32;
constexpr int kClearAllButton = 33;
constexpr int kApplyButton = 34;
constexpr int kExitButton = 35;
