// `vxdata plan`: the flight plan of a trip as the planner computes it, with the aircraft data
// of a setup file, the rule, the cruising altitude and the forecast winds of WINDS.TXT (or calm
// air): printed as the planner's flight plan display shows it, and drawn as a kneeboard PDF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/vxdata/command_line.h"
#include "tools/vxdata/command_spec.h"

namespace vx {

// The introduction's caution, on the foot of every page.
inline constexpr std::string_view kPlanCaution =
    "IMPORTANT: check every plan against current charts, NOTAMs and the handbook.";

// args[0] is "plan". The log goes to `io.out`; failures are raised as DataError and FileFailure,
// and nothing is written then. `nowUtc` ("2024-05-01T12:00:00Z") is the date of the plan.
int planCommand(const std::vector<std::string>& args, Streams& io, std::string_view nowUtc);

extern const CommandSpec kPlanCommand;

}  // namespace vx
