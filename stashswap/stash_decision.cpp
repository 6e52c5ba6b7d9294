// The decision of the stash switch, from the probes of the two parked files.
#include "stash_switch.h"

StashSwitch DecideStashSwitch(long long stash2_parked_size, long long stash1_parked_size) {
  if (stash2_parked_size < 0 && stash1_parked_size < 0) return StashSwitch::kParkTheFirstTime;
  if (stash2_parked_size > 0 && stash1_parked_size > 0) return StashSwitch::kBothParked;
  if (stash2_parked_size > 0) return StashSwitch::kSwitchToStash2;
  if (stash1_parked_size > 0) return StashSwitch::kSwitchToStash1;
  return StashSwitch::kNothing;
}
