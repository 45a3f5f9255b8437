/*
 * Holds the talk with the pilot around a printout and sorts the printer's conditions into three
 * answers: not ready is asked about and tried again, the printer's own failures end in a message,
 * and the rest go to the abnormal-end report.
 */
#include "kit/printer.h"

#include "kit/errors.h"

namespace vx {

bool askPrinterReady(Console& console, int row) {
  console.printNormalAt(row, 1, "Is the printer ready");
  console.askYesNo();
  // Esc counts as No, whatever yesAnswer holds.
  return !console.escPressed && console.yesAnswer;
}

bool isPrinterCondition(ErrorCondition condition) {
  return condition == ErrorCondition::kPrinterTimeout ||
         condition == ErrorCondition::kPrinterFault || condition == ErrorCondition::kOutOfPaper;
}

void reportPrinterFailure(Console& console, ErrorCondition condition, Location location) {
  if (!isPrinterCondition(condition)) reportFatalError(console, condition, location);
  console.showMessage("Printer fault");
}

bool openPrinter(Console& console, std::unique_ptr<PrinterOutput>& printer, Location location) {
  while (true) {
    const ErrorCondition opened = console.files().openPrinter(printer);
    if (opened == ErrorCondition::kNone) return true;
    if (opened != ErrorCondition::kNotReady) {
      reportPrinterFailure(console, opened, location);
      return false;
    }
    console.showMessage("Printer not ready.");
    if (!console.promptRetryOrCancel()) return false;
  }
}

}  // namespace vx
