// The flight planner VXLANNR3.
#pragma once

#include "kit/platform/platform.h"

namespace vx {

int runPlannerProgram(Platform& platform);

}  // namespace vx
