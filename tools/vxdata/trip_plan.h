// What vxdata plan and vxdata airspace both take from the planner: the trip as the trip screen
// hands it over, the aircraft of a setup file, and the top of climb of an altitude's log.
#pragma once

#include <string>

#include "kit/setup.h"
#include "logic/planner/aircraft_data.h"
#include "logic/planner/log_lines.h"
#include "logic/planner/route.h"
#include "tools/vxdata/command_line.h"

namespace vx {

// The route exactly as the trip screen hands it to the planner: through the flight log file's
// records, whose singles the planner reads.
planner::PlannerRoute plannerRoute(const LoadedTrip& loaded);

struct SetupData {
  SetupRecord record;
  planner::AircraftData aircraft;
};
// The setup file's record 0 and its aircraft; a DataError when it is not a setup file.
SetupData readSetup(Streams& io, const std::string& path);

// The distance from the departure to the top of climb, as the log's lines add up (display
// units).
double climbDistance(const planner::LogLines& view);

}  // namespace vx
