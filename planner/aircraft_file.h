// The planner's copy of the setup control file: record 0 and the aircraft data of records
// 1..31 loaded in one pass, and the aircraft records written back when the pilot changed them.
#pragma once

#include "planner/planner_state.h"

namespace vx::planner {

// Fills the setup record, the aircraft data and clears aircraftDataChanged. A missing or
// defective file (magic, letter, 31 records following, fewer than 32 records) stops the
// program; a drive that is not ready is asked for again until the pilot leaves for DOS.
void loadAircraftData(PlannerState& state);

enum class AircraftSaveResult {
  kUnchanged,  // nothing was changed, nothing written
  kWritten,
  kCancelled,  // Esc at the not-ready prompt before any record was written; still changed
};

// Rewrites records 10..31 from the aircraft data when aircraftDataChanged is set. Record 0
// and records 1..9 keep what the file holds at the moment of the save. The new file is
// written beside the old one and put in its place in one step, so a failure at any point
// leaves the old file as it was.
AircraftSaveResult saveAircraftData(PlannerState& state);

}  // namespace vx::planner
