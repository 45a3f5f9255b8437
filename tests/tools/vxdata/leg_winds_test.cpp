// The places along a leg and the rows of its winds from the forecast's columns.
#include "tools/vxdata/leg_winds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

#include "logic/trip/rhumb_line.h"
#include "vxdata_fixtures.h"

namespace vx {
namespace {

using planner::ForecastWind;

NavaidRecord at(double latitude, double longitudeEast) {
  return testing::navaid("P", "", static_cast<float>(latitude), static_cast<float>(-longitudeEast));
}

TEST(LegPoints, EvenlySpacedAtMostTwentyMilesApartOnTheRhumbLine) {
  struct Case {
    const char* name;
    NavaidRecord from, to;
    std::size_t points;
  };
  // 4.1 degrees of latitude are 246 NM: 13 spans; San Francisco to Santa Barbara 230 NM: 12
  // spans; 2 degrees of longitude at 10 N 118 NM: 6 spans.
  const Case cases[] = {
      {"north", at(30, -100), at(34.1, -100), 14},
      {"south-east", at(37.6, -122.4), at(34.4, -119.8), 13},
      {"across the 180th meridian", at(10, 179), at(10, -179), 7},
      {"a short leg", at(10, 10), at(10, 10.1), 2},
  };
  for (const Case& c : cases) {
    const std::vector<GeoPoint> points = legPoints(c.from, c.to);
    ASSERT_EQ(points.size(), c.points) << c.name;
    EXPECT_NEAR(points.front().latitude, c.from.latitude(), 1e-5) << c.name;
    EXPECT_NEAR(points.back().longitudeEast, -c.to.longitude(), 1e-4) << c.name;
    const Leg whole = computeLeg(c.from, c.to);
    const double spacing = whole.legDistance / static_cast<double>(c.points - 1);
    EXPECT_LE(spacing * 0.86897844, kMaxPointSpacingNm) << c.name;
    for (std::size_t i = 1; i < points.size(); ++i) {
      const Leg part = computeLeg(at(points[i - 1].latitude, points[i - 1].longitudeEast),
                                  at(points[i].latitude, points[i].longitudeEast));
      EXPECT_NEAR(part.legCourse, whole.legCourse, 0.05) << c.name << " " << i;
      EXPECT_NEAR(part.legDistance, spacing, 0.05) << c.name << " " << i;
    }
  }
  for (const GeoPoint& p : legPoints(at(10, 179), at(10, -179)))
    EXPECT_GE(std::fabs(p.longitudeEast), 179.0 - 1e-4) << "the short way";
}

WindColumn column(std::initializer_list<LevelWind> levels) {
  return WindColumn(levels);
}

// The wind from a direction (true) at a speed, as components toward east and north.
LevelWind from(double heightFeet, double direction, double knots) {
  const double toward = (direction + 180) * std::numbers::pi / 180;
  return {heightFeet, knots * std::sin(toward), knots * std::cos(toward), std::nullopt};
}

TEST(LegForecastWinds, StepsOfAThousandFeetUpTo18000ThenTheLevelsAbove) {
  // Levels at 2500, 9000, 16000, 18289 and 30065 ft: steps 3000 to 18000 (below the lowest
  // level nothing; 17000 and 18000 between the levels at 16000 and 18289 ft), then the two
  // levels at their heights to 100 ft.
  const WindColumn c = column({from(2500, 270, 10), from(9000, 270, 23), from(16000, 270, 30),
                               from(18289, 270, 40), from(30065, 280, 80)});
  const std::vector<ForecastWind> rows = legForecastWinds({c});
  ASSERT_EQ(rows.size(), 18u);
  EXPECT_EQ(rows.front(), (ForecastWind{3000, 270, 11}));  // 10 + 13 * 500 / 6500
  EXPECT_EQ(rows[6], (ForecastWind{9000, 270, 23}));
  EXPECT_EQ(rows[13], (ForecastWind{16000, 270, 30}));
  EXPECT_EQ(rows[14], (ForecastWind{17000, 270, 34}));  // 30 + 10 * 1000 / 2289
  EXPECT_EQ(rows[15], (ForecastWind{18000, 270, 39}));  // 30 + 10 * 2000 / 2289
  EXPECT_EQ(rows[16], (ForecastWind{18300, 270, 40}));
  EXPECT_EQ(rows[17], (ForecastWind{30100, 280, 80}));
  // A forecast whose levels end below 18000 ft gives no step above its highest level.
  const std::vector<ForecastWind> low =
      legForecastWinds({column({from(2500, 270, 10), from(9000, 270, 23)})});
  ASSERT_FALSE(low.empty());
  EXPECT_EQ(low.back().altitudeFeet, 9000);
}

// The temperature of a level goes with it: between the levels with one it is interpolated
// (a level without one in between is passed over), beyond them there is none; a place without
// it leaves it out of the mean.
TEST(LegForecastWinds, TemperaturesAreInterpolatedBetweenLevelsOnly) {
  const auto with = [](LevelWind level, double celsius) {
    level.temperatureCelsius = celsius;
    return level;
  };
  const WindColumn c =
      column({from(1500, 270, 10), with(from(4000, 270, 10), 10.0), with(from(9000, 270, 10), 0.0),
              from(12000, 270, 10), with(from(20000, 270, 10), -25.0)});
  const std::vector<ForecastWind> rows = legForecastWinds({c});
  const auto tenthsAt = [&](int altitude) -> std::optional<int> {
    for (const ForecastWind& row : rows)
      if (row.altitudeFeet == altitude) return row.temperatureTenths;
    ADD_FAILURE() << "no row at " << altitude;
    return std::nullopt;
  };
  EXPECT_EQ(tenthsAt(2000), std::nullopt) << "below the lowest level with one";
  EXPECT_EQ(tenthsAt(4000), 100);
  EXPECT_EQ(tenthsAt(5000), 80);
  EXPECT_EQ(tenthsAt(7000), 40);
  EXPECT_EQ(tenthsAt(9000), 0);
  EXPECT_EQ(tenthsAt(10000), -23) << "-25 * 1000 / 11000, across the level without one";
  EXPECT_EQ(tenthsAt(12000), -68) << "-25 * 3000 / 11000 at the level without one";
  EXPECT_EQ(tenthsAt(20000), -250);

  WindColumn warmer = c;
  for (LevelWind& level : warmer)
    if (level.temperatureCelsius) *level.temperatureCelsius += 3.0;
  const std::vector<ForecastWind> two = legForecastWinds({c, warmer});
  ASSERT_EQ(two.size(), rows.size());
  EXPECT_EQ(two[3].altitudeFeet, 5000);
  EXPECT_EQ(two[3].temperatureTenths, 95) << "the mean of 8.0 and 11.0";
  WindColumn without = c;
  for (LevelWind& level : without)
    level.temperatureCelsius.reset();
  EXPECT_FALSE(legForecastWinds({c, without})[3].temperatureTenths) << "one place has none";
}

// The same wind at every level, from the lowest level's height to 20000 ft.
WindColumn steady(double lowestFeet, double direction, double knots) {
  return column({from(lowestFeet, direction, knots), from(10000, direction, knots),
                 from(20000, direction, knots)});
}

TEST(LegForecastWinds, TheMeanOfThePlacesIsAVectorMean) {
  struct Case {
    const char* name;
    std::vector<WindColumn> columns;
    ForecastWind row;  // at 1000 ft
  };
  const Case cases[] = {
      {"opposite winds cancel", {steady(0, 270, 20), steady(0, 90, 20)}, {1000, 0, 0}},
      {"north and east", {steady(0, 0, 10), steady(0, 90, 10)}, {1000, 45, 7}},
      {"across north", {steady(0, 350, 30), steady(0, 20, 30)}, {1000, 5, 29}},
      {"a place without the altitude leaves it out",
       {steady(0, 90, 10), steady(1500, 90, 10)},
       {2000, 90, 10}},
  };
  for (const Case& c : cases) {
    const std::vector<ForecastWind> rows = legForecastWinds(c.columns);
    ASSERT_FALSE(rows.empty()) << c.name;
    EXPECT_EQ(rows.front(), c.row) << c.name;
  }
}

TEST(LegForecastWinds, NoLevelsBelowTheStepsGiveOnlyTheLevelRows) {
  const std::vector<ForecastWind> rows =
      legForecastWinds({column({from(24000, 250, 60), from(30000, 255, 90)})});
  EXPECT_EQ(rows, (std::vector<ForecastWind>{{24000, 250, 60}, {30000, 255, 90}}));
  EXPECT_TRUE(legForecastWinds({}).empty());
}

}  // namespace
}  // namespace vx
