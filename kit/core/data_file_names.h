// The files of the data directory whose names are fixed, beside the navaid and trip files that
// the setup record names: the trip handed to the planner, and the forecast and terrain texts
// that vxdata writes for it. dataFileName (kit/setup.h) puts the data path before them.
#pragma once

#include <string_view>

namespace vx {

inline constexpr std::string_view kFlightLogFileName = "SKYROUTE.NAV";
inline constexpr std::string_view kWindsFileName = "WINDS.TXT";
inline constexpr std::string_view kTerrainFileName = "TERRAIN.TXT";

}  // namespace vx
