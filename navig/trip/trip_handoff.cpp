/*
 * Checks the current trip, saves the trip file, writes the route for the planner and starts that
 * program, in this order. A step that fails ends the sequence and returns the redraw level the
 * trip screen needs. The legs must match the current trip, because the flight log image is built
 * from them.
 */
#include "navig/trip/trip_handoff.h"

#include "kit/data_file.h"
#include "kit/handover.h"
#include "logic/trip/trip_route.h"
#include "navig/trip/trip_display.h"
#include "navig/trip/trip_file.h"

namespace vx {
namespace {

constexpr DataFilePlaces kFlightLogPlaces{
    Location::kHandOffOpen,  Location::kHandOffLength,      Location::kHandOffRead,
    Location::kHandOffClose, Location::kHandOffRemoveEmpty, Location::kHandOffCreateNew,
    Location::kHandOffWrite, Location::kHandOffCommit};

}  // namespace

bool writeFlightLogFile(NavigState& state) {
  const std::vector<std::uint8_t> records =
      flightLogImage(state.trips, state.navaids, state.trips.currentTrip(), state.legs);
  // The records after the trip's keep what they held: the file never gets shorter.
  const std::string name = dataFileName(state.setup, DataFile::kFlightLog);
  const DataFileSave save{name,
                          static_cast<int>(planner::kFlightLogRecordLength),
                          "",
                          false,
                          false,
                          false,
                          kFlightLogPlaces};
  return saveDataFile(state.console, state.setup, save, records);
}

RedrawLevel handOffTrip(NavigState& state) {
  Console& console = state.console;
  const int trip = state.trips.currentTrip();
  if (const auto problem = tripPlanningProblem(state.trips, state.navaids, trip)) {
    console.showMessage(*problem);
    return RedrawLevel::kNothing;
  }
  drawTripSelector(state, false);
  // From here on the command area is gone, which is why the cancelled steps below return the menu
  // level.
  console.clearRows(21);
  // The planner is a separate program, so edits held only in memory have to reach the disk before
  // it starts.
  if (!saveTripFile(state)) return RedrawLevel::kMenu;
  console.escPressed = false;
  console.clearRows(22);
  if (!writeFlightLogFile(state)) return RedrawLevel::kMenu;
  // Does not return, so the function needs no result after it.
  handOver(console, state.setup, kPlannerProgramName, 'F');
}

}  // namespace vx
