#include "tools/vxdata/magnetic_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "kit/core/unit_factors.h"
#include "tools/vxdata/world_magnetic_model_data.h"

namespace vx {
namespace {

namespace data = magnetic_model_data;

constexpr int kDegree = data::kDegree;
constexpr std::size_t kTermCount = std::size(data::kTerms);
static_assert(kTermCount == static_cast<std::size_t>(kDegree * (kDegree + 3) / 2));

// WGS84, and the model's reference radius of the geomagnetic potential.
constexpr double kSemiMajorAxisKm = 6378.137;
constexpr double kFlattening = 1 / 298.257223563;
constexpr double kEccentricitySquared = kFlattening * (2 - kFlattening);
constexpr double kReferenceRadiusKm = 6371.2;

// A model is issued for five years from its release.
constexpr int kValidityYears = 5;
// The nearest a latitude comes to a pole, where east is not defined: about 0.1 m.
constexpr double kPoleOffsetDegrees = 1e-6;

// Position of the term of degree n and order m in the coefficient table.
constexpr std::size_t termIndex(int n, int m) {
  return static_cast<std::size_t>(n * (n + 1) / 2 + m - 1);
}

// Schmidt semi-normalised associated Legendre functions P(n, m) of sin(latitude) and their
// derivatives by the latitude, indexed like the terms, P(0, 0) left out.
struct Legendre {
  std::array<double, kTermCount> p{};
  std::array<double, kTermCount> dp{};
};

// The usual recursions in sin and cos of the geocentric latitude: P(n, n) from P(n-1, n-1), and
// P(n, m) from the two degrees below it.
Legendre legendre(double sinLatitude, double cosLatitude) {
  Legendre result;
  auto& p = result.p;
  auto& dp = result.dp;
  auto at = [](int n, int m) { return termIndex(n, m); };
  for (int n = 1; n <= kDegree; ++n) {
    // P(n, n).
    if (n == 1) {
      p[at(1, 1)] = cosLatitude;
      dp[at(1, 1)] = -sinLatitude;
    } else {
      const double k = std::sqrt((2.0 * n - 1) / (2.0 * n));
      const double previous = p[at(n - 1, n - 1)];
      p[at(n, n)] = k * cosLatitude * previous;
      dp[at(n, n)] = k * (cosLatitude * dp[at(n - 1, n - 1)] - sinLatitude * previous);
    }
    // P(n, m) for m < n.
    for (int m = 0; m < n; ++m) {
      const double below = m == 0 && n == 1 ? 1.0 : p[at(n - 1, m)];
      const double belowDerivative = m == 0 && n == 1 ? 0.0 : dp[at(n - 1, m)];
      double twoBelow = 0;
      double twoBelowDerivative = 0;
      if (n - 2 >= m) {
        twoBelow = n - 2 == 0 ? 1.0 : p[at(n - 2, m)];
        twoBelowDerivative = n - 2 == 0 ? 0.0 : dp[at(n - 2, m)];
      }
      const double a = 2.0 * n - 1;
      const double b = std::sqrt(static_cast<double>((n - 1) * (n - 1) - m * m));
      const double c = std::sqrt(static_cast<double>(n * n - m * m));
      p[at(n, m)] = (a * sinLatitude * below - b * twoBelow) / c;
      dp[at(n, m)] =
          (a * (cosLatitude * below + sinLatitude * belowDerivative) - b * twoBelowDerivative) / c;
    }
  }
  return result;
}

}  // namespace

std::string_view MagneticModel::name() const {
  return data::kName;
}

double MagneticModel::epoch() const {
  return data::kEpoch;
}

CalendarDate MagneticModel::validFrom() const {
  return {data::kReleasedYear, data::kReleasedMonth, data::kReleasedDay};
}

CalendarDate MagneticModel::validUntil() const {
  return addYears(validFrom(), kValidityYears);
}

bool MagneticModel::isValidOn(const CalendarDate& date) const {
  return date >= validFrom() && date <= validUntil();
}

double MagneticModel::declinationDegrees(double latitudeDegrees, double longitudeDegreesEast,
                                         double heightKilometres, double decimalYear) const {
  const double limit = 90.0 - kPoleOffsetDegrees;
  const double latitude = std::clamp(latitudeDegrees, -limit, limit) * kRadiansPerDegree;
  const double longitude = longitudeDegreesEast * kRadiansPerDegree;

  // Geodetic to geocentric spherical coordinates.
  const double sinGeodetic = std::sin(latitude);
  const double cosGeodetic = std::cos(latitude);
  const double primeVerticalRadius =
      kSemiMajorAxisKm / std::sqrt(1 - kEccentricitySquared * sinGeodetic * sinGeodetic);
  const double p = (primeVerticalRadius + heightKilometres) * cosGeodetic;
  const double z =
      (primeVerticalRadius * (1 - kEccentricitySquared) + heightKilometres) * sinGeodetic;
  const double radius = std::hypot(p, z);
  const double geocentric = std::asin(z / radius);
  const double sinGeocentric = std::sin(geocentric);
  const double cosGeocentric = std::cos(geocentric);

  const Legendre functions = legendre(sinGeocentric, cosGeocentric);
  const double years = decimalYear - data::kEpoch;
  const double ratio = kReferenceRadiusKm / radius;

  // The field's north, east and down components in the geocentric frame.
  double north = 0;
  double east = 0;
  double down = 0;
  double radialFactor = ratio * ratio;
  for (int n = 1; n <= kDegree; ++n) {
    radialFactor *= ratio;  // (a / r)^(n + 2)
    for (int m = 0; m <= n; ++m) {
      const std::size_t i = termIndex(n, m);
      const double g = data::kTerms[i][0] + years * data::kTerms[i][2];
      const double h = data::kTerms[i][1] + years * data::kTerms[i][3];
      const double cosLongitude = std::cos(m * longitude);
      const double sinLongitude = std::sin(m * longitude);
      const double inPhase = g * cosLongitude + h * sinLongitude;
      north -= radialFactor * inPhase * functions.dp[i];
      east += radialFactor * m * (g * sinLongitude - h * cosLongitude) * functions.p[i];
      down -= radialFactor * (n + 1) * inPhase * functions.p[i];
    }
  }
  east /= cosGeocentric;

  // Turned into the geodetic frame; east stays as it is.
  const double tilt = geocentric - latitude;
  const double geodeticNorth = north * std::cos(tilt) - down * std::sin(tilt);
  return std::atan2(east, geodeticNorth) / kRadiansPerDegree;
}

std::string declinationText(double degreesEast) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %s", std::fabs(degreesEast), degreesEast < 0 ? "W" : "E");
  return text;
}

const MagneticModel& worldMagneticModel() {
  static const MagneticModel model;
  return model;
}

}  // namespace vx
