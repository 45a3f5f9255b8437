#include "menu/menu_program.h"

#include <string>
#include <string_view>

#include "kit/handover.h"
#include "kit/help.h"
#include "kit/program.h"
#include "menu/data_path.h"
#include "menu/display_settings.h"
#include "menu/menu_state.h"

namespace vx {
namespace {

constexpr std::string_view kKeyList = "pPcChHqQnNtTvVdD";

void pressToChange(Console& console, int row, std::string_view key) {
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
  if (menu.setup.handOverLetter() == 'S') checkSettingsAtStart(menu);
}

void runMenu(MenuState& menu) {
  Console& console = menu.console;
  console.startScreen();
  startCheck(console, menu.setup);
  menu.unitFactor = menu.setup.unitFactor();
  drawMenuScreen(menu);
  while (true) {
    console.locate(24, 1);
    console.printNormal("Press appropriate key for required function.");
    console.locate(24, 45);
    console.screen().showCursor(true);
    const KeyPress key = console.readKey();
    if (key.first == 0 || kKeyList.find(static_cast<char>(key.first)) == std::string_view::npos) {
      console.reportWrongKey();
      continue;
    }
    switch (key.first | 0x20) {  // the lower-case letter
      case 'p':
        changeDataPath(menu);
        break;
      case 'c':
        changeFileNames(menu);
        break;
      case 'h':
        console.clearRows(21);
        if (showHelp(console, "VXMMENU3.HLP")) menu.redrawRequested = true;
        break;
      case 'q':
        console.exitToDos();
      case 'n':
        handOver(console, menu.setup, kNavigProgramName, 'N');
      case 't':
        handOver(console, menu.setup, kNavigProgramName, 'T');
      case 'v':
        chooseColorScheme(menu);
        break;
      case 'd':
        nextUnit(menu);
        break;
    }
    if (menu.redrawRequested) {
      menu.redrawRequested = false;
      drawMenuScreen(menu);
    }
  }
}

}  // namespace

int runMenuProgram(Platform& platform) {
  Console console(platform, ProgramId::kMenu);
  Entry entry(console);
  MenuState menu(console, entry);
  return runProgram(console, [&] { runMenu(menu); });
}

}  // namespace vx
