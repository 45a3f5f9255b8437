#include "navig/navig_program.h"

#include <memory>

#include "kit/console.h"
#include "kit/entry.h"
#include "kit/handover.h"
#include "kit/program.h"
#include "kit/setup.h"
#include "logic/trip/rhumb_line.h"
#include "navig/navaid/navaid_file.h"
#include "navig/navaid/navaid_screen.h"
#include "navig/navig_state.h"
#include "navig/trip/trip_file.h"
#include "navig/trip/trip_screen.h"

namespace vx {
namespace {

// From the start check to the first screen. Never returns: the program ends by handing over
// to another program or by one of the stops.
[[noreturn]] void startMaintenanceProgram(NavigState& state) {
  state.console.startScreen();
  state.navaids = NavaidTable();
  state.trips = TripTable();
  state.startLetter = startCheck(state.console, state.setup);
  state.unitFactor = state.setup.unitFactor();

  startNavaidFile(state);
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

}  // namespace

void leaveForMasterMenu(NavigState& state) {
  handOver(state.console, state.setup, kMenuProgramName, 'S');
}

int runNavigProgram(Platform& platform) {
  Console console(platform, ProgramId::kNavig);
  Entry entry(console);
  // The tables are large for the stack.
  const auto state = std::make_unique<NavigState>(console, entry);
  return runProgram(console, [&] { startMaintenanceProgram(*state); });
}

}  // namespace vx
