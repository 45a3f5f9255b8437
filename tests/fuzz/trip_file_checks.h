// The trip file's contracts for the fuzz targets, against a loaded navaid table (the demo
// file): the decoder on an image, the trip screen's load of the same bytes from the disk and a
// save of the trips read back; and the whole maintenance program on the file, to its save and
// the hand-over to the planner.
#pragma once

#include <cstdint>
#include <span>

namespace vx::fuzz {

void checkTripFileRead(std::span<const std::uint8_t> image);
// Only a file the decoder loads reaches the program.
void checkTripFileProgram(std::span<const std::uint8_t> image);

}  // namespace vx::fuzz
