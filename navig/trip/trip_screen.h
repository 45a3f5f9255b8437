// The trip screen: the trips of the active trip file, their legs, and the hand-off to the
// planner.
#pragma once

#include "navig/navig_state.h"

namespace vx {

// Shows the current trip (its legs already computed) and runs the trip screen's keys. Never
// returns: it leaves for the navaid screen, the master menu or the planner.
[[noreturn]] void runTripMode(NavigState& state);

}  // namespace vx
