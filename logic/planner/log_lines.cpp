/*
 * Lays one altitude's computed log out as display rows, splitting the leg that holds the top of
 * climb into a climb row and the remainder. Distances are rounded before they are subtracted and
 * summed, so the rows add up to the total.
 */
#include "logic/planner/log_lines.h"

namespace vx::planner {

LogLines flightLogLines(const PlannerRoute& route, const AltitudeRow& row, const LegLog& log,
                        const WindTable& winds, int k, float unitFactor) {
  const ClimbPart& part = row.climbPart;
  LogLines view;
  view.climbLeg = part.leg;
  for (int leg = 1; leg <= route.legCount(); ++leg) {
    const RouteWaypoint& w = route.waypoint[leg];
    const LegLogEntry& entry = log.at(leg, k);
    const float distance = roundToTenth(w.legDistance * unitFactor);
    LogLine line{leg,
                 false,
                 distance,
                 w.legCourse,
                 winds.at(leg, k),
                 entry.heading,
                 entry.groundSpeed,
                 entry.legTime,
                 entry.legFuel};
    if (leg == part.leg) {
      const LegLogEntry& climb = log.at(0, k);
      // Never more than the leg's own shown distance: the climb part lies within the leg.
      const float climbDistance = roundToTenth(part.distance * unitFactor);
      view.lines.push_back(LogLine{leg, true, climbDistance, w.legCourse, winds.at(0, k),
                                   climb.heading, climb.groundSpeed, part.time, part.fuel});
      // 12.34 with a climb of 4.56 shows 4.6 and 12.3 - 4.6 = 7.7; rounding the true rest, 7.78,
      // would show 7.8 and add up to 12.4.
      line.distance = distance - climbDistance;
      // Subtracting from an unflyable time could make it look flyable.
      line.time = timeFlyable(entry.legTime) ? entry.legTime - part.time : kUnflyableTime;
      line.fuel = entry.legFuel - part.fuel;
    }
    // The whole leg counts once; its climb row is already part of it.
    view.totalDistance += distance;
    view.lines.push_back(line);
  }
  return view;
}

}  // namespace vx::planner
