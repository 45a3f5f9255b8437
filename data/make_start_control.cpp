// Build-time tool: writes the start control file VXSTART3.CTL that vouches for the intro text,
// so that editing the intro regenerates it.
//
// Usage: make_start_control INTRO OUTPUT
//
// Record 0 (128 bytes): "VXI3", the intro's length in bytes and its CRC-32, both 32-bit
// little endian, then blanks.

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "data/generated_file.h"
#include "kit/core/crc32.h"
#include "kit/core/record_fields.h"

namespace {

constexpr std::size_t kRecordLength = 128;
constexpr std::size_t kLengthOffset = 4;
constexpr std::size_t kCrcOffset = 8;

void putUint32(std::span<std::uint8_t> record, std::size_t offset, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i)
    record[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_start_control INTRO OUTPUT\n";
    return 2;
  }
  const std::filesystem::path introPath = argv[1];
  const std::filesystem::path outputPath = argv[2];
  std::ifstream in(introPath, std::ios::binary);
  if (!in) {
    std::cerr << introPath.string() << ": cannot be read\n";
    return 1;
  }
  const std::vector<std::uint8_t> intro{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  if (intro.size() > UINT32_MAX) {
    std::cerr << introPath.string() << ": too long\n";
    return 1;
  }

  std::array<std::uint8_t, kRecordLength> record;
  record.fill(' ');
  vx::putText(record, 0, 4, "VXI3");
  putUint32(record, kLengthOffset, static_cast<std::uint32_t>(intro.size()));
  putUint32(record, kCrcOffset, vx::crc32(intro));

  return vx::writeGeneratedFile(outputPath, record) ? 0 : 1;
}
