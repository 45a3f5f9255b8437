// Printouts on LPT1:: the question before one, the printer opened with the not-ready answer
// (try again or cancel), and the "Printer fault" answer to the printer's own failures.
#pragma once

#include <memory>

#include "kit/console.h"
#include "kit/locations.h"
#include "kit/platform/error_condition.h"
#include "kit/platform/file_system.h"

namespace vx {

// "Is the printer ready" and the yes/no question at column 1 of the row; true for Yes.
bool askPrinterReady(Console& console, int row);

// A time-out, a fault or paper out: the failures a printout answers with "Printer fault".
bool isPrinterCondition(ErrorCondition condition);

// Opens LPT1: for a printout. While nobody takes the output (a spooler's pipe without its
// reader) it shows "Printer not ready." and asks to try again or cancel. False when nothing is
// to be printed: the pilot cancelled, or the printer failed and "Printer fault" is shown. Any
// other failure is the abnormal-end report at `location`.
bool openPrinter(Console& console, std::unique_ptr<PrinterOutput>& printer, Location location);

// "Printer fault" for the printer's own failures; the abnormal-end report at `location` for any
// other.
void reportPrinterFailure(Console& console, ErrorCondition condition, Location location);

}  // namespace vx
