// The navigation aid screen: the selector block, the movement keys and the command loop (its
// drawing is navaid_display).
#pragma once

#include "navig/navig_state.h"

namespace vx {

// Draws the whole screen and runs the command loop. Never returns: the program leaves for
// the master menu or the trip screen.
[[noreturn]] void runNavaidMode(NavigState& state);
// The navaid screen as the program's start shows it: as runNavaidMode, except that an empty
// file goes straight into the add, and the menu is drawn after it.
[[noreturn]] void startNavaidMode(NavigState& state);

}  // namespace vx
