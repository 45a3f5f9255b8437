/*
 * Picks one airport's open runways out of the table and lists their ends, and separately works out
 * a heading from a runway's number. The two functions share no state; a heading the table lacks
 * stays empty and is not filled in from the number.
 */
#include "tools/vxdata/readers/runway_table.h"

#include "tools/vxdata/readers/data_error.h"
#include "tools/vxdata/readers/row_reader.h"

namespace vx {
namespace {

constexpr int kHighestRunwayNumber = 36;

// An empty field passes as no heading; both 0 and 360 are accepted.
std::optional<double> heading(const RowReader& row, std::size_t column) {
  const std::optional<double> value = row.number(column);
  if (value && (*value < 0 || *value > 360))
    row.fail("the heading " + quoted(row.text(column)) + " is outside 0 to 360");
  return value;
}

}  // namespace

std::vector<RunwayEnd> airportRunwayEnds(const CsvTable& runways, const std::string& airportIdent) {
  const std::size_t airport = runways.column("airport_ident");
  const std::size_t lowIdent = runways.column("le_ident");
  const std::size_t lowHeading = runways.column("le_heading_degT");
  const std::size_t highIdent = runways.column("he_ident");
  const std::size_t highHeading = runways.column("he_heading_degT");
  const std::optional<std::size_t> closed = runways.findColumn("closed");
  std::vector<RunwayEnd> ends;
  for (const CsvRow& r : runways.rows()) {
    const RowReader row(runways, r);
    // In a table without a "closed" column text() gives an empty view, so its runways all count as
    // open.
    if (row.text(airport) != airportIdent || row.text(closed) == "1") continue;
    for (const auto& [ident, headingColumn] :
         {std::pair{lowIdent, lowHeading}, std::pair{highIdent, highHeading}}) {
      // An end without an ident is skipped before its heading is read, so a malformed heading
      // there raises no error.
      if (row.text(ident).empty()) continue;
      ends.push_back({std::string(row.text(ident)), heading(row, headingColumn), row.line()});
    }
  }
  return ends;
}

std::optional<double> numberedHeadingMagnetic(const std::string& ident) {
  // Two digits are required: "9" and "H1" give nothing.
  if (ident.size() < 2 || ident[0] < '0' || ident[0] > '9' || ident[1] < '0' || ident[1] > '9')
    return std::nullopt;
  const std::string rest = ident.substr(2);
  if (!rest.empty() && rest != "L" && rest != "C" && rest != "R") return std::nullopt;
  const int number = (ident[0] - '0') * 10 + (ident[1] - '0');
  // "00" and "37" give nothing; "28L" gives 2 * 10 + 8 = 28, so 280 degrees.
  if (number < 1 || number > kHighestRunwayNumber) return std::nullopt;
  return number * 10.0;
}

}  // namespace vx
