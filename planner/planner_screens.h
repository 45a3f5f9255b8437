// The planner's screens and how they lead to each other. Each screen runs until the pilot asks
// for another one and returns which; the hand-over to the maintenance program and the end of
// the program never return.
#pragma once

#include <span>

#include "planner/planner_state.h"

namespace vx::planner {

enum class PlannerScreen { kAircraft, kAltitudes, kFlightPlan, kWindAnalysis };

// The aircraft screen (full redraw, selection on row 20) and its keys; W and A compute and
// lead to the altitude screen.
PlannerScreen runAircraftScreen(PlannerState& state);
// The altitude table with the best altitude selected, and its keys.
PlannerScreen runAltitudeScreen(PlannerState& state);
// The flight log of the selected altitude, and its keys.
PlannerScreen runFlightPlanDisplay(PlannerState& state);
// The winds-aloft analysis of the selected leg, and its keys.
PlannerScreen runWindAnalysis(PlannerState& state);

// Winds aloft entry: the instructions and heading, then the rows of one leg. A leg given
// forecast entries shows them as typed and asks for more altitudes; it is not asked about the
// previous leg's winds.
void showWindEntryHeader(PlannerState& state);
void enterLegWinds(PlannerState& state, int leg, std::span<const TypedWind> forecast = {});
// W on the aircraft screen: the heading, the line of the forecast WINDS.TXT holds for the
// trip's legs (or of a file that cannot be used), then every leg in turn.
void enterTripWinds(PlannerState& state);

// "T" into the setup record and the hand-over to the maintenance program's trip screen.
[[noreturn]] void returnToTripScreen(PlannerState& state);

}  // namespace vx::planner
