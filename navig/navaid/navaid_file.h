// Loading and saving the active navaid file, with the disk dialogues of both, and the navaid
// file's steps at program start. A save never damages the file on the disk: the new contents
// replace it in one step.
#pragma once

#include "kit/data_file.h"
#include "navig/navig_state.h"

namespace vx {

// "One moment please, reading navaid data ...", then the table from the file.
LoadResult loadNavaidFile(NavigState& state);
// Writes the table when it changed; false when the pilot cancelled at a prompt before any
// record was written (the data stays marked changed).
bool saveNavaidFile(NavigState& state, bool writeInFull);
// The navaid file's part of the program start: loaded, converted from the earlier layout, or
// made new at the pilot's wish. Leaves for the master menu when the pilot cancels or declines.
void startNavaidFile(NavigState& state);

}  // namespace vx
