// The altitude screen: the table of the listed cruising altitudes with the best one proposed,
// the pilot's choice among them, and the printed table.
#pragma once

#include "planner/planner_state.h"
#include "planner/table_device.h"

namespace vx::planner {

// The altitude table of indices 5..lastListedAltitude; raises the wind-data warning on the
// message line when a value had to be replaced by asterisks.
void writeAltitudeTable(PlannerState& state, TableDevice& device);

// Asks whether the printer is ready on row 23 and prints the table.
void printAltitudeTable(PlannerState& state);

}  // namespace vx::planner
