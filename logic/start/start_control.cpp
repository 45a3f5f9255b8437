/*
 * Builds and checks a fixed-length record that ties an intro text to its length and CRC-32. The
 * magic is tested separately, so introIsUnaltered alone does not show that the record is of the
 * right kind.
 */
#include "logic/start/start_control.h"

#include "kit/core/crc32.h"
#include "kit/core/record_fields.h"

namespace vx {
namespace {

// Each byte is widened first, since one shifted by 24 as an int could reach the sign bit.
std::uint32_t getUint32(const StartControlRecord& record, std::size_t offset) {
  return static_cast<std::uint32_t>(record[offset]) |
         (static_cast<std::uint32_t>(record[offset + 1]) << 8) |
         (static_cast<std::uint32_t>(record[offset + 2]) << 16) |
         (static_cast<std::uint32_t>(record[offset + 3]) << 24);
}

void putUint32(StartControlRecord& record, std::size_t offset, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i)
    record[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

bool hasStartMagic(const StartControlRecord& record) {
  return getText(record, 0, 4) == "VXI3";
}

std::uint32_t recordedIntroLength(const StartControlRecord& record) {
  return getUint32(record, 4);
}

bool introIsUnaltered(const StartControlRecord& record, std::span<const std::uint8_t> intro) {
  // The CRC is worked out only when the length matches.
  return recordedIntroLength(record) == intro.size() && getUint32(record, 8) == crc32(intro);
}

StartControlRecord makeStartControlRecord(std::span<const std::uint8_t> intro) {
  StartControlRecord record;
  // Leaves blanks in the bytes from offset 12 on, which nothing below writes.
  record.fill(' ');
  putText(record, 0, 4, "VXI3");
  putUint32(record, 4, static_cast<std::uint32_t>(intro.size()));
  putUint32(record, 8, crc32(intro));
  return record;
}

}  // namespace vx
