/*
 * Sets stored terrain against the planner's route and against the climb out of the departure
 * field. The stored legs must match the route before any height is used; the result then carries
 * either the highest leg minimum or a notice, and the message is built from it. The climb check
 * needs only the profile, and the conflict it finds is what the warning prints.
 */
#include "logic/terrain/route_terrain.h"

#include <algorithm>
#include <cstdio>

#include "logic/planner/winds_file.h"

namespace vx::terrain {

RouteTerrain routeTerrain(const TripTerrain& terrain, const planner::PlannerRoute& route) {
  RouteTerrain result;
  const int legs = route.legCount();
  bool same = static_cast<int>(terrain.legs.size()) == legs;
  // The leg counts are compared first, so the index below stays inside terrain.legs.
  for (int leg = 1; same && leg <= legs; ++leg) {
    const LegTerrain& t = terrain.legs[static_cast<std::size_t>(leg - 1)];
    same = t.fromKey == planner::forecastKey(route.waypoint[leg - 1]) &&
           t.toKey == planner::forecastKey(route.waypoint[leg]);
  }
  if (!same) {
    result.otherTrip = true;
    result.notice = "TERRAIN.TXT is for another trip: the altitudes are not raised above it";
    return result;
  }
  for (int leg = 1; leg <= legs; ++leg) {
    const LegTerrain& t = terrain.legs[static_cast<std::size_t>(leg - 1)];
    if (!t.minimumSafeAltitudeFeet) {
      // Drops the maximum gathered from earlier legs: taken without this leg it could be too low
      // for the trip.
      result = {};
      result.notice = "TERRAIN.TXT has no terrain data for part of leg " + std::to_string(leg) +
                      ": the altitudes are not raised";
      return result;
    }
    // On a tie the earlier leg is kept.
    if (!result.minimumFeet || *t.minimumSafeAltitudeFeet > *result.minimumFeet) {
      result.minimumFeet = t.minimumSafeAltitudeFeet;
      result.leg = leg;
    }
  }
  return result;
}

std::string minimumMessage(const RouteTerrain& terrain) {
  if (!terrain.minimumFeet) return "";
  return "Terrain: minimum safe altitude " + std::to_string(*terrain.minimumFeet) + " ft (leg " +
         std::to_string(terrain.leg) + ")";
}

std::optional<ClimbConflict> climbConflict(const TerrainProfile& profile, double fieldElevationFeet,
                                           double cruiseAltitudeFeet, double climbDistanceNm) {
  // Written as negated comparisons so that NaN is turned away as well as zero.
  if (!(profile.stepNm > 0) || !(climbDistanceNm > 0)) return std::nullopt;
  for (std::size_t i = 0; i < profile.heightsFeet.size(); ++i) {
    const double start = static_cast<double>(i) * profile.stepNm;
    const double end = start + profile.stepNm;
    if (start > climbDistanceNm) break;
    if (end <= kClimbCheckFromNm || !profile.heightsFeet[i]) continue;
    // The lowest point of the climb within the step is where it enters it.
    const double at = std::max(start, kClimbCheckFromNm);
    // From a field at 500 ft to 8500 ft over 20 NM, the climb at 5 NM is at 500 + 8000 * 5 / 20 =
    // 2500 ft.
    const double height =
        fieldElevationFeet + (cruiseAltitudeFeet - fieldElevationFeet) * at / climbDistanceNm;
    if (height < *profile.heightsFeet[i]) return ClimbConflict{at, *profile.heightsFeet[i]};
  }
  return std::nullopt;
}

std::string climbWarning(const ClimbConflict& conflict) {
  char text[80];
  std::snprintf(text, sizeof text, "Climb meets terrain %d ft at %.1f NM from the departure",
                conflict.terrainFeet, conflict.distanceNm);
  return text;
}

}  // namespace vx::terrain
