// The geometry of the kneeboard page's route map and profile: the waypoints on a Mercator
// projection (conformal, and every rhumb-line leg of the trip a straight line), at true scale on
// the route's middle latitude and fitted into a frame; and the round lengths of scale bars and
// axis steps. Pure: no drawing.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "tools/vxdata/leg_winds.h"

namespace vx {

// Positions are GeoPoints (degrees, north and EAST positive); points on the page are points,
// x to the right, y downward.
struct PagePoint {
  double x = 0;
  double y = 0;
};

struct PageBox {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

struct MapProjection {
  std::vector<std::optional<PagePoint>> points;  // per waypoint; none where not known
  double pointsPerStatuteMile = 0;               // on the reference latitude
  double referenceLatitude = 0;                  // degrees north
  // Where any other position goes: see mapPoint.
  double offsetX = 0;
  double offsetY = 0;
  double pointsPerEquatorMile = 0;
  double middleLongitude = 0;  // degrees east, unwrapped
};

// Latitudes beyond this are drawn at it: the projection puts a pole at infinity.
inline constexpr double kMapLatitudeLimit = 85.0;
// The least extent of a map, statute miles, so that a trip between two near points still gets
// a readable scale.
inline constexpr double kMinimumMapSpanMiles = 10.0;

// The waypoints centred in the box at one scale for both axes. Each leg crosses the 180th
// meridian the short way, as the trip's legs do.
MapProjection projectRoute(std::span<const std::optional<GeoPoint>> positions, const PageBox& box);

// Any position on the map of projectRoute, its longitude taken the short way from the map's
// middle (points outside the box fall outside it).
PagePoint mapPoint(const MapProjection& map, const GeoPoint& position);

// The longest of 1, 2 and 5 times a power of ten not above `limit` (> 0).
double roundLengthBelow(double limit);
// The shortest of 1, 2 and 5 times a power of ten that cuts `span` into at most `steps` steps.
double roundStepAbove(double span, int steps);

}  // namespace vx
