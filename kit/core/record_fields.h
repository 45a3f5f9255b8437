// Typed fields at byte offsets of a fixed-length record: int16, MBF single, blank-padded text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

using RecordBytes = std::span<std::uint8_t>;
using ConstRecordBytes = std::span<const std::uint8_t>;

std::int16_t getInt16(ConstRecordBytes record, std::size_t offset);
void putInt16(RecordBytes record, std::size_t offset, std::int16_t value);

float getMbf(ConstRecordBytes record, std::size_t offset);
void putMbf(RecordBytes record, std::size_t offset, float value);

// The bytes as stored, blanks included.
std::string getText(ConstRecordBytes record, std::size_t offset, std::size_t width);
// Cut to width, padded with blanks.
void putText(RecordBytes record, std::size_t offset, std::size_t width, std::string_view text);

// The records end to end, as a file holds them.
template <typename Records>
std::vector<std::uint8_t> joinRecords(const Records& records) {
  std::vector<std::uint8_t> bytes;
  for (const auto& record : records)
    bytes.insert(bytes.end(), record.begin(), record.end());
  return bytes;
}

}  // namespace vx
