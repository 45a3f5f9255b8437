// `vxdata trip`: a route of another planner or GPS unit (a Garmin flight plan or a GPX <rte>)
// as a trip of the trip file, its points found in or added to the navaid file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/vxdata/command_line.h"
#include "tools/vxdata/command_spec.h"

namespace vx {

// args[0] is "trip".
int tripCommand(const std::vector<std::string>& args, Streams& io, std::string_view nowUtc);

extern const CommandSpec kTripCommand;

}  // namespace vx
