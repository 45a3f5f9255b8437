// Reading and writing the active trip file, with the disk dialogues of both, and the trip
// file's steps at program start. A save never damages the file on the disk: the new contents
// replace it in one step.
#pragma once

#include "kit/data_file.h"
#include "navig/navig_state.h"

namespace vx {

// "One moment please, reading the trip data ...", then the trips from the file, every waypoint
// resolved against the loaded navaid table; a trip naming a navaid the table lacks is emptied
// once the pilot agrees to go on (or the program ends). Not found: "Trip file not found.".
LoadResult loadTripFile(NavigState& state);
// Rewrites the header, and every trip record when the trip data changed; false when the pilot
// cancelled at a prompt before any record was written.
bool saveTripFile(NavigState& state);
// A new file of a header and empty trips, written until it succeeds; trip 0, line 0 current.
void createTripFile(NavigState& state);
// The trip file's part of the program start: empty tables, the load, the new-file question.
// Returns once the trips are loaded or a new file was made; otherwise leaves for the master
// menu.
void startTripFile(NavigState& state);

}  // namespace vx
