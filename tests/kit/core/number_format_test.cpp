/*
 * Checks how numbers become text in two styles: pictures, whose # fields have a fixed width and
 * keep the text around them, and free format, whose length follows the number. The strings are
 * compared whole, blanks included, so a change of width fails too.
 */
#include "kit/core/number_format.h"

#include <gtest/gtest.h>

#include <limits>

namespace vx {
namespace {

struct PictureCase {
  const char* picture;
  double value;
  const char* expected;
};

class PictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureTest, FillsThePicture) {
  const PictureCase& c = GetParam();
  EXPECT_EQ(formatPicture(c.picture, {c.value}), c.expected);
}

// A sign takes one of the field's places, so -211 fits ##### but -100 is too wide for ### and
// gives stars. A minus or bracket ahead of the field is plain text: -##### shows 18000 as -18000.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureTest,
    ::testing::Values(PictureCase{"PAGE###", 2, "PAGE  2"}, PictureCase{"##### ", -211, " -211 "},
                      PictureCase{"####.## ", 108.025 - 0.001, " 108.02 "},
                      PictureCase{"####.## ", 108.05 - 0.001, " 108.05 "},
                      PictureCase{"#######.#", 528.94, "    528.9"},
                      PictureCase{"#######.#", 0.05, "      0.1"},  // half away from zero
                      PictureCase{"#######.#", -0.05, "     -0.1"},
                      PictureCase{"#######.#", -0.04, "      0.0"},  // no "-0.0"
                      PictureCase{"##", 7, " 7"},
                      PictureCase{"##", 99.5, "**"},  // rounds to 100: too wide
                      PictureCase{"###", -100, "***"}, PictureCase{"###.", 12.4, " 12."},
                      PictureCase{".##", 0.5, ".50"}, PictureCase{"## of 3", 2, " 2 of 3"},
                      PictureCase{"(####", 1500, "(1500"}, PictureCase{"-#####", 18000, "-18000"}));

TEST(Picture, TakesOneValuePerFieldInOrder) {
  EXPECT_EQ(formatPicture(" trip### of###", {3, 31}), " trip  3 of 31");
  EXPECT_EQ(formatPicture("#######   ####.#", {9500, 131.24}), "   9500    131.2");
  EXPECT_EQ(formatPicture("####  AT LINE######. ", {11, 2150}), "  11  AT LINE  2150. ");
}

TEST(Picture, FieldsWithoutAValueAndUnshowableValues) {
  // The second field has no value and stays blank at its full width, so the text after it would
  // not move.
  EXPECT_EQ(formatPicture("##/##", {5}), " 5/  ");
  // Stars fill the decimal point's place as well: five for ###.#.
  EXPECT_EQ(formatPicture("###.#", {std::numeric_limits<double>::infinity()}), "*****");
  EXPECT_EQ(formatPicture("###", {std::numeric_limits<double>::quiet_NaN()}), "***");
}

TEST(FreeFormat, LeadingSignPlaceAndTrailingBlank) {
  EXPECT_EQ(formatFree(5), " 5 ");
  EXPECT_EQ(formatFree(-12), "-12 ");
  EXPECT_EQ(formatFree(0), " 0 ");
  EXPECT_EQ(formatFree(2.5), " 2.5 ");
  EXPECT_EQ(formatFree(-0.25), "-0.25 ");
  EXPECT_EQ(formatFree(1.0f / 3.0f), " 0.3333333 ");  // 7 significant digits
  EXPECT_EQ(formatFree(1234567.0), " 1234567 ");
  // Eight digits are one more than free format shows, so the value is rounded to seven and takes
  // an exponent.
  EXPECT_EQ(formatFree(12345678.0), " 1.234568E+07 ");
}

}  // namespace
}  // namespace vx
