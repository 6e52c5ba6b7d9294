// The player's preferences applied to the mod's files before every run: the overlay table, the panel
// graphics and the client library are switched in the mod folder, the USE file is put in place, and the
// mod's graphics library is installed as D2Gfx.dll. The switched files stay so until the next start.
// Every failure but the last step's passes silently: the file keeps its previous state. Every copy is
// whole: a full disk or a kill never leaves a switched file half written.
#pragma once

#include "preferences_text.h"
#include "step_outcome.h"

// Copies Overlay_1.txt (small-character aura graphics) or Overlay_0.txt over Overlay.txt.
void SelectOverlayTable(const Preferences& preferences);

// Puts the demon orb panel graphics in place (.xxx renamed to .dc6) or sets them aside (.dc6 renamed to
// .xxx), for 800ctrlpnl7, ctrlpnl7 and hlthmana in turn. A rename fails when its target exists.
void SwitchPanelGraphics(const Preferences& preferences);

// Copies D2Client_npk.dll (/nopickup on at game start) or D2Client_org.dll over the mod's D2Client.dll.
// The game folder gets the new library at the next start's staging.
void SelectClientVariant(const Preferences& preferences);

// Renames data\local\USE.xxx to USE; never back.
void EnableUseFile();

// Copies korrin\korrin.dll over D2Gfx.dll and gives D2Gfx.dll back its earlier last-write time, to the
// second (1 January 1970 local time when there was none). A failed copy shows the initialisation error
// and stops, D2Gfx.dll as it was: the game is not started and the game folder stays staged for the next
// start to repair.
StepOutcome InstallGraphicsLibrary();
