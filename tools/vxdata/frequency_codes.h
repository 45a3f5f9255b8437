// Frequencies of the public data as the navaid file's frequency codes: only what the navaid
// screen accepts.
#pragma once

#include <cstdint>
#include <optional>

namespace vx {

// A VHF frequency on the 0.025 MHz raster from 108.000 to 135.975 MHz as its code (MHz x 80).
std::optional<std::int16_t> vhfCodeOfKhz(double khz);
// An NDB frequency of whole kHz from 180 to 1699 as its code (kHz).
std::optional<std::int16_t> ndbCodeOfKhz(double khz);

}  // namespace vx
