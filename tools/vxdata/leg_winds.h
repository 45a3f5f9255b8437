// A leg's winds aloft from a forecast: the places along its rhumb line, and its rows of
// altitude, direction and speed from the forecast's wind columns at those places.
//
// Conventions: latitudes north positive and longitudes EAST positive in degrees (the navaid
// file's west positive longitudes turned round), -180 <= longitude < 180; distances in
// nautical miles; wind components in knots toward the east and the north; heights in feet
// above mean sea level.
#pragma once

#include <optional>
#include <vector>

#include "logic/navaid/navaid_record.h"
#include "logic/planner/winds_file.h"

namespace vx {

inline constexpr double kMaxPointSpacingNm = 20.0;
inline constexpr double kAltitudeStepFeet = 1000.0;
// Below this the rows go by steps of kAltitudeStepFeet, from here up by the forecast's levels.
inline constexpr double kLevelRowsFromFeet = 18000.0;
inline constexpr double kLevelRowRoundingFeet = 100.0;

struct GeoPoint {
  double latitude = 0;
  double longitudeEast = 0;
};

GeoPoint geoPointOf(const NavaidRecord& navaid);
// The place at `fraction` (0 to 1) of the way along the rhumb line from a to b, which crosses
// the 180th meridian the short way.
GeoPoint rhumbPoint(GeoPoint a, GeoPoint b, double fraction);
// Evenly spaced places from one end of the leg to the other, both ends included, at most
// kMaxPointSpacingNm apart along the rhumb line (its length as the trip screen measures it).
std::vector<GeoPoint> legPoints(const NavaidRecord& from, const NavaidRecord& to);

// One level of the forecast at one place.
struct LevelWind {
  double heightFeet = 0;
  double eastKnots = 0;
  double northKnots = 0;
  std::optional<double> temperatureCelsius;
};
// The levels at one place, in the same order at every place of a leg.
using WindColumn = std::vector<LevelWind>;

// The rows of a leg from its columns, altitudes rising:
// - every kAltitudeStepFeet from kAltitudeStepFeet up to kLevelRowsFromFeet, each interpolated
//   linearly in height between the levels around it at every place, and left out when it lies
//   outside the levels' heights at any place;
// - then every level of a mean height of kLevelRowsFromFeet or more, at its mean height to the
//   nearest kLevelRowRoundingFeet.
// Each row is the vector mean over the places: the direction true, where the wind blows from,
// in whole degrees (0 when the speed rounds to 0), the speed in whole knots. A row has a
// temperature (the mean, to a tenth of a degree) when every place has one there: at a level
// with one, or between the levels with one around it (levels without one left out); never
// beyond them.
std::vector<planner::ForecastWind> legForecastWinds(const std::vector<WindColumn>& columns);

}  // namespace vx
