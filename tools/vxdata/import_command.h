// `vxdata import`: the OurAirports tables or the waypoints of a GPX document into a navaid file,
// with the model's magnetic variation for every new entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/vxdata/command_line.h"
#include "tools/vxdata/command_spec.h"

namespace vx {

// args[0] is "import".
int importCommand(const std::vector<std::string>& args, Streams& io, std::string_view nowUtc);

extern const CommandSpec kImportCommand;

}  // namespace vx
