// Fuzzes the trip file through the decoder, the screen's load and the whole maintenance
// program.
#include <cstddef>
#include <cstdint>
#include <span>

#include "tests/fuzz/trip_file_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> image(data, size);
  vx::fuzz::checkTripFileRead(image);
  vx::fuzz::checkTripFileProgram(image);
  return 0;
}
