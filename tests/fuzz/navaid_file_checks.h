// The navaid file's contracts for the fuzz targets, in both layouts: the decoder on an image,
// the navaid screen's load of the same bytes from the disk and a save of what it loaded read
// back; and the whole maintenance program on the file, to its save.
#pragma once

#include <cstdint>
#include <span>

namespace vx::fuzz {

void checkNavaidFileRead(std::span<const std::uint8_t> image);
void checkNavaidFileProgram(std::span<const std::uint8_t> image);

}  // namespace vx::fuzz
