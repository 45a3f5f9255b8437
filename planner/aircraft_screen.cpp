/*
 * Shows one aircraft at a time, edits its fields in place and either returns the next planner
 * screen or hands over to the trip program. Drawing, key loop and entry chain share the planner
 * state: currentAircraft picks the column of the value rows, selectedItem the lit field, and
 * aircraftDataChanged tells the save whether to write. Items from 0 up are table rows; identifier
 * and description have negative numbers. A computation first needs a complete aircraft, then
 * saves, reads the terrain, lists the altitudes, takes the winds if asked for, and computes.
 */
#include "planner/aircraft_screen.h"

#include <cmath>
#include <string>

#include "kit/core/number_format.h"
#include "kit/handover.h"
#include "kit/help.h"
#include "kit/key_table.h"
#include "planner/aircraft_file.h"

namespace vx::planner {
namespace {

constexpr std::string_view kReleaseText = "RELEASE 3.10";
constexpr std::string_view kHelpFile = "VXAIRCF3.HLP";
constexpr int kLabelColumn = 15;
constexpr int kValueColumn = 59;
constexpr int kIdentifierColumn = 49;   // the blank before the identifier
// The heading "ID: " starts at column 46, so an 8-character identifier fills 50 to 57, "  DESC.: "
// fills 58 to 66 and the description starts at 67. The sum holds only while the identifier keeps
// its full 8 characters.
constexpr int kDescriptionColumn = 66;  // the blank before the description
constexpr int kAircraftBoxColumn = 65;
// Row 0 shares its line with the identifier: 29 characters from column 15 end at column 43, which
// leaves two blanks before "ID:" at 46.
constexpr std::size_t kRowZeroLabelWidth = 29;
constexpr std::size_t kValueFieldWidth = 10;
constexpr int kIdentifierEntryWidth = 8;
// From column 67, 13 characters end at 79, so the blank drawn after a description still fits in
// column 80.
constexpr int kDescriptionEntryWidth = 13;

const char kUpArrow = '\x18';
const char kDownArrow = '\x19';

// kNone has no case in run and is answered there as a wrong key.
enum class AircraftCommand {
  kNone,
  kPreviousItem,
  kNextItem,
  kPreviousAircraft,
  kNextAircraft,
  kChange,
  kTrip,
  kHelp,
  kWinds,
  kAltitudes,
};

// The aircraft screen's keys.
constexpr KeyBinding<AircraftCommand> kAircraftKeys[] = {
    {'8', scan::kUp, AircraftCommand::kPreviousItem},
    {'2', scan::kDown, AircraftCommand::kNextItem},
    {'9', scan::kPgUp, AircraftCommand::kPreviousAircraft},
    {'3', scan::kPgDn, AircraftCommand::kNextAircraft},
    {'C', 0, AircraftCommand::kChange},
    {'T', 0, AircraftCommand::kTrip},
    {'H', 0, AircraftCommand::kHelp},
    {'W', 0, AircraftCommand::kWinds},
    {'A', 0, AircraftCommand::kAltitudes},
};

int screenRow(int row) {
  return row + 1;
}

// The limits are further columns of the same row, next to the aircraft's own values. Both ends
// count as acceptable.
bool inLimits(const PerformanceItem& item, int column) {
  const auto& v = item.value;
  return v[column] >= v[kMinimumColumn] && v[column] <= v[kMaximumColumn];
}

// The first value row after `row`, or nothing up to row 20.
std::optional<int> nextValueRow(const AircraftData& data, int row) {
  // Starting after `row` means that -1 searches from row 0, which is how the description entry
  // finds the first value.
  for (int j = row + 1; j < kPerformanceItemCount; ++j)
    if (isValueRow(data.item[j])) return j;
  return std::nullopt;
}

// Keeps no state of its own beyond two references: the selection and the aircraft number live in
// the planner state, where the free entry functions change them too.
class AircraftScreen {
 public:
  explicit AircraftScreen(PlannerState& state) : s_(state), console_(state.console) {}

  PlannerScreen run();

 private:
  void drawAll();
  void drawMenu();
  void drawItem(int item, bool selected);
  void select(int item);
  void nextAircraft(int step);
  void clearMenuRows() { console_.clearRows(23); }
  // Before a command that leaves the screen or asks on the menu rows.
  void leaveMenu() {
    // The item is redrawn plain but stays selected, so run can light it again if the pilot remains
    // on this screen.
    clearMenuRows();
    drawItem(s_.selectedItem, false);
  }

  PlannerState& s_;
  Console& console_;
};

// Draws neither the menu nor the lit item; run adds both on each pass of its loop.
void AircraftScreen::drawAll() {
  const AircraftData& data = s_.aircraft;
  const AircraftName& name = data.nameOf(s_.currentAircraft);
  console_.applyNormalColors();
  console_.screen().clear();
  console_.printNormalAt(1, 1, kReleaseText);
  console_.printNormalAt(1, kLabelColumn, data.item[0].label.substr(0, kRowZeroLabelWidth));
  console_.printNormalAt(1, 46, "ID: " + name.identifier + "  DESC.: " + name.description);
  for (int j = 0; j < kPerformanceItemCount; ++j) {
    if (j > 0) {
      console_.printNormalAt(screenRow(j), kLabelColumn, data.item[j].label);
    }
    if (isValueRow(data.item[j])) {
      console_.printNormalAt(screenRow(j), kValueColumn, aircraftValueText(s_, j));
    }
  }
  console_.printHighlightAt(22, 1, std::string(79, '-'));

  console_.printNormalAt(kMessageRow, 1, "Note: Airspeeds entered & shown in ");
  // A factor of exactly 1 means mph, so stored speeds are in mph and the factor turns them into
  // the unit named here.
  console_.printHighlight(s_.unitFactor < 1.0f ? "knots" : s_.unitFactor == 1.0f ? "mph" : "km/hr");
  console_.messageShown = true;
  // Each full redraw puts the selection back on the departure temperature, so changing the
  // aircraft also drops the item chosen before.
  s_.selectedItem = kDepartureTemperature;
}

void AircraftScreen::drawMenu() {
  console_.printNormalAt(23, 1, "Use ");
  console_.printHighlight("PgUp/PgDn");
  console_.printNormal(" to select aircraft, then  ");
  console_.printHighlight(std::string{kUpArrow, ' ', kDownArrow});
  console_.printNormal("  keys to select item to be changed.");
  console_.locate(24, 1);
  const auto key = [&](std::string_view letter, std::string_view text) {
    console_.printHighlight(letter);
    console_.printNormal(text);
  };
  key("T", "=Trip screen  ");
  key("C", "=Change selected item  ");
  key("W", "=Winds aloft  ");
  key("A", "=Altitude select  ");
  key("H", "=Help");
  console_.printNormalAt(kMessageRow, kAircraftBoxColumn, "Aircraft");
  // The aircraft are consecutive columns of the value rows; subtracting the first column and
  // adding 1 makes that column show as 1 of 3.
  console_.printHighlight(formatPicture(
      "## of 3", {static_cast<double>(s_.currentAircraft - kFirstAircraftColumn + 1)}));
}

// Writes the item over itself, lit or plain. Identifier and description get a blank on each side,
// so their text starts one column after the cursor position.
void AircraftScreen::drawItem(int item, bool selected) {
  const AircraftName& name = s_.aircraft.nameOf(s_.currentAircraft);
  std::string text;
  if (item == kIdentifierItem) {
    console_.locate(1, kIdentifierColumn);
    text = " " + name.identifier + " ";
  } else if (item == kDescriptionItem) {
    console_.locate(1, kDescriptionColumn);
    text = " " + name.description + " ";
  } else {
    // A row that holds no value has nothing to light, and the screen stays as it is.
    if (!isValueRow(s_.aircraft.item[item])) return;
    console_.locate(screenRow(item), kValueColumn);
    text = aircraftValueText(s_, item);
  }
  if (selected) {
    console_.printBlock(text);
  } else {
    console_.printNormal(text);
  }
}

// The old item is unlit before selectedItem changes, because afterwards its number is gone. If
// both are the same item, the second draw lights it again.
void AircraftScreen::select(int item) {
  drawItem(s_.selectedItem, false);
  s_.selectedItem = item;
  drawItem(item, true);
}

// Steps by one column and wraps at both ends. Nothing is saved here: the changes of all three
// aircraft stay together in the state.
void AircraftScreen::nextAircraft(int step) {
  int a = s_.currentAircraft + step;
  if (a < kFirstAircraftColumn) a = kLastAircraftColumn;
  if (a > kLastAircraftColumn) a = kFirstAircraftColumn;
  s_.currentAircraft = a;
  drawAll();
}

// Menu and selection are drawn again before each key, so a command may clear the menu rows or
// unlight the item and need not restore them.
PlannerScreen AircraftScreen::run() {
  drawAll();
  while (true) {
    drawMenu();
    drawItem(s_.selectedItem, true);
    const AircraftCommand command = boundCommand(kAircraftKeys, console_.readKeyAt(24, 80));
    switch (command) {
      case AircraftCommand::kPreviousItem:
        select(adjacentAircraftItem(s_.aircraft, s_.selectedItem, -1));
        break;
      case AircraftCommand::kNextItem:
        select(adjacentAircraftItem(s_.aircraft, s_.selectedItem, +1));
        break;
      case AircraftCommand::kPreviousAircraft:
        nextAircraft(-1);
        break;
      case AircraftCommand::kNextAircraft:
        nextAircraft(+1);
        break;
      case AircraftCommand::kChange:
        clearMenuRows();
        changeSelectedItem(s_);
        break;
      case AircraftCommand::kTrip:
        leaveMenu();
        // The save comes before the question. If it is cancelled the question is not asked, and
        // the data stays marked as changed for the next attempt.
        if (saveAircraftData(s_) == AircraftSaveResult::kCancelled) break;
        // Set before the question, so the setup keeps this aircraft even when the answer is no.
        s_.setup.setSelectedAircraft(static_cast<std::int16_t>(s_.currentAircraft));
        console_.printNormalAt(23, 1, "Do you want to go back to the trip display screen");
        console_.askYesNo();
        if (!console_.escPressed && console_.yesAnswer) returnToTripScreen(s_);
        clearMenuRows();
        break;
      case AircraftCommand::kHelp:
        leaveMenu();
        if (showHelp(console_, kHelpFile)) {
          drawAll();
        } else {
          console_.printHighlightAt(22, 1, std::string(79, '-'));
        }
        break;
      case AircraftCommand::kWinds:
      case AircraftCommand::kAltitudes: {
        leaveMenu();
        const PlannerScreen next = startComputation(s_, command == AircraftCommand::kWinds);
        // kAircraft means that the pilot stays: the loop goes on with the same object and the
        // entries made so far.
        if (next != PlannerScreen::kAircraft) return next;
        break;
      }
      default:
        console_.reportWrongKey();
        break;
    }
  }
}

// The value as the pilot types it: speeds in display units.
float displayValue(const PlannerState& state, int row) {
  const float stored = state.aircraft.item[row].value[state.currentAircraft];
  return isSpeedRow(row) ? stored * state.unitFactor : stored;
}

// The entry of value rows from `row` on, for as long as the next one is out of its limits.
void enterValues(PlannerState& state, int row) {
  Console& console = state.console;
  Entry& entry = state.entry;
  AircraftData& data = state.aircraft;
  const int column = state.currentAircraft;
  int j = row;
  while (true) {
    PerformanceItem& item = data.item[j];
    console.printNormalAt(23, 1,
                          "Acceptable range =" + formatFree(item.value[kMinimumColumn]) + "to" +
                              formatFree(item.value[kMaximumColumn]));
    console.printNormalAt(23, 40, "Enter new value:");
    entry.enterNumber(item.value[kMinimumColumn], item.value[kMaximumColumn], true);
    // Esc or an empty entry ends the chain before this row is touched; rows entered earlier in the
    // chain keep their new values.
    if (console.escPressed || entry.entryLength <= 0) return;
    // Turns a typed speed back into the stored unit, the reverse of displayValue: with a factor of
    // 0.5, a typed 60 is stored as 120 and shown as 60 again.
    const float value = isSpeedRow(j) ? entry.entryValue / state.unitFactor : entry.entryValue;
    // Blanks the old number first, since a shorter new one would leave its last digits standing.
    console.printNormalAt(screenRow(j), kValueColumn, std::string(kValueFieldWidth, ' '));
    state.aircraftDataChanged = true;
    // This value is set through the whole table, without the current column, and no further row is
    // asked for after it.
    if (j == kDepartureTemperature) {
      setDepartureTemperature(data, value);
      return;
    }
    item.value[column] = value;
    const std::optional<int> k = nextValueRow(data, j);
    // Only the next value row is tested. The chain stops at the first one within its limits, even
    // if a later row is still outside.
    if (!k || inLimits(data.item[*k], column)) return;
    console.clearRows(23);
    // The chain does not return to run between rows, so it must itself draw the finished row plain
    // and light the next one.
    console.printNormalAt(screenRow(j), kValueColumn, aircraftValueText(state, j));
    state.selectedItem = *k;
    console.locate(screenRow(*k), kValueColumn);
    console.printBlock(aircraftValueText(state, *k));
    j = *k;
  }
}

// The first characters of the entry, blank padded to the width.
std::string enteredText(const Entry& entry, int width) {
  // substr only cuts; any padding must already be in entryText.
  return entry.entryText.substr(0, static_cast<std::size_t>(width));
}

}  // namespace

std::string aircraftValueText(const PlannerState& state, int row) {
  return formatFree(displayValue(state, row));
}

int adjacentAircraftItem(const AircraftData& data, int item, int step) {
  // Positions 0..22 stand for description, identifier, rows 0..20.
  constexpr int kPositions = kPerformanceItemCount + 2;
  int position = item - kDescriptionItem;
  for (int tries = 0; tries < kPositions; ++tries) {
    // Adding kPositions keeps the remainder from going negative: up from position 0 gives (0 - 1 +
    // 23) % 23 = 22, row 20, and down from 22 gives 0, the description.
    position = (position + step + kPositions) % kPositions;
    const int candidate = position + kDescriptionItem;
    // The test for a negative candidate comes first, because identifier and description have no
    // row in data.item. Both are accepted at once, so a search over empty rows ends there at the
    // latest.
    if (candidate < 0 || isValueRow(data.item[candidate])) return candidate;
  }
  return item;
}

// The blocks follow each other without else: each moves selectedItem on to the next item in need,
// and the block below picks it up. For a new aircraft one call can thus lead from the identifier
// through a blank description into the value rows.
void changeSelectedItem(PlannerState& state) {
  Console& console = state.console;
  Entry& entry = state.entry;
  AircraftName& name = state.aircraft.nameOf(state.currentAircraft);

  if (state.selectedItem == kIdentifierItem) {
    console.printNormalAt(23, 1, "Enter the aircraft identifier:");
    entry.enterText(kIdentifierEntryWidth);
    if (console.escPressed || entry.entryLength <= 0) return;
    name.identifier = enteredText(entry, kIdentifierEntryWidth);
    state.aircraftDataChanged = true;
    if (textPresent(name.description)) return;
    console.clearRows(23);
    console.printNormalAt(1, kIdentifierColumn, " " + name.identifier + " ");
    state.selectedItem = kDescriptionItem;
    console.locate(1, kDescriptionColumn);
    console.printBlock(" " + name.description + " ");
  }

  if (state.selectedItem == kDescriptionItem) {
    console.printNormalAt(23, 1, "Enter the aircraft description:");
    entry.enterText(kDescriptionEntryWidth);
    if (console.escPressed || entry.entryLength <= 0) return;
    name.description = enteredText(entry, kDescriptionEntryWidth);
    state.aircraftDataChanged = true;
    const std::optional<int> first = nextValueRow(state.aircraft, -1);
    if (!first || inLimits(state.aircraft.item[*first], state.currentAircraft)) return;
    console.clearRows(23);
    console.printNormalAt(1, kDescriptionColumn, " " + name.description + " ");
    state.selectedItem = *first;
    console.locate(screenRow(*first), kValueColumn);
    console.printBlock(aircraftValueText(state, *first));
  }

  // Identifier and description are negative, so only a table row gets here, either selected from
  // the start or reached through the description.
  if (state.selectedItem >= 0) enterValues(state, state.selectedItem);
}

// Returns false even if the pilot fills every gap in the entry started here; the command has to be
// given again, which repeats the check.
bool checkAircraftComplete(PlannerState& state) {
  const std::optional<int> missing = firstIncompleteItem(state.aircraft, state.currentAircraft);
  if (!missing) return true;
  Console& console = state.console;
  console.showMessage(kMissingDataMessage);
  state.selectedItem = *missing;
  const AircraftName& name = state.aircraft.nameOf(state.currentAircraft);
  if (*missing == kIdentifierItem) {
    console.locate(1, kIdentifierColumn);
    console.printBlock(" " + name.identifier + " ");
  } else if (*missing == kDescriptionItem) {
    console.locate(1, kDescriptionColumn);
    console.printBlock(" " + name.description + " ");
  }
  changeSelectedItem(state);
  return false;
}

PlannerScreen startComputation(PlannerState& state, bool withWinds) {
  Console& console = state.console;
  if (!checkAircraftComplete(state)) return PlannerScreen::kAircraft;

  state.setup.setSelectedAircraft(static_cast<std::int16_t>(state.currentAircraft));
  state.setup.setHandOverLetter('@');
  // saveAircraftData keeps record 0 as it finds it on the disk, so the setup record goes out first
  // and the rewritten file carries it along.
  writeSetupRecord(console, state.setup);
  if (saveAircraftData(state) == AircraftSaveResult::kCancelled) return PlannerScreen::kAircraft;

  state.parameters = workingParameters(state.aircraft, state.currentAircraft);
  // The answer is read from the console only at listAltitudes, so no other yes/no question may
  // come in between. Esc stays on the aircraft screen with the file already saved.
  console.printNormalAt(23, 22, "Do you wish to fly VFR");
  console.askYesNo();
  if (console.escPressed) return PlannerScreen::kAircraft;
  state.terrain = readTerrainNotes(console, state.setup, state.route);
  state.minimumSafeAltitude = state.terrain.route.minimumFeet
                                  ? static_cast<float>(*state.terrain.route.minimumFeet)
                                  : kNoMinimumSafeAltitude;
  listAltitudes(state, state.route, console.yesAnswer);

  // The winds must be in the state before the computation runs on it.
  if (withWinds) enterTripWinds(state);
  computeAllAltitudes(state, state.route, state.aircraft.airspeedFactor);
  return PlannerScreen::kAltitudes;
}

PlannerScreen runAircraftScreen(PlannerState& state) {
  // Each visit starts from the aircraft in the setup record. startComputation stores the current
  // one there, so coming back from the altitudes shows the same aircraft.
  state.currentAircraft = aircraftColumn(state.setup.selectedAircraft());
  AircraftScreen screen(state);
  return screen.run();
}

// Does not save aircraft data: the trip key does so beforehand, and startComputation before it
// leads to the altitudes.
void returnToTripScreen(PlannerState& state) {
  handOver(state.console, state.setup, kNavigProgramName, 'T');
}

}  // namespace vx::planner
