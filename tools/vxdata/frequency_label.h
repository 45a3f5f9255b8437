// A waypoint's frequency on the kneeboard with the kind of station it belongs to, as far as the
// navaid file can tell: it keeps two frequency codes and no kind of its own.
#pragma once

#include <string>

#include "tools/vxdata/readers/gps_formats.h"

namespace vx {

enum class FrequencySlot { kFirst, kSecond };

// "VOR 117.95", "NDB 362", "COM 121.00", "COM2 124.60"; empty for no frequency. A VOR's or an
// NDB's first frequency is the station's own; every other one is a radio frequency of the
// place whose kind the file does not keep (the import's tower, CTAF, UNICOM or AFIS first;
// ATIS, AWOS, ASOS or ground second).
std::string labelledFrequency(WaypointKind kind, FrequencySlot slot, float code);

}  // namespace vx
