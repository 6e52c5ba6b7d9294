// The title of every message box of the launcher and of the stash switch.
#pragma once

constexpr char MessageTitle[] = "VH 3.00 R";
