// Microsoft Binary Format single precision, the 4-byte real stored in every file of the system.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace vx {

using MbfBytes = std::array<std::uint8_t, 4>;

// Nearest MBF value. Magnitudes beyond the MBF range (and infinities) become the largest MBF
// magnitude of the same sign, magnitudes below its smallest normal value and NaN become 0, so a
// record written from any float is always a valid MBF number.
MbfBytes toMbf(float value);

float fromMbf(std::span<const std::uint8_t, 4> bytes);
inline float fromMbf(const MbfBytes& bytes) {
  return fromMbf(std::span<const std::uint8_t, 4>(bytes));
}

}  // namespace vx
