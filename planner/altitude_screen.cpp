/*
 * Lists the computed cruising altitudes, lets the pilot pick one with a cyclic light bar and
 * returns the planner screen to show next. The table is written through a TableDevice, so one
 * routine serves both screen and printer. While writing, it records in windDataSuspect whether a
 * figure had to give way to asterisks. Warning and notes share the message row, so the notes are
 * drawn after the table and only when that flag is clear. The pilot's choice is kept in
 * selectedAltitude, an index into the altitude rows.
 */
#include "planner/altitude_screen.h"

#include <string>
#include <string_view>
#include <vector>

#include "kit/core/number_format.h"
#include "kit/help.h"
#include "kit/key_table.h"
#include "kit/printer.h"
#include "logic/planner/forecast_temperatures.h"
#include "logic/planner/plan_format.h"
#include "logic/planner/text_line.h"
#include "planner/planner_screens.h"

namespace vx::planner {
namespace {

constexpr PrintLocations kTableLocations{Location::kAltitudePrinterOpen,
                                         Location::kAltitudePrinterWrite,
                                         Location::kAltitudePrinterClose};

constexpr int kMenuRow = 23;
// The heading written by writeAltitudeTable takes three lines, two of titles and the rule. If it
// grows, this number must follow, or the light bar misses its row.
constexpr int kFirstTableRow = 4;  // the row of index kFirstListedAltitude
// Eight characters, as wide as HH:MM:SS, so a replaced time keeps its column filled; the text for
// over a hundred hours has the same width.
constexpr std::string_view kAsterisks = "********";
constexpr std::string_view kOverHundredHours = ">100 hrs";
constexpr float kFuelWithoutDecimals = 9999.95f;

enum class AltitudeCommand { kNone, kUp, kDown, kPerformance, kFlightPlan, kHelp, kTrip, kPrint };

// The altitude screen's keys.
constexpr KeyBinding<AltitudeCommand> kAltitudeKeys[] = {
    {'8', scan::kUp, AltitudeCommand::kUp},  {'2', scan::kDown, AltitudeCommand::kDown},
    {'P', 0, AltitudeCommand::kPerformance}, {'F', 0, AltitudeCommand::kFlightPlan},
    {'H', 0, AltitudeCommand::kHelp},        {'T', 0, AltitudeCommand::kTrip},
    {'O', 0, AltitudeCommand::kPrint},
};

void drawSelection(PlannerState& state, bool selected) {
  const int k = state.selectedAltitude;
  const AltitudeTable& table = state.altitudes;
  // With no altitude listed, the last index lies below the first and every selection fails this
  // test, so nothing is drawn.
  if (k < kFirstListedAltitude || k > table.lastListedAltitude) return;
  state.console.locate(kFirstTableRow + k - kFirstListedAltitude, 1);
  // Seven digits and a blank cover the start of the table's own altitude field, so the redrawn
  // number lands exactly on the old one.
  const std::string text = formatPicture("####### ", {table.row[k].altitude});
  if (selected)
    state.console.printBlock(text);
  else
    state.console.printNormal(text);
}

void drawMenu(PlannerState& state) {
  Console& console = state.console;
  console.printNormalAt(kMenuRow, 1, "Use the  ");
  console.printHighlight("\x18 \x19");
  console.printNormal("  keys to select the cruising a");
  console.printNormal("ltitude at which you want to fly.");
  console.printHighlightAt(kPromptRow, 1, "T");
  console.printNormal("=Trip screen   ");
  console.printHighlight("P");
  console.printNormal("=Performance   ");
  console.printHighlight("F");
  console.printNormal("=Flight plan   ");
  console.printHighlight("O");
  console.printNormal("=Output to printer   ");
  console.printHighlight("H");
  console.printNormal("=Help");
}

// A note of the figures, and its brief form for a row the terrain's line shares.
struct AltitudeNote {
  std::string_view text;
  std::string_view brief;
};

// What the message line says of the figures, in the order it says it.
std::vector<AltitudeNote> altitudeNotes(const PlannerState& state) {
  std::vector<AltitudeNote> notes;
  if (forecastTemperaturesUsed(state.altitudes)) {
    notes.push_back({kForecastTemperaturesNote, kForecastTemperaturesBriefNote});
  }
  return notes;
}

// The notes on the message line, unless the wind-data warning holds it: the terrain's line
// first (highlighted when TERRAIN.TXT is there but not used), then the figures' notes, each
// whole, in its brief form where the whole one would not fit the row, or left out; never cut.
void drawNotes(PlannerState& state) {
  // The flag is set while the table is written, so this must run after writeAltitudeTable; the
  // warning is then already on the row.
  if (state.windDataSuspect) return;
  const MessageLine terrain = altitudeMessageLine(state.terrain);
  const std::vector<AltitudeNote> notes = altitudeNotes(state);
  if (notes.empty() && terrain.text.empty()) return;
  const std::size_t room = ScreenBuffer::kColumns - 1;
  // A terrain line longer than the row counts as filling it, which leaves no room for a note.
  std::size_t used = std::min(terrain.text.size(), room);
  std::string line;
  for (const AltitudeNote& note : notes) {
    // The separator is needed only when something stands before the note, and it counts towards
    // the fit: with a room of 79 and 60 used, a note may have 17 characters.
    const std::string_view separator = used + line.size() == 0 ? "" : "; ";
    // Tries the whole text, then the brief one. The break leaves only this inner loop, so the next
    // note still gets its chance.
    for (const std::string_view text : {note.text, note.brief}) {
      if (used + line.size() + separator.size() + text.size() <= room) {
        line += std::string(separator) + std::string(text);
        break;
      }
    }
  }
  state.console.locate(kMessageRow, 1);
  showMessageLine(state.console, terrain);
  if (!line.empty()) state.console.printNormal(line);
}

// Selects the best altitude anew, so a full redraw, as after help, drops the pilot's own choice.
// It must come before the light bar is drawn from selectedAltitude.
void drawScreen(PlannerState& state) {
  state.selectedAltitude = bestAltitude(state.altitudes);
  state.console.screen().clear();
  ScreenDevice screen(state.console);
  writeAltitudeTable(state, screen);
  drawNotes(state);
}

bool altitudesListed(const PlannerState& state) {
  return state.altitudes.lastListedAltitude >= kFirstListedAltitude;
}

// Without a listed altitude there is none to select and no flight plan to show: those keys are
// wrong keys then.
AltitudeCommand available(AltitudeCommand command, const PlannerState& state) {
  // Performance, trip, help and printing work on an empty list too, so the pilot can still go back
  // and change the data.
  const bool needsListed = command == AltitudeCommand::kUp || command == AltitudeCommand::kDown ||
                           command == AltitudeCommand::kFlightPlan;
  return needsListed && !altitudesListed(state) ? AltitudeCommand::kNone : command;
}

// Before a command that leaves the table or asks on the menu rows.
void leaveSelection(PlannerState& state) {
  drawSelection(state, false);
  state.console.clearRows(kMenuRow);
}

// Moves the selection one step, cyclic over the listed altitudes.
void moveSelection(PlannerState& state, int step) {
  // Needs at least one listed altitude, which available ensures by turning the arrow keys into
  // kNone otherwise. With a single one, both directions wrap back to it.
  const int last = state.altitudes.lastListedAltitude;
  drawSelection(state, false);
  int k = state.selectedAltitude + step;
  if (k < kFirstListedAltitude) k = last;
  if (k > last) k = kFirstListedAltitude;
  state.selectedAltitude = k;
  drawSelection(state, true);
}

// Each text is seven characters wide, so the heading to its right stays in place whatever the
// unit.
void speedUnitHeading(TableDevice& device, float unitFactor) {
  if (unitFactor < 1)
    device.write(" (KTS) ");
  else if (unitFactor == 1)
    device.write(" (MPH) ");
  else
    device.write("(KM/HR)");
}

// A time in the table, or asterisks when it cannot be flown.
void writeTime(PlannerState& state, TableDevice& device, float seconds) {
  if (timeFlyable(seconds)) {
    device.write(formatClock(seconds));
  } else {
    device.write(kAsterisks, TextRole::kAlarm);
    state.windDataSuspect = true;
  }
}

// The first three figures have fixed widths of 10, 6 and 9 characters and end at column 25, short
// of column 30 where the times begin. A replacement must keep the width of its figure.
void writeAltitudeLine(PlannerState& state, TableDevice& device, const AltitudeRow& row) {
  device.write(formatPicture("#######   ", {row.altitude}));
  if (row.cruiseAvailable) {
    device.write(formatPicture("####.#", {row.cruiseTas * state.unitFactor}));
  } else {
    device.write("  ****", TextRole::kAlarm);
    state.windDataSuspect = true;
  }
  // Fuel is shown only when the whole flight can be flown: an unflyable total time hides it even
  // if the sum itself is not negative.
  if (row.totalFuel < 0 || !timeFlyable(row.totalTime)) {
    device.write("   ******", TextRole::kAlarm);
    state.windDataSuspect = true;
  } else {
    // Both pictures are nine wide. From 9999.95 on, one decimal would round up to 10000.0, so the
    // decimal is dropped there: 9999.9 keeps it, 10000 is shown whole.
    device.write(formatPicture(row.totalFuel >= kFuelWithoutDecimals ? "#########" : "#######.#",
                               {row.totalFuel}));
  }
  device.moveToColumn(30);
  writeTime(state, device, row.climbTime);
  device.moveToColumn(43);
  writeTime(state, device, row.totalTime);

  device.moveToColumn(56);
  // An unknown endurance raises the warning, but one of a hundred hours or more does not: it is a
  // valid result that only does not fit HH:MM:SS.
  const bool enduranceKnown = row.available && row.enduranceAvailable;
  if (!enduranceKnown) {
    device.write(kAsterisks, TextRole::kAlarm);
    state.windDataSuspect = true;
  } else if (row.endurance < kUnflyableTime) {
    device.write(formatClock(row.endurance));
  } else {
    device.write(kOverHundredHours);
  }

  device.moveToColumn(69);
  const std::optional<float> reserve = reserveTime(row);
  // The missing value is sorted out first, because the branches below read *reserve. A low reserve
  // is only coloured as a warning, by a limit that depends on vfrFlight, and does not mark the
  // wind data as suspect.
  if (!reserve) {
    device.write(kAsterisks, TextRole::kAlarm);
    state.windDataSuspect = true;
  } else if (*reserve >= kUnflyableTime) {
    device.write(kOverHundredHours);
  } else {
    device.write(formatClock(*reserve),
                 reserveLow(*reserve, state.vfrFlight) ? TextRole::kWarning : TextRole::kNormal);
  }
  device.endLine();
}

}  // namespace

void writeAltitudeTable(PlannerState& state, TableDevice& device) {
  device.write("CRUISING  TRUE A/S   FUEL   CLIMB TIME  ");
  device.write(" TOTAL TIME    ENDURANCE     RESERVE ");
  device.endLine();
  device.write("ALTITUDE  ");
  speedUnitHeading(device, state.unitFactor);
  device.write("    BURN   (HH:MM:SS)  ");
  device.write(" (HH:MM:SS)   (HH:MM:SS)   (HH:MM:SS)");
  device.endLine();
  device.write(std::string(77, '-'), TextRole::kHighlight);
  device.endLine();

  // Cleared before the rows, so the flag speaks for this table alone; one bad figure in any row is
  // enough to set it.
  state.windDataSuspect = false;
  for (int k = kFirstListedAltitude; k <= state.altitudes.lastListedAltitude; ++k)
    writeAltitudeLine(state, device, state.altitudes.row[k]);
  // Goes to the console and not to the device, so the warning appears on the screen even while the
  // table is being printed.
  if (state.windDataSuspect) state.console.showMessage(kWindDataWarning);
}

void printAltitudeTable(PlannerState& state) {
  Console& console = state.console;
  // Without a ready printer nothing is written; the caller clears the menu rows and restores the
  // menu in either case.
  if (!askPrinterReady(console, kMenuRow)) return;
  console.clearRows(kMenuRow);
  printOnPrinter(console, kTableLocations, 4,
                 [&](TableDevice& device) { writeAltitudeTable(state, device); });
}

PlannerScreen runAltitudeScreen(PlannerState& state) {
  Console& console = state.console;
  // kScreen draws everything, kMenu only the menu rows and the light bar. The first pass needs the
  // full screen.
  RedrawLevel redraw = RedrawLevel::kScreen;
  while (true) {
    if (redraw == RedrawLevel::kScreen) drawScreen(state);
    if (redraw != RedrawLevel::kNothing) {
      drawMenu(state);
      drawSelection(state, true);
    }
    // Reset before each key, so only a command that disturbed the screen asks for a redraw. Moving
    // the selection draws its own two rows.
    redraw = RedrawLevel::kNothing;
    switch (available(boundCommand(kAltitudeKeys, console.readKeyAt(kPromptRow, 77)), state)) {
      case AltitudeCommand::kUp:
        moveSelection(state, -1);
        break;
      case AltitudeCommand::kDown:
        moveSelection(state, 1);
        break;
      case AltitudeCommand::kPerformance:
        leaveSelection(state);
        return PlannerScreen::kAircraft;
      case AltitudeCommand::kFlightPlan:
        leaveSelection(state);
        return PlannerScreen::kFlightPlan;
      case AltitudeCommand::kHelp:
        leaveSelection(state);
        // On true the whole screen is drawn again; on false the table is left standing and only
        // the menu and light bar return.
        redraw = showHelp(console, "VXALSEL3.HLP") ? RedrawLevel::kScreen : RedrawLevel::kMenu;
        break;
      case AltitudeCommand::kTrip:
        leaveSelection(state);
        console.printNormalAt(kMenuRow, 1, "Do you want to go back to the trip display screen");
        console.askYesNo();
        // On yes control goes to the trip program; on no or Esc the question is wiped and the menu
        // drawn in its place.
        if (!console.escPressed && console.yesAnswer) returnToTripScreen(state);
        console.clearRows(kMenuRow);
        redraw = RedrawLevel::kMenu;
        break;
      case AltitudeCommand::kPrint:
        leaveSelection(state);
        printAltitudeTable(state);
        console.clearRows(kMenuRow);
        redraw = RedrawLevel::kMenu;
        break;
      default:
        console.reportWrongKey();
        break;
    }
  }
}

}  // namespace vx::planner
