// `vxdata winds`: a forecast's winds aloft for every leg of a trip, from a GRIB2 file or the
// winds-aloft text, into WINDS.TXT in the data directory for the planner's winds entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/vxdata/command_line.h"
#include "tools/vxdata/command_spec.h"

namespace vx {

inline constexpr double kStationRadiusNm = 150.0;

// args[0] is "winds". The report goes to `io.out`; failures are raised as DataError and
// FileFailure, and nothing is written then. `nowUtc` ("2024-05-01T12:00:00Z") places the
// text forecast's days in their month when --time does not.
int windsCommand(const std::vector<std::string>& args, Streams& io, std::string_view nowUtc);

extern const CommandSpec kWindsCommand;

}  // namespace vx
