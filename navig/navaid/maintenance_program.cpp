#include "navig/navaid/maintenance_program.h"

#include <memory>

#include "kit/console.h"
#include "kit/entry.h"
#include "kit/handover.h"
#include "kit/program.h"
#include "kit/setup.h"
#include "navig/navaid/navaid_file.h"
#include "navig/navaid/navaid_screen.h"
#include "navig/navig_program.h"
#include "navig/trip/rhumb_line.h"
#include "navig/trip/trip_file.h"
#include "navig/trip/trip_screen.h"

namespace vx {
namespace {

// The navaid file at start-up: loaded, converted from the earlier layout, or made new at the
// pilot's wish. Leaves for the master menu when the pilot cancels or declines.
void openNavaidFile(NavigState& state) {
  Console& console = state.console;
  state.navaidFileName = dataFileName(state.setup, DataFile::kNavaid);
  if (loadNavaidFile(state) == LoadResult::kCancelled) leaveForMasterMenu(state);
  console.clearRows(22);
  NavaidTable& navaids = state.navaids;
  if (navaids.entryCount() >= 0) {
    if (navaids.currentLayout()) return;
    // An earlier-layout file is rewritten in full in the current layout at once.
    navaids.setNavaidDataChanged(true);
  } else {
    navaids.setMaxEntries(kMaxNavaids);
    console.locate(22, 1);
    console.printNormal("Do you wish to start a NEW navaid file");
    console.askYesNo();
    console.clearRows(22);
    if (console.escPressed || !console.yesAnswer) leaveForMasterMenu(state);
    navaids.setNavaidDataChanged(true);
  }
  while (!saveNavaidFile(state, false)) {
  }
}

}  // namespace

void leaveForMasterMenu(NavigState& state) {
  handOver(state.console, state.setup, kMenuProgramName, 'S');
}

void startMaintenanceProgram(NavigState& state) {
  state.console.startScreen();
  state.navaids = NavaidTable();
  state.trips = TripTable();
  state.startLetter = startCheck(state.console, state.setup);
  state.unitFactor = state.setup.unitFactor();

  openNavaidFile(state);
  state.selector = NavaidSelector{};

  state.tripFileName = dataFileName(state.setup, DataFile::kTrip);
  startTripFile(state);

  if (state.startLetter == 'T') {
    computeAllLegs(state.trips, state.navaids, state.legs);
    runTripMode(state);
    state.selector = NavaidSelector{};
    runNavaidMode(state);
  }
  startNavaidMode(state);
}

int runNavigProgram(Platform& platform) {
  Console console(platform, ProgramId::kNavig);
  Entry entry(console);
  // The tables are large for the stack.
  const auto state = std::make_unique<NavigState>(console, entry);
  return runProgram(console, [&] { startMaintenanceProgram(*state); });
}

}  // namespace vx
