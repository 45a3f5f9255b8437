// `vxdata route`: a trip of the trip file as a GPX route or a Garmin flight plan.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/vxdata/command_line.h"
#include "tools/vxdata/command_spec.h"

namespace vx {

// args[0] is "route".
int routeCommand(const std::vector<std::string>& args, Streams& io, std::string_view nowUtc);

extern const CommandSpec kRouteCommand;

}  // namespace vx
