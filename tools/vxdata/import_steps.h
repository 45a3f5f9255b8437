// What vxdata import and trip share: the navaid file they add entries to, the date of the new
// entries' variations and its report line, and the GPX document or flight plan they read.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "logic/navaid/navaid_table.h"
#include "tools/vxdata/calendar_date.h"
#include "tools/vxdata/command_line.h"
#include "tools/vxdata/import_filter.h"
#include "tools/vxdata/ourairports_import.h"
#include "tools/vxdata/readers/gps_document.h"

namespace vx {

// The file as it is, or empty when there is none; a DataError or FileFailure when it cannot be
// read (or is too long to be `what`).
std::optional<std::vector<std::uint8_t>> readExistingFile(const std::string& path,
                                                          std::string_view what);

// The table of an existing navaid file that entries are added to; an empty file is a new one.
void decodeNavaidsToAddTo(const std::vector<std::uint8_t>& image, const std::string& path,
                          NavaidTable& table);

// The report's line of an entry not imported or imported with changes.
std::string notesLine(const ImportNote& note);
// The report's line naming the magnetic model and the date of the new entries' variations.
void printModelLine(const CalendarDate& date, std::ostream& out);

// The date of the variations: --date, else today (the date of `nowUtc`).
CalendarDate importDate(const Options& options, std::string_view nowUtc);

// A GPX document or a flight plan, named as messages name it.
struct GpsInput {
  std::string name;
  GpsDocument document;
};
GpsInput readGpsInput(Streams& io, const std::string& path);

}  // namespace vx
