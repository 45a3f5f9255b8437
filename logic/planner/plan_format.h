// Fixed-width texts of the planner's screens and printouts: clock times, three-digit
// directions, positions and frequencies.
#pragma once

#include <string>

#include "kit/core/number_format.h"

namespace vx::planner {

// 8 characters: " h:mm:ss" below ten hours ("-h:mm:ss" when negative), "hh:mm:ss" above;
// blank from 360000 seconds on, at -36000 and below, and for what is not a number. Parts of
// a second are dropped.
std::string formatClock(float seconds);

// 3 digits, 0..359, rounded (359.5 and up give 000); blank below 0 and from 360.5 on.
std::string formatAngle(float degrees);

// The printed position fields of a waypoint, from formatDms: 11 characters ("ddd:mm:ss N"),
// 12 characters (" ddd:mm:ss W") and 7 characters (" d:mm W").
std::string formatLatitude(float degreesNorth);
std::string formatLongitude(float degreesWest);
std::string formatVariation(float degreesWest);

// 6 characters for a navaid frequency code: blank below 180, kHz below 8640, else MHz.
std::string formatFrequency(float code);

}  // namespace vx::planner
