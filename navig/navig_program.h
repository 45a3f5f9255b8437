// The maintenance program VXNAVIG3: navaids and trips. Its start-up loads both active files and
// opens the navaid screen or, after "T" from the master menu, the trip screen.
#pragma once

#include "kit/platform/platform.h"

namespace vx {

struct NavigState;

int runNavigProgram(Platform& platform);

// Hands over to the master menu with the letter "S".
[[noreturn]] void leaveForMasterMenu(NavigState& state);

}  // namespace vx
