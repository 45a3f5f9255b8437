/*
 * Moves the trips between memory and disk through the shared data file routines and adds the trip
 * file's own questions. The start-up tries the load first and makes a new file only when there was
 * none to load and the pilot agrees. The navaid table must be loaded before, since the waypoints
 * are resolved against it. The changed flag of the trip table decides how much a save writes: it
 * is cleared after a completed load or save and stays set when a save is cancelled.
 */
#include "navig/trip/trip_file.h"

#include <string>
#include <vector>

#include "kit/core/record_fields.h"
#include "logic/trip/rhumb_line.h"
#include "logic/trip/trip_table.h"
#include "navig/navig_program.h"

namespace vx {
namespace {

constexpr DataFilePlaces kTripPlaces{Location::kTripOpen,        Location::kTripLength,
                                     Location::kTripRead,        Location::kTripClose,
                                     Location::kTripRemoveEmpty, Location::kTripCreateNew,
                                     Location::kTripWrite,       Location::kTripCommit};

constexpr std::string_view kUnusable = "Trip file cannot be used.";

// The name as opened: trailing blanks and control characters cut off.
std::string openedName(std::string_view name) {
  std::string trimmed(name);
  // The cast keeps characters above 127 from counting as negative, which would cut them off as
  // control characters.
  while (!trimmed.empty() && static_cast<unsigned char>(trimmed.back()) <= ' ')
    trimmed.pop_back();
  return trimmed;
}

// The pilot continues past a trip that names a navaid the table lacks, or the program ends.
void confirmMissingWaypoint(Console& console, const MissingWaypoint& missing) {
  console.showMessage("Waypoint missing from navaid file");
  console.clearRows(22);
  console.printNormalAt(22, 1, "Possibly the wrong file is being used.  Do you wish to continue");
  console.printNormalAt(23, 1, "WARNING: If you continue, any trip which contains the waypoint ");
  console.print(std::string(missing.key.begin(), missing.key.begin() + kNavaidNameLength));
  console.printNormalAt(24, 1, "may be deleted completely. Press ");
  console.printHighlight("Esc");
  console.printNormal(" or ");
  console.printHighlight("N");
  console.printNormal(" to end the program, or ");
  console.printHighlight("Y");
  console.printNormal(" to continue.");
  // The question ends in column 63 of row 22, so the cursor goes back there, to column 64, after
  // the two warning rows are printed.
  console.locate(22, 64);
  console.askYesNo();
  // Esc counts as No here; only a Yes reaches the line below.
  if (console.escPressed || !console.yesAnswer) console.exitToDos(ExitStatus::kStopped);
  console.clearRows(22);
}

bool writeTripFile(NavigState& state, bool creating, const std::vector<TripRecordBytes>& records) {
  const std::string name = openedName(state.tripFileName);
  // Must be read before the save clears the flag. With unchanged trips only the header is
  // rewritten, and there is no waiting message.
  const bool headerOnly = !state.trips.tripDataChanged();
  const DataFileSave save{name,
                          kTripRecordLength,
                          headerOnly ? "" : "One moment please, writing trip data ...",
                          !creating,
                          false,
                          headerOnly,
                          kTripPlaces};
  // A cancelled save returns with the flag still set, so the next save writes the trip records
  // again.
  if (!saveDataFile(state.console, state.setup, save, joinRecords(records))) return false;
  state.trips.setTripDataChanged(false);
  return true;
}

}  // namespace

LoadResult loadTripFile(NavigState& state) {
  Console& console = state.console;
  const std::string name = openedName(state.tripFileName);
  std::vector<std::uint8_t> image;
  const LoadResult result = readDataFile(
      console,
      {name, kTripRecordLength, kMaxTripFileBytes, "One moment please, reading the trip data ...",
       "Trip file not found.", kUnusable, true, kTripPlaces},
      image);
  // Not found and cancelled both return before the trip table is touched.
  if (result != LoadResult::kLoaded) return result;
  const TripFileLoad load = decodeTripFile(image, state.navaids, state.trips);
  if (load.status != TripFileStatus::kLoaded) stopFileUnusable(console, kUnusable);
  // The trips are already decoded at this point. The pilot is asked once for each entry in the
  // list, and a single refusal ends the program.
  for (const MissingWaypoint& missing : load.missing)
    confirmMissingWaypoint(console, missing);
  // Cleared even when trips were emptied for a missing navaid: the records on the disk stay as
  // they are until a later change to the trips.
  state.trips.setTripDataChanged(false);
  return LoadResult::kLoaded;
}

bool saveTripFile(NavigState& state) {
  return writeTripFile(state, false, tripSaveRecords(state.trips, state.navaids));
}

void createTripFile(NavigState& state) {
  // The new file's header names trip 0, line 0.
  state.trips.setTripDataChanged(true);
  // A failed attempt leaves the flag set, so each retry again writes all the records and not just
  // the header.
  while (!writeTripFile(state, true, newTripFileRecords())) {
  }
  state.trips.setCurrentTrip(0);
  state.trips.setSelectedLine(0);
}

void startTripFile(NavigState& state) {
  state.trips = TripTable();
  // The legs stay blank here; they are computed when the trip screen is entered.
  state.legs = LegTable{};
  const LoadResult loaded = loadTripFile(state);
  // This call does not return, so the new-file question is reached only when nothing was loaded
  // and nothing was cancelled.
  if (loaded == LoadResult::kCancelled) leaveForMasterMenu(state);
  if (loaded == LoadResult::kLoaded) return;
  Console& console = state.console;
  console.clearRows(22);
  console.printNormalAt(22, 1, "Do you wish to start a NEW trip file");
  console.askYesNo();
  if (console.escPressed || !console.yesAnswer) leaveForMasterMenu(state);
  console.clearRows(22);
  createTripFile(state);
}

}  // namespace vx
