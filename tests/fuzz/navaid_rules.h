// What the fuzz targets of vxdata check on what it writes and prints: output a terminal cannot
// act on, and a navaid file that obeys the navaid screen's rules.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "logic/navaid/navaid_table.h"

namespace vx::fuzz {

// Nothing a terminal acts on: printable UTF-8 and line ends, no C0, DEL or C1 control.
bool terminalSafe(std::string_view text);

// The navaid screen's rules on a file the tool wrote (sorted, unique keys and identifiers,
// every new entry sound), and every entry of `kept`, the file before, still there byte for
// byte. A broken rule stops the fuzzer.
void checkImportedNavaidFile(const std::vector<std::uint8_t>& image, const NavaidTable& kept);

}  // namespace vx::fuzz
