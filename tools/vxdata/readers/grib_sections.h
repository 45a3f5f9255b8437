// The sections of a GRIB2 message, checked before eccodes decodes it: eccodes trusts the
// lengths and counts a message declares, and aborts the process on some that disagree.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

namespace vx {

// What is wrong with the sections of the message of `length` bytes at `start` in the open file
// `fd` (from its indicator section on, the length checked to lie within the file): a section
// shorter than its fixed part or reaching past the message, sections other than 1 to 7 in
// their order (2 to 7 may repeat), a bitmap that does not cover the grid or whose points
// disagree with the count of values, a data section too short for its values, or no "7777"
// at the end. Nothing when the sections agree.
std::optional<std::string> gribSectionFault(int fd, off_t start, std::uint64_t length);

}  // namespace vx
