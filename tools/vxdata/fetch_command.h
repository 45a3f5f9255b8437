// `vxdata fetch`: today's data downloaded in one command each: OurAirports' tables, the global
// forecast model cut to a trip, the winds-aloft text and METARs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/vxdata/command_line.h"
#include "tools/vxdata/command_spec.h"

namespace vx {

// args[0] is "fetch", args[1] the product. Unusable options are raised as DataError (exit 1),
// a failed download or save as FileFailure (exit 2); a failed download leaves the file it
// would have replaced as it was. `nowUtc` ("2024-05-01T12:00:00Z") is the default flight time
// of the forecast.
int fetchCommand(const std::vector<std::string>& args, Streams& io, std::string_view nowUtc);

extern const CommandSpec kFetchCommand;

}  // namespace vx
