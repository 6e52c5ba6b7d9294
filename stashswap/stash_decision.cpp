// The decision of the stash switch, from the probes of the two parked files.
#include "stash_switch.h"

StashSwitch DecideStashSwitch(long long parked1_size, long long parked2_size) {
  if (parked1_size < 0 && parked2_size < 0) return StashSwitch::kParkTheFirstTime;
  if (parked1_size > 0 && parked2_size > 0) return StashSwitch::kBothParked;
  if (parked1_size > 0) return StashSwitch::kBringBackStash1;
  if (parked2_size > 0) return StashSwitch::kBringBackStash2;
  return StashSwitch::kNothing;
}
