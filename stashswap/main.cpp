// The shared-stash switch: swaps PlugY's shared stash between two stashes while the game is not running.
#include "program.h"
#include "stash_switch.h"

void ProgramMain() { SwitchSharedStash(); }
