// The day whose magnetic variation the demo navaid file carries: fixed, so that every build
// makes the same DEMO.NAV.
#pragma once

#include "tools/vxdata/calendar_date.h"

namespace vx {

inline constexpr CalendarDate kDemoModelDate{2027, 1, 1};

}  // namespace vx
