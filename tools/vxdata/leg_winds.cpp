#include "tools/vxdata/leg_winds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "kit/core/unit_factors.h"
#include "logic/trip/rhumb_line.h"

namespace vx {
namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;
constexpr double kPolarLatitude = 89.999;  // the Mercator latitude has no finite value beyond

// Wraps into -180 up to but not including 180. fmod keeps the sign of its input, hence the
// correction: -190 gives -10, then 350, then 170.
double normalizedLongitude(double degrees) {
  double lon = std::fmod(degrees + 180.0, 360.0);
  if (lon < 0) lon += 360.0;
  return lon - 180.0;
}

// The temperature at a height, linearly between the levels around it that have one; nothing
// outside them. The column is sorted by height.
std::optional<double> temperatureAt(const WindColumn& column, double heightFeet) {
  const LevelWind* low = nullptr;
  for (const LevelWind& level : column) {
    if (!level.temperatureCelsius) continue;
    if (level.heightFeet == heightFeet) return level.temperatureCelsius;
    if (level.heightFeet < heightFeet) {
      low = &level;
      continue;
    }
    if (low == nullptr) return std::nullopt;
    const double share = (heightFeet - low->heightFeet) / (level.heightFeet - low->heightFeet);
    return *low->temperatureCelsius +
           share * (*level.temperatureCelsius - *low->temperatureCelsius);
  }
  return std::nullopt;
}

// The wind at a height, linearly between the levels around it; nothing outside the levels.
std::optional<LevelWind> windAt(WindColumn column, double heightFeet) {
  std::sort(column.begin(), column.end(),
            [](const LevelWind& a, const LevelWind& b) { return a.heightFeet < b.heightFeet; });
  if (column.empty() || heightFeet < column.front().heightFeet ||
      heightFeet > column.back().heightFeet) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i + 1 < column.size(); ++i) {
    const LevelWind& low = column[i];
    const LevelWind& high = column[i + 1];
    if (heightFeet > high.heightFeet) continue;
    const double span = high.heightFeet - low.heightFeet;
    const double t = span > 0 ? (heightFeet - low.heightFeet) / span : 0.0;
    return LevelWind{heightFeet, low.eastKnots + t * (high.eastKnots - low.eastKnots),
                     low.northKnots + t * (high.northKnots - low.northKnots),
                     temperatureAt(column, heightFeet)};
  }
  LevelWind top = column.back();
  top.temperatureCelsius = temperatureAt(column, heightFeet);
  return top;
}

// Rounded to a whole number. The values of a defective file (a speed of 1e30 knots, a height
// that is not a number) give the largest int, which every limit of WINDS.TXT refuses, instead
// of a conversion that overflows.
int rounded(double value) {
  constexpr int kLargest = std::numeric_limits<int>::max();
  const double whole = std::floor(value + 0.5);
  // The negated comparison also catches NaN, for which every ordered comparison is false.
  if (!(std::fabs(whole) < kLargest)) return kLargest;
  return static_cast<int>(whole);
}

// The mean temperature of the places, when every one has a temperature.
class MeanTemperature {
 public:
  void add(const std::optional<double>& celsius) {
    if (!celsius) {
      everywhere_ = false;
      return;
    }
    sum_ += *celsius;
    ++count_;
  }
  std::optional<int> tenths() const {
    if (!everywhere_ || count_ == 0) return std::nullopt;
    return rounded(sum_ / count_ * kTenthsPerDegree);
  }

 private:
  static constexpr double kTenthsPerDegree = 10.0;
  double sum_ = 0;
  int count_ = 0;
  bool everywhere_ = true;
};

planner::ForecastWind forecastWind(double altitudeFeet, double eastKnots, double northKnots,
                                   std::optional<int> temperatureTenths) {
  const int speed = rounded(std::hypot(eastKnots, northKnots));
  int direction = 0;
  if (speed > 0) {
    // The wind blows from the opposite of where it goes.
    direction = rounded(std::atan2(-eastKnots, -northKnots) * kDegrees);
    direction = (direction % 360 + 360) % 360;
  }
  return {rounded(altitudeFeet), direction, speed, temperatureTenths};
}

}  // namespace

// The record counts longitude positive to the west, GeoPoint positive to the east, so the sign
// flips.
GeoPoint geoPointOf(const NavaidRecord& navaid) {
  return {navaid.latitude(), normalizedLongitude(-static_cast<double>(navaid.longitude()))};
}

GeoPoint rhumbPoint(GeoPoint a, GeoPoint b, double fraction) {
  // Wrapping the difference takes the shorter way round, also across the 180th meridian: 170 to
  // -170 is +20, not -340.
  const double dLon = normalizedLongitude(b.longitudeEast - a.longitudeEast);
  const double latitude = a.latitude + fraction * (b.latitude - a.latitude);
  double share = fraction;  // of the longitude difference
  const bool polar =
      std::fabs(a.latitude) >= kPolarLatitude || std::fabs(b.latitude) >= kPolarLatitude;
  // On a constant course longitude grows with the Mercator latitude, not with latitude. Halfway
  // from 0 to 60 degrees north, the share is about 0.42. Along a parallel the divisor would be
  // zero, so the plain fraction stays.
  if (!polar && std::fabs(b.latitude - a.latitude) > 1e-9) {
    const double psiA = mercatorLatitude(a.latitude / kDegrees);
    share = (mercatorLatitude(latitude / kDegrees) - psiA) /
            (mercatorLatitude(b.latitude / kDegrees) - psiA);
  }
  return {latitude, normalizedLongitude(a.longitudeEast + share * dLon)};
}

std::vector<GeoPoint> legPoints(const NavaidRecord& from, const NavaidRecord& to) {
  const double distanceNm = computeLeg(from, to).legDistance * kNauticalMileFactor;
  // At least one span, so a leg of zero length still yields both ends and the division by spans
  // below is valid.
  const int spans = std::max(1, static_cast<int>(std::ceil(distanceNm / kMaxPointSpacingNm)));
  const GeoPoint a = geoPointOf(from);
  const GeoPoint b = geoPointOf(to);
  std::vector<GeoPoint> points;
  for (int i = 0; i <= spans; ++i)
    points.push_back(rhumbPoint(a, b, static_cast<double>(i) / spans));
  return points;
}

std::vector<planner::ForecastWind> legForecastWinds(const std::vector<WindColumn>& columns) {
  std::vector<planner::ForecastWind> rows;
  if (columns.empty()) return rows;
  const std::size_t levels = columns.front().size();
  std::vector<double> meanHeight(levels, 0.0);
  for (const WindColumn& column : columns) {
    for (std::size_t l = 0; l < levels && l < column.size(); ++l)
      meanHeight[l] += column[l].heightFeet / static_cast<double>(columns.size());
  }

  // The steps go on up to kLevelRowsFromFeet between the levels around them, so the planner
  // never has to carry a wind up from the levels below.
  for (double altitude = kAltitudeStepFeet; altitude <= kLevelRowsFromFeet;
       altitude += kAltitudeStepFeet) {
    double east = 0;
    double north = 0;
    MeanTemperature temperature;
    bool everywhere = true;
    for (const WindColumn& column : columns) {
      const std::optional<LevelWind> wind = windAt(column, altitude);
      if (!wind) {
        everywhere = false;
        break;
      }
      east += wind->eastKnots;
      north += wind->northKnots;
      temperature.add(wind->temperatureCelsius);
    }
    const auto n = static_cast<double>(columns.size());
    if (everywhere)
      rows.push_back(forecastWind(altitude, east / n, north / n, temperature.tenths()));
  }

  std::vector<std::size_t> upper;
  for (std::size_t l = 0; l < levels; ++l) {
    if (meanHeight[l] >= kLevelRowsFromFeet) upper.push_back(l);
  }
  std::sort(upper.begin(), upper.end(),
            [&](std::size_t a, std::size_t b) { return meanHeight[a] < meanHeight[b]; });
  for (const std::size_t l : upper) {
    double east = 0;
    double north = 0;
    MeanTemperature temperature;
    for (const WindColumn& column : columns) {
      east += column[l].eastKnots;
      north += column[l].northKnots;
      temperature.add(column[l].temperatureCelsius);
    }
    const auto n = static_cast<double>(columns.size());
    const double altitude =
        std::round(meanHeight[l] / kLevelRowRoundingFeet) * kLevelRowRoundingFeet;
    if (!rows.empty() && altitude <= rows.back().altitudeFeet) continue;
    rows.push_back(forecastWind(altitude, east / n, north / n, temperature.tenths()));
  }
  return rows;
}

}  // namespace vx
