#include "logic/navaid/navaid_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vx {
namespace {

// A coordinate of whole arc seconds as the table stores it.
float degreesOf(int degrees, int minutes, int seconds, bool negative = false) {
  const float value = static_cast<float>((degrees * 3600 + minutes * 60 + seconds) / 3600.0);
  return negative ? -value : value;
}

struct CoordinateCase {
  float degrees;
  const char* coordinate;  // formatCoordinate with N and S
};

TEST(FormatCoordinate, BlanksLeadingZerosOfTheDegrees) {
  const CoordinateCase cases[] = {
      {degreesOf(37, 37, 8), "   37:37:08 N "},
      {degreesOf(122, 22, 30), "  122:22:30 N "},
      {degreesOf(5, 0, 0, true), "    5:00:00 S "},
      {degreesOf(0, 37, 8), "    0:37:08 N "},
      {0.0f, "    0:00:00 N "},
      {degreesOf(100, 5, 9), "  100:05:09 N "},
      {degreesOf(90, 0, 0, true), "   90:00:00 S "},
      {37.619f, "   37:37:08 N "},    // rounded to the nearest arc second
      {37.61999f, "   37:37:12 N "},  // 135431.96 seconds
      {-0.5f, "    0:30:00 S "},
  };
  for (const CoordinateCase& c : cases) {
    EXPECT_EQ(formatCoordinate(c.degrees, 'N', 'S'), c.coordinate) << c.degrees;
  }
}

struct FieldCase {
  float degrees;
  const char* text;
};

TEST(CoordinateTexts, LatitudeAndLongitudeCellsAndNotKnown) {
  const FieldCase latitudes[] = {
      {degreesOf(37, 37, 8), " 37:37:08 N "},
      {degreesOf(5, 0, 0, true), "  5:00:00 S "},
      {90.0f, " 90:00:00 N "},
      {90.001f, "            "},
      {-9900.0f, "            "},
  };
  for (const FieldCase& c : latitudes)
    EXPECT_EQ(latitudeText(c.degrees), c.text) << c.degrees;

  const FieldCase longitudes[] = {
      {degreesOf(122, 22, 30), " 122:22:30 W "},
      {degreesOf(97, 30, 0), "  97:30:00 W "},
      {-0.5f, "   0:30:00 E "},
      {-180.0f, " 180:00:00 E "},
      {180.5f, "             "},
      {-9900.0f, "             "},
  };
  for (const FieldCase& c : longitudes)
    EXPECT_EQ(longitudeText(c.degrees), c.text) << c.degrees;
}

struct IntegerCase {
  int value;
  const char* text;
};

TEST(VariationTexts, DegreesAndMinutesWestPositive) {
  const IntegerCase full[] = {
      {-930, "  15:30 E "}, {0, "   0:00 W "},     {435, "   7:15 W "},
      {5400, "  90:00 W "}, {-5400, "  90:00 E "}, {5401, "          "},
  };
  for (const IntegerCase& c : full) {
    EXPECT_EQ(formatVariation(static_cast<std::int16_t>(c.value)), c.text) << c.value;
  }
  const IntegerCase cells[] = {
      {-930, " 15:30 E "}, {0, "  0:00 W "},     {-20, "  0:20 E "},
      {5400, " 90:00 W "}, {-9900, "         "}, {5401, "         "},
  };
  for (const IntegerCase& c : cells) {
    EXPECT_EQ(variationText(static_cast<std::int16_t>(c.value)), c.text) << c.value;
  }
}

TEST(ElevationText, FivePositionsAndABlankOrNothingBelowMinus211) {
  const IntegerCase cases[] = {
      {600, "  600 "},  {-211, " -211 "},  {12999, "12999 "}, {0, "    0 "},
      {-212, "      "}, {-9900, "      "}, {-9990, "      "},
  };
  for (const IntegerCase& c : cases) {
    EXPECT_EQ(elevationText(static_cast<std::int16_t>(c.value)), c.text) << c.value;
  }
}

TEST(FrequencyText, VhfDropsTheThirdDecimalNdbInKilohertz) {
  const IntegerCase cases[] = {
      {8640, " 108.00 "}, {8642, " 108.02 "},  {8644, " 108.05 "}, {8646, " 108.07 "},
      {9436, " 117.95 "}, {10878, " 135.97 "}, {350, "   350  "},  {180, "   180  "},
      {1699, "  1699  "}, {8639, "  8639  "},  {179, "        "},  {150, "        "},
      {0, "        "},    {-5, "        "},
  };
  for (const IntegerCase& c : cases) {
    EXPECT_EQ(frequencyText(static_cast<std::int16_t>(c.value)), c.text) << c.value;
  }
}

}  // namespace
}  // namespace vx
