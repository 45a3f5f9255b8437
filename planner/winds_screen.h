// Winds aloft: the entry of a leg's forecast winds (spread over the altitude list afterwards),
// and the analysis of one leg at every listed altitude, on the screen and on the printer.
#pragma once

#include "planner/planner_state.h"
#include "planner/table_device.h"

namespace vx::planner {

// The entry rows are the rows of the cursor: showWindEntryHeader leaves it on row 8, and
// enterLegWinds starts on the cursor's row and leaves the cursor on the row for the next leg.

// The analysis table of the leg; raises the wind-data warning when a value cannot be flown.
void writeWindAnalysis(PlannerState& state, int leg, TableDevice& device);

}  // namespace vx::planner
