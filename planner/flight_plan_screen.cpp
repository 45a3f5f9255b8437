#include "planner/flight_plan_screen.h"

#include <string>

#include "kit/core/number_format.h"
#include "kit/help.h"
#include "planner/altitude_screen.h"
#include "planner/log_lines.h"
#include "planner/log_text.h"
#include "planner/plan_format.h"
#include "planner/planner_screens.h"

namespace vx::planner {
namespace {

enum class FlightPlanLocation : int {
  kPrinterOpen = 6601,
  kPrinterWrite = 6602,
  kPrinterClose = 6603,
};

constexpr PrintLocations kFormLocations{static_cast<int>(FlightPlanLocation::kPrinterOpen),
                                        static_cast<int>(FlightPlanLocation::kPrinterWrite),
                                        static_cast<int>(FlightPlanLocation::kPrinterClose)};

constexpr int kFirstMenuRow = 22;
constexpr int kQuestionRow = 23;

// The log of the selected altitude as the display and the form show it.
LogLines logView(const PlannerState& state) {
  const int k = state.selectedAltitude;
  return flightLogLines(state.route, state.altitudes.row[k], state.log, state.winds, k,
                        state.unitFactor);
}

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
  console.locate(kFirstMenuRow, 1);
  console.printHighlight("W");
  console.printNormal("=Winds aloft entry & analysis (first use the  ");
  console.printHighlight("\x18 \x19");
  console.printNormal("  keys to select a trip leg).");
  console.locate(23, 1);
  console.printHighlight("V");
  console.printNormal("=toggle from VFR to IFR altitudes or v");
  console.printNormal("ice versa (re-calcs flight log)   ");
  console.printHighlight("Q");
  console.printNormal("=Quit");
  console.locate(kPromptRow, 1);
  console.printHighlight("T");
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

bool askOnQuestionRow(Console& console, std::string_view question) {
  console.locate(kQuestionRow, 1);
  console.printNormal(question);
  console.askYesNo();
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
  if (state.windDataSuspect) console.showMessage(kWindDataWarning);
}

void printFlightPlan(PlannerState& state) {
  Console& console = state.console;
  console.locate(kFirstMenuRow, 1);
  console.printNormal("Is the printer ready");
  console.askYesNo();
  if (console.escPressed || !console.yesAnswer) return;
  console.clearRows(kFirstMenuRow);
  state.windDataSuspect = false;
  printOnPrinter(console, kFormLocations, 0,
                 [&](TableDevice& device) { writeFlightPlanForm(state, device); });
}

PlannerScreen runFlightPlanDisplay(PlannerState& state) {
  Console& console = state.console;
  const int legs = state.route.legCount();
  bool redraw = true;
  while (true) {
    if (redraw) {
      showFlightLog(state);
      state.selectedLeg = 1;
    }
    redraw = false;
    const LogLines view = logView(state);
    drawMenu(console);
    if (legs > 0) markLeg(state, view, true);
    while (true) {
      console.locate(kPromptRow, 80);
      console.screen().showCursor(true);
      const KeyPress key = console.readKey();
      const bool up = key.isExtended() ? key.second == scan::kUp : key.first == '8';
      const bool down = key.isExtended() ? key.second == scan::kDown : key.first == '2';
      if ((up || down) && legs > 0) {
        markLeg(state, view, false);
        state.selectedLeg += up ? -1 : 1;
        if (state.selectedLeg < 1) state.selectedLeg = legs;
        if (state.selectedLeg > legs) state.selectedLeg = 1;
        markLeg(state, view, true);
        continue;
      }
      const char c = key.isExtended() ? '\0' : static_cast<char>(key.first & ~0x20);
      if (std::string_view("WVQTPAOH").find(c) == std::string_view::npos || c == '\0' ||
          (c == 'W' && legs == 0)) {
        console.reportWrongKey();
        continue;
      }
      console.clearRows(kFirstMenuRow);
      if (legs > 0) markLeg(state, view, false);
      switch (c) {
        case 'W':
          return PlannerScreen::kWindAnalysis;
        case 'V':
          state.vfrFlight = !state.vfrFlight;
          relistAltitudes(state, state.route);
          computeAllAltitudes(state, state.route, state.aircraft.airspeedFactor);
          return PlannerScreen::kAltitudes;
        case 'Q': {
          const bool quit = askOnQuestionRow(console, "Do you want to Quit and return to DOS");
          console.clearRows(kQuestionRow);
          if (quit) console.exitToDos();
          break;
        }
        case 'T':
          if (askOnQuestionRow(console, "Do you want to go back to the trip display screen"))
            returnToTripScreen(state);
          console.clearRows(kQuestionRow);
          break;
        case 'P':
          return PlannerScreen::kAircraft;
        case 'A':
          return PlannerScreen::kAltitudes;
        case 'O':
          printFlightPlan(state);
          state.selectedLeg = 1;
          break;
        case 'H':
          redraw = showHelp(console, "VXLANNR3.HLP");
          break;
      }
      break;
    }
  }
}

}  // namespace vx::planner
