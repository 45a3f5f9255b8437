// The flight plan display: the flight log of the chosen altitude with its "(climb)" line and
// totals, the choice of a leg, the keys that lead on, and the printed flight plan form.
#pragma once

#include "planner/planner_state.h"

namespace vx::planner {

// Clears the screen and writes the log of state.selectedAltitude; raises the wind-data warning
// when a value cannot be flown.
void showFlightLog(PlannerState& state);

// Asks whether the printer is ready on row 22, then prints the boxed form and the waypoint
// table.
void printFlightPlan(PlannerState& state);

}  // namespace vx::planner
