// What TERRAIN.TXT means for the planner's trip: the highest leg minimum when the file covers
// the route (every leg, the same keys, in the same order, each with its minimum), else the
// one line that says why it changes nothing; and the climb from the departure checked
// against the profile.
#pragma once

#include <optional>
#include <string>

#include "logic/planner/route.h"
#include "logic/terrain/terrain_file.h"

namespace vx::terrain {

// The climb is not checked within this distance of the field (its own ground).
inline constexpr double kClimbCheckFromNm = 1.0;

struct RouteTerrain {
  std::optional<int> minimumFeet;  // the trip's highest leg minimum
  int leg = 0;                     // the leg that has it, from 1
  bool otherTrip = false;          // the legs, their keys or their order are not the route's
  std::string notice;              // when the file is there but changes nothing
};

RouteTerrain routeTerrain(const TripTerrain& terrain, const planner::PlannerRoute& route);

// "Terrain: minimum safe altitude 11900 ft (leg 2)".
std::string minimumMessage(const RouteTerrain& terrain);

struct ClimbConflict {
  double distanceNm = 0;  // from the departure
  int terrainFeet = 0;
};

// The first point, more than kClimbCheckFromNm from the departure, at which the straight climb
// from the field elevation to the cruising altitude at the top of climb runs below the
// profile's highest terrain; nothing when it clears it all (or the profile does not say).
std::optional<ClimbConflict> climbConflict(const TerrainProfile& profile, double fieldElevationFeet,
                                           double cruiseAltitudeFeet, double climbDistanceNm);

// "Climb meets terrain 6400 ft at 7.0 NM".
std::string climbWarning(const ClimbConflict& conflict);

}  // namespace vx::terrain
