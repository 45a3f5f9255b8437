// What vxdata plan and vxdata airspace both take from the planner: the aircraft of a setup
// file, and the top of climb of an altitude's log.
#pragma once

#include <string>

#include "kit/setup.h"
#include "logic/planner/aircraft_data.h"
#include "logic/planner/log_lines.h"
#include "tools/vxdata/command_line.h"

namespace vx {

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
