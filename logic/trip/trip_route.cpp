/*
 * Turns one trip into what the planner reads: waypoints with navaid bytes and legs, then flight
 * log bytes, then a decoded route. The later stages build on the earlier ones, and handedOffRoute
 * runs the chain from leg computation to decoding. The legs passed in must belong to the trip
 * passed in, since a LegTable does not say which trip it was computed for.
 */
#include "logic/trip/trip_route.h"

#include <algorithm>

#include "kit/core/record_fields.h"

namespace vx {

std::optional<std::string_view> tripPlanningProblem(const TripTable& trips,
                                                    const NavaidTable& navaids, int trip) {
  if (trips.tripLength(trip) < 2) return kInsufficientDataMessage;
  if (navaids.slot(trips.waypoint(trip, 0)).elevation() < kLowestKnownElevationFeet)
    return kNoDepartureElevationMessage;
  return std::nullopt;
}

std::vector<planner::FlightLogWaypoint> flightLogWaypoints(const TripTable& trips,
                                                           const NavaidTable& navaids, int trip,
                                                           const LegTable& legs) {
  std::vector<planner::FlightLogWaypoint> waypoints;
  const int count = trips.tripLength(trip);
  for (int line = 0; line < count; ++line) {
    planner::FlightLogWaypoint waypoint;
    const NavaidBytes& bytes = navaids.slot(trips.waypoint(trip, line)).bytes();
    std::copy(bytes.begin(), bytes.end(), waypoint.navaid.begin());
    waypoint.legCourse = legs[static_cast<std::size_t>(line)].legCourse;
    waypoint.legDistance = legs[static_cast<std::size_t>(line)].legDistance;
    waypoints.push_back(waypoint);
  }
  return waypoints;
}

std::vector<std::uint8_t> flightLogImage(const TripTable& trips, const NavaidTable& navaids,
                                         int trip, const LegTable& legs) {
  return joinRecords(planner::encodeFlightLog(flightLogWaypoints(trips, navaids, trip, legs)));
}

planner::PlannerRoute handedOffRoute(TripTable trips, const NavaidTable& navaids, int trip) {
  // computeAllLegs works on the current trip, so the trip is selected here, in the by-value copy;
  // the caller's selection stays as it was.
  trips.setCurrentTrip(trip);
  LegTable legs{};
  computeAllLegs(trips, navaids, legs);
  return planner::decodeFlightLogFile(flightLogImage(trips, navaids, trip, legs)).route;
}

}  // namespace vx
