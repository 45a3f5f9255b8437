// Winds aloft: the entry of a leg's forecast winds (spread over the altitude list afterwards),
// and the analysis of one leg at every listed altitude, on the screen and on the printer.
#pragma once

#include "planner/planner_state.h"
#include "planner/table_device.h"

namespace vx::planner {

// The entry rows are the rows of the cursor: showWindEntryHeader leaves it on row 8, and
// enterLegWinds starts on the cursor's row and leaves the cursor on the row for the next leg.

enum class AnalysisCopy { kScreen, kPrinted };

// The analysis table of the leg; raises the wind-data warning when a value cannot be flown.
// The printed copy also gives each altitude's deviation from the standard temperature when
// forecast temperatures set the density altitudes (the screen has no column left for it).
void writeWindAnalysis(PlannerState& state, int leg, TableDevice& device,
                       AnalysisCopy copy = AnalysisCopy::kScreen);

}  // namespace vx::planner
