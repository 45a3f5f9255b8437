// The navigation aid screen: the page of navaid lines, the selector block, the movement keys
// and the command loop.
#pragma once

#include "navig/navig_state.h"

namespace vx {

// Rows 1-3.
void drawNavaidHeading(NavigState& state);
// One entry as a screen line at the cursor row, in the colours in force.
void drawNavaidLine(NavigState& state, int index);
// Fills the data rows from the selector's topIndex (clamped) and sets its bottomIndex.
void drawNavaidPage(NavigState& state);
// The cell of the selector's column of the current entry, in the colours in force.
void drawNavaidField(NavigState& state);
// The same cell back in the normal colours, as commands leave it before their dialogues.
void unmarkNavaidField(NavigState& state);
// Rows 20-24.
void drawNavaidMenu(NavigState& state);

// Draws the whole screen and runs the command loop. Never returns: the program leaves for
// the master menu or the trip screen.
[[noreturn]] void runNavaidMode(NavigState& state);
// The navaid screen as the program's start shows it: as runNavaidMode, except that an empty
// file goes straight into the add, and the menu is drawn after it.
[[noreturn]] void startNavaidMode(NavigState& state);

}  // namespace vx
