/*
 * Runs the trip screen as a loop: repaint what the last command spoiled, show the selector block,
 * read one key, carry out its command. The commands edit the trip table and keep the leg table in
 * step with it, where leg n is the stretch that ends at waypoint n. Each command reports through
 * the redraw level how much must be painted again. Edits set the changed flag and are written on a
 * switch to another trip, on a wipe, on leaving the screen or on the hand-off to the planner.
 */
#include "navig/trip/trip_screen.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "kit/core/number_format.h"
#include "kit/handover.h"
#include "kit/help.h"
#include "kit/key_table.h"
#include "navig/navaid/navaid_commands.h"
#include "navig/trip/trip_display.h"
#include "navig/trip/trip_file.h"
#include "navig/trip/trip_handoff.h"

namespace vx {
namespace {

enum class TripCommand {
  kNone,
  kPreviousLine,
  kNextLine,
  kPreviousTrip,
  kNextTrip,
  kFirstTrip,
  kLastTrip,
  kExit,
  kNavaids,
  kHelp,
  kFlightPlan,
  kWipe,
  kDelete,
  kBegin,
  kAdd,
};

// The trip screen's keys.
constexpr KeyBinding<TripCommand> kTripKeys[] = {
    {'8', scan::kUp, TripCommand::kPreviousLine},
    {'2', scan::kDown, TripCommand::kNextLine},
    {'9', scan::kPgUp, TripCommand::kPreviousTrip},
    {'3', scan::kPgDn, TripCommand::kNextTrip},
    {'7', scan::kHome, TripCommand::kFirstTrip},
    {'1', scan::kEnd, TripCommand::kLastTrip},
    {'X', 0, TripCommand::kExit},
    {'N', 0, TripCommand::kNavaids},
    {'H', 0, TripCommand::kHelp},
    {'F', 0, TripCommand::kFlightPlan},
    {'W', 0, TripCommand::kWipe},
    {'D', 0, TripCommand::kDelete},
    {'B', 0, TripCommand::kBegin},
    {'A', 0, TripCommand::kAdd},
};

constexpr std::string_view kFirstTrip = "Selector block is already at first trip.";
constexpr std::string_view kLastTrip = "Selector block is already at last trip.";
constexpr std::string_view kFull = "Sorry, file area is full.";

// The trip screen's run: the program's state and the redraw level of the command running.
struct TripScreen {
  NavigState& state;
  RedrawLevel redrawLevel = RedrawLevel::kNothing;

  TripTable& trips() { return state.trips; }
  Console& console() { return state.console; }
  int trip() { return state.trips.currentTrip(); }
  // Keeps the smaller value, so a command may ask several times and the most thorough redraw wins.
  // This relies on the order of the levels: the screen level below the menu level, and that below
  // nothing.
  void lower(RedrawLevel level) { redrawLevel = std::min(redrawLevel, level); }
};

void drawCommandArea(NavigState& state) {
  Console& console = state.console;
  console.printNormalAt(21, 1, "Use the  ");
  // The two codes show as the up and down arrows in the PC character set.
  console.printHighlight("\x18 \x19  ");
  console.printNormal("keys to select a line where you want to add or delete a waypoint.");
  console.printNormalAt(22, 1, "Use ");
  console.printHighlight("PgUp PgDn Home End");
  console.printNormal(" keys to find the trip to be used.  ");
  console.printHighlight("X");
  console.printNormal("=eXit to Master Menu");
  const auto command = [&](std::string_view key, std::string_view text) {
    console.printHighlight(key);
    console.printNormal(text);
  };
  console.locate(23, 1);
  command("A", "=Add waypoint on selected line    ");
  command("B", "=Begin another trip   ");
  command("F", "=Flight plan screens");
  console.locate(24, 1);
  command("D", "=Delete the selected waypoint     ");
  command("W", "=Wipe out this trip   ");
  command("N", "=Navaid list  ");
  command("H", "=Help");
  console.locate(25, 56);
  console.printBlock(" " + state.setup.tripFileName() + " ");
  // Trips are numbered from 0 in the table and from 1 on the screen: current trip 0 with last trip
  // 9 shows as trip 1 of 10.
  console.printNormal(
      formatPicture(" trip### of###", {static_cast<double>(state.trips.currentTrip() + 1),
                                       static_cast<double>(state.trips.lastTrip() + 1)}));
}

void drawWholeScreen(NavigState& state) {
  drawTripPage(state);
  drawTripLines(state, 0);
  state.console.printHighlightAt(20, 1, std::string(80, '-'));
}

// The nearest trip holding a waypoint from `from` in steps of `step`, or -1.
int nearestTrip(const TripTable& trips, int from, int step) {
  // Both ends are tested whatever the direction, so a start outside the table is allowed: stepping
  // back from trip 0 starts at -1 and finds nothing at once.
  for (int t = from; t >= 0 && t <= trips.lastTrip(); t += step) {
    if (!trips.isEmptyTrip(t)) return t;
  }
  return -1;
}

// Makes another trip the current one. The leg table holds one trip only, so it is computed anew
// after the current trip is set.
void switchToTrip(TripScreen& screen, int trip) {
  NavigState& state = screen.state;
  state.console.clearRows(21);
  state.trips.setCurrentTrip(trip);
  computeAllLegs(state.trips, state.navaids, state.legs);
  state.trips.setSelectedLine(0);
  screen.lower(RedrawLevel::kScreen);
  // Pending edits are written at every switch. If the pilot cancels, the switch still stands and
  // the flag stays set for a later save.
  if (state.trips.tripDataChanged()) saveTripFile(state);
}

// Moves the waypoints of lines first..last-1 one line down (toward 16), legs included.
void shiftDown(NavigState& state, int first) {
  const int trip = state.trips.currentTrip();
  for (int line = kMaxWaypointIndex; line > first; --line) {
    state.trips.setWaypoint(trip, line, state.trips.waypoint(trip, line - 1));
    state.legs[static_cast<std::size_t>(line)] = state.legs[static_cast<std::size_t>(line - 1)];
  }
}

// Moves the waypoints after `line` one line up over it, legs included; the last line empties.
void shiftUp(NavigState& state, int line) {
  const int trip = state.trips.currentTrip();
  // Goes from the top down, the opposite of shiftDown, for the same reason. The leg that lands on
  // the starting line still counts from the removed waypoint, so the caller computes it again.
  for (int l = line; l < kMaxWaypointIndex; ++l) {
    state.trips.setWaypoint(trip, l, state.trips.waypoint(trip, l + 1));
    state.legs[static_cast<std::size_t>(l)] = state.legs[static_cast<std::size_t>(l) + 1];
  }
  // The last line has no successor to copy from and is emptied by hand.
  state.trips.setWaypoint(trip, kMaxWaypointIndex, 0);
  state.legs[kMaxWaypointIndex] = Leg{};
}

// Offers the navaids from position p on until the pilot takes one; 0 when none was taken.
int offerNavaids(NavigState& state, int p) {
  Console& console = state.console;
  // Positions count up to and including entryCount(). A No moves on to the next entry; running
  // past the end gives 0, the same result as Esc.
  while (p <= state.navaids.entryCount()) {
    console.clearRows(21);
    const NameAndIdentifier offered = state.navaids.slot(p).nameAndIdentifier();
    console.printNormalAt(21, 1,
                          "The next navigation aid in the file is \"" +
                              std::string(offered.begin(), offered.end()) + "\"");
    console.printNormalAt(22, 1, "Is this OK                  (Press ");
    console.printHighlight("Esc");
    console.printNormal(" key to cancel)");
    console.locate(22, 11);
    console.askYesNo();
    if (console.escPressed) return 0;
    if (console.yesAnswer) return p;
    ++p;
  }
  return 0;
}

// Inserts a navaid before the selected waypoint, or appends it when the selected line is empty.
// The trip is not touched until a navaid has been chosen, so each early return leaves it as it
// was.
void addWaypoint(TripScreen& screen) {
  NavigState& state = screen.state;
  Console& console = state.console;
  TripTable& trips = state.trips;
  const int trip = trips.currentTrip();
  // Waypoints stand without gaps, so a filled last line means a full trip. The test also protects
  // that line from being pushed out by shiftDown.
  if (trips.waypoint(trip, kMaxWaypointIndex) != 0) {
    console.showMessage(kFull);
    return;
  }
  // Asked for before the first prompt, so that the command area comes back however the dialogue
  // ends.
  screen.lower(RedrawLevel::kMenu);
  const LocateResult found = locateNavaid(state);
  if (found.cancelled) return;
  int p = found.position;
  // A name not found may be a code: KAUS finds Austin, SFO the VOR *SFO.
  const int byCode = found.exact ? 0 : state.navaids.findCode(state.entry.typedText());
  // A match by code takes precedence over the position the name search ended at.
  if (byCode != 0) p = byCode;
  if (!found.exact && byCode == 0) {
    std::string key = state.entry.typedText();
    key.resize(kNameAndIdentifierLength, ' ');
    console.showMessage("\"" + key + "\" not found.");
    // The search ended behind the last entry, so there is no following navaid to offer.
    if (p > state.navaids.entryCount()) return;
    p = offerNavaids(state, p);
    if (p == 0) return;
  }
  const int line = trips.selectedLine();
  if (trips.waypoint(trip, line) != 0) shiftDown(state, line);
  trips.setWaypoint(trip, line, p);
  computeLeg(trips, state.navaids, line, state.legs);
  if (line < kMaxWaypointIndex) computeLeg(trips, state.navaids, line + 1, state.legs);
  drawTripLines(state, line);
  // Moving on lets the next add place its waypoint behind this one. On the last line the selector
  // stays.
  if (line < kMaxWaypointIndex) trips.setSelectedLine(line + 1);
  trips.setTripDataChanged(true);
}

// Removes the selected waypoint after a Yes and closes the gap. Deleting the only waypoint leads
// straight into an add.
void deleteWaypoint(TripScreen& screen) {
  NavigState& state = screen.state;
  Console& console = state.console;
  TripTable& trips = state.trips;
  const int trip = trips.currentTrip();
  const int line = trips.selectedLine();
  if (trips.isEmptyTrip(trip)) {
    console.showMessage(kNoDataMessage);
    return;
  }
  // The selector may stand on the empty line behind the last waypoint, where there is nothing to
  // delete.
  if (trips.waypoint(trip, line) == 0) {
    console.reportWrongKey();
    return;
  }
  screen.lower(RedrawLevel::kMenu);
  console.clearRows(21);
  console.beep();
  console.printNormalAt(21, 1, "Delete this waypoint");
  console.askYesNo();
  if (console.escPressed || !console.yesAnswer) return;
  drawTripSelector(state, false);
  const int last = trips.tripLength(trip) - 1;
  // The trip gets one line shorter, and drawTripLines stops at the first empty line without
  // clearing it. With a trip length of 5, last is 4 and row 7 is blanked.
  console.printNormalAt(last + 3, 1, std::string(80, ' '));
  trips.setTripDataChanged(true);
  // No waypoint follows the deleted one, so no leg needs mending; the line is emptied and the
  // selector goes to the waypoint before it.
  if (last <= line) {
    trips.setWaypoint(trip, last, 0);
    state.legs[static_cast<std::size_t>(last)] = Leg{};
    if (last - 1 >= 0) {
      trips.setSelectedLine(last - 1);
      return;
    }
    addWaypoint(screen);  // the trip's only waypoint is gone
    return;
  }
  shiftUp(state, line);
  computeLeg(trips, state.navaids, line, state.legs);
  drawTripLines(state, line);
}

void wipeTrip(TripScreen& screen) {
  NavigState& state = screen.state;
  Console& console = state.console;
  TripTable& trips = state.trips;
  if (trips.isEmptyTrip(trips.currentTrip())) {
    console.showMessage(kNoDataMessage);
    return;
  }
  screen.lower(RedrawLevel::kMenu);
  drawTripSelector(state, false);
  console.clearRows(21);
  console.beep();
  console.printNormalRows(21, {"Confirm your wish to wipe out (delete) this trip",
                               "Space will be made available for another trip. Your navaid file"});
  console.printNormalAt(23, 1, "will not be affected. Press the ");
  console.printHighlight("Esc");
  console.printNormal(" key to cancel this function.");
  console.locate(21, 49);
  console.askYesNo();
  console.clearRows(21);
  if (console.escPressed || !console.yesAnswer) return;
  const int wiped = trips.currentTrip();
  clearTrip(trips, state.legs, wiped);
  // Must be set before switchToTrip, which writes the file only when the flag is set.
  trips.setTripDataChanged(true);
  // Later trips are preferred to earlier ones: after wiping trip 3 the search tries 4 and up, then
  // 2, 1 and 0.
  int next = nearestTrip(trips, wiped + 1, 1);
  if (next < 0) next = nearestTrip(trips, wiped - 1, -1);
  if (next >= 0) {
    switchToTrip(screen, next);
    return;
  }
  // No trip with a waypoint is left. There is no switch in this case, so the save and the full
  // redraw are asked for here.
  trips.setCurrentTrip(0);
  trips.setSelectedLine(0);
  saveTripFile(state);
  screen.lower(RedrawLevel::kScreen);
}

void beginAnotherTrip(TripScreen& screen) {
  NavigState& state = screen.state;
  TripTable& trips = state.trips;
  const int previous = trips.currentTrip();
  // An empty current trip is used as it is, without looking for another one.
  if (trips.isEmptyTrip(previous)) {
    trips.setSelectedLine(0);
  } else {
    int empty = -1;
    // Takes the lowest empty trip, which may lie before the current one.
    for (int t = 0; t <= trips.lastTrip() && empty < 0; ++t) {
      if (trips.isEmptyTrip(t)) empty = t;
    }
    if (empty < 0) {
      state.console.showMessage(kFull);
      return;
    }
    trips.setCurrentTrip(empty);
    trips.setSelectedLine(0);
    state.legs = LegTable{};
    // Drawn at once and not left to the command loop, because the add below asks its questions
    // before the loop paints again.
    drawTripPage(state);
    state.console.printHighlightAt(20, 1, std::string(80, '-'));
  }
  // The test after the add must see only an Esc pressed during that add, not one left from an
  // earlier prompt.
  state.console.escPressed = false;
  addWaypoint(screen);
  // Esc returns to the trip the pilot came from. If the add ends without a waypoint in another
  // way, the new, empty trip stays current.
  if (state.console.escPressed && previous != trips.currentTrip()) switchToTrip(screen, previous);
}

void moveSelector(TripScreen& screen, TripCommand command) {
  NavigState& state = screen.state;
  Console& console = state.console;
  TripTable& trips = state.trips;
  const int trip = trips.currentTrip();
  const int line = trips.selectedLine();
  switch (command) {
    case TripCommand::kPreviousLine:
      if (line > 0) {
        trips.setSelectedLine(line - 1);
      } else if (trips.isEmptyTrip(trip)) {
        console.showMessage(kNoDataMessage);
      } else {
        // Going up from the first line wraps round to the line where the next waypoint would be
        // appended.
        trips.setSelectedLine(trips.appendLine(trip));
      }
      break;
    case TripCommand::kNextLine:
      if (trips.waypoint(trip, line) != 0 && line < kMaxWaypointIndex) {
        trips.setSelectedLine(line + 1);
      } else {
        trips.setSelectedLine(0);
        if (trips.isEmptyTrip(trip)) console.showMessage(kNoDataMessage);
      }
      break;
    case TripCommand::kPreviousTrip: {
      // Empty trips are skipped, so one key press may pass over several trip numbers.
      const int below = nearestTrip(trips, trip - 1, -1);
      if (below < 0) {
        console.showMessage(kFirstTrip);
      } else {
        switchToTrip(screen, below);
      }
      break;
    }
    case TripCommand::kNextTrip: {
      const int above = nearestTrip(trips, trip + 1, 1);
      if (above < 0) {
        console.showMessage(kLastTrip);
      } else {
        switchToTrip(screen, above);
      }
      break;
    }
    case TripCommand::kFirstTrip: {
      const int first = nearestTrip(trips, 0, 1);
      if (first < 0) {
        console.showMessage(kNoDataMessage);
      } else if (first == trip) {
        // The current trip is already the first one with a waypoint, so nothing is switched or
        // saved.
        console.showMessage(kFirstTrip);
      } else {
        switchToTrip(screen, first);
      }
      break;
    }
    case TripCommand::kLastTrip: {
      const int last = nearestTrip(trips, trips.lastTrip(), -1);
      if (last < 0) {
        console.showMessage(kNoDataMessage);
      } else if (last == trip) {
        console.showMessage(kLastTrip);
      } else {
        switchToTrip(screen, last);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

void runTripMode(NavigState& state) {
  Console& console = state.console;
  TripScreen screen{state};
  // Computed on every entry, since the navaid screen may have been at work on the same state in
  // between.
  computeAllLegs(state.trips, state.navaids, state.legs);
  screen.redrawLevel = RedrawLevel::kScreen;
  while (true) {
    if (screen.redrawLevel == RedrawLevel::kScreen) drawWholeScreen(state);
    // Holds for the screen level too, so a full redraw also paints the command area.
    if (screen.redrawLevel != RedrawLevel::kNothing) drawCommandArea(state);
    // Reset before the key is read, so that the level collects only what the next command asks
    // for.
    screen.redrawLevel = RedrawLevel::kNothing;
    drawTripSelector(state, true);
    const TripCommand command = boundCommand(kTripKeys, console.readKeyAt(24, 80));
    switch (command) {
      case TripCommand::kPreviousLine:
      case TripCommand::kNextLine:
      case TripCommand::kPreviousTrip:
      case TripCommand::kNextTrip:
      case TripCommand::kFirstTrip:
      case TripCommand::kLastTrip:
        // The block is drawn at the selected line, so it has to be put back to normal colours
        // before the selection moves; afterwards the old line could no longer be found.
        drawTripSelector(state, false);
        moveSelector(screen, command);
        break;
      case TripCommand::kExit:
        drawTripSelector(state, false);
        console.clearRows(21);
        // handOver does not return, so the line below runs only after a cancelled save and brings
        // back the cleared command area.
        if (saveTripFile(state)) handOver(console, state.setup, kMenuProgramName, 'S');
        screen.lower(RedrawLevel::kMenu);
        break;
      case TripCommand::kNavaids:
        drawTripSelector(state, false);
        console.clearRows(21);
        if (saveTripFile(state)) {
          // The navaid screen is to open with its selector at the start values. Returning is what
          // hands control to it, and it happens only once the trips are saved.
          state.selector = NavaidSelector{};
          return;
        }
        screen.lower(RedrawLevel::kMenu);
        break;
      case TripCommand::kHelp:
        drawTripSelector(state, false);
        console.clearRows(21);
        screen.lower(showHelp(console, "VXTRIPF3.HLP") ? RedrawLevel::kScreen : RedrawLevel::kMenu);
        break;
      case TripCommand::kFlightPlan:
        // Comes back only when the hand-off did not take place.
        screen.lower(handOffTrip(state));
        break;
      case TripCommand::kWipe:
        wipeTrip(screen);
        break;
      case TripCommand::kDelete:
        deleteWaypoint(screen);
        break;
      case TripCommand::kBegin:
        beginAnotherTrip(screen);
        break;
      case TripCommand::kAdd:
        addWaypoint(screen);
        break;
      default:
        console.reportWrongKey();
        break;
    }
  }
}

}  // namespace vx
