/*
 * Works out great-circle positions, distances and bearings on a sphere, and uses them to turn
 * circles and arcs into lists of points. The radius fixes the angular step, the step fixes the
 * number of points, and each point is then placed from the centre by bearing and distance. An arc
 * given by its two ends is first reduced to a radius and two bearings.
 */
#include "logic/airspace/boundary_arcs.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/core/unit_factors.h"

namespace vx::airspace {

namespace {

double radiansOfDistance(double nm) {
  return nm / kNauticalMilesPerDegree * kRadiansPerDegree;
}

double normalisedLongitude(double longitude) {
  while (longitude > 180)
    longitude -= 360;
  while (longitude < -180)
    longitude += 360;
  return longitude;
}

// The angle between neighbouring points of an arc of this radius within the tolerance.
double stepDegrees(double radiusNm) {
  // The gap between chord and arc is r(1 - cos(step/2)), solved here for the step: a 10 NM radius
  // gives a ratio of 0.999 and about 5.1 degrees. The clamp keeps acos in its domain when the
  // radius is below half the tolerance, zero included.
  const double ratio = std::clamp(1.0 - kArcToleranceNm / radiusNm, -1.0, 1.0);
  const double step = 2.0 * std::acos(ratio) / kRadiansPerDegree;
  return std::clamp(step, 0.05, 10.0);
}

}  // namespace

GeoPosition destination(const GeoPosition& from, double bearing, double distance) {
  const double phi1 = from.latitude * kRadiansPerDegree;
  const double lambda1 = from.longitude * kRadiansPerDegree;
  const double theta = bearing * kRadiansPerDegree;
  const double delta = radiansOfDistance(distance);
  const double sinPhi2 =
      std::sin(phi1) * std::cos(delta) + std::cos(phi1) * std::sin(delta) * std::cos(theta);
  // Rounding can carry the sine just past 1 near a pole, where asin would give NaN.
  const double phi2 = std::asin(std::clamp(sinPhi2, -1.0, 1.0));
  const double lambda2 = lambda1 + std::atan2(std::sin(theta) * std::sin(delta) * std::cos(phi1),
                                              std::cos(delta) - std::sin(phi1) * std::sin(phi2));
  return {phi2 / kRadiansPerDegree, normalisedLongitude(lambda2 / kRadiansPerDegree)};
}

double distanceNm(const GeoPosition& from, const GeoPosition& to) {
  const double phi1 = from.latitude * kRadiansPerDegree;
  const double phi2 = to.latitude * kRadiansPerDegree;
  const double dPhi = phi2 - phi1;
  // No unwrapping is needed across the 180th meridian: the squared sine of half the angle is the
  // same for 358 degrees as for -2.
  const double dLambda = (to.longitude - from.longitude) * kRadiansPerDegree;
  const double a = std::sin(dPhi / 2) * std::sin(dPhi / 2) +
                   std::cos(phi1) * std::cos(phi2) * std::sin(dLambda / 2) * std::sin(dLambda / 2);
  const double c = 2 * std::atan2(std::sqrt(a), std::sqrt(std::max(0.0, 1 - a)));
  return c / kRadiansPerDegree * kNauticalMilesPerDegree;
}

double bearingDegrees(const GeoPosition& from, const GeoPosition& to) {
  const double phi1 = from.latitude * kRadiansPerDegree;
  const double phi2 = to.latitude * kRadiansPerDegree;
  const double dLambda = (to.longitude - from.longitude) * kRadiansPerDegree;
  const double y = std::sin(dLambda) * std::cos(phi2);
  const double x =
      std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(dLambda);
  const double bearing = std::atan2(y, x) / kRadiansPerDegree;
  return bearing < 0 ? bearing + 360 : bearing;
}

std::vector<GeoPosition> circlePoints(const GeoPosition& centre, double radiusNm) {
  const int count = std::max(8, static_cast<int>(std::ceil(360.0 / stepDegrees(radiusNm))));
  std::vector<GeoPosition> points;
  points.reserve(static_cast<std::size_t>(count));
  // Stops short of 360 degrees, as the boundary does not repeat its first point.
  for (int i = 0; i < count; ++i)
    points.push_back(destination(centre, 360.0 * i / count, radiusNm));
  return points;
}

std::vector<GeoPosition> arcPoints(const GeoPosition& centre, double radiusNm, double startBearing,
                                   double endBearing, Turn turn) {
  double sweep = turn == Turn::kClockwise ? endBearing - startBearing : startBearing - endBearing;
  // fmod keeps the sign, so a clockwise arc from 350 to 10 gives -340 and then 20. Equal bearings
  // give a sweep of 0, not a full circle.
  sweep = std::fmod(sweep, 360.0);
  if (sweep < 0) sweep += 360;
  // At least one step, so that a zero sweep does not divide by zero below.
  const int steps = std::max(1, static_cast<int>(std::ceil(sweep / stepDegrees(radiusNm))));
  const double sign = turn == Turn::kClockwise ? 1.0 : -1.0;
  std::vector<GeoPosition> points;
  points.reserve(static_cast<std::size_t>(steps) + 1);
  for (int i = 0; i <= steps; ++i)
    points.push_back(destination(centre, startBearing + sign * sweep * i / steps, radiusNm));
  return points;
}

std::vector<GeoPosition> arcBetween(const GeoPosition& centre, const GeoPosition& from,
                                    const GeoPosition& to, Turn turn) {
  const double radius = distanceNm(centre, from);
  std::vector<GeoPosition> points =
      arcPoints(centre, radius, bearingDegrees(centre, from), bearingDegrees(centre, to), turn);
  // The file's own end points, not the ones worked out again on the radius.
  points.front() = from;
  points.back() = to;
  return points;
}

}  // namespace vx::airspace
