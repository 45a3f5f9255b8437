/*
 * Paints the navaid screen from the table and the selector in NavigState. Drawing a page pulls
 * topIndex into range and sets bottomIndex; the row of the current entry is worked out from
 * topIndex, so a command that moves the selector must draw the page before a single cell. Lines
 * and cells take the colours in force, while the heading and menu choose their own.
 */
#include "navig/navaid/navaid_display.h"

#include <algorithm>
#include <string>

#include "kit/core/number_format.h"
#include "logic/navaid/navaid_text.h"

namespace vx {
namespace {

constexpr int kSeparatorRow = 19;

const NavaidRecord& entryAt(const NavigState& state, int index) {
  // The clamp guards the slot range, not the entry count: an index past the last entry can still
  // yield a slot.
  return state.navaids.slot(std::clamp(index, 0, kMaxNavaids));
}

}  // namespace

bool hasEntries(NavigState& state) {
  if (state.navaids.entryCount() > 0) return true;
  state.console.showMessage(kNoDataMessage);
  return false;
}

void setNormalColors(Console& console) {
  console.screen().setColors(console.colors.normalForeground, console.colors.normalBackground);
}

int navaidSelectorRow(const NavigState& state) {
  // With topIndex 5 and currentIndex 8 the row is 7. Nothing is clamped, so the entry must lie on
  // the page last drawn.
  return kFirstNavaidRow + state.selector.currentIndex - state.selector.topIndex;
}

void drawNavaidLineAt(NavigState& state, int row, int index) {
  state.console.locate(row, 1);
  drawNavaidLine(state, index);
}

void drawNavaidSeparator(NavigState& state) {
  state.console.printHighlightAt(kSeparatorRow, 1, std::string(80, '-'));
}

void drawNavaidHeading(NavigState& state) {
  Console& console = state.console;
  console.printNormalAt(1, 22, "NAVIGATION AID SCREEN - RELEASE 3.10");
  console.printNormalAt(2, 1, " N A M E     IDENT.   LATITUDE     LONGITUDE    ");
  console.printNormal("MAG.VAR   ELEV.  FREQ.1  FREQ.2");
  console.printNormalAt(3, 1, std::string(80, '-'));
}

void drawNavaidLine(NavigState& state, int index) {
  const NavaidRecord& record = entryAt(state, index);
  // Starting from 80 blanks overwrites the whole row, so nothing of an earlier entry stays between
  // the fields.
  std::string line(80, ' ');
  for (int column = 1; column <= kNavaidColumnCount; ++column) {
    const std::string text = navaidFieldText(record, column);
    // Screen columns count from 1, string positions from 0. Replacing as many characters as the
    // text has keeps later fields in place.
    line.replace(static_cast<std::size_t>(kNavaidFieldColumns[column] - 1), text.size(), text);
  }
  ScreenBuffer& screen = state.console.screen();
  screen.locate(screen.cursorRow(), 1);
  screen.print(line);
}

void drawNavaidPage(NavigState& state) {
  NavaidSelector& s = state.selector;
  const int entryCount = state.navaids.entryCount();
  // Callers may leave topIndex out of range: addNavaid at position 3 sets -8, which becomes 1.
  // With 40 entries the highest top is 26, so entries 26 to 40 fill rows 4 to 18.
  if (s.topIndex <= 0) {
    s.topIndex = 1;
  } else if (s.topIndex > entryCount - kNavaidPageStep) {
    s.topIndex = std::max(entryCount - kNavaidPageStep, 1);
  }
  s.bottomIndex = s.topIndex;
  if (entryCount <= 0) return;
  drawNavaidLineAt(state, kFirstNavaidRow, s.bottomIndex);
  // Rows below the last entry are not blanked here, so after the table shrinks the caller needs a
  // full redraw, as addNavaid requests for a cancelled entry.
  while (s.bottomIndex < entryCount &&
         kFirstNavaidRow + (s.bottomIndex - s.topIndex) < kLastNavaidRow) {
    ++s.bottomIndex;
    drawNavaidLineAt(state, kFirstNavaidRow + s.bottomIndex - s.topIndex, s.bottomIndex);
  }
}

void drawNavaidField(NavigState& state) {
  const int column = std::clamp(state.selector.currentColumn, 1, kNavaidColumnCount);
  state.console.locate(navaidSelectorRow(state), kNavaidFieldColumns[column]);
  state.console.print(navaidFieldText(entryAt(state, state.selector.currentIndex), column));
}

void unmarkNavaidField(NavigState& state) {
  Console& console = state.console;
  console.screen().setColors(console.colors.normalForeground, console.colors.normalBackground);
  drawNavaidField(state);
}

void drawNavaidMenu(NavigState& state) {
  Console& console = state.console;
  setNormalColors(console);
  console.clearRows(kNavaidMenuRow);
  console.printNormalAt(kNavaidMenuRow, 1, "Use the  ");
  // The PC character set shows these four codes as left, right, up and down arrows.
  console.printHighlight(std::string{'\x1b', ' ', '\x1a', ' ', '\x18', ' ', '\x19', ' '} +
                         " PgUp PgDn Home End");
  console.printNormal("  keys to select item for change or delete.");

  struct MenuItem {
    const char* letter;
    const char* text;
  };
  // Texts in the first two columns are padded to 26 and 30 characters, which puts the letters at
  // columns 1, 28 and 59 without further positioning.
  constexpr MenuItem kItems[3][3] = {
      {{"A", "=Add a new navaid entry   "},
       {"C", "=Change selected data item    "},
       {"L", "=Locate a navig. aid"}},
      {{"D", "=Delete selected navaid   "},
       {"T", "=show Trip display screens    "},
       {"H", "=Help screen display"}},
      {{"O", "=Output to the printer    "},
       {"S", "=Specify maximum file size    "},
       {"X", "=eXit to Master Menu"}},
  };
  for (int row = 0; row < 3; ++row) {
    console.locate(kNavaidMenuRow + 1 + row, 1);
    for (const MenuItem& item : kItems[row]) {
      console.printHighlight(item.letter);
      console.printNormal(item.text);
    }
  }

  const int entryCount = state.navaids.entryCount();
  const int capacity = state.navaids.capacity();
  const bool largeCount = entryCount > 999;
  const bool largeCapacity = capacity > 999;
  console.printNormalAt(24, 1, "Press appropriate key for required function:");
  // A number above 999 takes one more place, so the start moves left by one for each: column 52
  // when both are large. The right end of the text stays put.
  console.locate(24, 54 - (largeCapacity ? 1 : 0) - (largeCount ? 1 : 0));
  console.printBlock(" " + state.setup.navaidFileName() + " ");
  console.printNormal(formatPicture(largeCount ? " is#####" : " is####", {double(entryCount)}));
  console.printNormal(
      formatPicture(largeCapacity ? "/#### full" : "/### full", {double(capacity)}));
}

}  // namespace vx
