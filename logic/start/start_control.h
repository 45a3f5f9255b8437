// The start control file VXSTART3.CTL and the check that the intro text is the one delivered.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace vx {

inline constexpr std::string_view kStartControlFileName = "VXSTART3.CTL";
inline constexpr std::string_view kIntroFileName = "VXINTRO3.TXT";
inline constexpr int kStartControlRecordLength = 128;

// Record 0: "VXI3" in columns 1-4, then the intro text's length (offset 4) and CRC-32
// (offset 8), each 32-bit little endian.
using StartControlRecord = std::array<std::uint8_t, kStartControlRecordLength>;

bool hasStartMagic(const StartControlRecord& record);
// The length of the intro text the record vouches for.
std::uint32_t recordedIntroLength(const StartControlRecord& record);
bool introIsUnaltered(const StartControlRecord& record, std::span<const std::uint8_t> intro);
// The record that vouches for the given intro text.
StartControlRecord makeStartControlRecord(std::span<const std::uint8_t> intro);

}  // namespace vx
