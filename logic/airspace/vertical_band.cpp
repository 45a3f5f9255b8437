/*
 * Compares the altitudes flown over part of a route with the floor and ceiling of an airspace. The
 * route profile gives the lowest and highest altitude between two distances, each limit is turned
 * into feet, and the two are then set against each other. Limits above ground need the lowest
 * ground under the leg, sampled through a caller's function; without it the answer can be unknown.
 */
#include "logic/airspace/vertical_band.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kit/core/unit_factors.h"

namespace vx::airspace {

namespace {

constexpr double kFeetPerFlightLevel = 100.0;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

}  // namespace

AltitudeSpan RouteProfile::span(double fromNm, double toNm) const {
  const double descentStart = totalNm - descentNm;
  const bool descends = destinationFeet && descentNm > 0;
  const auto at = [&](double d) {
    // The descent is tested first, so it wins where it overlaps the climb. With 100 NM in all, a
    // 20 NM descent and 6000 ft down to 1000, the altitude at 90 NM is 3500.
    if (descends && d > descentStart)
      return cruiseFeet +
             (*destinationFeet - cruiseFeet) * std::min(1.0, (d - descentStart) / descentNm);
    if (d >= topOfClimbNm || topOfClimbNm <= 0) return cruiseFeet;
    return departureFeet + (cruiseFeet - departureFeet) * std::max(0.0, d) / topOfClimbNm;
  };
  // The profile is straight between its corners: the ends and the corners between them.
  AltitudeSpan s{std::min(at(fromNm), at(toNm)), std::max(at(fromNm), at(toNm))};
  for (const double corner : {topOfClimbNm, descentStart}) {
    if (corner > fromNm && corner < toNm) {
      s.lowest = std::min(s.lowest, at(corner));
      s.highest = std::max(s.highest, at(corner));
    }
  }
  // Without a descent length the profile has no slope down to the destination, so a stretch
  // reaching the end takes in its altitude here.
  if (destinationFeet && !descends && toNm >= totalNm - 1e-6)
    s.lowest = std::min(s.lowest, *destinationFeet);
  return s;
}

const char* positionWord(BandPosition position) {
  switch (position) {
    case BandPosition::kBelow:
      return "below";
    case BandPosition::kInside:
      return "inside";
    case BandPosition::kAbove:
      return "above";
    case BandPosition::kUnknown:
      return "unknown";
  }
  return "";
}

std::optional<double> lowestFloorFeet(const VerticalLimit& floor,
                                      std::optional<double> lowestGroundFeet) {
  switch (floor.reference) {
    case Reference::kSurface:
      // Lower than any altitude, so no flight counts as under it and the ground height is not
      // needed.
      return -kInfinity;
    case Reference::kMsl:
      return floor.value;
    case Reference::kAgl:
      if (!lowestGroundFeet) return std::nullopt;
      return *lowestGroundFeet + floor.value;
    case Reference::kFlightLevel:
      return floor.value * kFeetPerFlightLevel;
    case Reference::kUnlimited:
      return kInfinity;
  }
  return std::nullopt;
}

double ceilingFeet(const VerticalLimit& ceiling, std::optional<double> lowestGroundFeet) {
  switch (ceiling.reference) {
    case Reference::kSurface:
      return lowestGroundFeet.value_or(-kInfinity);
    case Reference::kMsl:
      return ceiling.value;
    case Reference::kAgl:
      // Above ground the ceiling is at least the value (no ground is below sea level by much).
      return lowestGroundFeet ? *lowestGroundFeet + ceiling.value : kInfinity;
    case Reference::kFlightLevel:
      return ceiling.value * kFeetPerFlightLevel;
    case Reference::kUnlimited:
      return kInfinity;
  }
  return kInfinity;
}

BandPosition bandPosition(const Airspace& airspace, const AltitudeSpan& flown,
                          std::optional<double> lowestGroundFeet) {
  const double ceiling = ceilingFeet(airspace.ceiling, lowestGroundFeet);
  const bool ceilingKnown = airspace.ceiling.reference != Reference::kAgl || lowestGroundFeet;
  // Tested before the floor, so a flight above the ceiling is recognised even when the floor's
  // height is unknown. An altitude equal to either limit counts as inside.
  if (ceilingKnown && flown.lowest > ceiling) return BandPosition::kAbove;
  const std::optional<double> floor = lowestFloorFeet(airspace.floor, lowestGroundFeet);
  if (!floor || !ceilingKnown) return BandPosition::kUnknown;
  if (flown.highest < *floor) return BandPosition::kBelow;
  return BandPosition::kInside;
}

std::optional<double> lowestGroundFeet(const GroundHeight& ground, const GeoPosition& from,
                                       const GeoPosition& to, double lengthNm, double stepNm) {
  if (!ground) return std::nullopt;
  // Rounded up so that samples lie no further apart than stepNm, which must be above zero: 7 NM by
  // 2 gives 4 steps and 5 samples.
  const int steps = std::max(1, static_cast<int>(std::ceil(lengthNm / stepNm)));
  double toLongitude = to.longitude;
  // Takes the short way over the 180th meridian: 179 to -179 becomes 179 to 181, and samples past
  // 180 are turned back below.
  while (toLongitude - from.longitude > 180)
    toLongitude -= 360;
  while (toLongitude - from.longitude < -180)
    toLongitude += 360;
  std::optional<double> lowest;
  for (int i = 0; i <= steps; ++i) {
    const double f = static_cast<double>(i) / steps;
    double longitude = from.longitude + (toLongitude - from.longitude) * f;
    if (longitude > 180) longitude -= 360;
    if (longitude < -180) longitude += 360;
    const std::optional<double> metres =
        ground({from.latitude + (to.latitude - from.latitude) * f, longitude});
    // One gap makes the whole result unknown, since the lowest ground might lie there.
    if (!metres) return std::nullopt;
    const double feet = *metres * kFeetPerMetre;
    lowest = lowest ? std::min(*lowest, feet) : feet;
  }
  return lowest;
}

}  // namespace vx::airspace
