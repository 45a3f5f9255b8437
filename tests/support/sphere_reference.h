// Reference values for the airspace tests, worked out without the code under test: the
// haversine distance on the trip's sphere, a point of a rhumb line by its fraction, and the
// fractions of a leg where it is a given distance from a point, by bisection.
#pragma once

#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

namespace vx::airspace::testing {

inline constexpr double kDegree = std::numbers::pi / 180;
inline constexpr double kNmPerDegree = 60.0;

struct Point {
  double latitude;
  double longitude;  // east
};

inline double haversineNm(Point a, Point b) {
  const double dPhi = (b.latitude - a.latitude) * kDegree;
  const double dLambda = (b.longitude - a.longitude) * kDegree;
  const double h = std::pow(std::sin(dPhi / 2), 2) + std::cos(a.latitude * kDegree) *
                                                         std::cos(b.latitude * kDegree) *
                                                         std::pow(std::sin(dLambda / 2), 2);
  return 2 * std::asin(std::sqrt(h)) / kDegree * kNmPerDegree;
}

inline double psi(double latitude) {
  return std::log(std::tan(std::numbers::pi / 4 + latitude * kDegree / 2));
}

// The point at fraction f of the rhumb line from a to b (the longitude difference taken as
// given, so a leg across 180 passes it as asked).
inline Point rhumbPoint(Point a, Point b, double f) {
  const double latitude = a.latitude + f * (b.latitude - a.latitude);
  const double dLambda = b.longitude - a.longitude;
  double longitude;
  if (std::fabs(b.latitude - a.latitude) < 1e-12)
    longitude = a.longitude + f * dLambda;
  else
    longitude = a.longitude +
                dLambda * (psi(latitude) - psi(a.latitude)) / (psi(b.latitude) - psi(a.latitude));
  return {latitude, longitude};
}

// The rhumb line's length: along a parallel the longitude's arc there, else the latitude's
// arc over the cosine of the course.
inline double rhumbLengthNm(Point a, Point b) {
  const double dPhi = (b.latitude - a.latitude) * kDegree;
  const double dLambda = (b.longitude - a.longitude) * kDegree;
  if (std::fabs(dPhi) < 1e-12)
    return std::fabs(dLambda) * std::cos(a.latitude * kDegree) / kDegree * kNmPerDegree;
  const double dPsi = psi(b.latitude) - psi(a.latitude);
  const double q = dPhi / dPsi;
  return std::sqrt(dPhi * dPhi + q * q * dLambda * dLambda) / kDegree * kNmPerDegree;
}

// The fraction from `lo` to `hi` where the distance to `centre` crosses `radius`, the distance
// on either side of it on either side of the radius.
inline double crossingFraction(Point a, Point b, Point centre, double radius, double lo,
                               double hi) {
  const bool insideAtLo = haversineNm(rhumbPoint(a, b, lo), centre) < radius;
  for (int i = 0; i < 100; ++i) {
    const double mid = (lo + hi) / 2;
    const bool inside = haversineNm(rhumbPoint(a, b, mid), centre) < radius;
    (inside == insideAtLo ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

// Entry and exit distances (NM along the leg) of a circle the leg passes through, with the
// closest approach found by a fine scan.
inline std::optional<std::pair<double, double>> circleCrossing(Point a, Point b, Point centre,
                                                               double radius) {
  double best = 0, closest = 1e18;
  for (int i = 0; i <= 20000; ++i) {
    const double f = i / 20000.0;
    const double d = haversineNm(rhumbPoint(a, b, f), centre);
    if (d < closest) closest = d, best = f;
  }
  if (closest >= radius) return std::nullopt;
  const double length = rhumbLengthNm(a, b);
  const bool startsInside = haversineNm(a, centre) < radius;
  const bool endsInside = haversineNm(b, centre) < radius;
  const double entry = startsInside ? 0 : crossingFraction(a, b, centre, radius, 0, best);
  const double exit = endsInside ? 1 : crossingFraction(a, b, centre, radius, best, 1);
  return std::make_pair(entry * length, exit * length);
}

}  // namespace vx::airspace::testing
