// Navaids whose names and identifiers hold every byte value 0-255 (16 entries of 16
// consecutive values each), and one whose name and identifier are the terminal sequences that
// would set the window title, clear the screen and start blinking if they reached a terminal
// as they stand. Sorted and unique by waypoint key, as a navaid file holds them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "logic/navaid/navaid_record.h"

namespace vx::testing {

// The 17 entries in table order: the byte entries 0-1 (first bytes 0 and 16), the sequence
// entry, the byte entries 2-15. With `plain`, the same entries named by letters instead (entry
// k all "A" + k), for a screen to compare with.
std::vector<NavaidRecord> allByteNavaids(bool plain = false);

// Name and identifier of an entry, 16 bytes.
std::string nameAndIdentifierOf(const NavaidRecord& record);

// A navaid file of the entries (current layout, as many records as entries), and a new trip
// file.
std::vector<std::uint8_t> navaidFileBytes(const std::vector<NavaidRecord>& entries);
std::vector<std::uint8_t> emptyTripFileBytes();

}  // namespace vx::testing
