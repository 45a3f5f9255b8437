// CRC-32 (the polynomial of zip and Ethernet), for checking that a delivered file is unaltered.
#pragma once

#include <cstdint>
#include <span>

namespace vx {

std::uint32_t crc32(std::span<const std::uint8_t> bytes);

}  // namespace vx
