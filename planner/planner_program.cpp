/*
 * Runs the flight planner from its start to its end: it builds the console and the state, loads
 * the aircraft, the settings and the route, then passes control from screen to screen.
 * startPlanner has to finish first, since the screens work on the state it fills. After that each
 * screen's return value selects the next one, until one of them ends the program or hands over.
 */
#include "planner/planner_program.h"

#include "kit/console.h"
#include "kit/entry.h"
#include "kit/handover.h"
#include "kit/program.h"
#include "kit/setup.h"
#include "logic/planner/planner_start.h"
#include "planner/aircraft_file.h"
#include "planner/flight_log_file.h"
#include "planner/planner_screens.h"
#include "planner/planner_state.h"

namespace vx {
namespace {

using planner::PlannerScreen;
using planner::PlannerState;

// The setup record, the route and the aircraft as every screen of the planner needs them.
void startPlanner(PlannerState& state) {
  Console& console = state.console;
  planner::loadAircraftData(state);
  const char letter = state.setup.handOverLetter();
  if (letter < 'A' || letter > 'Z') handOverUnwritten(console, kStartProgramName, true);
  console.applyColorScheme(state.setup.colorSchemeDigit());

  // The stored letter is used up: '@' is the character just before 'A', so a start that finds it
  // fails the range test above and goes to the start program. The copy in memory gets its letter
  // back for this run.
  state.setup.setHandOverLetter('@');
  writeSetupRecord(console, state.setup);
  state.setup.setHandOverLetter(letter);

  if (planner::readFlightLogFile(console, state.setup, state.route) ==
      planner::FlightLogFileResult::kCancelled) {
    // This call does not return, so the planning below never works on a route that was not read.
    planner::returnToTripScreen(state);
  }
  const planner::PlannerStart start = planner::startPlanning(
      state.aircraft, state.route, state.setup.unitFactor(), state.setup.selectedAircraft());
  state.unitFactor = start.unitFactor;
  state.currentAircraft = start.aircraftColumn;
}

PlannerScreen runScreen(PlannerState& state, PlannerScreen screen) {
  switch (screen) {
    case PlannerScreen::kAircraft:
      return planner::runAircraftScreen(state);
    case PlannerScreen::kAltitudes:
      return planner::runAltitudeScreen(state);
    case PlannerScreen::kFlightPlan:
      return planner::runFlightPlanDisplay(state);
    case PlannerScreen::kWindAnalysis:
      return planner::runWindAnalysis(state);
  }
  return PlannerScreen::kAircraft;
}

}  // namespace

int runPlannerProgram(Platform& platform) {
  Console console(platform, ProgramId::kPlanner);
  Entry entry(console);
  return runProgram(console, [&] {
    console.startScreen();
    PlannerState state(console, entry);
    startPlanner(state);
    // Each screen returns the next one, so going back and forth never deepens the stack.
    PlannerScreen screen = PlannerScreen::kAircraft;
    while (true)
      screen = runScreen(state, screen);
  });
}

}  // namespace vx
