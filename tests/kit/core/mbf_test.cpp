/*
 * Checks the conversion between floats and four stored bytes in both directions. A table of byte
 * patterns fixes the layout, and the other tests cover round trips and values the format cannot
 * hold. Comparisons are exact, so a difference of one bit fails.
 */
#include "kit/core/mbf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vx {
namespace {

struct MbfCase {
  float value;
  MbfBytes bytes;
};

class MbfBytesTest : public ::testing::TestWithParam<MbfCase> {};

TEST_P(MbfBytesTest, EncodesAndDecodesTheStoredBytes) {
  const MbfCase& c = GetParam();
  EXPECT_EQ(toMbf(c.value), c.bytes);
  EXPECT_EQ(fromMbf(c.bytes), c.value);
}

// The lowest mantissa byte comes first and the exponent, biased by 128, last; the third byte's top
// bit is the sign. So 10 is 0.625 * 2^4: exponent 0x84, mantissa 0xA00000, whose top bit gives way
// to the plus sign and leaves 0x20.
INSTANTIATE_TEST_SUITE_P(
    KnownValues, MbfBytesTest,
    ::testing::Values(
        MbfCase{-9900.0f, {0x00, 0xB0, 0x9A, 0x8E}},  // the not-known value
        MbfCase{1.0f, {0x00, 0x00, 0x00, 0x81}}, MbfCase{1.6093473f, {0x18, 0xFF, 0x4D, 0x81}},
        // The stored nautical factor is one unit above the nearest single of 0.8689784.
        MbfCase{0.86897844f, {0x5F, 0x75, 0x5E, 0x80}}, MbfCase{0.0f, {0x00, 0x00, 0x00, 0x00}},
        MbfCase{0.5f, {0x00, 0x00, 0x00, 0x80}}, MbfCase{-1.0f, {0x00, 0x00, 0x80, 0x81}},
        MbfCase{10.0f, {0x00, 0x00, 0x20, 0x84}}));

TEST(Mbf, AnyExponentByteOfZeroIsZero) {
  EXPECT_EQ(fromMbf(MbfBytes{0xFF, 0xFF, 0xFF, 0x00}), 0.0f);
}

TEST(Mbf, RoundTripsOrdinaryFloatsExactly) {
  for (float v : {3.14159f, -123456.7f, 1e-30f, 1e30f, 97.2f / 3600.0f}) {
    EXPECT_EQ(fromMbf(toMbf(v)), v) << v;
  }
}

// Too large a value becomes the largest of its sign; one too small, or not a number, becomes zero.
TEST(Mbf, ValuesOutsideTheRangeNeverGiveACorruptRecord) {
  const float largest = fromMbf(MbfBytes{0xFF, 0xFF, 0x7F, 0xFF});
  EXPECT_GT(largest, 1.7e38f);
  EXPECT_EQ(fromMbf(toMbf(std::numeric_limits<float>::infinity())), largest);
  EXPECT_EQ(fromMbf(toMbf(-std::numeric_limits<float>::infinity())), -largest);
  EXPECT_EQ(fromMbf(toMbf(std::numeric_limits<float>::max())), largest);
  EXPECT_EQ(toMbf(std::numeric_limits<float>::quiet_NaN()), (MbfBytes{0, 0, 0, 0}));
  EXPECT_EQ(toMbf(std::numeric_limits<float>::denorm_min()), (MbfBytes{0, 0, 0, 0}));
  EXPECT_EQ(toMbf(-0.0f), (MbfBytes{0, 0, 0, 0}));
}

}  // namespace
}  // namespace vx
