// Circles and arcs of an airspace boundary turned into points, close enough that a straight
// line between two neighbours strays at most kArcToleranceNm from the true arc, so that the
// route's entry and exit points come out right to a tenth of a mile.
//
// On a sphere of kNauticalMilesPerDegree per degree of a great circle (the one the trip's legs
// are measured on); bearings are true degrees from the centre, clockwise from north.
#pragma once

#include <vector>

#include "logic/airspace/airspace.h"

namespace vx::airspace {

inline constexpr double kNauticalMilesPerDegree = 60.0;
inline constexpr double kArcToleranceNm = 0.01;
// The largest radius of an arc or circle taken as meant: larger ones are typing errors (no
// airspace is drawn as an arc of 500 NM).
inline constexpr double kMaxArcRadiusNm = 500.0;

enum class Turn { kClockwise, kCounterClockwise };

GeoPosition destination(const GeoPosition& from, double bearingDegrees, double distanceNm);
double distanceNm(const GeoPosition& from, const GeoPosition& to);
double bearingDegrees(const GeoPosition& from, const GeoPosition& to);

// The whole circle, starting north of the centre, clockwise. radiusNm in (0, kMaxArcRadiusNm].
std::vector<GeoPosition> circlePoints(const GeoPosition& centre, double radiusNm);
// The arc from one bearing to another in the given turn, both ends included.
std::vector<GeoPosition> arcPoints(const GeoPosition& centre, double radiusNm, double startBearing,
                                   double endBearing, Turn turn);
// The arc from `from` to `to` about `centre` in the given turn: the radius is the distance of
// `from`; the arc ends exactly at `to`.
std::vector<GeoPosition> arcBetween(const GeoPosition& centre, const GeoPosition& from,
                                    const GeoPosition& to, Turn turn);

}  // namespace vx::airspace
