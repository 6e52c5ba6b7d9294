// The command-line reader and the game's arguments from an arbitrary command line: the reader always
// ends, and the arguments always start with the mod's switches.
#include <cstdint>
#include <cstdlib>

#include "game_arguments.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string line(reinterpret_cast<const char*>(data), size);
  CommandLineReader reader(line);
  GameArguments arguments = CollectGameArguments(reader);
  if (arguments.compare(0, 12, "-direct -txt") != 0 || arguments.size() > 12 + 2 * size) std::abort();
  return 0;
}
