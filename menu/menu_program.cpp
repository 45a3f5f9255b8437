/*
 * Draws the master menu and runs its key loop until the user quits to DOS or the maintenance
 * program takes over. Start-up checks the setup record, copies its unit factor and paints the
 * screen; after that, keys are looked up in one table and dispatched. Commands share one MenuState
 * and set redrawRequested when they have overwritten the screen, which the loop then repaints.
 */
#include "menu/menu_program.h"

#include <string>
#include <string_view>

#include "kit/handover.h"
#include "kit/help.h"
#include "kit/key_table.h"
#include "kit/program.h"
#include "menu/data_path.h"
#include "menu/display_settings.h"
#include "menu/menu_state.h"

namespace vx {
namespace {

enum class MenuCommand {
  kNone,
  kDataPath,
  kFileNames,
  kHelp,
  kQuit,
  kNavaids,
  kTrips,
  kVideo,
  kUnits
};

// The master menu's keys.
constexpr KeyBinding<MenuCommand> kMenuKeys[] = {
    {'P', 0, MenuCommand::kDataPath}, {'C', 0, MenuCommand::kFileNames},
    {'H', 0, MenuCommand::kHelp},     {'Q', 0, MenuCommand::kQuit},
    {'N', 0, MenuCommand::kNavaids},  {'T', 0, MenuCommand::kTrips},
    {'V', 0, MenuCommand::kVideo},    {'D', 0, MenuCommand::kUnits},
};

void pressToChange(Console& console, int row, std::string_view key) {
  console.printNormalAt(row, 63, "Press ");
  console.printHighlight(key);
  console.printNormal(" to change");
}

void drawMenuScreen(MenuState& menu) {
  Console& console = menu.console;
  console.applyNormalColors();
  console.screen().clear();
  console.printNormalAt(1, 1, "GENERAL AVIATION FLIGHT PLAN SYSTEM - MASTER MENU SCREEN");
  console.printNormalAt(1, 68, "RELEASE 3.10");
  console.printNormalAt(3, 10, "FILE MAINTENANCE FUNCTIONS TO ADD, DELETE OR CHANGE DATA FOR:");
  console.printHighlightAt(5, 19, "N");
  console.printNormal(" = Navigation aids");
  console.printHighlightAt(5, 46, "T");
  console.printNormal(" = Trip routing");
  console.printNormalAt(7, 2, "To calculate a flight plan press ");
  console.printHighlight("T");
  console.printNormal(", select the desired trip and then press F.");
  console.printNormalAt(9, 22, "SYSTEM SETUP & MISCELLANEOUS FUNCTIONS:");
  // The settings, each with its value and the key that changes it.
  const struct {
    int row;
    std::string_view label;
    // Prints the current value at its own fixed place; where it leaves the cursor does not matter,
    // since pressToChange positions itself.
    void (*show)(MenuState&);
    std::string_view key;
  } settings[] = {
      {11, "The current path for  data files is:", showDataPath, "P"},
      {13, "The currently active Navaid file is:", showNavaidFileName, "C"},
      {15, "The currently active  Trip  file is:", showTripFileName, "C"},
      {17, "Display distances and velocities in:", showUnits, "D"},
  };
  for (const auto& setting : settings) {
    console.printNormalAt(setting.row, 1, setting.label);
    setting.show(menu);
    pressToChange(console, setting.row, setting.key);
  }
  console.printHighlightAt(19, 1, "V");
  console.printNormal(" = change Video scheme     ");
  console.printHighlight("Q");
  console.printNormal(" = Quit, return to DOS     ");
  console.printHighlight("H");
  console.printNormal(" = Help screen display");
  console.printHighlightAt(20, 1, std::string(79, '-'));
  // Runs last, so that anything it shows stands on a finished screen. The maintenance program
  // hands over with 'S'; the letter is tested at each draw, so a redraw repeats the check while
  // the record still holds it.
  if (menu.setup.handOverLetter() == 'S') checkSettingsAtStart(menu);
}

void runMenu(MenuState& menu) {
  Console& console = menu.console;
  console.startScreen();
  startCheck(console, menu.setup);
  // Must come before the first drawing: showUnits prints this copy, which would otherwise still be
  // 1, statute miles.
  menu.unitFactor = menu.setup.unitFactor();
  drawMenuScreen(menu);
  while (true) {
    console.printNormalAt(24, 1, "Press appropriate key for required function.");
    switch (boundCommand(kMenuKeys, console.readKeyAt(24, 45))) {
      case MenuCommand::kDataPath:
        changeDataPath(menu);
        break;
      case MenuCommand::kFileNames:
        changeFileNames(menu);
        break;
      case MenuCommand::kHelp:
        console.clearRows(21);
        if (showHelp(console, "VXMMENU3.HLP")) menu.redrawRequested = true;
        break;
      case MenuCommand::kQuit:
        // There is no break here or in the next two cases: they rely on calls that do not return,
        // as control would otherwise fall into the following case.
        console.exitToDos();
      case MenuCommand::kNavaids:
        handOver(console, menu.setup, kNavigProgramName, 'N');
      case MenuCommand::kTrips:
        // With 'T' the maintenance program opens its trip screen before the navaid screen.
        handOver(console, menu.setup, kNavigProgramName, 'T');
      case MenuCommand::kVideo:
        chooseColorScheme(menu);
        break;
      case MenuCommand::kUnits:
        // Repaints its own field, so it requests no redraw.
        nextUnit(menu);
        break;
      default:
        console.reportWrongKey();
        break;
    }
    if (menu.redrawRequested) {
      // Cleared before drawing, so that a request raised during the drawing is kept for the next
      // pass.
      menu.redrawRequested = false;
      drawMenuScreen(menu);
    }
  }
}

}  // namespace

int runMenuProgram(Platform& platform) {
  Console console(platform, ProgramId::kMenu);
  Entry entry(console);
  // Holds references to console and entry, so both are declared first and outlive it.
  MenuState menu(console, entry);
  return runProgram(console, [&] { runMenu(menu); });
}

}  // namespace vx
