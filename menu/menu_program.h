// The master menu VXMMENU3: the hub that shows and changes the settings and starts the
// maintenance program.
#pragma once

#include "kit/platform/platform.h"

namespace vx {

int runMenuProgram(Platform& platform);

}  // namespace vx
