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

// A row's cells within the corridor, found from its ends, are the very cells alongTrack holds
// one by one: on slanting, meridian and parallel legs, across the 180th meridian, at high
// latitudes, on the corridor's edges, and where the row ends inside the corridor.
TEST(LegCorridor, ARowsColumnsWithinAreTheCellsItHoldsOneByOne) {
  struct Case {
    const char* name;
    LegCorridor leg;
    double firstLongitude;
    double cellWidth;
    int count;
    double south, north, latitudeStep;
  };
  const Case cases[] = {
      {"slanting", LegCorridor({37.6, -122.4}, {39.2, -119.9}, 4.0), -122.6, 0.01, 300, 37.4, 39.4,
       0.01},
      {"slanting westwards", LegCorridor({39.2, -119.9}, {37.6, -122.4}, 4.0), -122.6, 0.01, 300,
       37.4, 39.4, 0.01},
      {"meridian", LegCorridor({59.5, 20}, {60.5, 20}, 4.0), 19.7, 0.004, 150, 59.4, 60.6, 0.005},
      // Rows at whole sixtieths of a degree fall on the corridor's north and south edges.
      {"parallel", LegCorridor({0, 10}, {0, 11}, 4.0), 9.8, 1.0 / 120, 170, -5.0 / 60, 5.0 / 60,
       1.0 / 60},
      {"across the 180th meridian", LegCorridor({10, 179.9}, {10.2, -179.8}, 4.0), 179.5, 0.01, 100,
       9.8, 10.4, 0.01},
      {"far north and wide", LegCorridor({80, 0}, {84, 40}, 50.0), -20, 0.1, 700, 79, 85.5, 0.05},
      {"row ending inside the corridor", LegCorridor({0, 10}, {0, 11}, 4.0), 10.3, 0.01, 20, -0.05,
       0.05, 0.01},
      {"row beginning inside the corridor", LegCorridor({0, 10}, {0, 11}, 4.0), 10.9, 0.01, 50,
       -0.05, 0.05, 0.01},
      {"a leg without length", LegCorridor({45, 5}, {45, 5}, 4.0), 4.8, 0.005, 80, 44.9, 45.1,
       0.005},
  };
  for (const Case& c : cases) {
    int crossed = 0;
    for (double lat = c.south; lat <= c.north + 1e-9; lat += c.latitudeStep) {
      const CorridorRow row = c.leg.row(lat);
      const ColumnRun run = c.leg.columnsWithin(row, c.firstLongitude, c.cellWidth, c.count);
      ASSERT_TRUE(run.oneTurn) << c.name;
      for (int col = 0; col < c.count; ++col) {
        const bool held = c.leg.alongTrack(row, c.firstLongitude + col * c.cellWidth).has_value();
        ASSERT_EQ(held, col >= run.first && col < run.end)
            << c.name << ", latitude " << lat << ", column " << col << " of " << run.first << ".."
            << run.end;
      }
      crossed += run.empty() ? 0 : 1;
    }
    EXPECT_GT(crossed, 2) << c.name << ": rows that cross the corridor";
  }
}

TEST(LegCorridor, ARowOfCellsInTwoTurnsAboutTheLegIsLeftToTheCells) {
  // Half way round the earth from the leg's middle (10 E, so at 170 W) the cells' turn
  // changes.
  const LegCorridor leg({60, 0}, {60, 20}, 50.0);
  const CorridorRow row = leg.row(60);
  const ColumnRun across = leg.columnsWithin(row, -180, 1.0, 360);
  EXPECT_FALSE(across.oneTurn);
  EXPECT_EQ(across.first, 0);
  EXPECT_EQ(across.end, 360);
  EXPECT_TRUE(leg.columnsWithin(row, -169.5, 1.0, 359).oneTurn);
  EXPECT_TRUE(leg.columnsWithin(row, 40, 1.0, 100).empty()) << "east of the corridor";
  EXPECT_TRUE(leg.columnsWithin(row, 0, 1.0, 0).empty());
}

TEST(LegCorridor, TheDistanceAlongGrowsEastwardsAtTheRateOfTheLine) {
  // 60 NM a degree on the equator, eastwards; the other way round, as fast westwards.
  const LegCorridor east({0, 10}, {0, 11}, 4.0);
  EXPECT_NEAR(east.alongPerDegree(east.row(0), 10.5), 60.0, 1e-6);
  const LegCorridor west({0, 11}, {0, 10}, 4.0);
  EXPECT_NEAR(west.alongPerDegree(west.row(0), 10.5), -60.0, 1e-6);
  // At 60 N a degree of longitude is 30 NM; a meridian leg does not grow eastwards at all.
  const LegCorridor north({60, 20}, {60, 21}, 4.0);
  EXPECT_NEAR(north.alongPerDegree(north.row(60), 20.5), 30.0, 0.01);
  const LegCorridor meridian({59.5, 20}, {60.5, 20}, 4.0);
  EXPECT_NEAR(meridian.alongPerDegree(meridian.row(60), 20.01), 0.0, 1e-9);
  // A slanting leg: the distance between two places a little apart on its row, over their
  // longitudes.
  const LegCorridor slant({37.6, -122.4}, {39.2, -119.9}, 4.0);
  const CorridorRow row = slant.row(38.4);
  const double rate = (*slant.alongTrack(row, -121.10) - *slant.alongTrack(row, -121.14)) / 0.04;
  EXPECT_NEAR(slant.alongPerDegree(row, -121.12), rate, std::fabs(rate) * 1e-3);
}

}  // namespace
}  // namespace vx::terrain
