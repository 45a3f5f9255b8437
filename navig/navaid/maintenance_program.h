// The maintenance program's start-up: the setup record, both active files, and the choice
// between the navaid screen and the trip screen.
#pragma once

#include "navig/navig_state.h"

namespace vx {

// From the start check to the first screen. Never returns: the program ends by handing over
// to another program or by one of the stops.
[[noreturn]] void startMaintenanceProgram(NavigState& state);

// Hands over to the master menu with the letter "S".
[[noreturn]] void leaveForMasterMenu(NavigState& state);

}  // namespace vx
