// `vxdata airspace`: the airspaces each leg of a trip enters, with the distances along the leg
// where it enters and leaves them, and whether the cruising altitudes (flown with the climb of
// the planner's log) lie in their vertical band: one line per crossing on standard output.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/vxdata/command_line.h"
#include "tools/vxdata/command_spec.h"

namespace vx {

// args[0] is "airspace". The crossings go to `io.out`, a summary to `io.err`; failures are
// raised as DataError and FileFailure. Nothing is written to any file.
int airspaceCommand(const std::vector<std::string>& args, Streams& io, std::string_view nowUtc);

extern const CommandSpec kAirspaceCommand;

}  // namespace vx
