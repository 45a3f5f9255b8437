// The two devices the planner's tables are written to, the screen and the printer: the altitude
// table, the winds aloft analysis and the flight plan each write one table to either.
#pragma once

#include <functional>
#include <string_view>

#include "kit/console.h"
#include "kit/locations.h"

namespace vx::planner {

// How a piece of a table line is shown on the screen; the printer prints only its text.
enum class TextRole {
  kNormal,
  kHighlight,
  kAlarm,    // the message colour without blinking: a value that cannot be flown
  kWarning,  // the message colour as it is (blinking)
};

// A table written line by line: on the screen from the cursor on, each line end moving to
// the next row, or on the printer, each line ending with CR LF.
class TableDevice {
 public:
  virtual ~TableDevice() = default;

  void write(std::string_view text, TextRole role = TextRole::kNormal);
  // Blanks up to the column (from 1) of the line; nothing when the line is already there.
  void moveToColumn(int column);
  void endLine();

 protected:
  virtual void put(std::string_view text, TextRole role) = 0;
  virtual void putLineEnd() = 0;

 private:
  int column_ = 1;
};

// The screen as an output device, in the program's colours.
class ScreenDevice final : public TableDevice {
 public:
  explicit ScreenDevice(Console& console) : console_(console) {}

 protected:
  void put(std::string_view text, TextRole role) override;
  void putLineEnd() override;

 private:
  Console& console_;
};

// The places of one printout for the abnormal-end report.
struct PrintLocations {
  Location open;
  Location write;
  Location close;
};

// Opens "LPT1:" (a printer that is not ready asks to try again or cancel), lets the body write
// to it, adds the empty lines and closes it. A printer time-out, fault or out of paper ends the
// printing there with "Printer fault"; any other failure goes to the abnormal-end report. True
// when everything was printed.
bool printOnPrinter(Console& console, const PrintLocations& locations, int trailingEmptyLines,
                    const std::function<void(TableDevice&)>& body);

}  // namespace vx::planner
