// The game's command-line arguments: the mod's own switches, then every parameter the player gave the
// launcher.
#pragma once

#include <string>

#include "command_line.h"

using GameArguments = std::string;

// "-direct -txt", then " " and each parameter of `parameters` as read, until the first empty one: an empty
// quoted parameter ("") ends the list, and what follows it is not passed on. Quotes the reader removed are
// not put back.
GameArguments CollectGameArguments(CommandLineReader& parameters);
