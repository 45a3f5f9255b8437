#include "logic/planner/wind_triangle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>

namespace vx::planner {
namespace {

constexpr double kRad = std::numbers::pi / 180;

struct Triangle {
  float course;
  float tas;
  float windFrom;
  float windSpeed;
};

void PrintTo(const Triangle& t, std::ostream* os) {
  *os << "course " << t.course << ", tas " << t.tas << ", wind " << t.windFrom << " at "
      << t.windSpeed;
}

class WindTriangleTrack : public ::testing::TestWithParam<Triangle> {};

// Checked by vector addition, not by the formula of the code: the air vector along the
// heading plus the wind vector (blowing towards windFrom + 180) must point along the course,
// forwards, and be as long as the ground speed.
TEST_P(WindTriangleTrack, TheGroundTrackLiesOnTheCourse) {
  const Triangle& c = GetParam();
  const WindSolution s = solveWindTriangle(c.course, c.tas, c.windFrom, c.windSpeed);
  ASSERT_GE(s.heading, 0);
  ASSERT_LT(s.heading, 360);
  const double east =
      c.tas * std::sin(s.heading * kRad) - c.windSpeed * std::sin(c.windFrom * kRad);
  const double north =
      c.tas * std::cos(s.heading * kRad) - c.windSpeed * std::cos(c.windFrom * kRad);
  const double along = east * std::sin(c.course * kRad) + north * std::cos(c.course * kRad);
  const double across = east * std::cos(c.course * kRad) - north * std::sin(c.course * kRad);
  EXPECT_NEAR(across, 0, 1e-3);
  EXPECT_GT(along, 0);
  EXPECT_NEAR(s.groundSpeed, std::hypot(east, north), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Winds, WindTriangleTrack,
                         ::testing::Values(Triangle{360, 120, 10, 20}, Triangle{0, 120, 350, 20},
                                           Triangle{90, 150, 90, 30}, Triangle{90, 150, 270, 30},
                                           Triangle{45, 100, 135, 60}, Triangle{45, 100, 315, 60},
                                           Triangle{200, 140, 20, 93}, Triangle{350, 160, 10, 40},
                                           Triangle{10, 160, 350, 40},
                                           Triangle{123.4f, 97.5f, 301.7f, 12.3f},
                                           Triangle{270, 230.1553f, 181, 80},
                                           Triangle{180, 90, 369, 54},
                                           Triangle{0.2f, 110, 359.9f, 70}));

TEST(WindTriangle, TheWindCorrectionAngleIsTheArcSineOfCrosswindOverAirspeed) {
  struct Case {
    Triangle t;
    float heading;
    float groundSpeed;
  };
  // 360, wind from 010 at 20, 120 mph: wca = asin(20 sin 10 / 120) = asin(0.02894) = 1.658
  //   degrees, into the wind (right); ground speed 120 cos 1.658 - 20 cos 10 = 100.25.
  // Wind of 0.6 of the airspeed at 90 degrees from the right: asin 0.6 = 36.87, ground speed
  //   100 cos 36.87 = 80. From the left: 360 - 36.87.
  // Straight head- and tailwinds change the speed only.
  for (const Case& c :
       {Case{{360, 120, 10, 20}, 1.658f, 100.2535f}, Case{{0, 100, 90, 60}, 36.8699f, 80},
        Case{{0, 100, 270, 60}, 323.1301f, 80}, Case{{90, 150, 90, 30}, 90, 120},
        Case{{90, 150, 270, 30}, 90, 180}}) {
    SCOPED_TRACE(::testing::Message()
                 << c.t.course << " " << c.t.tas << " " << c.t.windFrom << " " << c.t.windSpeed);
    const WindSolution s = solveWindTriangle(c.t.course, c.t.tas, c.t.windFrom, c.t.windSpeed);
    EXPECT_NEAR(s.heading, c.heading, 1e-3);
    EXPECT_NEAR(s.groundSpeed, c.groundSpeed, 1e-3);
  }
}

TEST(WindTriangle, CalmWindOrNoAirspeedFliesTheCourse) {
  struct Case {
    Triangle t;
    float groundSpeed;
  };
  for (const Case& c : {Case{{123, 150, 270, 0.49f}, 150}, Case{{123, 150, 270, -1}, 150},
                        Case{{123, 150, 270, 0}, 150}, Case{{123, 0.4f, 270, 0.2f}, 0.4f},
                        Case{{123, 0, 270, 30}, 0}}) {
    const WindSolution s = solveWindTriangle(c.t.course, c.t.tas, c.t.windFrom, c.t.windSpeed);
    EXPECT_FLOAT_EQ(s.heading, 123);
    EXPECT_FLOAT_EQ(s.groundSpeed, c.groundSpeed);
  }
}

TEST(WindTriangle, AWindOfMoreThanTwoThirdsOfTheAirspeedCannotBeFlown) {
  const WindSolution s = solveWindTriangle(250, 140, 180, 100);  // 2 * 140 / 3 = 93.3
  EXPECT_FLOAT_EQ(s.heading, 250);
  EXPECT_FLOAT_EQ(s.groundSpeed, 0);
  // Exactly two thirds is still flown: a headwind of 100 against 150 leaves 50.
  const WindSolution limit = solveWindTriangle(0, 150, 0, 100);
  EXPECT_FLOAT_EQ(limit.heading, 0);
  EXPECT_NEAR(limit.groundSpeed, 50, 1e-3);
}

}  // namespace
}  // namespace vx::planner
