/*
 * Draws the master menu and carries out one command for each key until the program ends or hands
 * over to the next one. MenuState carries the setup record, the unit factor and the redraw request
 * between the commands. Commands that change a setting update their own field on the screen, while
 * those that cover the screen ask for a redraw, done after the switch. The menu loop has no exit
 * of its own: it ends through calls that do not return, inside runProgram.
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
  // The value fields start at column 38 and showDataPath wipes 24 columns, up to 61, so this hint
  // is not touched when a value changes.
  console.locate(row, 63);
  console.printNormal("Press ");
  console.printHighlight(key);
  console.printNormal(" to change");
}

void drawMenuScreen(MenuState& menu) {
  Console& console = menu.console;
  console.applyNormalColors();
  console.screen().clear();
  console.locate(1, 1);
  console.printNormal("GENERAL AVIATION FLIGHT PLAN SYSTEM - MASTER MENU SCREEN");
  console.locate(1, 68);
  console.printNormal("RELEASE 3.10");
  console.locate(3, 10);
  console.printNormal("FILE MAINTENANCE FUNCTIONS TO ADD, DELETE OR CHANGE DATA FOR:");
  console.locate(5, 19);
  console.printHighlight("N");
  console.printNormal(" = Navigation aids");
  console.locate(5, 46);
  console.printHighlight("T");
  console.printNormal(" = Trip routing");
  console.locate(7, 2);
  console.printNormal("To calculate a flight plan press ");
  console.printHighlight("T");
  console.printNormal(", select the desired trip and then press F.");
  console.locate(9, 22);
  console.printNormal("SYSTEM SETUP & MISCELLANEOUS FUNCTIONS:");
  console.locate(11, 1);
  console.printNormal("The current path for  data files is:");
  showDataPath(menu);
  pressToChange(console, 11, "P");
  console.locate(13, 1);
  console.printNormal("The currently active Navaid file is:");
  showNavaidFileName(menu);
  pressToChange(console, 13, "C");
  console.locate(15, 1);
  console.printNormal("The currently active  Trip  file is:");
  showTripFileName(menu);
  pressToChange(console, 15, "C");
  console.locate(17, 1);
  console.printNormal("Display distances and velocities in:");
  showUnits(menu);
  pressToChange(console, 17, "D");
  console.locate(19, 1);
  console.printHighlight("V");
  console.printNormal(" = change Video scheme     ");
  console.printHighlight("Q");
  console.printNormal(" = Quit, return to DOS     ");
  console.printHighlight("H");
  console.printNormal(" = Help screen display");
  console.locate(20, 1);
  console.printHighlight(std::string(79, '-'));
  // Comes last, because the checks may ask questions below the drawn menu and update its fields in
  // place. The letter stays 'S' when nothing needed changing, so a later redraw checks again.
  if (menu.setup.handOverLetter() == 'S') checkSettingsAtStart(menu);
}

void runMenu(MenuState& menu) {
  Console& console = menu.console;
  console.startScreen();
  startCheck(console, menu.setup);
  // Taken from the record only after startCheck has been given it; from here on nextUnit keeps the
  // two in step.
  menu.unitFactor = menu.setup.unitFactor();
  drawMenuScreen(menu);
  while (true) {
    console.locate(24, 1);
    console.printNormal("Press appropriate key for required function.");
    // The prompt is 44 characters long, so the key is read at column 45, right behind it. kNone
    // has no case of its own and takes the default branch.
    switch (boundCommand(kMenuKeys, console.readKeyAt(24, 45))) {
      case MenuCommand::kDataPath:
        changeDataPath(menu);
        break;
      case MenuCommand::kFileNames:
        changeFileNames(menu);
        break;
      case MenuCommand::kHelp:
        console.clearRows(21);
        // Only a true result asks for a redraw; otherwise the menu stays as it stands.
        if (showHelp(console, "VXMMENU3.HLP")) menu.redrawRequested = true;
        break;
      case MenuCommand::kQuit:
        // This call and the two handOver calls below must not return, as their cases have no break
        // and would run on into the next command.
        console.exitToDos();
      case MenuCommand::kNavaids:
        // N and T start the same program; the letter tells it which of the two was chosen.
        handOver(console, menu.setup, kNavigProgramName, 'N');
      case MenuCommand::kTrips:
        handOver(console, menu.setup, kNavigProgramName, 'T');
      case MenuCommand::kVideo:
        chooseColorScheme(menu);
        break;
      case MenuCommand::kUnits:
        nextUnit(menu);
        break;
      default:
        console.reportWrongKey();
        break;
    }
    if (menu.redrawRequested) {
      // Cleared before drawing, so that a request made while drawing is kept for the next pass.
      menu.redrawRequested = false;
      drawMenuScreen(menu);
    }
  }
}

}  // namespace

int runMenuProgram(Platform& platform) {
  // These three objects are built outside runProgram, so its handlers cover only runMenu. The
  // lambda refers to menu without copying it, and menu outlives the call.
  Console console(platform, ProgramId::kMenu);
  Entry entry(console);
  MenuState menu(console, entry);
  return runProgram(console, [&] { runMenu(menu); });
}

}  // namespace vx
