// The one trim of the house: stored texts are padded with blanks, and names, paths and labels
// are used without them.
#pragma once

#include <string>
#include <string_view>

namespace vx {

// The text without the blanks at its end (blanks only: other control bytes are kept).
std::string withoutTrailingBlanks(std::string_view text);

}  // namespace vx
