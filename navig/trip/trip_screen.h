// The trip screen: the trips of the active trip file, their legs, and the hand-off to the
// planner.
#pragma once

#include "navig/navig_state.h"

namespace vx {

// Shows the current trip and runs the trip screen's keys. Returns when the pilot asks for the
// navaid screen (the trip file saved, the navaid selector on entry 1, column 1); every other
// way out leaves the program (the master menu, the planner, a stop).
void runTripMode(NavigState& state);

}  // namespace vx
