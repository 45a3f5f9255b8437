/*
 * Checks the exact text that the plan's formatters give for clock times, directions, positions,
 * variations and frequencies. The cases are tables of value and expected string, compared blank
 * for blank, since each formatter fills a field of constant width. A number that has no place in
 * its field gives blanks or asterisks of that same width, so columns beside it do not shift.
 */
#include "logic/planner/plan_format.h"

#include <gtest/gtest.h>

#include <limits>

namespace vx::planner {
namespace {

// Converting an infinity or a NaN to an integer is undefined in C++, so a formatter has to turn
// these away before it splits a number into digits.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The first entry of each braced list below names this type, because the range-for deduces the
// element type from it; the bare entries then convert.
template <typename Value>
struct FormatCase {
  Value value;
  const char* text;
};

// Hours have two columns and a minus sign takes the first, so the limits differ: 359999 s is
// 99:59:59, but -36000 s would need "-10" and goes blank. Fractions of a second are cut off, not
// rounded.
TEST(FormatClock, HoursMinutesSeconds) {
  for (const FormatCase<float>& c : {FormatCase<float>{3725, " 1:02:05"},
                                     {-600, "-0:10:00"},
                                     {45000, "12:30:00"},
                                     {0, " 0:00:00"},
                                     {359999, "99:59:59"},
                                     {360000, "        "},
                                     {1e9f, "        "},
                                     {-35999, "-9:59:59"},
                                     {-36000, "        "},
                                     {59.9f, " 0:00:59"},
                                     {kInf, "        "},
                                     {-kInf, "        "},
                                     {kNaN, "        "}})
    EXPECT_EQ(formatClock(c.value), c.text) << c.value;
}

TEST(FormatAngle, ThreeDigitsOfTheRoundedDirection) {
  for (const FormatCase<float>& c : {FormatCase<float>{5, "005"},
                                     {359.7f, "000"},
                                     {359.4f, "359"},
                                     {0, "000"},
                                     {1.98f, "002"},
                                     {1.66f, "002"},
                                     {89.5f, "090"},
                                     {360.4f, "000"},
                                     {360.5f, "   "},
                                     {-0.1f, "   "},
                                     {kNaN, "   "},
                                     {kInf, "   "}})
    EXPECT_EQ(formatAngle(c.value), c.text) << c.value;
}

// The sign is dropped here (-33.5 gives 33:30:00); the position fields below express it as a
// letter.
TEST(FormatDms, DegreesMinutesSecondsWithoutLeadingZeros) {
  for (const FormatCase<float>& c : {FormatCase<float>{40.5f, "   40:30:00   "},
                                     {97.25f, "   97:15:00   "},
                                     {5.0f, "    5:00:00   "},
                                     {123.0f, "  123:00:00   "},
                                     {-33.5f, "   33:30:00   "},
                                     {0, "    0:00:00   "},
                                     {37.618056f, "   37:37:05   "},  // 37 + 37/60 + 5/3600
                                     {100.0f, "  100:00:00   "},
                                     {999.9f, "  999:54:00   "},
                                     {1000, "  *********   "},
                                     {kNaN, "  *********   "},
                                     {-kInf, "  *********   "}})
    EXPECT_EQ(formatDms(c.value), c.text) << c.value;
}

// West is positive for longitude and variation alike, so -151.25 is 151:15:00 E. Zero counts as
// positive: N and W.
TEST(PositionFields, CarryTheHemisphereAndTheSideOfTheVariation) {
  EXPECT_EQ(formatLatitude(-33.5f), " 33:30:00 S");
  EXPECT_EQ(formatLatitude(40.5f), " 40:30:00 N");
  EXPECT_EQ(formatLatitude(0), "  0:00:00 N");
  EXPECT_EQ(formatLongitude(-151.25f), " 151:15:00 E");
  EXPECT_EQ(formatLongitude(97.25f), "  97:15:00 W");
  EXPECT_EQ(formatVariation(-2), " 2:00 E");
  EXPECT_EQ(formatVariation(15.5f), "15:30 W");
  EXPECT_EQ(formatVariation(0), " 0:00 W");
}

// From 8640 up the number is megahertz times 80 (8640 / 80 = 108.00); below that it is shown as it
// stands. 180 is still shown, 150 is not.
TEST(FormatFrequency, KilohertzMegahertzOrNothing) {
  // 9436 / 80 = 117.95; 9438 / 80 = 117.975, shown 117.97 once 0.001 is taken off.
  for (const FormatCase<float>& c : {FormatCase<float>{9436, "117.95"},
                                     {9438, "117.97"},
                                     {8640, "108.00"},
                                     {10878, "135.97"},
                                     {1750, " 1750 "},
                                     {180, "  180 "},
                                     {8639, " 8639 "},
                                     {150, "      "},
                                     {0, "      "},
                                     {-9900, "      "},
                                     {kNaN, "      "}})
    EXPECT_EQ(formatFrequency(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace vx::planner
