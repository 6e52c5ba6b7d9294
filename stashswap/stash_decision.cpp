// The decision of the stash switch, from the probes of the two parked files.
#include "stash_switch.h"

StashSwitch DecideStashSwitch(long long parked1_size, long long parked2_size) {
  if (parked1_size < 0 && parked2_size < 0) return StashSwitch::ParkTheFirstTime;
  if (parked1_size > 0 && parked2_size > 0) return StashSwitch::BothParked;
  if (parked1_size > 0) return StashSwitch::BringBackStash1;
  if (parked2_size > 0) return StashSwitch::BringBackStash2;
  return StashSwitch::Nothing;
}
