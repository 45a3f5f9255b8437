// The runways of the OurAirports table runways.csv: per airport (by `airport_ident`) the ends
// of its open runways, each with its true heading where the table gives one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/vxdata/readers/csv_table.h"

namespace vx {

struct RunwayEnd {
  std::string ident;                  // "28L", "09", "H1"
  std::optional<double> headingTrue;  // `le_heading_degT` / `he_heading_degT`
  int line = 0;                       // of runways.csv
};

// The ends of the airport's runways that are not closed, both ends of each in the table's
// order. A malformed heading (not a number, or outside 0 to 360) is a DataError with its line.
std::vector<RunwayEnd> airportRunwayEnds(const CsvTable& runways, const std::string& airportIdent);

// The magnetic heading a runway's number stands for, in degrees: 28L is 280, 36 is 360;
// nothing for an end that is not numbered 01 to 36 (a helipad, a water lane "NW").
std::optional<double> numberedHeadingMagnetic(const std::string& ident);

}  // namespace vx
