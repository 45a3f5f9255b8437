#include "tools/vxdata/frequency_codes.h"

#include <cmath>

#include "logic/navaid/navaid_record.h"

namespace vx {
namespace {

// Frequencies in Hz, so that the raster test is exact.
constexpr std::int64_t kHzPerVhfCode = 1'000'000 / kVhfCodesPerMhz;
constexpr std::int64_t kLowestVhfHz = kLowestVhfCode * kHzPerVhfCode;
constexpr std::int64_t kHighestVhfHz = kHighestVhfCode * kHzPerVhfCode;
constexpr std::int64_t kVhfRasterHz = kVhfCodesPerRasterStep * kHzPerVhfCode;
constexpr std::int64_t kHzPerKhz = 1'000;
// Far beyond every band, and well within what a 64-bit count of Hz holds.
constexpr double kHighestPlausibleKhz = 1e9;

std::optional<std::int64_t> hzOfKhz(double khz) {
  if (!(std::fabs(khz) < kHighestPlausibleKhz)) return std::nullopt;
  return std::llround(khz * kHzPerKhz);
}

}  // namespace

std::optional<std::int16_t> vhfCodeOfKhz(double khz) {
  const std::optional<std::int64_t> hz = hzOfKhz(khz);
  if (!hz || *hz < kLowestVhfHz || *hz > kHighestVhfHz || *hz % kVhfRasterHz != 0) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(*hz / kHzPerVhfCode);
}

std::optional<std::int16_t> ndbCodeOfKhz(double khz) {
  const std::optional<std::int64_t> hz = hzOfKhz(khz);
  if (!hz || *hz % kHzPerKhz != 0 || *hz / kHzPerKhz < kLowestNdbCode ||
      *hz / kHzPerKhz > kHighestNdbCode) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(*hz / kHzPerKhz);
}

}  // namespace vx
