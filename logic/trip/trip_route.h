// A trip as the planner gets it: the checks of the hand-off, and the waypoints with their legs
// that the flight log file carries. No terminal, no files: the trip screen's hand-off and
// `vxdata plan` both use it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "logic/navaid/navaid_table.h"
#include "logic/planner/route.h"
#include "logic/trip/rhumb_line.h"
#include "logic/trip/trip_table.h"

namespace vx {

inline constexpr std::string_view kInsufficientDataMessage =
    "Insufficient data for flight planning.";
inline constexpr std::string_view kNoDepartureElevationMessage =
    "Departure field elevation not specified.";

// The hand-off's answer when the trip cannot be planned (fewer than 2 waypoints, or a
// departure whose elevation is not known); nothing when it can.
std::optional<std::string_view> tripPlanningProblem(const TripTable& trips,
                                                    const NavaidTable& navaids, int trip);

// The trip's waypoints, each with the leg that ends there (legs of the trip as
// computeAllLegs gives them for it as the current trip).
std::vector<planner::FlightLogWaypoint> flightLogWaypoints(const TripTable& trips,
                                                           const NavaidTable& navaids, int trip,
                                                           const LegTable& legs);

// The flight log file's bytes for the trip: its header and waypoint records end to end.
std::vector<std::uint8_t> flightLogImage(const TripTable& trips, const NavaidTable& navaids,
                                         int trip, const LegTable& legs);

// The route exactly as the planner reads it after the hand-off: the trip's legs computed with it
// as the current trip, through the flight log file's bytes and back.
planner::PlannerRoute handedOffRoute(TripTable trips, const NavaidTable& navaids, int trip);

}  // namespace vx
