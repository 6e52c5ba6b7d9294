// The player's four options, kept in "VH.ini" in the mod folder: written by the preferences tool, read
// by the launcher at every start that stages the game folder. The options and the file's text are in
// preferences_text.h.
#pragma once

#include "preferences_text.h"

// Reads "VH.ini". The file is opened for reading and writing and created empty when missing, so a start
// without it leaves an empty one behind. A file that cannot be opened gives the four defaults.
Preferences ReadPreferences();

// Writes the four lines from the start of "VH.ini", created when missing. A longer file keeps its bytes
// after the 92 written: it is not shortened. The new file takes the old one's place whole, so a full disk
// or a kill leaves the old one as it was. A file that cannot be opened or replaced is left alone,
// silently.
void WritePreferences(const Preferences& preferences);
