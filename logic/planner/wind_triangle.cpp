#include "logic/planner/wind_triangle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/core/unit_factors.h"

namespace vx::planner {
namespace {

constexpr float kCalmSpeed = 0.5f;

double normalizeDegrees(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360.0;
  return d >= 360.0 ? 0.0 : d;  // a tiny negative fmod can round up to 360
}

}  // namespace

WindSolution solveWindTriangle(float courseDegrees, float trueAirspeed, float windFromDegrees,
                               float windSpeed) {
  if (!(windSpeed >= kCalmSpeed) || !(trueAirspeed >= kCalmSpeed))
    return {courseDegrees, trueAirspeed};
  if (2 * trueAirspeed / 3 < windSpeed) return {courseDegrees, 0.0f};

  const double tas = trueAirspeed;
  const double ws = windSpeed;
  // Angle of the wind off the course, positive from the right. Its crosswind component must
  // be cancelled by the airspeed's own: TAS * sin(wca) = WS * sin(offset). The two-thirds
  // rule keeps the ratio inside the arc sine's domain.
  const double offset = (static_cast<double>(windFromDegrees) - courseDegrees) * kRadiansPerDegree;
  const double wca = std::asin(std::clamp(ws * std::sin(offset) / tas, -1.0, 1.0));
  const double heading = normalizeDegrees(courseDegrees + wca / kRadiansPerDegree);
  // Ground speed from the heading flown: air vector plus wind vector.
  const double angle = (heading - windFromDegrees) * kRadiansPerDegree;
  const double squared = tas * tas - 2 * tas * ws * std::cos(angle) + ws * ws;
  return {static_cast<float>(heading), static_cast<float>(std::sqrt(std::max(0.0, squared)))};
}

}  // namespace vx::planner
