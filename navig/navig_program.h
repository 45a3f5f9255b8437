// The maintenance program VXNAVIG3: navaids and trips.
#pragma once

#include "kit/platform/platform.h"

namespace vx {

int runNavigProgram(Platform& platform);

}  // namespace vx
