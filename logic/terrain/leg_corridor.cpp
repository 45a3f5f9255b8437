#include "logic/terrain/leg_corridor.h"

#include <algorithm>
#include <cmath>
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

double LegCorridor::nearestTurn(double longitudeEast) const {
  const double middle = (lonA_ + lonB_) / 2;
  return longitudeEast + 360.0 * std::round((middle - longitudeEast) / 360.0);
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
  const auto offset = [&](GeoPosition base, double ahead, double left) {
    const double k = mercatorOfGround(1.0, base.latitude);
    const double x = base.longitudeEast * kRadians + (ahead * ex - left * ey) * k;
    const double y = northing(base.latitude) + (ahead * ey + left * ex) * k;
    return GeoPosition{latitudeOfNorthing(y), x * kDegrees};
  };
  const int across = std::max(1, static_cast<int>(std::ceil(2 * r / spacingNm)));
  const int along = std::max(1, static_cast<int>(std::ceil(lengthNm_ / spacingNm)));
  for (int i = 0; i <= along; ++i) {
    const double u = lengthNm_ * i / along;
    const GeoPosition base = pointAt(u);
    for (int j = 0; j <= across; ++j)
      places.push_back({offset(base, 0, -r + 2 * r * j / across), u});
  }
  // The caps: a grid over the half discs beyond either end.
  const int capSteps = std::max(1, static_cast<int>(std::ceil(r / spacingNm)));
  for (int i = 1; i <= capSteps; ++i) {
    const double beyond = r * i / capSteps;
    for (int j = 0; j <= across; ++j) {
      const double left = -r + 2 * r * j / across;
      if (beyond * beyond + left * left > r * r) continue;
      places.push_back({offset(from(), -beyond, left), 0.0});
      places.push_back({offset(to(), beyond, left), lengthNm_});
    }
  }
  return places;
}

}  // namespace vx::terrain
