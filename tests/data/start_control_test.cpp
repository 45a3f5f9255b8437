// The shipped VXSTART3.CTL vouches for exactly the shipped VXINTRO3.TXT.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kit/core/crc32.h"
#include "tests/data/shipped_file.h"

namespace {

// Reads the low byte first: 34 12 00 00 in hex gives 0x1234. The caller must ensure that four
// bytes exist at the offset.
std::uint32_t getUint32(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
  return value;
}

TEST(StartControlFile, VouchesForTheShippedIntro) {
  const std::vector<std::uint8_t> control = vx::test::readShippedFile("VXSTART3.CTL");
  const std::vector<std::uint8_t> intro = vx::test::readShippedFile("VXINTRO3.TXT");
  // Fatal, because the fixed offsets below need the full record.
  ASSERT_EQ(control.size(), 128u);
  // A file that cannot be opened also reads as empty.
  ASSERT_FALSE(intro.empty());

  EXPECT_EQ(std::string(control.begin(), control.begin() + 4), "VXI3");
  EXPECT_EQ(getUint32(control, 4), intro.size());
  EXPECT_EQ(getUint32(control, 8), vx::crc32(intro));
  // Past the mark, length and checksum, the rest is blank filler.
  for (std::size_t offset = 12; offset < control.size(); ++offset)
    EXPECT_EQ(control[offset], ' ') << "offset " << offset;
}

}  // namespace
