#include "kit/core/mbf.h"

#include <bit>
#include <cmath>

namespace vx {

// MBF: byte 3 exponent (bias 128, 0 = value 0), bit 7 of byte 2 the sign, then 23 mantissa bits
// below an implied leading 1 at 2^-1. IEEE single: bias 127 with the implied 1 at 2^0, so the
// MBF exponent is the IEEE exponent + 2.
MbfBytes toMbf(float value) {
  if (std::isnan(value) || value == 0.0f) return {0, 0, 0, 0};
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  const std::uint32_t sign = bits >> 31;
  const int ieeeExponent = static_cast<int>((bits >> 23) & 0xFF);
  if (ieeeExponent == 0) return {0, 0, 0, 0};  // subnormal: far below the MBF range
  std::uint32_t mantissa = bits & 0x7FFFFF;
  int exponent = ieeeExponent + 2;
  if (ieeeExponent == 0xFF || exponent > 0xFF) {  // infinity or too large
    exponent = 0xFF;
    mantissa = 0x7FFFFF;
  }
  return {static_cast<std::uint8_t>(mantissa & 0xFF),
          static_cast<std::uint8_t>((mantissa >> 8) & 0xFF),
          static_cast<std::uint8_t>(((mantissa >> 16) & 0x7F) | (sign << 7)),
          static_cast<std::uint8_t>(exponent)};
}

float fromMbf(std::span<const std::uint8_t, 4> bytes) {
  const int exponent = bytes[3];
  if (exponent == 0) return 0.0f;
  const std::uint32_t mantissa =
      bytes[0] | (bytes[1] << 8) | ((bytes[2] & 0x7Fu) << 16) | 0x800000u;
  const float magnitude = std::ldexp(static_cast<float>(mantissa), exponent - 128 - 24);
  return (bytes[2] & 0x80) ? -magnitude : magnitude;
}

}  // namespace vx
