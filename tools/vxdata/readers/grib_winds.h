// Winds aloft from a GRIB2 file, read with ECMWF's eccodes: the U and V wind components at the
// pressure levels of 1000 to 200 hPa, with the levels' geopotential heights and temperatures
// when the file holds them. Only the messages of those fields, levels and the forecast times
// around the time asked for are decoded, and of each only the grid points around the places
// asked for are kept, so a global file of hundreds of megabytes is read in a few seconds. The
// other messages are skipped by their declared length, with only their headers read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "logic/planner/forecast_time.h"
#include "tools/vxdata/leg_winds.h"

namespace vx {

inline constexpr long kLowestLevelHpa = 200;  // the highest level aloft
inline constexpr long kHighestLevelHpa = 1000;

struct GribWinds {
  std::string centre;  // the producing centre, as eccodes names it ("kwbc", "ecmf")
  planner::UtcMinute run;
  planner::UtcMinute valid;          // the time asked for, or the file's first
  bool geopotentialHeights = false;  // otherwise the standard atmosphere's
  int temperatureLevels = 0;         // of levelsHpa, those with the temperature (t)
  std::vector<long> levelsHpa;       // those used, the order of every column
  std::vector<WindColumn> columns;   // one per place asked for
  int messagesInFile = 0;
  int messagesDecoded = 0;
  std::uint64_t messageBytesDecoded = 0;  // the decoded messages' lengths
  std::size_t gridValuesKept = 0;         // over all decoded messages
};

// The columns at the places, interpolated bilinearly in the file's regular latitude-longitude
// grid (either longitude convention, across the 180th meridian, around the globe) and
// linearly in time between the two forecast times around `time` (default: the file's first
// time); a file of a single forecast time serves for any `time` within 90 minutes of it (valid
// is then the file's time). Raises a DataError for a file that is not GRIB2 or is cut short, one
// without the wind components, a time outside the file's times and places outside its grid; a
// FileFailure when the file cannot be read.
GribWinds readGribWinds(const std::string& path, std::optional<planner::UtcMinute> time,
                        const std::vector<GeoPoint>& places);

// The height of a pressure level in the standard atmosphere, in feet.
double standardAtmosphereFeet(double hectopascals);

}  // namespace vx
