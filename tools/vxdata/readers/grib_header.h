// The keys vxdata winds chooses GRIB2 messages by, read from the octets of a message's first
// sections instead of asked of eccodes, which works out every key of a header to give one. Only
// the layouts read here are answered; eccodes is asked about any other message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "logic/planner/forecast_time.h"

namespace vx {

// The keys of a regular latitude-longitude grid, as eccodes gives them.
struct GribGrid {
  long ni = 0;
  long nj = 0;
  double latitudeFirst = 0;  // degrees
  double longitudeFirst = 0;
  double latitudeLast = 0;
  double longitudeLast = 0;
  long iNegative = 0;
  long jPositive = 0;
  long jConsecutive = 0;
  long alternativeRows = 0;
  bool operator==(const GribGrid&) const = default;
};

struct GribHeaderKeys {
  // The parameter as eccodes names it when it is one of "u", "v", "gh", "z" and "t" at a single
  // pressure level (eccodes' typeOfLevel "isobaricInhPa"); empty for any other message, and
  // then nothing below is read.
  std::string shortName;
  long levelHpa = 0;
  planner::UtcMinute run;
  planner::UtcMinute valid;
  std::string centre;  // "kwbc" or "ecmf"
  GribGrid grid;
};

// The keys of the message whose sections 0 to 4 (the first field's, up to its data
// representation section) are the `size` octets at `header`. Answered for a forecast at a point
// in time (product definition template 4.0) on a regular latitude-longitude grid (template
// 3.0) from a centre that names these parameters as the WMO does (NCEP and ECMWF, in
// operational, test, research or reanalysis data, without a local section); for one of the
// parameters read at a pressure level, only when its step is in a unit of forecasts. Nothing
// for any other message, nor for one whose keys eccodes would refuse or work out in its own
// way (a pressure not in whole hectopascals, a step before its run, a date that does not exist).
std::optional<GribHeaderKeys> readGribHeaderKeys(const unsigned char* header, std::size_t size);

}  // namespace vx
