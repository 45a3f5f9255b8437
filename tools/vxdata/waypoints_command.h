// `vxdata waypoints`: every entry of a navaid file as a GPX waypoint.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/vxdata/command_line.h"
#include "tools/vxdata/command_spec.h"

namespace vx {

// args[0] is "waypoints".
int waypointsCommand(const std::vector<std::string>& args, Streams& io, std::string_view nowUtc);

extern const CommandSpec kWaypointsCommand;

}  // namespace vx
