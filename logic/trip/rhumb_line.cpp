#include "logic/trip/rhumb_line.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "kit/core/unit_factors.h"

namespace vx {
namespace {

// Exact to double precision: rounded ones (pi as 3.141593, a degree as 0.0174533 radians)
// drift from the rhumb line within a few arc minutes of a pole, where a parallel's length is
// the small difference of nearly equal numbers.
constexpr double kPi = std::numbers::pi;
constexpr double kQuarterPi = kPi / 4;
constexpr double kHalfPi = kPi / 2;
constexpr double kHalfCircle = 180.0;
constexpr double kFullCircle = 360.0;

}  // namespace

double mercatorLatitude(double phi) {
  const double angle = kQuarterPi + phi / 2;
  if (angle >= kHalfPi) return std::numeric_limits<double>::infinity();
  if (angle <= 0) return -std::numeric_limits<double>::infinity();
  return std::log(std::tan(angle));
}

Leg computeLeg(const NavaidRecord& from, const NavaidRecord& to) {
  if (!from.latitudeKnown() || !from.longitudeKnown() || !to.latitudeKnown() ||
      !to.longitudeKnown()) {
    return {};
  }
  // Double precision throughout: along a parallel the course nears 90 degrees, where the
  // single-precision quotient dphi / cos(C) kept only a few of its digits.
  double dl = static_cast<double>(from.longitude()) - to.longitude();  // positive: eastbound
  if (std::fabs(dl) > kHalfCircle) dl -= std::copysign(kFullCircle, dl);
  const double phi1 = from.latitude() * kRadiansPerDegree;
  const double phi2 = to.latitude() * kRadiansPerDegree;

  double course = 0.0;    // true, radians
  double distance = 0.0;  // radians of arc
  if (phi2 == phi1) {
    course = dl >= 0 ? -kHalfPi : kHalfPi;
    distance = std::fabs(dl * std::cos(phi1) * kRadiansPerDegree);
  } else {
    const double dPsi = mercatorLatitude(phi2) - mercatorLatitude(phi1);
    const double dLambda = dl * kPi / kHalfCircle;
    course = std::atan(dLambda / dPsi);
    // |dphi / cos(C)| = sqrt(dphi^2 + (q dLambda)^2) with q = dphi / dPsi, which tends to
    // cos(phi) as dPsi becomes small and to 0 towards a pole.
    const double dPhi = phi2 - phi1;
    const double q = std::fabs(dPsi) < 1e-12 ? std::cos(phi1) : dPhi / dPsi;
    distance = std::hypot(dPhi, q * dLambda);
  }
  if (!(phi2 > phi1)) course += dl > 0 ? -kPi : kPi;

  const double variation = (from.variation() / 60.0 + to.variation() / 60.0) * 0.5;
  double magnetic = variation + course * kDegreesPerRadian;
  if (magnetic < 0) magnetic += kFullCircle;
  return {static_cast<float>(magnetic),
          static_cast<float>(distance * kStatuteMilesPerDegree * kDegreesPerRadian)};
}

void computeLeg(const TripTable& trips, const NavaidTable& navaids, int line, LegTable& legs) {
  if (line < 0 || line > kMaxWaypointIndex) throw std::out_of_range("trip line out of range");
  Leg& leg = legs[static_cast<std::size_t>(line)];
  leg = {};
  const int trip = trips.currentTrip();
  if (line == 0 || trips.waypoint(trip, line) == 0 || trips.waypoint(trip, line - 1) == 0) return;
  leg = computeLeg(navaids.slot(trips.waypoint(trip, line - 1)),
                   navaids.slot(trips.waypoint(trip, line)));
}

void computeAllLegs(const TripTable& trips, const NavaidTable& navaids, LegTable& legs) {
  for (int line = 0; line <= kMaxWaypointIndex; ++line)
    computeLeg(trips, navaids, line, legs);
}

void clearTrip(TripTable& trips, LegTable& legs, int trip) {
  trips.clearTrip(trip);
  if (trip == trips.currentTrip()) legs.fill({});
}

std::string formatCourse(float course) {
  if (!(course >= 0.0f && course < 360.5f)) return "   ";
  int degrees = static_cast<int>(std::floor(course + 0.5f));
  if (degrees >= 360) degrees -= 360;
  char text[16];
  std::snprintf(text, sizeof text, "%03d", degrees);
  return text;
}

float roundedLegDistance(float legDistanceMiles, float unitFactor) {
  return std::floor(legDistanceMiles * unitFactor * 10.0f + 0.5f) / 10.0f;
}

}  // namespace vx
