#include "logic/terrain/leg_corridor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "kit/core/unit_factors.h"
#include "logic/trip/rhumb_line.h"

namespace vx::terrain {
namespace {

constexpr double kRadians = std::numbers::pi / 180.0;
constexpr double kDegrees = 180.0 / std::numbers::pi;
// Below this (radians) a leg runs along a parallel, or has no length.
constexpr double kFlat = 1e-12;
// Points of the share table: between them the share is linear to far better than a metre.
constexpr int kShareSteps = 1024;
// The room left about a row's crossing of the corridor before its ends are tested cell by
// cell: a share of the reach, and whole columns.
constexpr double kReachSlack = 1e-6;
constexpr double kColumnSlack = 2;

double heldLatitude(double latitude) {
  return std::clamp(latitude, -kCorridorPolarLatitude, kCorridorPolarLatitude);
}

double northing(double latitudeDegrees) {
  return mercatorLatitude(heldLatitude(latitudeDegrees) * kRadians);
}

double latitudeOfNorthing(double y) {
  return (2.0 * std::atan(std::exp(y)) - std::numbers::pi / 2) * kDegrees;
}

double normalizedDifference(double degrees) {
  double d = std::fmod(degrees + 180.0, 360.0);
  if (d < 0) d += 360.0;
  return d - 180.0;
}

double mercatorOfGround(double nm, double latitudeDegrees) {
  return nm / (kDegrees * kNauticalMilesPerDegree) / std::cos(latitudeDegrees * kRadians);
}

}  // namespace

LegCorridor::LegCorridor(GeoPosition from, GeoPosition to, double halfWidthNm)
    : latA_(heldLatitude(from.latitude)),
      latB_(heldLatitude(to.latitude)),
      lonA_(from.longitudeEast),
      lonB_(from.longitudeEast + normalizedDifference(to.longitudeEast - from.longitudeEast)),
      yA_(northing(from.latitude)),
      yB_(northing(to.latitude)),
      halfWidthNm_(halfWidthNm) {
  const double dPhi = (latB_ - latA_) * kRadians;
  const double dPsi = yB_ - yA_;
  const double dLambda = (lonB_ - lonA_) * kRadians;
  const double q = std::fabs(dPsi) > kFlat ? dPhi / dPsi : std::cos(latA_ * kRadians);
  lengthNm_ = std::hypot(dPhi, q * dLambda) * kDegrees * kNauticalMilesPerDegree;
  if (std::fabs(dPhi) > kFlat && std::fabs(dPsi) > kFlat) {
    shareAt_.resize(kShareSteps + 1);
    for (int k = 0; k <= kShareSteps; ++k) {
      const double y = yA_ + dPsi * k / kShareSteps;
      shareAt_[static_cast<std::size_t>(k)] = (latitudeOfNorthing(y) - latA_) / (latB_ - latA_);
    }
  }
}

GeoPosition LegCorridor::from() const {
  return {latA_, lonA_};
}

GeoPosition LegCorridor::to() const {
  return {latB_, lonB_};
}

double LegCorridor::turnOf(double longitudeEast) const {
  const double middle = (lonA_ + lonB_) / 2;
  return 360.0 * std::round((middle - longitudeEast) / 360.0);
}

double LegCorridor::nearestTurn(double longitudeEast) const {
  return longitudeEast + turnOf(longitudeEast);
}

double LegCorridor::mercatorX(double longitudeEast) const {
  return nearestTurn(longitudeEast) * kRadians;
}

std::optional<double> LegCorridor::alongTrack(GeoPosition place) const {
  return alongTrack(row(place.latitude), place.longitudeEast);
}

CorridorRow LegCorridor::row(double latitude) const {
  const double held = heldLatitude(latitude);
  const double reach = mercatorOfGround(halfWidthNm_, held);
  return {held, northing(held), std::cos(held * kRadians), reach * reach};
}

std::optional<double> LegCorridor::alongTrack(const CorridorRow& row, double longitudeEast) const {
  const double px = mercatorX(longitudeEast);
  const double ax = lonA_ * kRadians;
  const double dx = lonB_ * kRadians - ax;
  const double dy = yB_ - yA_;
  const double squared = dx * dx + dy * dy;
  double t = 0;
  if (squared > kFlat * kFlat)
    t = std::clamp(((px - ax) * dx + (row.northing - yA_) * dy) / squared, 0.0, 1.0);
  const double qx = ax + t * dx;
  const double qy = yA_ + t * dy;
  // The Mercator scale of the place's latitude: within a corridor's width it differs from the
  // nearest point's by far less than a cell.
  const double ex = px - qx;
  const double ey = row.northing - qy;
  if (ex * ex + ey * ey > row.reachSquared) return std::nullopt;
  // Along a rhumb line the distance grows with the latitude, not with the northing.
  if (shareAt_.empty()) return t * lengthNm_;
  const double at = t * kShareSteps;
  const auto k = std::min(static_cast<std::size_t>(at), shareAt_.size() - 2);
  const double f = at - static_cast<double>(k);
  const double s = shareAt_[k] + f * (shareAt_[k + 1] - shareAt_[k]);
  return std::clamp(s, 0.0, 1.0) * lengthNm_;
}

double LegCorridor::alongPerDegree(const CorridorRow& row, double longitudeEast) const {
  const double ax = lonA_ * kRadians;
  const double dx = lonB_ * kRadians - ax;
  const double dy = yB_ - yA_;
  const double squared = dx * dx + dy * dy;
  if (squared <= kFlat * kFlat) return 0;
  const double t = std::clamp(
      ((mercatorX(longitudeEast) - ax) * dx + (row.northing - yA_) * dy) / squared, 0.0, 1.0);
  double slope = 1;  // of the share of the length against t
  if (!shareAt_.empty()) {
    const auto k = std::min(static_cast<std::size_t>(t * kShareSteps), shareAt_.size() - 2);
    slope = (shareAt_[k + 1] - shareAt_[k]) * kShareSteps;
  }
  return lengthNm_ * slope * dx / squared * kRadians;
}

ColumnRun LegCorridor::columnsWithin(const CorridorRow& row, double firstLongitude,
                                     double cellWidth, int count) const {
  if (count <= 0) return {};
  const auto longitudeOf = [&](int c) { return firstLongitude + c * cellWidth; };
  // The turn added to a longitude only ever falls from west to east: the same at both ends,
  // it is the same for every cell between.
  const double turn = turnOf(longitudeOf(0));
  if (turnOf(longitudeOf(count - 1)) != turn) return {0, count, false};

  // Where the row crosses the corridor in the Mercator plane, from the caps about both ends
  // and the band along the line, with room for round-off: the ends are then settled by
  // alongTrack itself.
  const double y = row.northing;
  const double reach = std::sqrt(row.reachSquared) * (1 + kReachSlack) + kFlat;
  const double ax = lonA_ * kRadians;
  const double dx = lonB_ * kRadians - ax;
  const double dy = yB_ - yA_;
  double west = std::numeric_limits<double>::infinity();
  double east = -west;
  const auto take = [&](double low, double high) {
    if (low > high) return;
    west = std::min(west, low);
    east = std::max(east, high);
  };
  const auto cap = [&](double cx, double cy) {
    const double h = y - cy;
    if (std::fabs(h) > reach) return;
    const double w = std::sqrt(reach * reach - h * h);
    take(cx - w, cx + w);
  };
  cap(ax, yA_);
  cap(ax + dx, yB_);
  const double squared = dx * dx + dy * dy;
  if (squared > kFlat * kFlat) {
    const double h = y - yA_;
    if (std::fabs(dy) > kFlat) {
      // Within the reach of the line, and between the perpendiculars at its ends.
      const double onLine = ax + h * dx / dy;
      const double half = reach * std::sqrt(squared) / std::fabs(dy);
      double low = onLine - half;
      double high = onLine + half;
      if (std::fabs(dx) > kFlat) {
        const double atStart = ax - h * dy / dx;
        const double atEnd = ax + (squared - h * dy) / dx;
        take(std::max(low, std::min(atStart, atEnd)), std::min(high, std::max(atStart, atEnd)));
      } else if (h * dy >= 0 && h * dy <= squared) {
        take(low, high);  // a meridian: the row is within the line's length, or only the caps
      }
    } else if (std::fabs(h) <= reach) {
      take(std::min(ax, ax + dx), std::max(ax, ax + dx));
    }
  }
  if (west > east) return {};
  const auto columnOf = [&](double x) {
    return (x * kDegrees - turn - firstLongitude) / cellWidth;
  };
  const double low = std::floor(columnOf(west)) - kColumnSlack;
  const double high = std::ceil(columnOf(east)) + kColumnSlack;
  if (high < 0 || low > count - 1) return {};
  const int lowest = static_cast<int>(std::max(0.0, low));
  const int highest = static_cast<int>(std::min(count - 1.0, high));
  const auto within = [&](int c) { return alongTrack(row, longitudeOf(c)).has_value(); };
  int first = lowest;
  while (first <= highest && !within(first))
    ++first;
  if (first > highest) return {};
  int last = highest;
  while (!within(last))
    --last;
  // Should round-off ever put an end of the crossing beyond the slack, follow it out.
  if (first == lowest) {
    while (first > 0 && within(first - 1))
      --first;
  }
  if (last == highest) {
    while (last + 1 < count && within(last + 1))
      ++last;
  }
  return {first, last + 1, true};
}

GeoPosition LegCorridor::pointAt(double alongNm) const {
  const double s = lengthNm_ > 0 ? std::clamp(alongNm / lengthNm_, 0.0, 1.0) : 0.0;
  const double dLat = latB_ - latA_;
  const double dPsi = yB_ - yA_;
  if (std::fabs(dLat * kRadians) <= kFlat || std::fabs(dPsi) <= kFlat)
    return {latA_ + s * dLat, lonA_ + s * (lonB_ - lonA_)};
  const double latitude = latA_ + s * dLat;
  return {latitude, lonA_ + (northing(latitude) - yA_) / dPsi * (lonB_ - lonA_)};
}

double LegCorridor::southLatitude() const {
  return std::max(-90.0, std::min(latA_, latB_) - halfWidthNm_ / kNauticalMilesPerDegree);
}

double LegCorridor::northLatitude() const {
  return std::min(90.0, std::max(latA_, latB_) + halfWidthNm_ / kNauticalMilesPerDegree);
}

LongitudeSpan LegCorridor::longitudeSpan(double southLatitude, double northLatitude) const {
  const double margin = halfWidthNm_ / kNauticalMilesPerDegree;
  const double low = std::max(southLatitude - margin, std::min(latA_, latB_));
  const double high = std::min(northLatitude + margin, std::max(latA_, latB_));
  if (low > high) return {};
  double west = std::min(lonA_, lonB_);
  double east = std::max(lonA_, lonB_);
  const double dPsi = yB_ - yA_;
  if (std::fabs(dPsi) > kFlat) {
    const double atLow = lonA_ + (northing(low) - yA_) / dPsi * (lonB_ - lonA_);
    const double atHigh = lonA_ + (northing(high) - yA_) / dPsi * (lonB_ - lonA_);
    west = std::min(atLow, atHigh);
    east = std::max(atLow, atHigh);
  }
  const double widest =
      heldLatitude(std::max(std::fabs(southLatitude - margin), std::fabs(northLatitude + margin)));
  const double widen = margin / std::cos(widest * kRadians);
  return {west - widen, east + widen};
}

std::vector<CorridorPlace> LegCorridor::samplePlaces(double spacingNm) const {
  std::vector<CorridorPlace> places;
  // Just inside the edge, where the round-off of the offsets cannot put a place outside.
  const double r = halfWidthNm_ * 0.995;
  const double dx = (lonB_ - lonA_) * kRadians;
  const double dy = yB_ - yA_;
  const double norm = std::hypot(dx, dy);
  // The line's direction in the Mercator plane (north for a leg without length), and its left.
  const double ex = norm > kFlat ? dx / norm : 0.0;
  const double ey = norm > kFlat ? dy / norm : 1.0;
  // A base's scale and northing, worked out once for all the places about it.
  struct Base {
    GeoPosition position;
    double k;
    double y;
  };
  const auto baseOf = [&](GeoPosition position) {
    return Base{position, mercatorOfGround(1.0, position.latitude), northing(position.latitude)};
  };
  const auto offset = [&](const Base& base, double ahead, double left) {
    const double x = base.position.longitudeEast * kRadians + (ahead * ex - left * ey) * base.k;
    const double y = base.y + (ahead * ey + left * ex) * base.k;
    return GeoPosition{latitudeOfNorthing(y), x * kDegrees};
  };
  const int across = std::max(1, static_cast<int>(std::ceil(2 * r / spacingNm)));
  const int along = std::max(1, static_cast<int>(std::ceil(lengthNm_ / spacingNm)));
  for (int i = 0; i <= along; ++i) {
    const double u = lengthNm_ * i / along;
    const Base base = baseOf(pointAt(u));
    for (int j = 0; j <= across; ++j)
      places.push_back({offset(base, 0, -r + 2 * r * j / across), u});
  }
  // The caps: a grid over the half discs beyond either end.
  const int capSteps = std::max(1, static_cast<int>(std::ceil(r / spacingNm)));
  const Base start = baseOf(from());
  const Base end = baseOf(to());
  for (int i = 1; i <= capSteps; ++i) {
    const double beyond = r * i / capSteps;
    for (int j = 0; j <= across; ++j) {
      const double left = -r + 2 * r * j / across;
      if (beyond * beyond + left * left > r * r) continue;
      places.push_back({offset(start, -beyond, left), 0.0});
      places.push_back({offset(end, beyond, left), lengthNm_});
    }
  }
  return places;
}

}  // namespace vx::terrain
