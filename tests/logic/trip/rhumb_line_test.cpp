/*
 * Checks the course and distance computeLeg gives between two positions, against a reference
 * worked out another way and against fixed figures, then the functions that fill and clear a
 * trip's leg table and the rounding for display. Latitudes are positive north, longitudes positive
 * west, courses are in degrees and distances in statute miles. The trip tests start from a leg
 * table full of stale values, which shows whether an entry was written or left alone.
 */
#include "logic/trip/rhumb_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace vx {
namespace {

// The variation is in arc minutes: 600 adds 10 degrees.
NavaidRecord at(float latitude, float longitude, std::int16_t variation = 0) {
  NavaidRecord record;
  record.setName("WAYPOINT");
  record.setLatitude(latitude);
  record.setLongitude(longitude);
  record.setVariation(variation);
  return record;
}

// The sum is made in whole seconds, so that the division alone rounds: (40, 0, 1) is 144001 /
// 3600. For a southern latitude negate the result, not the degrees, or the minutes and seconds
// would count the wrong way.
float arcSeconds(int degrees, int minutes, int seconds) {
  return static_cast<float>(degrees * 3600 + minutes * 60 + seconds) / 3600.0f;
}

// An independent rhumb line: the straight line between the two points on a Mercator chart,
// its length integrated along the way in long double.
struct Reference {
  long double trueCourse;  // degrees
  long double miles;
};

// The course is the angle of the chart line, and the length is the chart length times the mean of
// cos(phi) along it. Unlike the quotient of latitude difference and chart difference, this does
// not become 0 / 0 on a leg along a parallel.
Reference referenceLeg(float lat1, float lonWest1, float lat2, float lonWest2) {
  constexpr long double kPi = std::numbers::pi_v<long double>;
  constexpr long double kMilesPerRadian = 69.046593L * 180.0L / kPi;
  const auto rad = [&](float degrees) { return static_cast<long double>(degrees) * kPi / 180; };
  // Grows without bound towards a pole, so the reference cases stop one arc second short of it;
  // legs that touch a pole are tested by fixed figures further down.
  const auto mercatorY = [&](long double phi) { return std::log(std::tan(kPi / 4 + phi / 2)); };
  const long double y1 = mercatorY(rad(lat1));
  const long double dy = mercatorY(rad(lat2)) - y1;
  long double dx = rad(lonWest1) - rad(lonWest2);  // east positive
  // Takes the short way round: from 179 W to 179 E the difference is 358 degrees east, which
  // becomes 2 degrees west.
  if (dx > kPi) dx -= 2 * kPi;
  if (dx < -kPi) dx += 2 * kPi;
  // East goes first, so that the angle counts clockwise from north. Due west gives -90, which the
  // next line turns into 270.
  long double course = std::atan2(dx, dy) * 180 / kPi;
  if (course < 0) course += 360;
  // ds = R cos(phi) |(dx, dy)| dt along the chart line; Simpson's rule over t in [0, 1].
  constexpr int kSteps = 512;
  long double sum = 0;
  for (int i = 0; i <= kSteps; ++i) {
    const long double y = y1 + dy * i / kSteps;
    // On the chart cos(phi) is 1 / cosh(y), so the latitude need not be worked back from y.
    const long double cosPhi = 1 / std::cosh(y);
    // Simpson's weights 1, 4, 2, ..., 4, 1, which need an even number of steps.
    sum += cosPhi * (i == 0 || i == kSteps ? 1 : (i % 2 ? 4 : 2));
  }
  // The weights add up to 3 * 512, so this is a true mean: on a single parallel it is that
  // parallel's cosine.
  const long double meanCos = sum / (3.0L * kSteps);
  return {course, kMilesPerRadian * std::hypot(dx, dy) * meanCos};
}

// Folds the difference to at most 180, so that 359.9 and 0.1 are 0.2 apart and not 359.8.
double courseDifference(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

struct LegCase {
  float lat1, lon1, lat2, lon2;
};

// GoogleTest finds this by its name and the argument's namespace, and prints the case with it when
// a test fails.
void PrintTo(const LegCase& c, std::ostream* out) {
  *out << "(" << c.lat1 << "," << c.lon1 << ")->(" << c.lat2 << "," << c.lon2 << ")";
}

class RhumbLineReferenceTest : public ::testing::TestWithParam<LegCase> {};

TEST_P(RhumbLineReferenceTest, MatchesTheMercatorChartLine) {
  const LegCase& c = GetParam();
  const Leg leg = computeLeg(at(c.lat1, c.lon1), at(c.lat2, c.lon2));
  const Reference reference = referenceLeg(c.lat1, c.lon1, c.lat2, c.lon2);
  // The single-precision result is all that differs, near the poles as elsewhere.
  EXPECT_NEAR(leg.legDistance, static_cast<double>(reference.miles),
              1e-4 + 2e-7 * static_cast<double>(reference.miles));
  // The leg of one second along 60 N is about 0.0096 miles long, so its distance is checked but
  // not its course.
  if (reference.miles > 0.01L) {
    EXPECT_LT(courseDifference(leg.legCourse, static_cast<double>(reference.trueCourse)), 0.002)
        << leg.legCourse << " against " << static_cast<double>(reference.trueCourse);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Legs, RhumbLineReferenceTest,
    ::testing::Values(LegCase{40, 74, 34, 118}, LegCase{34, 118, 40, 74},
                      LegCase{37.619f, 122.375f, 47.45f, 122.3f},
                      LegCase{-33.95f, -151.18f, -37.67f, -144.84f},  // southern, east longitudes
                      LegCase{51.47f, 0.46f, 40.64f, 73.78f},
                      LegCase{-10, 20, 10, -20},                  // across the equator
                      LegCase{10, 179, 10, -179},                 // across 180, westbound
                      LegCase{-20, -179.5f, -25, 179.5f},         // across 180, eastbound
                      LegCase{60, 10, 60, 10.0002778f},           // one second along
                      LegCase{40, 74, arcSeconds(40, 0, 1), 84},  // nearly along a parallel
                      LegCase{arcSeconds(40, 0, 1), 84, 40, 74},
                      LegCase{-45, 100, -arcSeconds(45, 0, 1), 60},
                      LegCase{arcSeconds(89, 30, 0), 0, 80, 90},  // near the pole
                      LegCase{85, 170, arcSeconds(89, 59, 59), 10},
                      LegCase{arcSeconds(89, 59, 59), 0, arcSeconds(89, 59, 59), 90},
                      LegCase{-arcSeconds(89, 58, 0), -45, -arcSeconds(89, 57, 0), 120},
                      LegCase{0, 0, 0, 90}, LegCase{30, 90, 31, 90}));

TEST(ComputeLeg, WorkedExamples) {
  const Leg transcontinental = computeLeg(at(40, 74), at(34, 118));
  EXPECT_EQ(formatCourse(transcontinental.legCourse), "260");
  EXPECT_NEAR(transcontinental.legCourse, 260.3, 0.05);
  EXPECT_NEAR(transcontinental.legDistance, 2459.1, 0.05);
  const Leg oneDegreeWest = computeLeg(at(40, 74), at(40, 75));
  // Compared exactly, since along a parallel the course has no rounding to excuse. The distance is
  // one degree's 69.05 miles times cos 40.
  EXPECT_EQ(oneDegreeWest.legCourse, 270.0f);
  EXPECT_NEAR(oneDegreeWest.legDistance, 52.9, 0.05);
}

// Within a few arc minutes of the pole the leg is still the rhumb line to the last figure shown.
TEST(ComputeLeg, NearThePoleShowsTheRhumbLine) {
  // The latitudes alone make 5 * 69.05 = 345.2 miles. The other 13.7 or so come from the 160
  // degrees of longitude, most of them crossed close to the pole.
  const Leg leg = computeLeg(at(85, 170), at(arcSeconds(89, 59, 59), 10));
  EXPECT_NEAR(leg.legDistance, 358.93, 0.005);
  EXPECT_EQ(roundedLegDistance(leg.legDistance, 1.0f), 358.9f);
}

TEST(ComputeLeg, NearlyAlongAParallelKeepsItsDigits) {
  const Leg exact = computeLeg(at(40, 74), at(40, 84));
  // One second of latitude is about 0.02 miles, next to nothing over a leg of 529, so distance and
  // course must stay those of the parallel. A formula that divides two tiny differences would lose
  // its digits here.
  const Leg oneSecondNorth = computeLeg(at(40, 74), at(arcSeconds(40, 0, 1), 84));
  EXPECT_NEAR(exact.legDistance, 528.9, 0.05);
  EXPECT_NEAR(oneSecondNorth.legDistance, 528.9, 0.05);
  EXPECT_NEAR(oneSecondNorth.legDistance, exact.legDistance, 0.01);
  EXPECT_NEAR(oneSecondNorth.legCourse, 270.0, 0.01);
}

struct DirectionCase {
  // Becomes the test's name, so it must be unique and made of letters and digits.
  const char* label;
  float lat2, lon2;
  float course;
  double miles;
};

class CardinalDirectionTest : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(CardinalDirectionTest, FromFortyNorthSeventyFourWest) {
  const DirectionCase& c = GetParam();
  const Leg leg = computeLeg(at(40, 74), at(c.lat2, c.lon2));
  // This difference does not wrap: due north must come out near 0, and a course just below 360
  // would fail.
  EXPECT_NEAR(leg.legCourse, c.course, 1e-4);
  EXPECT_NEAR(leg.legDistance, c.miles, 0.05);
  EXPECT_EQ(formatCourse(leg.legCourse), formatCourse(c.course));
}

// A leg to its own start has no direction; its course is fixed at 90, with a distance of 0.
INSTANTIATE_TEST_SUITE_P(Cases, CardinalDirectionTest,
                         ::testing::Values(DirectionCase{"north", 41, 74, 0, 69.0},
                                           DirectionCase{"south", 39, 74, 180, 69.0},
                                           DirectionCase{"east", 40, 73, 90, 52.9},
                                           DirectionCase{"west", 40, 75, 270, 52.9},
                                           DirectionCase{"toItself", 40, 74, 90, 0}),
                         [](const auto& testInfo) { return std::string(testInfo.param.label); });

TEST(ComputeLeg, CrossesTheAntimeridianTheShortWay) {
  // The longitudes differ by 358 degrees as numbers but by 2 across the 180th meridian: 2 * 69.05
  // * cos 10 = 136.0 miles.
  const Leg westbound = computeLeg(at(10, 179), at(10, -179));
  EXPECT_EQ(formatCourse(westbound.legCourse), "270");
  EXPECT_NEAR(westbound.legDistance, 136.0, 0.05);
  const Leg eastbound = computeLeg(at(10, -179), at(10, 179));
  EXPECT_EQ(formatCourse(eastbound.legCourse), "090");
  EXPECT_NEAR(eastbound.legDistance, westbound.legDistance, 1e-3);
}

TEST(ComputeLeg, AddsTheMeanVariation) {
  struct Case {
    float lat2, lon2;
    std::int16_t var1, var2;
    double course;
  };
  // The mean of 600 and -300 is 150 minutes, or 2.5 degrees, added to the true course. A sum below
  // 0 wraps, 0 - 5 giving 355, but 270 + 90 stays 360 and is not turned into 0.
  for (const Case& c : {Case{41, 74, 600, -300, 2.5}, Case{40, 74, 600, -300, 92.5},
                        Case{41, 74, -300, -300, 355.0}, Case{39, 74, 0, 630, 185.25},
                        Case{40, 75, 5400, 5400, 360.0}}) {
    const Leg leg = computeLeg(at(40, 74, c.var1), at(c.lat2, c.lon2, c.var2));
    EXPECT_NEAR(leg.legCourse, c.course, 1e-4) << c.var1 << " " << c.var2;
  }
}

TEST(ComputeLeg, PolesAndUnknownPositionsGiveUsableValues) {
  // At a pole the longitude means nothing, so the leg is the ten degrees along a meridian: 690.5
  // miles due north.
  const Leg toPole = computeLeg(at(80, 30), at(90, 100));
  EXPECT_EQ(formatCourse(toPole.legCourse), "000");
  EXPECT_NEAR(toPole.legDistance, 690.5, 0.05);
  const Leg fromSouthPole = computeLeg(at(-90, 0), at(-80, 45));
  EXPECT_EQ(formatCourse(fromSouthPole.legCourse), "000");
  EXPECT_NEAR(fromSouthPole.legDistance, 690.5, 0.05);
  // Both ends are the same point under two longitudes; the result need only be finite.
  const Leg alongPole = computeLeg(at(90, 0), at(90, 90));
  EXPECT_TRUE(std::isfinite(alongPole.legCourse) && std::isfinite(alongPole.legDistance));
  // An unknown end gives an empty leg, and one unknown coordinate is enough for that.
  EXPECT_EQ(computeLeg(emptyNavaid(), at(40, 74)), Leg{});
  EXPECT_EQ(computeLeg(at(40, 74), at(40, static_cast<float>(kNotKnown))), Leg{});
}

class TripLegsTest : public ::testing::Test {
 protected:
  TripLegsTest() {
    // Slots are opened before they are filled. EXPECT is used because ASSERT returns from the
    // function, which a constructor does not allow.
    for (int i = 1; i <= 3; ++i)
      EXPECT_TRUE(navaids.openNavaidSlot(i));
    navaids.setSlot(1, at(40, 74));
    navaids.setSlot(2, at(41, 74, 600));
    navaids.setSlot(3, at(41, 75));
    // Trip 4 goes round through slots 1, 2, 3 and back to 1. Waypoints count from 0 and slots from
    // 1; a waypoint of 0 is an empty line.
    trips.setWaypoint(4, 0, 1);
    trips.setWaypoint(4, 1, 2);
    trips.setWaypoint(4, 2, 3);
    trips.setWaypoint(4, 3, 1);
    trips.setCurrentTrip(4);
    legs.fill({123.0f, 456.0f});  // stale values that must not survive
  }
  NavaidTable navaids;
  TripTable trips;
  LegTable legs;
};

TEST_F(TripLegsTest, EveryLegEndsAtItsWaypoint) {
  computeAllLegs(trips, navaids, legs);
  // A leg is stored at the index of the waypoint it ends at, so the first waypoint has none.
  EXPECT_EQ(legs[0], Leg{});
  EXPECT_EQ(legs[1], computeLeg(navaids.slot(1), navaids.slot(2)));
  EXPECT_EQ(legs[2], computeLeg(navaids.slot(2), navaids.slot(3)));
  EXPECT_EQ(legs[3], computeLeg(navaids.slot(3), navaids.slot(1)));
  for (std::size_t w = 4; w < legs.size(); ++w)
    EXPECT_EQ(legs[w], Leg{}) << w;
  // Due north, plus the mean of 0 and 600 minutes.
  EXPECT_NEAR(legs[1].legCourse, 5.0, 1e-4);
}

TEST_F(TripLegsTest, SingleLegs) {
  computeLeg(trips, navaids, 2, legs);
  EXPECT_EQ(legs[2], computeLeg(navaids.slot(2), navaids.slot(3)));
  // Computing one leg leaves its neighbours as they were, stale values included.
  EXPECT_EQ(legs[1], (Leg{123.0f, 456.0f}));
  trips.setWaypoint(4, 1, 0);  // a line after an empty one has no leg
  computeLeg(trips, navaids, 2, legs);
  EXPECT_EQ(legs[2], Leg{});
  EXPECT_THROW(computeLeg(trips, navaids, 17, legs), std::out_of_range);
}

TEST_F(TripLegsTest, ClearTripEmptiesTheLegsOfTheCurrentTripOnly) {
  // The leg table belongs to the current trip, 4, so clearing trip 0 must not touch it.
  trips.setWaypoint(0, 0, 2);
  clearTrip(trips, legs, 0);
  EXPECT_TRUE(trips.isEmptyTrip(0));
  EXPECT_EQ(legs[3], (Leg{123.0f, 456.0f}));
  clearTrip(trips, legs, 4);
  EXPECT_TRUE(trips.isEmptyTrip(4));
  for (const Leg& leg : legs)
    EXPECT_EQ(leg, Leg{});
}

TEST(FormatCourse, RoundsToThreeDigits) {
  // Halves round up, and what rounds to 360 is shown as 000. The range is judged before rounding:
  // 360.49 still passes, while 360.5, -0.01 and NaN give three blanks, as wide as a course.
  const std::vector<std::pair<float, const char*>> cases = {
      {0.0f, "000"},    {0.49f, "000"},   {0.5f, "001"},   {90.0f, "090"},
      {270.0f, "270"},  {359.49f, "359"}, {359.5f, "000"}, {360.0f, "000"},
      {360.49f, "000"}, {360.5f, "   "},  {-0.01f, "   "}, {std::nanf(""), "   "}};
  for (const auto& [course, text] : cases)
    EXPECT_EQ(formatCourse(course), text) << course;
}

TEST(RoundedLegDistance, DisplayUnitsToATenth) {
  struct Case {
    float miles;
    float unitFactor;
    float shown;
  };
  // The factor is applied before rounding: 10 miles * 1.6093473 = 16.09, shown as 16.1. Half a
  // tenth goes up, so 0.05 shows as 0.1 and 0.04 as 0.
  for (const Case& c :
       {Case{10.0f, 1.0f, 10.0f}, Case{10.0f, 1.6093473f, 16.1f}, Case{10.0f, 0.8689784f, 8.7f},
        Case{52.8928f, 1.0f, 52.9f}, Case{0.04f, 1.0f, 0.0f}, Case{0.05f, 1.0f, 0.1f}}) {
    EXPECT_FLOAT_EQ(roundedLegDistance(c.miles, c.unitFactor), c.shown) << c.miles;
  }
}

}  // namespace
}  // namespace vx
