/*
 * Puts failure messages on the screen and runs the prompts that follow them. The three recovery
 * prompts keep one order: prepare the screen, show the message, blank the prompt rows, then ask.
 * Only notReadyRetryOrCancel hands the pilot's choice back to its caller. The fatal report stands
 * apart: it never returns.
 */
#include "kit/errors.h"

#include <string>

#include "kit/core/number_format.h"
#include "kit/program_traits.h"

namespace vx {
namespace {}  // namespace

void reportNotReady(Console& console) {
  console.showMessage("Disk drive not ready.");
}

void reportWriteProtected(Console& console) {
  console.showMessage("Disk write protected-don't use original!");
}

void reportWrongDisk(Console& console) {
  console.showMessage("Wrong disk in drive, or missing file.");
}

void reportDiskFull(Console& console) {
  console.showMessage("Data disk is full!");
}

void reportDirectoryFull(Console& console) {
  console.showMessage("Diskette directory is full!");
}

namespace {

// Must run before the message is shown, because the clear would wipe it.
void prepare(Console& console, PromptScreen screen) {
  if (screen != PromptScreen::kClearedInDefaultColors) return;
  console.resetDefaultColors();
  console.applyNormalColors();
  console.screen().clear();
}

// Can follow the message, which stands on row 25, below the blanked rows.
void clearPromptRows(Console& console, PromptScreen screen) {
  if (screen == PromptScreen::kPromptRowsCleared) console.clearRows(22);
}

}  // namespace

bool notReadyRetryOrCancel(Console& console, PromptScreen screen) {
  prepare(console, screen);
  reportNotReady(console);
  clearPromptRows(console, screen);
  return console.promptRetryOrCancel();
}

void notReadyContinueOrExit(Console& console, PromptScreen screen) {
  prepare(console, screen);
  reportNotReady(console);
  clearPromptRows(console, screen);
  console.promptContinueOrExit();
}

void noRoomContinueOrExit(Console& console, ErrorCondition condition, PromptScreen screen) {
  prepare(console, screen);
  // Every condition other than kTooManyFiles gets the disk-full message.
  if (condition == ErrorCondition::kTooManyFiles) {
    reportDirectoryFull(console);
  } else {
    reportDiskFull(console);
  }
  clearPromptRows(console, screen);
  console.promptContinueOrExit();
}

void reportFatalError(Console& console, ErrorCondition condition, int location) {
  // A second failure while the report is up, for instance from its own printing or key reading,
  // ends the program at once instead of starting the report again inside itself.
  if (console.fatalReportRunning) throw ProgramEnd{ExitStatus::kAbnormalEnd};
  console.fatalReportRunning = true;
  console.beep();
  const ProgramTraits& traits = programTraits(console.program());
  console.locate(19, 1);
  console.print(std::string(80, ' '));
  console.print(traits.abnormalEndLine);
  console.print(formatPicture(traits.abnormalEndPicture, {static_cast<double>(code(condition)),
                                                          static_cast<double>(location)}));
  // Each of these four pieces is 40 characters, so two fill an 80-column row and "DUM" and "P"
  // join into one word.
  console.print("IF YOU HAVE A PRINTER, TAKE A SCREEN DUM");
  console.print("P BY PRESSING THE SHIFT AND PRTSC KEYS  ");
  console.print("SIMULTANEOUSLY.  THEN PRESS THE ESC KEY ");
  console.print("TO GO BACK TO DOS.  NOTIFY THE AUTHOR.  ");
  console.print(std::string(159, ' '));
  while (true) {
    console.readKeyAt(22, 79);
    if (console.escPressed) console.exitToDos(ExitStatus::kAbnormalEnd);
    console.showMessage("Wrong key pressed, try again.");
  }
}

}  // namespace vx
