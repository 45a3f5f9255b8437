// Text from the input as the tool prints it on a terminal: nothing in it can act as a control
// sequence (set the window title, clear the screen, move the cursor).
#pragma once

#include <string>
#include <string_view>

namespace vx {

// The text with every control character (C0, DEL, and the C1 controls U+0080 to U+009F) and
// every byte that is not part of valid UTF-8 written as \xHH, the hexadecimal of its bytes;
// printable UTF-8 stays as it is, and so does a line end when `keepLineEnds` is set.
std::string terminalText(std::string_view text, bool keepLineEnds = false);

}  // namespace vx
