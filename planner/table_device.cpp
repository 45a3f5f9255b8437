/*
 * Writes table lines to the screen or the printer through one interface. TableDevice counts the
 * columns and leaves the output to put and putLineEnd, so padding works alike on both devices. The
 * screen shows each piece at once, while the printer gathers a line and sends it whole.
 * printOnPrinter runs the caller's body against the printer and turns a failed write, thrown as
 * PrintingStopped, into a report and a false result.
 */
#include "planner/table_device.h"

#include <memory>
#include <string>

#include "kit/printer.h"

namespace vx::planner {
namespace {

// Thrown by the printer device at the first failed write: the printing ends there.
struct PrintingStopped {
  ErrorCondition condition;
};

class PrinterDevice final : public TableDevice {
 public:
  explicit PrinterDevice(PrinterOutput& printer) : printer_(printer) {}

 protected:
  void put(std::string_view text, TextRole) override { line_ += text; }
  void putLineEnd() override {
    line_ += "\r\n";
    // Text reaches the printer only at a line end, so a body has to finish its last line with
    // endLine.
    const ErrorCondition written = printer_.write(line_);
    line_.clear();
    if (written != ErrorCondition::kNone) throw PrintingStopped{written};
  }

 private:
  PrinterOutput& printer_;
  std::string line_;
};

// The mask takes off the 16 that makes a colour blink: 28 becomes 12, and 12 stays 12.
int alarmColor(const ScreenColors& colors) {
  // Colours 16..31 blink; the alarm keeps the colour without the blinking.
  return colors.messageForeground & 15;
}

}  // namespace

void TableDevice::write(std::string_view text, TextRole role) {
  put(text, role);
  column_ += static_cast<int>(text.size());
}

void TableDevice::moveToColumn(int column) {
  // From column 12, a move to 15 adds three blanks and a move to 9 does nothing, so an overlong
  // text pushes the rest of its line to the right.
  if (column > column_) write(std::string(static_cast<std::size_t>(column - column_), ' '));
}

void TableDevice::endLine() {
  putLineEnd();
  column_ = 1;
}

void ScreenDevice::put(std::string_view text, TextRole role) {
  switch (role) {
    case TextRole::kNormal:
      console_.printNormal(text);
      break;
    case TextRole::kHighlight:
      console_.printHighlight(text);
      break;
    case TextRole::kAlarm:
      console_.screen().setColors(alarmColor(console_.colors), console_.colors.normalBackground);
      console_.print(text);
      console_.screen().setColors(console_.colors.normalForeground,
                                  console_.colors.normalBackground);
      break;
    case TextRole::kWarning:
      console_.printMessageColor(text);
      break;
  }
}

void ScreenDevice::putLineEnd() {
  console_.newLine();
}

bool printOnPrinter(Console& console, const PrintLocations& locations, int trailingEmptyLines,
                    const std::function<void(TableDevice&)>& body) {
  std::unique_ptr<PrinterOutput> printer;
  if (!openPrinter(console, printer, locations.open)) return false;
  try {
    PrinterDevice device(*printer);
    body(device);
    for (int i = 0; i < trailingEmptyLines; ++i)
      device.endLine();
  } catch (const PrintingStopped& stopped) {
    // The write failure is the one to report, so the result of this close is passed over.
    printer->close();
    reportPrinterFailure(console, stopped.condition, locations.write);
    return false;
  }
  const ErrorCondition closed = printer->close();
  if (closed == ErrorCondition::kNone) return true;
  reportPrinterFailure(console, closed, locations.close);
  return false;
}

}  // namespace vx::planner
