/*
 * Shows the flight log of the selected altitude, runs the key loop over it and prints the same log
 * as a boxed form. Display and form both take their lines from logView, so they agree on the legs
 * and the climb line. Each clears windDataSuspect before it starts and raises it on a suspect
 * value, which decides the warning given at the end. The key loop returns the next screen for the
 * keys that leave, and otherwise redraws only as much as the command disturbed.
 */
#include "planner/flight_plan_screen.h"

#include <string>

#include "kit/core/number_format.h"
#include "kit/core/unit_factors.h"
#include "kit/help.h"
#include "kit/key_table.h"
#include "kit/printer.h"
#include "logic/planner/log_lines.h"
#include "logic/planner/log_text.h"
#include "logic/planner/plan_format.h"
#include "planner/altitude_screen.h"
#include "planner/planner_screens.h"
#include "planner/table_device.h"

namespace vx::planner {
namespace {

constexpr PrintLocations kFormLocations{Location::kFormPrinterOpen, Location::kFormPrinterWrite,
                                        Location::kFormPrinterClose};

constexpr int kFirstMenuRow = 22;
// The questions share this row with the V and Q line of the menu, so the menu is cleared before
// one is asked and drawn again afterwards.
constexpr int kQuestionRow = 23;
enum class FlightPlanCommand {
  kNone,
  kUp,
  kDown,
  kWinds,
  kVfrIfr,
  kQuit,
  kTrip,
  kPerformance,
  kAltitudes,
  kPrint,
  kHelp,
};

// The flight plan display's keys.
constexpr KeyBinding<FlightPlanCommand> kFlightPlanKeys[] = {
    {'8', scan::kUp, FlightPlanCommand::kUp},  {'2', scan::kDown, FlightPlanCommand::kDown},
    {'W', 0, FlightPlanCommand::kWinds},       {'V', 0, FlightPlanCommand::kVfrIfr},
    {'Q', 0, FlightPlanCommand::kQuit},        {'T', 0, FlightPlanCommand::kTrip},
    {'P', 0, FlightPlanCommand::kPerformance}, {'A', 0, FlightPlanCommand::kAltitudes},
    {'O', 0, FlightPlanCommand::kPrint},       {'H', 0, FlightPlanCommand::kHelp},
};

// The log of the selected altitude as the display and the form show it.
LogLines logView(const PlannerState& state) {
  const int k = state.selectedAltitude;
  return flightLogLines(state.route, state.altitudes.row[k], state.log, state.winds, k,
                        state.unitFactor);
}

// Screen row of a leg's line. The climb line stands ahead of the leg numbered climbLeg, so that
// leg and the later ones are one row lower: with climbLeg 2, leg 1 is on row 3 and leg 2 on row 5,
// which leaves row 4 to the climb line.
int legRow(const LogLines& view, int leg) {
  return leg < view.climbLeg ? leg + 2 : leg + 3;
}

// ---- The printed form ----

void writeFormHeading(PlannerState& state, TableDevice& device) {
  const RouteWaypoint& departure = state.route.waypoint[0];
  const AltitudeRow& row = state.altitudes.row[state.selectedAltitude];
  device.write("|DEPARTURE     | FREQ.|  ALT. | TAS |");
  device.write("          | DEPART. | ARRIVAL | ENROUTE |");
  device.endLine();
  device.write("|--------------|------|-------|-----|");
  device.write("----------|---------|---------|---------|");
  device.endLine();
  device.write("|" + firstChars(departure.nameAndIdent, 12) + "  |");
  device.write(formatFrequency(departure.frequency1));
  device.write(formatPicture("|###### ", {row.altitude}));
  // Without a cruise figure the TAS cell is left blank at the same width, so the borders still
  // line up, and the raised flag brings the incomplete-plan line at the end of the form.
  if (row.cruiseAvailable) {
    device.write(formatPicture("|#### |", {row.cruiseTas * state.unitFactor}));
  } else {
    device.write("|     |");
    state.windDataSuspect = true;
  }
  device.write("    CLOCK |         |         |         |");
  device.endLine();
  device.write("|" + identifierOf(departure) + "          |");
  device.write(formatFrequency(departure.frequency2));
  device.write("|       |     |    TACH. |         |         |         |");
  device.endLine();
  device.write("|" + std::string(76, '=') + "|");
  device.endLine();
  device.write("|WAYPOINT NAME | FREQ.| DIST. | CRS |WDIR |WVEL ");
  device.write("| HDG |  GS |    ETE  |  FUEL|");
  device.endLine();
  device.write("|==============|======|=======|=====|");
  device.write("=====|=====|=====|=====|=========|======|");
  device.endLine();
}

void writeFormBlockEnd(TableDevice& device) {
  device.write("|       actual |      |       |     |");
  device.write("     |     |     |     |         |      |");
  device.endLine();
  device.write("|--------------|------|-------|-----|");
  device.write("-----|-----|-----|-----|---------|------|");
  device.endLine();
}

void writeFormLeg(PlannerState& state, TableDevice& device, const LogLine& line) {
  const FormLineCells cells =
      formLineCells(state.route.waypoint[line.leg], line,
                    state.altitudes.row[state.selectedAltitude], state.unitFactor);
  // The flag is only raised here, not assigned, so a sound leg cannot wipe out the mark left by an
  // earlier one.
  if (cells.suspect) state.windDataSuspect = true;
  device.write(formLineText(cells));
  device.endLine();
  if (line.climb)
    device.write("|         est. |      ");
  else
    device.write("|" + cells.identifier + "     est. |" + cells.frequency2);
  device.write("|       |     |");
  device.write("     |     |     |     |         |      |");
  device.endLine();
  writeFormBlockEnd(device);
}

void writeFormTotals(PlannerState& state, TableDevice& device, const LogLines& view) {
  const FormTotalsCells cells = formTotalsCells(view, state.altitudes.row[state.selectedAltitude]);
  if (cells.suspect) state.windDataSuspect = true;
  device.write(formTotalsText(cells));
  device.endLine();
  device.write("|         est. |      |       |     |");
  device.write("     |     |     |     |         |      |");
  device.endLine();
  writeFormBlockEnd(device);
}

void writeWaypointTable(PlannerState& state, TableDevice& device) {
  device.endLine();
  device.endLine();
  device.moveToColumn(9);
  device.write("N A M E-----IDENT.---LATITUDE-----LONGITUDE----MAG.VAR---ELEV.");
  device.endLine();
  for (int i = 0; i < state.route.waypointCount; ++i) {
    const RouteWaypoint& w = state.route.waypoint[i];
    device.moveToColumn(9);
    device.write(firstChars(w.nameAndIdent, 16));
    device.moveToColumn(28);
    device.write(formatLatitude(w.latitude));
    device.moveToColumn(41);
    device.write(formatLongitude(w.longitude));
    device.moveToColumn(56);
    device.write(formatVariation(w.variation));
    if (elevationKnown(w.elevation)) device.write(formatPicture("#######", {w.elevation}));
    device.endLine();
  }
}

// The heading, the legs and the totals can each raise windDataSuspect, so the test for the
// incomplete-plan line has to come after all three. The caller clears the flag beforehand.
void writeFlightPlanForm(PlannerState& state, TableDevice& device) {
  const LogLines view = logView(state);
  writeFormHeading(state, device);
  for (const LogLine& line : view.lines)
    writeFormLeg(state, device, line);
  writeFormTotals(state, device, view);
  device.moveToColumn(22);
  device.write(kCloseFlightPlanText);
  device.endLine();
  if (state.windDataSuspect) {
    device.moveToColumn(11);
    device.write(kIncompletePlanText);
    device.endLine();
  }
  writeWaypointTable(state, device);
}

// ---- The display's menu and selection ----

void drawMenu(Console& console) {
  console.printHighlightAt(kFirstMenuRow, 1, "W");
  console.printNormal("=Winds aloft entry & analysis (first use the  ");
  console.printHighlight("\x18 \x19");
  console.printNormal("  keys to select a trip leg).");
  console.printHighlightAt(23, 1, "V");
  console.printNormal("=toggle from VFR to IFR altitudes or v");
  console.printNormal("ice versa (re-calcs flight log)   ");
  console.printHighlight("Q");
  console.printNormal("=Quit");
  console.printHighlightAt(kPromptRow, 1, "T");
  console.printNormal("=Trip screen  ");
  console.printHighlight("P");
  console.printNormal("=Performance   ");
  console.printHighlight("A");
  console.printNormal("=Altitude select   ");
  console.printHighlight("O");
  console.printNormal("=Output to printer   ");
  console.printHighlight("H");
  console.printNormal("=Help");
}

// Rewrites the name cell of the selected leg in place, in block colours or back in normal ones. It
// goes by state.selectedLeg, so the old leg has to be unmarked before the number changes and the
// new one marked after it. The leg number also serves as waypoint index, waypoint 0 being the
// departure.
void markLeg(PlannerState& state, const LogLines& view, bool marked) {
  Console& console = state.console;
  console.locate(legRow(view, state.selectedLeg), 1);
  const std::string text =
      " " + firstChars(state.route.waypoint[state.selectedLeg].nameAndIdent, 13) + " ";
  if (marked)
    console.printBlock(text);
  else
    console.printNormal(text);
}

// Without a leg there is none to select and none to analyse: those keys are wrong keys then.
FlightPlanCommand available(FlightPlanCommand command, int legs) {
  const bool needsLeg = command == FlightPlanCommand::kUp || command == FlightPlanCommand::kDown ||
                        command == FlightPlanCommand::kWinds;
  return needsLeg && legs == 0 ? FlightPlanCommand::kNone : command;
}

bool askOnQuestionRow(Console& console, std::string_view question) {
  console.printNormalAt(kQuestionRow, 1, question);
  console.askYesNo();
  // Esc counts as a no, whatever yesAnswer holds.
  return !console.escPressed && console.yesAnswer;
}

}  // namespace

void showFlightLog(PlannerState& state) {
  Console& console = state.console;
  console.screen().clear();
  ScreenDevice device(console);
  const int k = state.selectedAltitude;
  state.windDataSuspect = false;
  for (const TextLine& line :
       flightLogDisplay(state.route, state.altitudes.row[k], logView(state), state.unitFactor)) {
    for (const TextPiece& piece : line.pieces)
      device.write(piece.text, piece.alarm ? TextRole::kAlarm : TextRole::kNormal);
    if (line.hasAlarm()) state.windDataSuspect = true;
    device.endLine();
  }
  // One alarmed piece anywhere in the log is enough for the wind-data warning. The climb message
  // about the terrain is worked out only for a log without alarms, as both would need the message
  // line.
  if (state.windDataSuspect) {
    console.showMessage(kWindDataWarning);
  } else {
    const AltitudeRow& row = state.altitudes.row[k];
    showMessageLine(console, climbMessageLine(state.terrain, state.route.waypoint[0].elevation,
                                              row.altitude, row.climbDistance));
  }
}

void printFlightPlan(PlannerState& state) {
  Console& console = state.console;
  if (!askPrinterReady(console, kFirstMenuRow)) return;
  console.clearRows(kFirstMenuRow);
  // The form is judged afresh: a mark left from earlier would otherwise put the incomplete-plan
  // line on a form whose own values are sound.
  state.windDataSuspect = false;
  printOnPrinter(console, kFormLocations, 0,
                 [&](TableDevice& device) { writeFlightPlanForm(state, device); });
}

// Each pass draws what is due, reads a key and acts on it. The redraw level carries over from one
// pass to the next: kScreen writes the whole log and selects leg 1 again, kMenu restores the menu
// and the mark, and kNothing goes straight to the next key.
PlannerScreen runFlightPlanDisplay(PlannerState& state) {
  Console& console = state.console;
  const int legs = state.route.legCount();
  RedrawLevel redraw = RedrawLevel::kScreen;
  LogLines view;
  // Before a command that leaves the display or asks on the menu rows.
  const auto leaveMenu = [&] {
    console.clearRows(kFirstMenuRow);
    if (legs > 0) markLeg(state, view, false);
  };
  while (true) {
    if (redraw == RedrawLevel::kScreen) {
      showFlightLog(state);
      state.selectedLeg = 1;
    }
    if (redraw != RedrawLevel::kNothing) {
      // markLeg needs climbLeg from the view to find the row, so the view is taken before the mark
      // is drawn.
      view = logView(state);
      drawMenu(console);
      if (legs > 0) markLeg(state, view, true);
    }
    // Reset before the command runs, so that a command which keeps the picture intact, such as Up
    // or Down, has nothing to say; those that wipe the menu rows and stay here ask for a redraw
    // themselves.
    redraw = RedrawLevel::kNothing;
    // With no legs, Up, Down and W become kNone here and end in the wrong-key report, which keeps
    // selectedLeg from being stepped through legs that do not exist.
    const FlightPlanCommand command =
        available(boundCommand(kFlightPlanKeys, console.readKeyAt(kPromptRow, 80)), legs);
    switch (command) {
      case FlightPlanCommand::kUp:
      case FlightPlanCommand::kDown:
        markLeg(state, view, false);
        state.selectedLeg += command == FlightPlanCommand::kUp ? -1 : 1;
        // The selection wraps round at both ends: with 4 legs, Up from leg 1 gives 0 and becomes
        // 4, and Down from leg 4 gives 5 and becomes 1.
        if (state.selectedLeg < 1) state.selectedLeg = legs;
        if (state.selectedLeg > legs) state.selectedLeg = 1;
        markLeg(state, view, true);
        break;
      case FlightPlanCommand::kWinds:
        leaveMenu();
        return PlannerScreen::kWindAnalysis;
      case FlightPlanCommand::kVfrIfr:
        leaveMenu();
        // The order counts: the new flight rule decides which altitudes are listed, and the list
        // has to stand before the results for it are computed. The pilot then goes to the altitude
        // screen to choose from the new list.
        state.vfrFlight = !state.vfrFlight;
        relistAltitudes(state, state.route);
        computeAllAltitudes(state, state.route, state.aircraft.airspeedFactor);
        return PlannerScreen::kAltitudes;
      case FlightPlanCommand::kQuit: {
        leaveMenu();
        const bool quit = askOnQuestionRow(console, "Do you want to Quit and return to DOS");
        console.clearRows(kQuestionRow);
        // A yes ends the program here. Only a no comes on to the redraw, which is needed because
        // leaveMenu has wiped the menu and the mark.
        if (quit) console.exitToDos();
        redraw = RedrawLevel::kMenu;
        break;
      }
      case FlightPlanCommand::kTrip:
        leaveMenu();
        if (askOnQuestionRow(console, "Do you want to go back to the trip display screen"))
          returnToTripScreen(state);
        console.clearRows(kQuestionRow);
        redraw = RedrawLevel::kMenu;
        break;
      case FlightPlanCommand::kPerformance:
        leaveMenu();
        return PlannerScreen::kAircraft;
      case FlightPlanCommand::kAltitudes:
        leaveMenu();
        return PlannerScreen::kAltitudes;
      case FlightPlanCommand::kPrint:
        leaveMenu();
        printFlightPlan(state);
        // leaveMenu has already taken the mark off the old leg, so the number can change here and
        // the menu redraw marks leg 1.
        state.selectedLeg = 1;
        redraw = RedrawLevel::kMenu;
        break;
      case FlightPlanCommand::kHelp:
        leaveMenu();
        // A true result has the whole log written again, which also puts the selection back on leg
        // 1; a false one only brings back the menu and the mark on the leg chosen before.
        redraw = showHelp(console, "VXLANNR3.HLP") ? RedrawLevel::kScreen : RedrawLevel::kMenu;
        break;
      default:
        console.reportWrongKey();
        break;
    }
  }
}

}  // namespace vx::planner
