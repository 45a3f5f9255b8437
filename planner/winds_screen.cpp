/*
 * Takes winds leg by leg, from forecast rows and typed numbers, into state.winds, and shows one
 * leg's results as a table. enterTripWinds reads the forecast, draws the header and runs
 * enterLegWinds for each leg in order; the cursor's row hands the position from one leg to the
 * next. Typed numbers come back in state.entry.entryValue and must be taken from there before the
 * next prompt. runWindAnalysis is the key loop around the table: a change enters the selected leg
 * anew, recomputes the flight log and draws again. One table writer serves both screen and printer
 * through TableDevice.
 */
#include "planner/winds_screen.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "kit/core/number_format.h"
#include "kit/help.h"
#include "kit/key_table.h"
#include "kit/printer.h"
#include "logic/planner/forecast_temperatures.h"
#include "logic/planner/log_text.h"
#include "logic/planner/plan_format.h"
#include "planner/forecast_file.h"
#include "planner/planner_screens.h"

namespace vx::planner {
namespace {

constexpr PrintLocations kAnalysisLocations{Location::kAnalysisPrinterOpen,
                                            Location::kAnalysisPrinterWrite,
                                            Location::kAnalysisPrinterClose};

constexpr int kFirstEntryRow = 8;
constexpr int kLastAltitudeRow = 23;  // a further altitude scrolls the screen two lines
constexpr int kLastLegRow = 24;       // a further leg scrolls the screen one line
constexpr int kAltitudeColumn = 38;
constexpr int kDirectionColumn = 52;
constexpr int kSpeedColumn = 65;
// Seven columns match the number pictures: six digits and a blank for the altitude, five digits
// and two blanks for the speed. A blanked block so covers what a picture writes there.
constexpr int kBlockColumns = 7;  // the number block with its margin and cursor column
constexpr int kMenuRow = 23;
constexpr int kForecastRow = 4;
constexpr std::size_t kLineWidth = 79;
constexpr int kDeviationColumn = 72;  // of the printed analysis, after the fuel

enum class AnalysisCommand { kNone, kFlightPlan, kHelp, kChange, kPrint };

// The winds aloft analysis' keys.
constexpr KeyBinding<AnalysisCommand> kAnalysisKeys[] = {
    {'F', 0, AnalysisCommand::kFlightPlan},
    {'H', 0, AnalysisCommand::kHelp},
    {'C', 0, AnalysisCommand::kChange},
    {'O', 0, AnalysisCommand::kPrint},
};

void blankColumns(Console& console, int row, int column) {
  console.printNormalAt(row, column, std::string(kBlockColumns, ' '));
}

void scrollScreen(Console& console, int lines) {
  for (int i = 0; i < lines; ++i)
    console.screen().scrollUp(1, 1, kLastLegRow, ScreenBuffer::kColumns,
                              console.colors.normalForeground, console.colors.normalBackground);
}

// The leg number and the names of its two waypoints, and the empty altitude column.
void prepareRow(PlannerState& state, int leg, int row) {
  Console& console = state.console;
  console.printNormalAt(row, 1, formatPicture("##", {static_cast<double>(leg)}));
  // Legs count from 1 and waypoints from 0: leg 1 runs from waypoint 0 to waypoint 1. Thirteen
  // characters from column 7 end on 19, which leaves column 20 blank before the second name.
  console.printNormalAt(row, 7, firstChars(state.route.waypoint[leg - 1].nameAndIdent, 13));
  console.printNormalAt(row, 21, firstChars(state.route.waypoint[leg].nameAndIdent, 13));
  blankColumns(console, row, kAltitudeColumn);
}

// A text cut to the width of a screen line.
std::string screenLine(const std::string& text) {
  return text.substr(0, kLineWidth);
}

// A forecast speed the entry cannot take is entered at its limit, and the pilot is told.
std::string speedLimitNotice(int leg, const TypedWind& wind, float unitFactor) {
  // substr(1) drops the first character of formatFree's text, as the sentence brings its own
  // spaces.
  return "Leg " + std::to_string(leg) + ": forecast wind " +
         formatFree(wind.speedAboveLimit).substr(1) + speedUnitName(unitFactor) + " at " +
         formatFree(wind.altitude).substr(1) + "ft is above 249, entered as 249.";
}

// An entered altitude, direction and speed as the entry writes them back.
void showAltitude(Console& console, int row, float altitude) {
  console.printNormalAt(row, kAltitudeColumn, formatPicture("###### ", {altitude}));
}

void showDirection(Console& console, int row, float direction) {
  // The angle is written two columns into the block, so digits typed at the block's start would
  // stay beside it without this.
  blankColumns(console, row, kDirectionColumn);
  console.printNormalAt(row, kDirectionColumn + 2, formatAngle(direction));
}

void showSpeed(Console& console, int row, float speed) {
  console.printNormalAt(row, kSpeedColumn, formatPicture("#####  ", {speed}));
}

// The row after an altitude's row, scrolling the screen two lines at its last altitude row.
int nextAltitudeRow(Console& console, int row) {
  // From row 22 the next row is 23. From row 23 the finished row moves up to 21 and the entry goes
  // on at 23.
  if (row + 1 > kLastAltitudeRow) {
    scrollScreen(console, 2);
    return kLastAltitudeRow;
  }
  return row + 1;
}

// A number that may not be left out: an empty entry or Esc asks again.
float enterRequired(PlannerState& state, int row, int column, float high) {
  while (true) {
    state.console.locate(row, column);
    state.entry.enterNumber(0, high, false);
    // The length is tested, not the value: a typed 0 passes, so a direction of 0 and a calm wind
    // can be entered.
    if (state.entry.entryLength > 0) return state.entry.entryValue;
    state.console.showMessage("Data must be entered.");
  }
}

// True when an altitude was entered (its value in entryValue).
bool enterAltitude(PlannerState& state, int row) {
  state.console.locate(row, kAltitudeColumn);
  // showWindEntryHeader prints the same two limits from the same expressions, so a change of a
  // limit belongs in both places.
  state.entry.enterNumber(state.altitudes.row[kFirstListedAltitude].altitude,
                          highestEnterableAltitude(state.altitudes, state.vfrFlight), false);
  return state.entry.entryLength > 0;
}

// The row after a leg's last row, scrolling at the bottom of the screen.
int nextLegRow(Console& console, int row) {
  if (row + 1 > kLastLegRow) {
    scrollScreen(console, 1);
    return kLastLegRow;
  }
  return row + 1;
}

void drawAnalysis(PlannerState& state) {
  state.console.screen().clear();
  ScreenDevice screen(state.console);
  writeWindAnalysis(state, state.selectedLeg, screen);
}

// Drawn before each key is read, because printWindAnalysis clears these rows and leaves them to
// the next turn of the loop, also when the pilot declines to print.
void drawAnalysisMenu(Console& console) {
  console.printNormalAt(kMenuRow, 1, "Press ");
  console.printHighlight("C");
  console.printNormal(" to change the winds aloft for this leg.        ");
  console.printHighlight("O");
  console.printNormal("=Output to the printer ");
  console.printNormalAt(kPromptRow, 1, "Press ");
  console.printHighlight("F");
  console.printNormal(" to go back to the flight plan display.           ");
  console.printHighlight("H");
  console.printNormal("=Help screen display ");
}

void printWindAnalysis(PlannerState& state) {
  Console& console = state.console;
  console.clearRows(kMenuRow);
  if (!askPrinterReady(console, kMenuRow)) return;
  console.clearRows(kMenuRow);
  printOnPrinter(console, kAnalysisLocations, 4, [&](TableDevice& device) {
    writeWindAnalysis(state, state.selectedLeg, device, AnalysisCopy::kPrinted);
  });
}

}  // namespace

void showWindEntryHeader(PlannerState& state) {
  Console& console = state.console;
  console.screen().clear();
  console.printNormalRows(
      1, {"For best results, enter winds aloft for two or more different altitudes.",
          "When finished entering winds aloft for a particular leg, press the ENTER",
          "key by itself in response to the prompt in the ALTITUDE column."});
  console.printNormalAt(5, 37, "ALTITUDE      WIND DIR.    WIND VEL.");
  console.printNormalAt(6, 1,
                        formatPicture("LEG---FROM----------TO------------(####",
                                      {state.altitudes.row[kFirstListedAltitude].altitude}));
  console.printNormal(
      formatPicture("-#####", {highestEnterableAltitude(state.altitudes, state.vfrFlight)}));
  // These two ranges are fixed text and do not follow kHighestTypedDirection and
  // kHighestTypedSpeed, which limit the entry itself.
  console.printNormal(")-----(0-359)------(0-249)");
  console.locate(kFirstEntryRow, 1);
}

void enterLegWinds(PlannerState& state, int leg, std::span<const TypedWind> forecast) {
  Console& console = state.console;
  int row = console.screen().cursorRow();
  prepareRow(state, leg, row);

  bool typed = true;  // an altitude waits in entryValue
  if (forecast.empty()) {
    if (leg > 1) {
      console.printNormalAt(kPromptRow, 1, "Do you wish to use winds aloft from the previous leg");
      console.askYesNo();
      console.clearRows(kPromptRow);
      // The question shares row 24 with a leg written there: give the leg its names back.
      if (row == kPromptRow) prepareRow(state, leg, row);
      // Esc counts as yes here. The copy settles the leg: no altitude is asked for and
      // fillLegWinds does not run.
      if (console.escPressed || console.yesAnswer) {
        copyPreviousLegWinds(state.winds, leg);
        console.printNormalAt(row, kAltitudeColumn, "winds same as for previous leg");
        console.locate(nextLegRow(console, row), 1);
        return;
      }
    }
    // Enter at the first prompt leaves the leg's stored winds as they are, since clearLegWinds
    // comes only after an altitude was entered. On a change from the analysis, the leg so keeps
    // the winds it had.
    if (!enterAltitude(state, row)) {
      blankColumns(console, row, kAltitudeColumn);
      console.locate(nextLegRow(console, row), 1);
      return;
    }
    clearLegWinds(state.winds, leg);
  } else {
    // The forecast's rows stand as the pilot's own would; he may add more, as after any row.
    clearLegWinds(state.winds, leg);
    // Points at the first forecast row whose speed was cut; with two such rows, only the first is
    // told. The notice waits until the rows are on the screen.
    const TypedWind* cut = nullptr;
    for (const TypedWind& wind : forecast) {
      showAltitude(console, row, wind.altitude);
      showDirection(console, row, wind.direction);
      showSpeed(console, row, wind.speed);
      storeTypedWind(state.winds, leg, state.altitudes, wind, state.unitFactor);
      if (wind.speedAboveLimit > 0 && cut == nullptr) cut = &wind;
      row = nextAltitudeRow(console, row);
      prepareRow(state, leg, row);
    }
    if (cut != nullptr) console.showMessage(speedLimitNotice(leg, *cut, state.unitFactor));
    typed = enterAltitude(state, row);
  }

  while (typed) {
    // entryValue holds the altitude now and the direction after the next prompt, so it is copied
    // first.
    TypedWind wind{state.entry.entryValue, 0, 0};
    showAltitude(console, row, wind.altitude);
    wind.direction = enterRequired(state, row, kDirectionColumn, kHighestTypedDirection);
    showDirection(console, row, wind.direction);
    wind.speed = enterRequired(state, row, kSpeedColumn, kHighestTypedSpeed);
    showSpeed(console, row, wind.speed);
    storeTypedWind(state.winds, leg, state.altitudes, wind, state.unitFactor);
    row = nextAltitudeRow(console, row);
    prepareRow(state, leg, row);
    typed = enterAltitude(state, row);
  }

  // Runs after the last row, because the spread over the altitude list needs the leg's winds
  // stored.
  fillLegWinds(state.winds, leg, state.altitudes);
  // No nextLegRow here: this row was prepared but got no wind. With altitudes on rows 8 and 9,
  // Enter on row 10 ends leg 1, and leg 2 writes its number and names over row 10.
  console.locate(row, 1);
}

void enterTripWinds(PlannerState& state) {
  Console& console = state.console;
  const ForecastFile file = readForecastFile(console, state.setup);
  // Indexed by leg number, from 1 in the loop below. Without a forecast the slots stay empty, and
  // enterLegWinds then asks the pilot.
  std::array<std::vector<TypedWind>, kLegSlots> forecast;
  if (file.forecast) {
    forecast = forecastTripWinds(*file.forecast, state.route, state.altitudes, state.vfrFlight,
                                 state.unitFactor);
    state.temperatures = tripTemperatures(*file.forecast, state.route);
  }
  // A forecast that gives no leg a row is treated as unused: its validity line is not shown and
  // each leg is asked for. When this is true, file.forecast has a value, which the heading below
  // relies on.
  const bool used = std::any_of(forecast.begin(), forecast.end(),
                                [](const std::vector<TypedWind>& rows) { return !rows.empty(); });

  // Comes after the file is read, as it clears the screen.
  showWindEntryHeader(state);
  console.locate(kForecastRow, 1);
  if (used) {
    console.printNormal(screenLine("Forecast winds valid " + file.forecast->valid + " from " +
                                   file.forecast->source));
  } else if (!file.notice.empty()) {
    console.printHighlight(screenLine(file.notice));
  }
  // The forecast line moved the cursor to row 4, and the first enterLegWinds takes its row from
  // the cursor.
  console.locate(kFirstEntryRow, 1);
  for (int leg = 1; leg <= state.route.legCount(); ++leg)
    enterLegWinds(state, leg, forecast[leg]);
}

void writeWindAnalysis(PlannerState& state, int leg, TableDevice& device, AnalysisCopy copy) {
  const bool deviations =
      copy == AnalysisCopy::kPrinted && forecastTemperaturesUsed(state.altitudes);
  device.write("WINDS ALOFT ANALYSIS FOR LEG");
  device.write(formatFree(leg));
  device.write("   FROM: ", TextRole::kHighlight);
  device.write(firstChars(state.route.waypoint[leg - 1].nameAndIdent, 16));
  device.write("   TO: ", TextRole::kHighlight);
  device.write(firstChars(state.route.waypoint[leg].nameAndIdent, 16));
  device.endLine();
  device.endLine();
  device.write("-----------ALT.-----TAS----WDIR-----WVEL");
  device.write("------GS--------ETE------FUEL----------");
  device.endLine();
  device.endLine();

  // Reset for each table, so that the flag tells of the leg just written and not of one shown
  // before.
  state.windDataSuspect = false;
  for (int k = kFirstListedAltitude; k <= state.altitudes.lastListedAltitude; ++k) {
    const TextLine line =
        windAnalysisLine(leg, k, state.altitudes, state.log, state.winds, state.unitFactor);
    for (const TextPiece& piece : line.pieces) {
      device.write(piece.text, piece.alarm ? TextRole::kAlarm : TextRole::kNormal);
      if (piece.alarm) state.windDataSuspect = true;
    }
    if (deviations) {
      device.moveToColumn(kDeviationColumn);
      device.write(isaDeviationText(state.altitudes.row[k]));
    }
    device.endLine();
  }
  // Placed after the loop, so several alarmed values bring one warning, with the whole table
  // already written.
  if (state.windDataSuspect) state.console.showMessage(kWindDataWarning);
}

PlannerScreen runWindAnalysis(PlannerState& state) {
  Console& console = state.console;
  drawAnalysis(state);
  while (true) {
    drawAnalysisMenu(console);
    switch (boundCommand(kAnalysisKeys, console.readKeyAt(kPromptRow, 79))) {
      case AnalysisCommand::kFlightPlan:
        return PlannerScreen::kFlightPlan;
      case AnalysisCommand::kHelp:
        if (showHelp(console, "VXWINDS3.HLP")) drawAnalysis(state);
        break;
      case AnalysisCommand::kChange:
        showWindEntryHeader(state);
        enterLegWinds(state, state.selectedLeg);
        // Must come before the drawing: windAnalysisLine is given state.log, which holds the
        // results for the old winds until this call.
        computeFlightLog(state.route, state.parameters, state.altitudes, state.winds, state.log);
        drawAnalysis(state);
        break;
      case AnalysisCommand::kPrint:
        printWindAnalysis(state);
        break;
      default:
        console.reportWrongKey();
        break;
    }
  }
}

}  // namespace vx::planner
