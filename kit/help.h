// The help screen viewer: a plain text file paged on the whole screen, 23 lines at a time.
#pragma once

#include <string_view>

#include "kit/console.h"

namespace vx {

// True when help screens were shown (the caller repaints its screen); false when the file could
// not be opened and only row 25 changed. The file is always closed on return.
bool showHelp(Console& console, std::string_view helpFileName);

}  // namespace vx
