/*
 * Reads and writes typed fields inside a record that the caller owns. Each function passes its
 * offset and width to checkRange before touching a byte, so a bad offset throws std::out_of_range
 * and leaves the record unchanged.
 */
#include "kit/core/record_fields.h"

#include <stdexcept>

#include "kit/core/mbf.h"

namespace vx {
namespace {

// Testing the offset first keeps the subtraction from wrapping. In 128 bytes a 2-byte field fits
// at 126, but at 127 only 1 byte is left and it throws.
void checkRange(std::size_t size, std::size_t offset, std::size_t width) {
  if (offset > size || width > size - offset) throw std::out_of_range("record field out of range");
}

}  // namespace

// Low byte first: FE FF hex reads as -2.
std::int16_t getInt16(ConstRecordBytes record, std::size_t offset) {
  checkRange(record.size(), offset, 2);
  return static_cast<std::int16_t>(record[offset] | (record[offset + 1] << 8));
}

void putInt16(RecordBytes record, std::size_t offset, std::int16_t value) {
  checkRange(record.size(), offset, 2);
  const auto bits = static_cast<std::uint16_t>(value);
  record[offset] = static_cast<std::uint8_t>(bits & 0xFF);
  record[offset + 1] = static_cast<std::uint8_t>(bits >> 8);
}

float getMbf(ConstRecordBytes record, std::size_t offset) {
  checkRange(record.size(), offset, 4);
  return fromMbf(record.subspan(offset).first<4>());
}

// 1.0 is stored as 00 00 00 81 hex.
void putMbf(RecordBytes record, std::size_t offset, float value) {
  checkRange(record.size(), offset, 4);
  const MbfBytes bytes = toMbf(value);
  for (std::size_t i = 0; i < 4; ++i)
    record[offset + i] = bytes[i];
}

std::string getText(ConstRecordBytes record, std::size_t offset, std::size_t width) {
  checkRange(record.size(), offset, width);
  return std::string(reinterpret_cast<const char*>(record.data() + offset), width);
}

void putText(RecordBytes record, std::size_t offset, std::size_t width, std::string_view text) {
  checkRange(record.size(), offset, width);
  for (std::size_t i = 0; i < width; ++i) {
    record[offset + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ';
  }
}

}  // namespace vx
