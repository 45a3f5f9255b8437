/*
 * Fits a route onto a page box in the Mercator projection and picks round lengths for a scale bar
 * or grid. projectRoute works in miles of the equator, then derives one scale and offset for both
 * axes; mapPoint uses the MapProjection it returns to place further positions on the same map.
 * Page y grows downwards, so north is subtracted throughout.
 */
#include "tools/vxdata/route_map.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/core/unit_factors.h"
#include "logic/trip/rhumb_line.h"

namespace vx {
namespace {

// The sphere of the leg computation: a degree of arc is kStatuteMilesPerDegree.
constexpr double kEarthRadiusMiles = kStatuteMilesPerDegree / kRadiansPerDegree;

// The clamp keeps the result finite, as Mercator's y grows without bound towards the poles.
double mercatorY(double latitudeDegrees) {
  const double phi =
      std::clamp(latitudeDegrees, -kMapLatitudeLimit, kMapLatitudeLimit) * kRadiansPerDegree;
  return mercatorLatitude(phi);
}

// Degrees into -180..180.
double shortWay(double degrees) {
  return std::remainder(degrees, 360.0);
}

}  // namespace

MapProjection projectRoute(std::span<const std::optional<GeoPoint>> positions, const PageBox& box) {
  // Projected in miles of the equator: x east, y north.
  std::vector<std::optional<PagePoint>> projected;
  std::optional<double> lastLongitude;
  double lowest = 90;
  double highest = -90;
  for (const std::optional<GeoPoint>& p : positions) {
    if (!p || !std::isfinite(p->latitude) || !std::isfinite(p->longitudeEast)) {
      // An empty place keeps the output in step with `positions`, index for index.
      projected.emplace_back();
      continue;
    }
    // Longitudes are unrolled from the last known one, so a route over the antimeridian stays in
    // one piece: 170 followed by -170 becomes 190, not a jump across the world.
    const double longitude = lastLongitude
                                 ? *lastLongitude + shortWay(p->longitudeEast - *lastLongitude)
                                 : p->longitudeEast;
    lastLongitude = longitude;
    const double latitude = std::clamp(p->latitude, -kMapLatitudeLimit, kMapLatitudeLimit);
    lowest = std::min(lowest, latitude);
    highest = std::max(highest, latitude);
    projected.push_back(PagePoint{kEarthRadiusMiles * longitude * kRadiansPerDegree,
                                  kEarthRadiusMiles * mercatorY(latitude)});
  }

  MapProjection map;
  // With no usable position the bounds keep their starting values, 90 and -90, and the equator
  // serves as reference.
  map.referenceLatitude = lowest <= highest ? (lowest + highest) / 2 : 0;
  // A mile on the ground at the reference latitude is sec(latitude) miles of the equator.
  const double stretch = 1 / std::cos(map.referenceLatitude * kRadiansPerDegree);
  double west = 0, east = 0, south = 0, north = 0;
  bool any = false;
  for (const auto& p : projected) {
    if (!p) continue;
    west = any ? std::min(west, p->x) : p->x;
    east = any ? std::max(east, p->x) : p->x;
    south = any ? std::min(south, p->y) : p->y;
    north = any ? std::max(north, p->y) : p->y;
    any = true;
  }
  // The least span is given in ground miles and stretched to equator miles. It also keeps the
  // divisions below from dividing by zero for a single point or a route due north.
  const double least = kMinimumMapSpanMiles * stretch;
  const double spanX = std::max(east - west, least);
  const double spanY = std::max(north - south, least);
  // The smaller scale lets both directions fit: spans of 100 by 300 miles in a box of 400 by 600
  // points allow 4 and 2, so 2 is taken.
  const double scale = std::min(box.width / spanX, box.height / spanY);  // points per mile
  // At latitude 60 a ground mile covers two equator miles, so 2 points per equator mile are 4 per
  // ground mile.
  map.pointsPerStatuteMile = scale * stretch;
  const double centreX = (west + east) / 2;
  const double centreY = (south + north) / 2;
  map.offsetX = box.left + box.width / 2 - centreX * scale;
  map.offsetY = box.top + box.height / 2 + centreY * scale;
  map.pointsPerEquatorMile = scale;
  map.middleLongitude = centreX / (kEarthRadiusMiles * kRadiansPerDegree);
  for (const auto& p : projected) {
    if (!p) {
      map.points.emplace_back();
      continue;
    }
    map.points.push_back(PagePoint{box.left + box.width / 2 + (p->x - centreX) * scale,
                                   box.top + box.height / 2 - (p->y - centreY) * scale});
  }
  return map;
}

PagePoint mapPoint(const MapProjection& map, const GeoPoint& position) {
  // Brings the longitude within half a turn of the map's middle, to agree with the unrolled route:
  // with the middle at 180, -175 is drawn at 185.
  const double longitude =
      map.middleLongitude + shortWay(position.longitudeEast - map.middleLongitude);
  return {
      map.offsetX + kEarthRadiusMiles * longitude * kRadiansPerDegree * map.pointsPerEquatorMile,
      map.offsetY - kEarthRadiusMiles * mercatorY(position.latitude) * map.pointsPerEquatorMile};
}

// The largest 1, 2 or 5 times a power of ten within the limit, which must be positive for the
// logarithm: 37 has the power 10, 50 is too long, so 20.
double roundLengthBelow(double limit) {
  const double power = std::pow(10.0, std::floor(std::log10(limit)));
  for (const double m : {5.0, 2.0, 1.0})
    if (m * power <= limit) return m * power;
  return power;
}

// The smallest such step that covers the span in the given number of steps, both positive: 130 in
// 4 needs 32.5 and gets 50; 340 in 4 needs 85 and gets 100, which is why 10 is among the factors.
double roundStepAbove(double span, int steps) {
  const double least = span / steps;
  const double power = std::pow(10.0, std::floor(std::log10(least)));
  for (const double m : {1.0, 2.0, 5.0, 10.0})
    if (m * power >= least) return m * power;
  return 10 * power;
}

}  // namespace vx
