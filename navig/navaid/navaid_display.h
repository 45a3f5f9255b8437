// The navaid screen's drawing: the heading, the page of navaid lines, the selected cell and the
// menu rows. The screen's movement and the commands draw through these, as the trip side
// draws through trip_display.
#pragma once

#include <string_view>

#include "navig/navig_state.h"

namespace vx {

inline constexpr int kFirstNavaidRow = 4;  // the row of the selector's topIndex
inline constexpr int kLastNavaidRow = 18;
inline constexpr int kNavaidPageStep = 14;  // one line of the old page stays on the new one
inline constexpr int kNavaidColumnCount = 7;
inline constexpr int kNavaidMenuRow = 20;  // the first of the menu rows

// The normal colours in force (the border stays as it is).
void setNormalColors(Console& console);
// The screen row of the selector's current entry.
int navaidSelectorRow(const NavigState& state);

// The answer of both screens to a command that needs entries or waypoints there are none of.
inline constexpr std::string_view kNoDataMessage = "This file does not have any data.";

// True when the navaid file has entries; otherwise kNoDataMessage on the message line.
bool hasEntries(NavigState& state);

// Rows 1-3.
void drawNavaidHeading(NavigState& state);
// One entry as a screen line at the cursor row, in the colours in force.
void drawNavaidLine(NavigState& state, int index);
// The same at the start of the row.
void drawNavaidLineAt(NavigState& state, int row, int index);
// Fills the data rows from the selector's topIndex (clamped) and sets its bottomIndex.
void drawNavaidPage(NavigState& state);
// The cell of the selector's column of the current entry, in the colours in force.
void drawNavaidField(NavigState& state);
// The same cell back in the normal colours, as commands leave it before their dialogues.
void unmarkNavaidField(NavigState& state);
// Row 19, under the page.
void drawNavaidSeparator(NavigState& state);
// Rows 20-24.
void drawNavaidMenu(NavigState& state);

}  // namespace vx
