// The start program VX3: checks its control file and the intro text, shows the intro, and
// hands over to the master menu.
#pragma once

#include "kit/platform/platform.h"

namespace vx {

int runStartProgram(Platform& platform);

}  // namespace vx
