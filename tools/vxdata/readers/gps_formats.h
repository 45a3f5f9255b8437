// What reading and writing GPX documents and Garmin flight plans share: the formats'
// namespaces, the kinds of point, and the identifier a flight plan gives a point.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vx {

inline constexpr std::string_view kGpxNamespace = "http://www.topografix.com/GPX/1/1";
inline constexpr std::string_view kFlightPlanNamespace =
    "http://www8.garmin.com/xmlschemas/FlightPlan/v1";

// The navaid file keeps no type; the identifier's type marker and the frequencies tell it.
enum class WaypointKind { kAirport, kVor, kNdb, kUserWaypoint };
inline constexpr std::size_t kGarminIdentifierLength = 12;

// The letters and digits of a flight plan's identifiers.
inline bool isLetterOrDigit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The identifier Garmin units accept: capitals and digits, 1 to 12 of them.
std::string garminIdentifier(std::string_view text);

}  // namespace vx
