/*
 * Gives the haversine distance between two positions in degrees, the same in either direction.
 */
#include "logic/geo/great_circle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/core/unit_factors.h"

namespace vx {
namespace {

constexpr double kEarthRadiusNauticalMiles = 3440.065;

}  // namespace

double distanceNauticalMiles(double latitude1, double longitude1, double latitude2,
                             double longitude2) {
  const double phi1 = latitude1 * kRadiansPerDegree;
  const double phi2 = latitude2 * kRadiansPerDegree;
  const double dPhi = phi2 - phi1;
  // Needs no wrapping at the date line: from 179 to -179 the squared sine is that of a 2 degree
  // difference.
  const double dLambda = (longitude2 - longitude1) * kRadiansPerDegree;
  // Haversine: well conditioned for the short distances that matter here.
  const double h = std::sin(dPhi / 2) * std::sin(dPhi / 2) +
                   std::cos(phi1) * std::cos(phi2) * std::sin(dLambda / 2) * std::sin(dLambda / 2);
  // For nearly opposite points rounding can lift the root above 1, where asin gives NaN.
  return 2 * kEarthRadiusNauticalMiles * std::asin(std::min(1.0, std::sqrt(h)));
}

}  // namespace vx
