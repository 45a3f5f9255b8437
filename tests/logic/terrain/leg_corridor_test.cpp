#include "logic/terrain/leg_corridor.h"

#include <gtest/gtest.h>

#include <cmath>

#include "logic/terrain/minimum_safe_altitude.h"

namespace vx::terrain {
namespace {

constexpr double kNmPerDegree = 60.0;

TEST(MinimumSafeAltitude, AddsTheClearanceOfTheTerrainAndRoundsUp) {
  struct Case {
    int highest;
    int expected;
  };
  const Clearances standard;
  for (const Case c :
       {Case{9843, 11900}, Case{4999, 6000}, Case{5000, 7000}, Case{0, 1000}, Case{1, 1100},
        Case{100, 1100}, Case{1015, 2100}, Case{-1400, -400}, Case{-1450, -400}}) {
    EXPECT_EQ(minimumSafeAltitude(c.highest, standard), c.expected) << c.highest;
  }
  EXPECT_EQ(minimumSafeAltitude(4999, {500, 3000}), 5500);
  EXPECT_EQ(minimumSafeAltitude(5001, {500, 3000}), 8100);
}

// A leg along the equator from 10 E to 11 E: 60 NM long.
TEST(LegCorridor, HoldsThePlacesWithinItsWidthOfTheLineAndAboutItsEnds) {
  const LegCorridor leg({0, 10}, {0, 11}, 4.0);
  EXPECT_NEAR(leg.lengthNm(), 60.0, 0.01);
  struct Case {
    double latitude;
    double longitude;
    std::optional<double> along;
  };
  const Case cases[] = {
      {0, 10.5, 30.0},                                      // on the line, half way
      {2.0 / kNmPerDegree, 10.5, 30.0},                     // 2 NM north
      {-3.9 / kNmPerDegree, 10.25, 15.0},                   // 3.9 NM south
      {4.1 / kNmPerDegree, 10.5, {}},                       // just outside
      {6.0 / kNmPerDegree, 10.5, {}},                       // 6 NM north
      {0, 10 - 3.0 / kNmPerDegree, 0.0},                    // 3 NM before the start: in its cap
      {0, 10 - 5.0 / kNmPerDegree, {}},                     // 5 NM before: outside
      {2.0 / kNmPerDegree, 11 + 2.0 / kNmPerDegree, 60.0},  // 2.8 NM past the end
      {3.0 / kNmPerDegree, 11 + 3.0 / kNmPerDegree, {}},    // 4.2 NM past the end
      {0, 10.5 + 360, 30.0},                                // the same place in another turn
  };
  for (const Case& c : cases) {
    const std::optional<double> along = leg.alongTrack({c.latitude, c.longitude});
    ASSERT_EQ(along.has_value(), c.along.has_value()) << c.latitude << " " << c.longitude;
    if (along) {
      EXPECT_NEAR(*along, *c.along, 0.01) << c.latitude << " " << c.longitude;
    }
  }
}

TEST(LegCorridor, MeasuresAcrossTheGroundAtHighLatitudes) {
  // At 60 N a degree of longitude is 30 NM: 6 NM east of a north-south leg is 0.2 degrees.
  const LegCorridor leg({59.5, 20}, {60.5, 20}, 4.0);
  EXPECT_NEAR(leg.lengthNm(), 60.0, 0.01);
  EXPECT_FALSE(leg.alongTrack({60, 20.2}));
  EXPECT_TRUE(leg.alongTrack({60, 20.12}));  // 3.6 NM
  ASSERT_TRUE(leg.alongTrack({60, 20}));
  EXPECT_NEAR(*leg.alongTrack({60, 20}), 30.0, 0.01);
}

TEST(LegCorridor, CrossesThe180thMeridianTheShortWay) {
  const LegCorridor leg({10, 179.9}, {10, -179.9}, 4.0);
  EXPECT_NEAR(leg.lengthNm(), 0.2 * kNmPerDegree * std::cos(10 * M_PI / 180), 0.01);
  ASSERT_TRUE(leg.alongTrack({10, 180}));
  ASSERT_TRUE(leg.alongTrack({10, -180}));
  EXPECT_NEAR(*leg.alongTrack({10, -180}), leg.lengthNm() / 2, 0.01);
  EXPECT_FALSE(leg.alongTrack({10, 0}));
  const LongitudeSpan span = leg.longitudeSpan(9.9, 10.1);
  EXPECT_LE(span.west, 179.9);
  EXPECT_GE(span.east, 180.1);
}

TEST(LegCorridor, ItsSamplePlacesLieWithinAndItsSpansHoldThem) {
  for (const LegCorridor& leg :
       {LegCorridor({37.6, -122.4}, {39.2, -119.9}, 4.0),
        LegCorridor({-33, 151}, {-33.5, 151}, 6.0), LegCorridor({45, 5}, {45, 5}, 4.0)}) {
    const std::vector<CorridorPlace> places = leg.samplePlaces(0.25);
    ASSERT_GT(places.size(), 30u);
    for (const CorridorPlace& p : places) {
      const std::optional<double> along =
          leg.alongTrack({p.position.latitude, p.position.longitudeEast});
      ASSERT_TRUE(along) << p.position.latitude << " " << p.position.longitudeEast;
      EXPECT_NEAR(*along, p.alongNm, 0.3);
      EXPECT_GE(p.position.latitude, leg.southLatitude());
      EXPECT_LE(p.position.latitude, leg.northLatitude());
      const LongitudeSpan span = leg.longitudeSpan(p.position.latitude, p.position.latitude);
      EXPECT_GE(p.position.longitudeEast, span.west);
      EXPECT_LE(p.position.longitudeEast, span.east);
    }
  }
}

TEST(LegCorridor, PointsAlongTheLineKeepTheirDistance) {
  const LegCorridor leg({37.6, -122.4}, {39.2, -119.9}, 4.0);
  for (const double along : {0.0, 10.0, 55.5, leg.lengthNm()}) {
    const GeoPosition p = leg.pointAt(along);
    ASSERT_TRUE(leg.alongTrack(p));
    EXPECT_NEAR(*leg.alongTrack(p), along, 0.01);
  }
  EXPECT_TRUE(leg.longitudeSpan(30, 31).empty()) << "a band the leg does not reach";
}

}  // namespace
}  // namespace vx::terrain
