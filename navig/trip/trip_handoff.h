// The hand-off of the current trip to the planner: the checks, the trip file save, the flight
// log file SKYROUTE.NAV and the start of the planner.
#pragma once

#include <vector>

#include "kit/key_table.h"
#include "logic/planner/route.h"
#include "navig/navig_state.h"

namespace vx {

// The F command of the trip screen. Returns only when a check fails or the pilot cancels at a
// disk prompt, with the redraw level it leaves; otherwise the planner starts.
RedrawLevel handOffTrip(NavigState& state);

// Writes the header and the trip's records, keeping any later records of the file on the disk;
// false when the pilot cancelled at the drive-not-ready prompt of the open.
bool writeFlightLogFile(NavigState& state);

}  // namespace vx
