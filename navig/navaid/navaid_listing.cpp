// The printed navaid listing: the whole table in pages of 50 entries on LPT1:, which the pilot
// can stop with Esc between two lines.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "kit/core/number_format.h"
#include "kit/core/trailing_blanks.h"
#include "kit/printer.h"
#include "logic/navaid/navaid_text.h"
#include "navig/navaid/navaid_commands.h"
#include "navig/navaid/navaid_display.h"

namespace vx {
namespace {

// A new page starts when two more lines would pass the page's 56.
constexpr int kPageLineLimit = 56;
// The line counter holds the number of the next line to print: four heading lines are out, so it
// starts at 5. After 50 entries it is 55, and 55 + 2 passes 56, so the page ends there. After 49
// it is 54 and one more entry fits.
constexpr int kLinesAfterHeading = 5;
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kFormFeed = "\f";

constexpr const char* kMonthNames[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                       "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Pads the line with blanks to the column (from 1) and appends the text there.
void putAt(std::string& line, std::size_t column, std::string_view text) {
  // For column 54 the line is filled to 53 characters. A line already longer is not cut; the text
  // then follows directly. The column must be at least 1, because the subtraction is unsigned.
  if (line.size() < column - 1) line.resize(column - 1, ' ');
  line += text;
}

std::string fileDisplayName(std::string_view stored) {
  const std::string name = withoutTrailingBlanks(stored);
  const std::size_t cut = name.find_last_of("\\:");
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

// DD-MMM-YYYY, 11 characters at columns 54-64.
std::string dateText(const Date& date) {
  // A month outside 1-12 is printed as JAN, which keeps the index inside the name table.
  const int month = date.month >= 1 && date.month <= 12 ? date.month : 1;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d-%s-%04d", date.day % 100, kMonthNames[month - 1],
                date.year % 10000);
  return buffer;
}

// Codes below the VHF limit are printed as whole numbers, the others after conversion to MHz with
// two decimals.
std::string printedFrequency(std::int16_t code) {
  if (code < kLowestVhfCode) return formatPicture("######", {static_cast<double>(code)});
  return formatPicture("####.##", {shownVhfMhz(code)});
}

// Builds the line strictly from left to right, since putAt can only append. An unknown value is
// skipped, and the padding for the next known one leaves its column blank.
std::string entryLine(const NavaidRecord& record) {
  std::string line = " " + record.name() + " " + record.identifier();
  if (std::fabs(record.latitude()) <= kMaxKnownLatitude) {
    putAt(line, 21, latitudeText(record.latitude()));
  }
  if (std::fabs(record.longitude()) <= kMaxKnownLongitude) {
    putAt(line, 34, longitudeText(record.longitude()));
  }
  if (record.variationKnown()) putAt(line, 48, variationText(record.variation()));
  if (record.elevation() >= kLowestKnownElevationFeet) {
    putAt(line, 58, formatPicture("#####", {static_cast<double>(record.elevation())}));
  }
  if (record.frequency1() > 0) putAt(line, 65, printedFrequency(record.frequency1()));
  if (record.frequency2() > 0) putAt(line, 73, printedFrequency(record.frequency2()));
  return line;
}

// One run of the listing. It keeps references to the state and the printer, so both must outlive
// it; after print() returns false, failure() gives the reason.
class Listing {
 public:
  Listing(NavigState& state, PrinterOutput& printer) : state_(state), printer_(printer) {}

  // False when the printer failed.
  bool print() {
    // Needs at least one entry, because slot 1 is printed before the count is looked at. The
    // caller's hasEntries test comes first for that reason.
    const NavaidTable& table = state_.navaids;
    const std::string fileName = fileDisplayName(state_.navaidFileName);
    const std::string date = dateText(state_.console.platform().today());
    int page = 0;
    int lines = 0;
    int entry = 0;
    bool newPage = true;
    while (true) {
      if (newPage) {
        ++page;
        std::string first = " LISTING OF NAVIGATION AID FILE (" + fileName + ")";
        putAt(first, 54, date);
        putAt(first, 73, formatPicture("PAGE###", {static_cast<double>(page)}));
        if (!line(first) || !line("")) return false;
        if (!line(" N A M E     IDENT.   LATITUDE     LONGITUDE"
                  "    MAG.VAR   ELEV.  FREQ.1  FREQ.2")) {
          return false;
        }
        if (!line(std::string(79, '-'))) return false;
        lines = kLinesAfterHeading;
        newPage = false;
      }
      ++entry;
      if (!line(entryLine(table.slot(entry)))) return false;
      ++lines;
      if (entry >= table.entryCount()) break;
      // The keyboard is read without waiting, between lines only.
      if (escapeWaiting()) return write(kFormFeed);
      if (lines + 2 > kPageLineLimit) {
        if (!write(kFormFeed)) return false;
        newPage = true;
      }
    }
    return line("") && line(" TOTAL NUMBER OF RECORDS -" + formatFree(table.entryCount())) &&
           write(kFormFeed);
  }

  ErrorCondition failure() const { return failure_; }

 private:
  // Empties the key queue instead of stopping at the first key, so an Esc behind other keys is
  // still seen. The other keys are dropped.
  bool escapeWaiting() {
    bool escape = false;
    while (const std::optional<KeyPress> key = state_.console.platform().pollKey()) {
      if (key->first == kEscKey) escape = true;
    }
    return escape;
  }

  bool write(std::string_view bytes) {
    // Overwritten by each write. As print() stops at the first failed one, the condition that
    // ended the listing is what remains.
    failure_ = printer_.write(bytes);
    return failure_ == ErrorCondition::kNone;
  }
  bool line(const std::string& text) { return write(text + std::string(kLineEnd)); }

  NavigState& state_;
  PrinterOutput& printer_;
  ErrorCondition failure_ = ErrorCondition::kNone;
};

}  // namespace

RedrawLevel printNavaidListing(NavigState& state) {
  Console& console = state.console;
  if (!hasEntries(state)) return RedrawLevel::kNothing;
  unmarkNavaidField(state);
  console.clearRows(20);
  if (!askPrinterReady(console, 20)) return RedrawLevel::kMenu;
  console.printNormalAt(21, 1, "Press the ");
  console.printHighlight("Esc");
  console.printNormal(" key to cancel printing.");

  std::unique_ptr<PrinterOutput> printer;
  if (!openPrinter(console, printer, Location::kListingOpen)) return RedrawLevel::kMenu;
  Listing listing(state, *printer);
  const bool printed = listing.print();
  const ErrorCondition closed = printer->close();
  // The printer is closed in either case, but after a failed write the write's own condition is
  // reported and the result of closing is ignored.
  const ErrorCondition failure = printed ? closed : listing.failure();
  if (failure != ErrorCondition::kNone) {
    reportPrinterFailure(console, failure,
                         printed ? Location::kListingClose : Location::kListingWrite);
  }
  return RedrawLevel::kMenu;
}

}  // namespace vx
