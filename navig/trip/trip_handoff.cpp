#include "navig/trip/trip_handoff.h"

#include "kit/data_file.h"
#include "kit/handover.h"
#include "navig/trip/trip_display.h"
#include "navig/trip/trip_file.h"

namespace vx {
namespace {

constexpr DataFilePlaces kFlightLogPlaces{
    Location::kHandOffOpen,  Location::kHandOffLength,      Location::kHandOffRead,
    Location::kHandOffClose, Location::kHandOffRemoveEmpty, Location::kHandOffCreateNew,
    Location::kHandOffWrite, Location::kHandOffCommit};

}  // namespace

std::vector<planner::FlightLogWaypoint> flightLogWaypoints(const NavigState& state) {
  std::vector<planner::FlightLogWaypoint> waypoints;
  const int trip = state.trips.currentTrip();
  const int count = state.trips.tripLength(trip);
  for (int line = 0; line < count; ++line) {
    planner::FlightLogWaypoint waypoint;
    waypoint.navaid = state.navaids.slot(state.trips.waypoint(trip, line)).bytes();
    waypoint.legCourse = state.legs[static_cast<std::size_t>(line)].legCourse;
    waypoint.legDistance = state.legs[static_cast<std::size_t>(line)].legDistance;
    waypoints.push_back(waypoint);
  }
  return waypoints;
}

bool writeFlightLogFile(NavigState& state) {
  std::vector<std::uint8_t> records;
  for (const planner::FlightLogRecord& record :
       planner::encodeFlightLog(flightLogWaypoints(state))) {
    records.insert(records.end(), record.begin(), record.end());
  }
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
  if (state.trips.tripLength(trip) < 2) {
    console.showMessage("Insufficient data for flight planning.");
    return RedrawLevel::kNothing;
  }
  if (state.navaids.slot(state.trips.waypoint(trip, 0)).elevation() < kLowestKnownElevationFeet) {
    console.showMessage("Departure field elevation not specified.");
    return RedrawLevel::kNothing;
  }
  drawTripSelector(state, false);
  console.clearRows(21);
  if (!saveTripFile(state)) return RedrawLevel::kMenu;
  console.escPressed = false;
  console.clearRows(22);
  if (!writeFlightLogFile(state)) return RedrawLevel::kMenu;
  handOver(console, state.setup, kPlannerProgramName, 'F');
}

}  // namespace vx
