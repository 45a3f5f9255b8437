// The aircraft screen: the three aircraft of the setup file shown and edited row by row,
// the check that the chosen one is complete, and the steps from there to a computed plan.
#pragma once

#include <string>

#include "planner/planner_screens.h"
#include "planner/planner_state.h"

namespace vx::planner {

// The number of a row on the screen in the default number form, in display units for the
// speed rows.
std::string aircraftValueText(const PlannerState& state, int row);

// The next (step +1) or previous (step -1) item of the Up and Down order: description,
// identifier, the value rows 0..20; cyclic.
int adjacentAircraftItem(const AircraftData& data, int item, int step);

// The entry of a new identifier, description or value for the selected item, running on
// through the items that still need one.
void changeSelectedItem(PlannerState& state);

// True when the current aircraft is complete; otherwise "Missing data; can't compute flight
// plan.", the first incomplete item is selected and its entry started.
bool checkAircraftComplete(PlannerState& state);

// From the aircraft screen to the computed altitudes: kAltitudes when the computation ran,
// kAircraft when the pilot stays on the aircraft screen.
PlannerScreen startComputation(PlannerState& state, bool withWinds);

}  // namespace vx::planner
