/*
 * Runs the navaid screen as an endless loop: it marks the selected field, waits for a key, carries
 * out the bound command and repaints as much as the command's RedrawLevel asks for. The selector
 * in the state is shared by all the movement steps: the top and bottom index bound the entries on
 * the page, and the current index and column name the field. Changed data is saved before control
 * goes to the trip screen or the master menu, and a cancelled save keeps the pilot here.
 */
#include "navig/navaid/navaid_screen.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "kit/core/number_format.h"
#include "kit/help.h"
#include "logic/navaid/navaid_text.h"
#include "logic/trip/rhumb_line.h"
#include "logic/trip/trip_route.h"
#include "navig/navaid/navaid_commands.h"
#include "navig/navaid/navaid_display.h"
#include "navig/navaid/navaid_file.h"
#include "navig/navig_program.h"
#include "navig/trip/trip_file.h"
#include "navig/trip/trip_screen.h"

namespace vx {
namespace {

// The values from kPreviousColumn to kLastEntry are passed on to move(). A command without a case
// of its own in commandLoop is reported as a wrong key.
enum class NavaidCommand {
  kNone,
  kPreviousColumn,
  kNextColumn,
  kPreviousEntry,
  kNextEntry,
  kPageUp,
  kPageDown,
  kFirstEntry,
  kLastEntry,
  kExit,
  kTrips,
  kHelp,
  kFileSize,
  kLocate,
  kDelete,
  kAdd,
  kChange,
  kPrint,
};

// The navaid screen's keys.
constexpr KeyBinding<NavaidCommand> kNavaidKeys[] = {
    {'4', scan::kLeft, NavaidCommand::kPreviousColumn},
    {'6', scan::kRight, NavaidCommand::kNextColumn},
    {'8', scan::kUp, NavaidCommand::kPreviousEntry},
    {'2', scan::kDown, NavaidCommand::kNextEntry},
    {'9', scan::kPgUp, NavaidCommand::kPageUp},
    {'3', scan::kPgDn, NavaidCommand::kPageDown},
    {'7', scan::kHome, NavaidCommand::kFirstEntry},
    {'1', scan::kEnd, NavaidCommand::kLastEntry},
    {'X', 0, NavaidCommand::kExit},
    {'T', 0, NavaidCommand::kTrips},
    {'H', 0, NavaidCommand::kHelp},
    {'S', 0, NavaidCommand::kFileSize},
    {'L', 0, NavaidCommand::kLocate},
    {'D', 0, NavaidCommand::kDelete},
    {'A', 0, NavaidCommand::kAdd},
    {'C', 0, NavaidCommand::kChange},
    {'O', 0, NavaidCommand::kPrint},
};

constexpr std::string_view kAtBeginning = "Selector block is at beginning of data.";
constexpr std::string_view kAtEnd = "Selector block is at end of data.";

// Repaints the field at the selector's current position, so it must be called before the selector
// moves to remove the block and after the move to show it. The normal colours are restored at the
// end so that later output does not appear in block colours.
void drawCurrentField(NavigState& state, bool block) {
  Console& console = state.console;
  if (block) {
    console.screen().setColors(console.colors.blockForeground, console.colors.blockBackground);
  } else {
    setNormalColors(console);
  }
  drawNavaidField(state);
  setNormalColors(console);
}

void drawWholeScreen(NavigState& state) {
  Console& console = state.console;
  setNormalColors(console);
  console.screen().clear();
  drawNavaidHeading(state);
  drawNavaidPage(state);
  drawNavaidSeparator(state);
  drawNavaidMenu(state);
}

// Rows 4-18 one line up (upward) or down through the scroll service, the freed line in the
// normal colours.
void scrollNavaidRegion(NavigState& state, bool upward) {
  Console& console = state.console;
  const int foreground = console.colors.normalForeground;
  const int background = console.colors.normalBackground;
  if (upward) {
    console.screen().scrollUp(kFirstNavaidRow, 1, kLastNavaidRow, 80, foreground, background);
  } else {
    console.screen().scrollDown(kFirstNavaidRow, 1, kLastNavaidRow, 80, foreground, background);
  }
}

void previousEntry(NavigState& state) {
  NavaidSelector& s = state.selector;
  // Inside the page only the index changes; the command loop draws the block at its new place.
  if (s.topIndex < s.currentIndex && s.currentIndex <= s.bottomIndex) {
    --s.currentIndex;
  } else if (s.currentIndex <= 1 || s.currentIndex != s.topIndex) {
    state.console.showMessage(kAtBeginning);
  } else {
    // The selector is on the top line with entries above it. With entries 20-34 shown and 20
    // selected, the page becomes 19-33 and entry 19 is selected. The scroll comes first, because
    // it frees the row on which entry 19 is then drawn.
    --s.topIndex;
    --s.bottomIndex;
    s.currentIndex = s.topIndex;
    scrollNavaidRegion(state, false);
    setNormalColors(state.console);
    drawNavaidLineAt(state, kFirstNavaidRow, s.topIndex);
  }
}

void nextEntry(NavigState& state) {
  NavaidSelector& s = state.selector;
  if (s.topIndex <= s.currentIndex && s.currentIndex < s.bottomIndex) {
    ++s.currentIndex;
  } else if (s.currentIndex != s.bottomIndex || s.currentIndex >= state.navaids.entryCount()) {
    // Also reached when the current entry lies outside the page, not only at the last entry.
    state.console.showMessage(kAtEnd);
  } else {
    // The mirror case at the bottom line: with 40 entries, 1-15 shown and 15 selected, the page
    // becomes 2-16 and entry 16 is drawn on the freed last row.
    ++s.topIndex;
    ++s.bottomIndex;
    s.currentIndex = s.bottomIndex;
    scrollNavaidRegion(state, true);
    setNormalColors(state.console);
    drawNavaidLineAt(state, kLastNavaidRow, s.bottomIndex);
  }
}

// Page up (a step of 14) or first entry (to the top).
void towardFirst(NavigState& state, int newTop) {
  NavaidSelector& s = state.selector;
  // The first page is already shown, so no repaint is needed. The message comes only when the
  // selector was on entry 1 already; otherwise it just jumps there.
  if (s.topIndex == 1) {
    if (s.currentIndex == 1) state.console.showMessage(kAtBeginning);
    s.currentIndex = 1;
    return;
  }
  // The new top can be below 1, for example 5 - 14 = -9. The current index is therefore taken from
  // topIndex after the page is drawn, not from newTop.
  s.topIndex = newTop;
  drawNavaidPage(state);
  s.currentIndex = s.topIndex;
}

// Page down (a step of 14) or last entry (to the bottom).
void towardLast(NavigState& state, int newTop) {
  NavaidSelector& s = state.selector;
  const int entryCount = state.navaids.entryCount();
  if (s.bottomIndex == entryCount) {
    if (s.currentIndex == entryCount) state.console.showMessage(kAtEnd);
    s.currentIndex = s.bottomIndex;
    return;
  }
  // Only the top is set here; the current index takes bottomIndex after the page is drawn. A step
  // of 14 on 15 rows keeps one line in view: from top 1 to top 15, the old last entry becomes the
  // first.
  s.topIndex = newTop;
  drawNavaidPage(state);
  s.currentIndex = s.bottomIndex;
}

// The eight movement commands.
void move(NavigState& state, NavaidCommand command) {
  if (!hasEntries(state)) return;
  NavaidSelector& s = state.selector;
  switch (command) {
    case NavaidCommand::kPreviousColumn:
      // Columns wrap round at both ends, unlike entries, which stop with a message.
      s.currentColumn = s.currentColumn <= 1 ? kNavaidColumnCount : s.currentColumn - 1;
      break;
    case NavaidCommand::kNextColumn:
      s.currentColumn = s.currentColumn >= kNavaidColumnCount ? 1 : s.currentColumn + 1;
      break;
    case NavaidCommand::kPreviousEntry:
      previousEntry(state);
      break;
    case NavaidCommand::kNextEntry:
      nextEntry(state);
      break;
    case NavaidCommand::kPageUp:
      towardFirst(state, s.topIndex - kNavaidPageStep);
      break;
    case NavaidCommand::kPageDown:
      towardLast(state, s.topIndex + kNavaidPageStep);
      break;
    case NavaidCommand::kFirstEntry:
      towardFirst(state, 1);
      break;
    case NavaidCommand::kLastEntry:
      // With 40 entries the top becomes 26, so entries 26-40 fill the 15 rows.
      towardLast(state, state.navaids.entryCount() - kNavaidPageStep);
      break;
    default:
      break;
  }
}

// Saves the navaid file, and the trip file when the trips changed, before the program leaves
// the navaid screen; false when the pilot cancelled one of the saves.
bool saveBeforeLeaving(NavigState& state) {
  state.console.clearRows(kNavaidMenuRow);
  // The navaid file goes first. If the pilot then cancels the trip save, the navaid file is
  // already written and its changed mark cleared, so the next attempt asks only for the trips.
  if (!saveNavaidFile(state, false)) return false;
  if (!state.trips.tripDataChanged()) return true;
  state.console.clearRows(22);
  return saveTripFile(state);
}

RedrawLevel exitToMasterMenu(NavigState& state) {
  if (!saveBeforeLeaving(state)) return RedrawLevel::kMenu;
  // The function has no return value after this call: it relies on the call not coming back.
  leaveForMasterMenu(state);
}

RedrawLevel showTripScreens(NavigState& state) {
  // A trip needs at least two navaids. Nothing has been cleared yet, so no redraw is asked for.
  if (state.navaids.entryCount() <= 1) {
    state.console.showMessage(kInsufficientDataMessage);
    return RedrawLevel::kNothing;
  }
  if (!saveBeforeLeaving(state)) return RedrawLevel::kMenu;
  state.trips.setSelectedLine(0);
  // The legs are computed from the current trips and navaids before the trip screen starts, after
  // the saves have gone through.
  computeAllLegs(state.trips, state.navaids, state.legs);
  runTripMode(state);
  // Back from the trip screen: the first entry's first column.
  state.selector = NavaidSelector{};
  return RedrawLevel::kScreen;
}

RedrawLevel showNavaidHelp(NavigState& state) {
  state.console.clearRows(kNavaidMenuRow);
  // The menu rows were cleared above, so the menu must be redrawn even when help reports false.
  return showHelp(state.console, "VXNAVIG3.HLP") ? RedrawLevel::kScreen : RedrawLevel::kMenu;
}

[[noreturn]] void commandLoop(NavigState& state) {
  Console& console = state.console;
  while (true) {
    drawCurrentField(state, true);
    const NavaidCommand command = boundCommand(kNavaidKeys, console.readKeyAt(24, 45));
    RedrawLevel redraw = RedrawLevel::kNothing;
    switch (command) {
      case NavaidCommand::kPreviousColumn:
      case NavaidCommand::kNextColumn:
      case NavaidCommand::kPreviousEntry:
      case NavaidCommand::kNextEntry:
      case NavaidCommand::kPageUp:
      case NavaidCommand::kPageDown:
      case NavaidCommand::kFirstEntry:
      case NavaidCommand::kLastEntry:
        // The block is removed while the selector still names the old field; after the move the
        // old one would stay highlighted.
        drawCurrentField(state, false);
        move(state, command);
        break;
      case NavaidCommand::kExit:
        drawCurrentField(state, false);
        redraw = exitToMasterMenu(state);
        break;
      case NavaidCommand::kTrips:
        drawCurrentField(state, false);
        redraw = showTripScreens(state);
        break;
      case NavaidCommand::kHelp:
        redraw = showNavaidHelp(state);
        break;
      case NavaidCommand::kFileSize:
        redraw = specifyFileSize(state);
        break;
      case NavaidCommand::kLocate:
        redraw = locateCommand(state);
        break;
      case NavaidCommand::kDelete:
        redraw = deleteNavaid(state);
        break;
      case NavaidCommand::kAdd:
        redraw = addNavaid(state);
        break;
      case NavaidCommand::kChange:
        redraw = changeNavaid(state);
        break;
      case NavaidCommand::kPrint:
        redraw = printNavaidListing(state);
        break;
      default:
        console.reportWrongKey();
        break;
    }
    if (redraw == RedrawLevel::kScreen) {
      drawWholeScreen(state);
    } else if (redraw == RedrawLevel::kMenu) {
      drawNavaidMenu(state);
    }
  }
}

}  // namespace

void runNavaidMode(NavigState& state) {
  drawWholeScreen(state);
  commandLoop(state);
}

void startNavaidMode(NavigState& state) {
  // runNavaidMode ends in the endless command loop, so the lines below run only for a table
  // without entries.
  if (state.navaids.entryCount() > 0) runNavaidMode(state);
  // An empty file: the pilot adds the first entry before the menu is shown.
  Console& console = state.console;
  setNormalColors(console);
  console.screen().clear();
  drawNavaidHeading(state);
  // The result is ignored because the separator and menu are drawn next in any case, also when no
  // entry was added.
  addNavaid(state);
  drawNavaidSeparator(state);
  drawNavaidMenu(state);
  commandLoop(state);
}

}  // namespace vx
