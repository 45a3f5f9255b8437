// The flight log of one altitude line by line, as the flight plan display and the printed
// form show it: the "(climb)" line before the leg that holds the top of climb, the rest of
// that leg after it, distances in display units rounded to 0.1 and added up as shown.
#pragma once

#include <vector>

#include "logic/planner/altitudes.h"
#include "logic/planner/flight_log.h"
#include "logic/planner/route.h"
#include "logic/planner/winds_aloft.h"

namespace vx::planner {

// The distance in display units; wind and ground speed in mph, time in seconds.
struct LogLine {
  int leg = 1;         // the waypoint the leg ends at
  bool climb = false;  // the "(climb)" line before the top-of-climb leg
  float distance = 0;
  float course = 0;
  Wind wind;
  float heading = 0;
  float groundSpeed = 0;
  float time = 0;
  float fuel = 0;
};

struct LogLines {
  std::vector<LogLine> lines;
  int climbLeg = 1;         // the leg the "(climb)" line stands before
  float totalDistance = 0;  // the sum of the distances shown
};

// The lines of altitude index k. The "(climb)" line shows the climb part as the flight log
// computed it, and the rest of its leg is the leg less that part: neither falls below nothing
// by rounding. The rest of a leg that cannot be flown cannot be flown either.
LogLines flightLogLines(const PlannerRoute& route, const AltitudeRow& row, const LegLog& log,
                        const WindTable& winds, int k, float unitFactor);

}  // namespace vx::planner
