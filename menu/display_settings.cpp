/*
 * Shows and switches the distance unit and the text colour scheme. The unit is held as a factor,
 * and its side of 1 picks both the text and the next unit. Both settings go into the setup record
 * of MenuState; a unit change repaints one field, while the colour dialogue takes the whole screen
 * and leaves the repainting to the menu loop.
 */
#include "menu/display_settings.h"

#include <string_view>

namespace vx {
namespace {

constexpr std::string_view kUnitTexts =
    "nautical miles/kts"
    "statute miles/mph "
    "kilometers/kph    ";

int sideOfOne(float factor) {
  return (factor > 1.0f) - (factor < 1.0f);
}

}  // namespace

std::string unitText(float factor) {
  // Sides -1, 0 and 1 give the 1-based starts 1, 19 and 37, so a factor of 1 reads the statute
  // text. Each text must stay padded to 18 characters.
  const int position = 18 * sideOfOne(factor) + 19;
  return std::string(kUnitTexts.substr(static_cast<std::size_t>(position) - 1, 18));
}

float nextUnitFactor(float factor) {
  switch (sideOfOne(factor)) {
    case 0:
      return kKilometreFactor;
    case 1:
      return kNauticalMileFactor;
    default:
      return kStatuteMileFactor;
  }
}

void showUnits(MenuState& menu) {
  menu.console.locate(17, 38);
  menu.console.printBlock(" " + unitText(menu.unitFactor) + " ");
}

void nextUnit(MenuState& menu) {
  menu.unitFactor = nextUnitFactor(menu.unitFactor);
  menu.setup.setUnitFactor(menu.unitFactor);
  showUnits(menu);
}

void chooseColorScheme(MenuState& menu) {
  Console& console = menu.console;
  ScreenBuffer& screen = console.screen();
  // Set before the dialogue, so that Esc and a bare Enter also bring the menu screen back.
  menu.redrawRequested = true;
  screen.setColors(7, 0);
  screen.setBorder(0);
  screen.clear();
  screen.setColors(0, 7);
  console.locate(1, 1);
  console.print(std::string(240, ' '));
  console.locate(2, 15);
  console.print("T E X T   C O L O R   D I S P L A Y   O P T I O N S");
  for (int index = 0; index < kColorSchemeCount; ++index) {
    const ColorScheme& scheme = colorScheme(index);
    // Scheme 5 lands at column 41, rows 10 to 12; scheme 9 ends on row 18, just above the prompts.
    const int column = index % 2 == 0 ? 1 : 41;
    const int top = 4 + 3 * (index / 2);
    std::string label = "       " + std::to_string(index) + " = " + std::string(scheme.name);
    label.resize(40, ' ');
    screen.setColors(scheme.colors.normalForeground, scheme.colors.normalBackground);
    for (int r = 0; r < 3; ++r) {
      console.locate(top + r, column);
      console.print(r == 1 ? label : std::string(40, ' '));
    }
  }
  console.colors = colorScheme(0).colors;
  screen.setColors(7, 0);
  console.clearRows(19);
  console.locate(21, 1);
  console.print("Select a color scheme for text display (");
  console.print("enter a number from 0 to 9):");
  console.newLine();
  console.print("The currently selected color scheme is number ");
  console.print(std::string(1, menu.setup.colorSchemeDigit()));
  console.print(".   For best results,");
  console.newLine();
  console.print("use 0 or 1 on a monochrome monitor.  Odd");
  console.print(" nos. are for reverse video.");
  console.newLine();
  console.print("Press Enter alone to leave the color sch");
  console.print("eme as is, or Esc to cancel.");
  console.locate(21, 69);
  menu.entry.enterNumber(0, 9, false);
  // Zero is Enter alone and a negative length is Esc; both keep the stored digit.
  if (menu.entry.entryLength > 0) {
    menu.setup.setColorSchemeDigit(
        static_cast<char>('0' + static_cast<int>(menu.entry.entryValue)));
  }
  // Needed even without a new choice, because console.colors was set to scheme 0 for the dialogue.
  console.applyColorScheme(menu.setup.colorSchemeDigit());
}

}  // namespace vx
