// What vxdata plan says of the forecast temperatures: the report's line over the listed
// altitudes and the kneeboard header's line for the altitude flown.
#pragma once

#include <optional>
#include <string>

#include "logic/planner/altitudes.h"

namespace vx {

// "Density altitudes from forecast temperatures: 3500 ft ISA+5 (4140 ft), ..."; nothing when no
// listed altitude has a forecast temperature.
std::optional<std::string> temperaturesLine(const planner::AltitudeTable& table);

// "FORECAST TEMPERATURE ISA+7, DENSITY ALTITUDE 6400 FT"; nothing when the altitude flown has
// no forecast temperature.
std::optional<std::string> temperatureFact(const planner::AltitudeRow& row);

}  // namespace vx
