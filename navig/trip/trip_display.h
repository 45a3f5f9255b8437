// The trip display page: rows 1 to 19 of the trip screen, one line per waypoint with its
// position, the leg that ends there and the running total.
#pragma once

#include "navig/navig_state.h"

namespace vx {

// Clears the screen and draws the title and the column headings.
void drawTripPage(NavigState& state);
// The waypoint lines of the current trip from the line to the trip's end; the total counts
// from the first leg.
void drawTripLines(NavigState& state, int fromLine);
// The selector block on the selected line: name and identifier of its waypoint (blanks on the
// line after the last waypoint), in the block colours or back in the normal colours.
void drawTripSelector(NavigState& state, bool inBlockColours);

}  // namespace vx
