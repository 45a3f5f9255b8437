/*
 * Puts text, colours and key input for the programs on top of a Platform. Prompts print their
 * text, then loop on readKeyAt() until a key they accept arrives, reporting others on the message
 * row. Keys pass through finishKey(), which records whether Esc was pressed and wipes a message
 * still showing. Answers come back partly as return values and partly in the shared members
 * escPressed and yesAnswer, which hold only until the next key or question. Leaving the program is
 * done by throwing ProgramEnd, so the exit methods do not return.
 */
#include "kit/console.h"

#include <array>
#include <string>

#include "kit/program_traits.h"
#include "kit/setup.h"

namespace vx {
namespace {

// The position is the meaning: applyColorScheme() maps the digits 0 to 9 to these rows in order,
// so reordering them changes what a stored digit selects.
constexpr std::array<ColorScheme, kColorSchemeCount> kSchemes{{
    {{7, 0, 15, 31, 0, 7}, true, "white on black"},
    {{0, 7, 0, 16, 7, 0}, true, "black on white"},
    {{7, 1, 14, 28, 0, 2}, false, "white on blue"},
    {{1, 7, 14, 20, 0, 2}, false, "blue on white"},
    {{7, 4, 14, 17, 0, 2}, false, "white on red"},
    {{4, 7, 14, 17, 0, 2}, false, "red on white"},
    {{0, 3, 14, 20, 15, 5}, false, "black on pale blue"},
    {{3, 0, 14, 28, 15, 5}, false, "pale blue on black"},
    {{0, 2, 14, 20, 15, 1}, false, "black on green"},
    {{2, 0, 14, 28, 15, 1}, false, "green on black"},
}};

}  // namespace

const ColorScheme& colorScheme(int index) {
  if (index < 0 || index >= kColorSchemeCount) index = 0;
  return kSchemes[static_cast<std::size_t>(index)];
}

Console::Console(Platform& platform, ProgramId program) : platform_(platform), program_(program) {}

void Console::startScreen() {
  // The screen is about to be cleared, so there is no message left for the next key to wipe.
  messageShown = false;
  if (programTraits(program_).beforeColorScheme) {
    resetDefaultColors();
    screen().setMonochrome(true);
    screen().setPlainBackground(colors.normalBackground);
    applyNormalColors();
  }
  screen().showCursor(false);
  screen().clear();
}

void Console::applyColorScheme(char digit) {
  // The digit 0 has code 48 and gives 1, 9 gives 10. Anything else, such as a blank (32 - 47 =
  // -15), falls back to the first scheme. The cast keeps codes above 127 from turning negative.
  int index = static_cast<unsigned char>(digit) - 47;
  if (index < 1 || index > 10) index = 1;
  const ColorScheme& scheme = colorScheme(index - 1);
  colors = scheme.colors;
  screen().setMonochrome(scheme.monochrome);
  screen().setPlainBackground(colors.normalBackground);
  applyNormalColors();
  screen().clear();
}

// The block colours are left as they are.
void Console::resetDefaultColors() {
  colors.normalForeground = 7;
  colors.normalBackground = 0;
  colors.highlightForeground = 15;
  colors.messageForeground = 28;
}

void Console::applyNormalColors() {
  screen().setColors(colors.normalForeground, colors.normalBackground);
  screen().setBorder(colors.normalBackground);
}

void Console::printNormal(std::string_view text) {
  screen().setColors(colors.normalForeground, colors.normalBackground);
  print(text);
}

void Console::printHighlight(std::string_view text) {
  screen().setColors(colors.highlightForeground, colors.normalBackground);
  print(text);
  screen().setColors(colors.normalForeground, colors.normalBackground);
}

void Console::printBlock(std::string_view text) {
  screen().setColors(colors.blockForeground, colors.blockBackground);
  print(text);
  screen().setColors(colors.normalForeground, colors.normalBackground);
}

void Console::printMessageColor(std::string_view text) {
  // Uses the background now on the screen, not the one of the scheme, and leaves the normal
  // foreground on that same background.
  screen().setColors(colors.messageForeground, screen().background());
  print(text);
  screen().setColors(colors.normalForeground, screen().background());
}

KeyPress Console::finishKey(KeyPress key) {
  escPressed = key.first == kEscKey;
  screen().showCursor(false);
  if (messageShown) {
    // Only 40 columns are wiped, so a longer message would leave its tail behind. This also moves
    // the cursor to the message row, so callers that print afterwards must locate again.
    locate(kMessageRow, 1);
    print(std::string(40, ' '));
    messageShown = false;
  }
  return key;
}

KeyPress Console::readKey() {
  // Drops keys typed ahead, so that they cannot answer a question the pilot has not seen yet.
  // waitKey() accepts them.
  while (platform_.pollKey()) {
  }
  return finishKey(platform_.waitForKey());
}

KeyPress Console::waitKey() {
  return finishKey(platform_.waitForKey());
}

KeyPress Console::readKeyAt(int row, int column) {
  locate(row, column);
  screen().showCursor(true);
  return readKey();
}

void Console::showMessage(std::string_view text) {
  locate(kMessageRow, 1);
  printMessageColor(text);
  messageShown = true;
  beep();
}

void Console::reportWrongKey() {
  showMessage("Wrong key pressed, try again.");
}

void Console::reportOutOfBlock() {
  showMessage("Can't move out of the input block.");
}

void Console::askYesNo() {
  printNormal(" (");
  printHighlight("Y");
  printNormal("=Yes, ");
  printHighlight("N");
  printNormal("=No)?");
  const int row = screen().cursorRow();
  const int column = screen().cursorColumn();
  while (true) {
    const KeyPress key = readKeyAt(row, column);
    locate(row, column);
    // Esc leaves yesAnswer at its earlier value, so a caller has to look at escPressed first.
    if (escPressed) return;
    if (key.first == 'n' || key.first == 'N') {
      print("N");
      yesAnswer = false;
      return;
    }
    if (key.first == 'y' || key.first == 'Y') {
      print("Y");
      yesAnswer = true;
      return;
    }
    reportWrongKey();
  }
}

void Console::confirmCancelEntry() {
  clearRows(20);
  locate(24, 1);
  printNormal("Cancel data entry");
  askYesNo();
}

void Console::clearRows(int firstRow) {
  for (int row = firstRow; row <= 23; ++row) {
    locate(row, 1);
    print(std::string(80, ' '));
  }
  if (firstRow <= 24) {
    locate(24, 1);
    // One column short of the full width: column 80 of row 24 is not touched.
    print(std::string(79, ' '));
  }
}

// True for Enter, false for Esc. The key is read wherever the cursor stands at the call, so the
// prompt must be printed just before.
bool Console::waitEnterOrEsc() {
  const int row = screen().cursorRow();
  const int column = screen().cursorColumn();
  while (true) {
    const KeyPress key = readKeyAt(row, column);
    if (escPressed || key.first == kEnterKey) {
      clearRows(23);
      return !escPressed;
    }
    reportWrongKey();
  }
}

void Console::promptContinueOrExit() {
  locate(24, 1);
  printNormal("Press ");
  printHighlight("Enter");
  printNormal(" to continue, or ");
  printHighlight("Esc");
  printNormal(" to return to DOS.");
  while (true) {
    // The prompt is 49 characters long, so the cursor waits right behind it.
    const KeyPress key = readKeyAt(24, 50);
    if (escPressed) exitToDos(ExitStatus::kStopped);
    if (key.first == kEnterKey) {
      clearRows(23);
      return;
    }
    reportWrongKey();
  }
}

bool Console::promptRetryOrCancel() {
  locate(24, 1);
  printNormal("Press ");
  printHighlight("Enter");
  printNormal(" to try again, or ");
  printHighlight("Esc");
  printNormal(" to cancel.");
  return waitEnterOrEsc();
}

bool Console::promptInsertDisk(const SetupRecord& setup) {
  locate(23, 1);
  // The character's code is a position in the setup record counted from 1, so 29 means
  // bytes()[28]. Codes outside 29 to 47 mean that no path is there to read.
  const int p = static_cast<unsigned char>(setup.pathStart());
  const std::uint8_t first =
      p >= 29 && p <= 47 ? setup.bytes()[static_cast<std::size_t>(p - 1)] : ' ';
  // The range is tested again because the blank standing in for a missing path would pass as a
  // drive letter. A path that begins with a backslash names no drive either.
  if (p >= 29 && p <= 47 && first != '\\') {
    printNormal("Insert the correct DATA diskette in drive ");
    print(std::string(1, static_cast<char>(first)));
  } else {
    printNormal("Insert the correct diskette in the system drive");
  }
  print(" and close the door or latch.");
  return promptRetryOrCancel();
}

void Console::escToDos() {
  locate(14, 1);
  printNormal("Press the ");
  printHighlight("Esc");
  printNormal(" key to return to DOS.");
  while (true) {
    readKeyAt(14, 36);
    if (escPressed) break;
    reportWrongKey();
  }
  locate(14, 36);
  screen().showCursor(false);
  // The screen is not cleared, unlike in exitToDos(), so the text above the prompt stays readable.
  throw ProgramEnd{ExitStatus::kStopped};
}

void Console::stopBrokenInstallation() {
  screen().setColors(colors.normalForeground, screen().background());
  // Set by hand so that the first key wipes the message row, as it does after showMessage().
  messageShown = true;
  beep();
  locate(12, 1);
  print("Do NOT try to use this copy of the program.  If you can't fix the");
  locate(13, 1);
  print("problem, contact the user group or other source where you got it.");
  escToDos();
}

void Console::exitToDos(ExitStatus status) {
  screen().setMonochrome(true);
  // Fixed numbers instead of the members in colors, so that no chosen scheme stays behind on the
  // screen.
  screen().setColors(7, 0);
  screen().setBorder(0);
  screen().showCursor(false);
  screen().clear();
  platform_.clearScreenAtEnd();
  throw ProgramEnd{status};
}

}  // namespace vx
