// Reading SKYROUTE.NAV, the trip the maintenance program hands to the planner, with its
// disk dialogues and the stop on a missing or defective file.
#pragma once

#include "kit/console.h"
#include "kit/setup.h"
#include "logic/planner/route.h"

namespace vx::planner {

enum class FlightLogFileResult {
  kLoaded,
  kCancelled,  // Esc at the not-ready prompt: the pilot goes back to the trip screen
};

// Reads the file named by the setup record's data path into the route. A missing, empty or
// defective file stops the program (an empty one is deleted first).
FlightLogFileResult readFlightLogFile(Console& console, const SetupRecord& setup,
                                      PlannerRoute& route);

}  // namespace vx::planner
