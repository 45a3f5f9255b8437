// Whether a stretch of flight lies in an airspace's vertical band: the altitudes flown over the
// stretch (the climb from the departure field, the cruise, the way down at the destination, as
// the kneeboard's profile draws them) against the floor and the ceiling.
//
// Floor and ceiling count as inside. A flight level is taken as its feet on the standard
// atmosphere (FL65 is 6500 ft). A floor above ground stands on the lowest ground under the
// stretch: the flight enters the airspace where the ground is lowest.
#pragma once

#include <functional>
#include <optional>

#include "logic/airspace/airspace.h"

namespace vx::airspace {

// The height of the ground at a position, metres above mean sea level; none where not known.
using GroundHeight = std::function<std::optional<double>(const GeoPosition&)>;

// The lowest and highest altitude flown over a stretch, feet MSL.
struct AltitudeSpan {
  double lowest = 0;
  double highest = 0;
};

// The route's profile: a straight climb from the departure field to the top of climb, the
// cruise, and the way down to the destination field: straight down there, or a straight
// descent over its last `descentNm`.
struct RouteProfile {
  double departureFeet = 0;
  double topOfClimbNm = 0;  // along the route from the departure
  double cruiseFeet = 0;
  double totalNm = 0;
  std::optional<double> destinationFeet;  // none when the field's elevation is not known
  double descentNm = 0;

  // What is flown from `fromNm` to `toNm` along the route.
  AltitudeSpan span(double fromNm, double toNm) const;
};

enum class BandPosition { kBelow, kInside, kAbove, kUnknown };
const char* positionWord(BandPosition position);  // "below", "inside", "above", "unknown"

// The floor and ceiling in feet MSL over a stretch; none for a floor above ground where the
// ground is not known, a floor of the surface as minus infinity, no ceiling as plus infinity.
std::optional<double> lowestFloorFeet(const VerticalLimit& floor,
                                      std::optional<double> lowestGroundFeet);
double ceilingFeet(const VerticalLimit& ceiling, std::optional<double> lowestGroundFeet);

// The span against the band. `lowestGroundFeet`: the lowest ground under the stretch, none
// when some of it is not known.
BandPosition bandPosition(const Airspace& airspace, const AltitudeSpan& flown,
                          std::optional<double> lowestGroundFeet);

// The lowest ground under the stretch from `from` to `to` (sampled every `stepNm` and at both
// ends), feet; none when the ground is not known at any sample.
std::optional<double> lowestGroundFeet(const GroundHeight& ground, const GeoPosition& from,
                                       const GeoPosition& to, double lengthNm, double stepNm = 0.5);

}  // namespace vx::airspace
