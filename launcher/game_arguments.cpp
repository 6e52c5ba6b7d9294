// Collecting the game's arguments from the launcher's command line.
#include "game_arguments.h"

GameArguments CollectGameArguments(CommandLineReader& parameters) {
  GameArguments arguments = "-direct -txt";
  for (std::string parameter = parameters.Next(); !parameter.empty(); parameter = parameters.Next()) {
    arguments += " " + parameter;
  }
  return arguments;
}
