// Fuzzes the navaid file through the decoder and the screen's load alone, many times faster
// than the whole program (fuzz_navaid_file).
#include <cstddef>
#include <cstdint>
#include <span>

#include "tests/fuzz/navaid_file_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> image(data, size);
  vx::fuzz::checkNavaidFileRead(image);
  return 0;
}
