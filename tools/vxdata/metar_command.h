// `vxdata metar`: the fields' weather of a file of METAR reports, one line per station, with
// the pressure and density altitude from the field elevation of the navaid file and, with a
// runways table, the headwind and crosswind on every runway end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/vxdata/command_line.h"
#include "tools/vxdata/command_spec.h"

namespace vx {

// args[0] is "metar", the one argument that is not an option's the file of reports. Failures
// are raised as DataError and FileFailure.
int metarCommand(const std::vector<std::string>& args, Streams& io, std::string_view nowUtc);

extern const CommandSpec kMetarCommand;

}  // namespace vx
