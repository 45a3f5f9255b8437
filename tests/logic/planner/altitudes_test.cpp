#include "logic/planner/altitudes.h"

#include <gtest/gtest.h>

#include <ostream>

#include "planner_fixtures.h"

namespace vx::planner {
namespace {

using fixtures::flatAircraft;
using fixtures::makeRoute;
using fixtures::slopedAircraft;
using fixtures::slopedFactors;
using fixtures::unitFactors;

TEST(DirectionDistances, RoundedCoursesBelow180AreEastbound) {
  // 359.6 rounds to 360, which counts as 0; 179.5 rounds to 180.
  const PlannerRoute route = makeRoute(
      0, {{90, 1}, {359.6f, 2}, {179.4f, 4}, {179.5f, 8}, {270, 16}, {0, 32}, {359.4f, 64}});
  const DirectionDistances d = computeDirectionDistances(route);
  EXPECT_FLOAT_EQ(d.eastboundDistance, 1 + 2 + 4 + 32);
  EXPECT_FLOAT_EQ(d.westboundDistance, 8 + 16 + 64);
}

TEST(TemperatureDeviation, IsMeasuredFromTheStandardAtTheField) {
  EXPECT_NEAR(temperatureDeviation(40, 5280), 40 + 19.008 - 59, 1e-4);
  EXPECT_FLOAT_EQ(temperatureDeviation(69, 0), 10);
  EXPECT_FLOAT_EQ(densityAltitude(5000, 10), 5640);
}

struct ListCase {
  const char* name;
  float east;
  float west;
  bool vfr;
  float lowest;        // altitude(5)
  int lastLowerIndex;  // the last altitude of the 2000-foot steps
  float nextAltitude;  // then steps of 4000
};

void PrintTo(const ListCase& c, std::ostream* os) {
  *os << c.name;
}

// The lists as the rules give them, every field lying below them.
class HemisphericList : public ::testing::TestWithParam<ListCase> {};

TEST_P(HemisphericList, FollowsTheHemisphericRules) {
  const ListCase& c = GetParam();
  AltitudeTable table;
  buildAltitudeList(table, {c.east, c.west}, c.vfr, 0, kLowestKnownElevation);
  for (int k = 0; k <= c.lastLowerIndex; ++k)
    EXPECT_FLOAT_EQ(table.row[k].altitude, c.lowest + 2000.0f * static_cast<float>(k - 5))
        << "index " << k;
  for (int k = c.lastLowerIndex + 1; k < kAltitudeCount; ++k)
    EXPECT_FLOAT_EQ(table.row[k].altitude,
                    c.nextAltitude + 4000.0f * static_cast<float>(k - c.lastLowerIndex - 1))
        << "index " << k;
}

INSTANTIATE_TEST_SUITE_P(
    RulesAndDirections, HemisphericList,
    ::testing::Values(ListCase{"IfrEastbound", 200, 100, false, 1000, 18, 29000},  // ..27000
                      ListCase{"IfrWestbound", 100, 200, false, 0, 19, 31000},     // ..28000
                      ListCase{"VfrEastbound", 200, 100, true, 1500, 18, 30000},   // ..27500
                      ListCase{"VfrWestbound", 100, 200, true, 500, 19, 32000},    // ..28500
                      // Equal distances: westbound below 29000, eastbound from there.
                      ListCase{"IfrTie", 100, 100, false, 0, 19, 29000},
                      ListCase{"VfrTie", 100, 100, true, 500, 19, 30000}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(AltitudeList, TheTieOfTwoOppositeLegsEndsAt41000UnderIfr) {
  const PlannerRoute route = makeRoute(0, {{90, 100}, {270, 100}});
  AltitudeTable table;
  buildAltitudeList(table, computeDirectionDistances(route), false, 0, kLowestKnownElevation);
  EXPECT_FLOAT_EQ(table.row[5].altitude, 0);
  EXPECT_FLOAT_EQ(table.row[19].altitude, 28000);
  EXPECT_FLOAT_EQ(table.row[20].altitude, 29000);
  EXPECT_FLOAT_EQ(table.row[21].altitude, 33000);
  EXPECT_FLOAT_EQ(table.row[22].altitude, 37000);
  EXPECT_FLOAT_EQ(table.row[23].altitude, 41000);
}

TEST(AltitudeList, TenDegreesAboveStandardRaisesEveryDensityAltitudeBy640Feet) {
  AltitudeTable table;
  buildAltitudeList(table, {0, 1}, false, 10, kLowestKnownElevation);
  for (const AltitudeRow& row : table.row)
    EXPECT_FLOAT_EQ(row.densityAltitude, row.altitude + 640);
}

// Only cruising altitudes above both fields are listed: the list moves up by whole steps, the
// seeds below it, and goes on as the rules give it.
TEST(AltitudeList, BeginsAboveTheHigherField) {
  struct Case {
    const char* name;
    float east;
    float west;
    bool vfr;
    float field;
    float lowest;  // altitude(5)
  };
  const Case cases[] = {
      {"VfrWestboundFromLakeTahoe", 100, 200, true, 6264, 6500},
      {"VfrEastbound", 200, 100, true, 6264, 7500},
      {"IfrWestbound", 100, 200, false, 6264, 8000},
      {"IfrEastbound", 200, 100, false, 6264, 7000},
      {"AnAltitudeOnTheFieldIsNotAboveIt", 100, 200, true, 6500, 8500},
      {"NotAtSeaLevelFromASeaLevelField", 100, 200, false, 0, 2000},
      {"IntoTheFourThousandFootSteps", 200, 100, false, 28000, 29000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AltitudeTable rules;
    buildAltitudeList(rules, {c.east, c.west}, c.vfr, 10, kLowestKnownElevation);
    AltitudeTable table;
    buildAltitudeList(table, {c.east, c.west}, c.vfr, 10, c.field);
    EXPECT_FLOAT_EQ(table.row[5].altitude, c.lowest);
    EXPECT_LE(table.row[4].altitude, c.field);
    int shift = 0;
    while (rules.row[5 + shift].altitude < c.lowest)
      ++shift;
    for (int k = 0; k < kAltitudeCount; ++k) {
      if (k + shift < kAltitudeCount)
        EXPECT_FLOAT_EQ(table.row[k].altitude, rules.row[k + shift].altitude) << k;
      else
        EXPECT_FLOAT_EQ(table.row[k].altitude, table.row[k - 1].altitude + 4000) << k;
      EXPECT_FLOAT_EQ(table.row[k].densityAltitude, table.row[k].altitude + 640) << k;
    }
  }
}

TEST(AltitudeList, TheHigherOfDepartureAndDestinationCounts) {
  EXPECT_FLOAT_EQ(highestFieldElevation(makeRoute(6264, {{270, 80}})), 6264);
  PlannerRoute route = makeRoute(27, {{90, 40}, {90, 40}});
  route.waypoint[1].elevation = 9000;  // on the way: the climb goes on from there
  route.waypoint[2].elevation = 6264;
  EXPECT_FLOAT_EQ(highestFieldElevation(route), 6264);
  route.waypoint[2].elevation = -9900;  // not known
  EXPECT_FLOAT_EQ(highestFieldElevation(route), 27);
  route.waypoint[0].elevation = -100;
  EXPECT_FLOAT_EQ(highestFieldElevation(route), -100);
}

// Over terrain the list moves up by whole steps until its lowest listed altitude is at or above
// the trip's minimum safe altitude (at it, unlike a field, which it must clear); the steps and
// the rule's offsets stay those of the list.
TEST(AltitudeList, MovesUpByWholeStepsToTheMinimumSafeAltitude) {
  struct Case {
    bool vfr;
    float east;
    float west;
    float field;
    float minimum;
    float expectedLowest;
  };
  for (const Case& c : {
           Case{true, 1, 0, 13, 11900, 13500},   // VFR eastbound: 1500, 3500 ... 11500, 13500
           Case{true, 1, 0, 13, 11500, 11500},   // at the minimum is high enough
           Case{false, 0, 1, 13, 11900, 12000},  // IFR westbound: 0, 2000, ... 12000
           Case{false, 0, 1, 13, 12000, 12000},
           Case{false, 1, 0, 1015, 2100, 3000},  // the Texas field: 1500 would be 485 ft up
           Case{false, 1, 0, 3100, 2100, 5000},  // the field asks more than the terrain
           Case{true, 0, 1, 13, 29000, 32000},   // into the 4000-foot steps
           Case{true, 0, 1, 13, kNoMinimumSafeAltitude, 500},
           Case{true, 0, 1, 13, 1e9f, 60000},  // a minimum beyond all reason is held
       }) {
    AltitudeTable table;
    AltitudeTable rules;
    buildAltitudeList(table, {c.east, c.west}, c.vfr, 10, c.field, c.minimum);
    buildAltitudeList(rules, {c.east, c.west}, c.vfr, 10, kLowestKnownElevation);
    EXPECT_FLOAT_EQ(table.row[5].altitude, c.expectedLowest) << c.minimum;
    // The list is the rule's list from that altitude on.
    int k = 0;
    while (k < kAltitudeCount && rules.row[k].altitude != c.expectedLowest)
      ++k;
    for (int i = 5; i < kAltitudeCount && k + i - 5 < kAltitudeCount; ++i) {
      EXPECT_FLOAT_EQ(table.row[i].altitude, rules.row[k + i - 5].altitude) << c.minimum;
      EXPECT_FLOAT_EQ(table.row[i].densityAltitude, table.row[i].altitude + 640) << c.minimum;
    }
  }
}

// A field that leaves no listed altitude the aircraft can reach, or none below 18000 feet
// under VFR: the list is empty, as for a trip too short to reach the lowest one.
TEST(AltitudeList, AboveAHighEnoughFieldNothingIsListed) {
  struct Case {
    float field;
    bool vfr;
    int lastListed;
  };
  AircraftParameters aircraft = flatAircraft();  // ceiling 16000 ft
  // IFR eastbound 15000 ft, then 17000 above the ceiling; VFR eastbound 15500, then 17500.
  for (const Case& c :
       {Case{15500, false, 4}, Case{14500, false, 5}, Case{17500, true, 4}, Case{16000, true, 5}}) {
    AltitudeTable table;
    buildAltitudeList(table, {1, 0}, c.vfr, 0, c.field);
    aircraft.ceilingAltitude = c.vfr ? 25000 : 16000;
    computeAltitudePerformance(table, aircraft, unitFactors(), c.field, 0, c.vfr);
    EXPECT_EQ(table.lastListedAltitude, c.lastListed) << c.field << (c.vfr ? " VFR" : " IFR");
    if (c.lastListed >= kFirstListedAltitude) {
      EXPECT_GT(table.row[5].climbTime, 0) << c.field;
    }
  }
}

// The sloped aircraft of the fixtures on the IFR westbound list as the rules give it, whatever
// the field (index 5 = 0 ft, 6 = 2000, 7 = 4000, ... 11 = 12000, 13 = 16000), with 1% of
// factor per 500 feet.
class Performance : public ::testing::Test {
 protected:
  void compute(float departureElevation, float deviation = 0, bool vfr = false) {
    buildAltitudeList(table_, {0, 1}, vfr, deviation, kLowestKnownElevation);
    computeAltitudePerformance(table_, aircraft_, factors_, departureElevation, deviation, vfr);
  }
  AircraftParameters aircraft_ = slopedAircraft();
  AirspeedFactorTable factors_ = slopedFactors();
  AltitudeTable table_;
};

TEST_F(Performance, ClimbWhollyBelowTheBreak) {
  compute(0);
  // 0 -> 4000 ft: f = 2000 / 8000 = 0.25; rate 1000 - 400 * 0.25 = 900 fpm;
  // time INT(4000 / 900 * 60 + 0.5) = INT(267.17) = 267 s; speed 90 at F(2000) = 1.04;
  // fuel flow 15 - 2 * 0.25 = 14.5.
  const AltitudeRow& row = table_.row[7];
  ASSERT_TRUE(row.available);
  EXPECT_FLOAT_EQ(row.climbTime, 267);
  EXPECT_NEAR(row.climbTas, 93.6, 1e-3);
  EXPECT_NEAR(row.climbFuelFlow, 14.5, 1e-4);
}

TEST_F(Performance, ClimbWhollyAboveTheBreak) {
  compute(9000);
  // 9000 -> 12000 ft: r = (16000 - 10500) / 8000 = 0.6875; rate 100 + 500 r = 443.75 fpm;
  // time INT(3000 / 443.75 * 60 + 0.5) = INT(406.13) = 406 s;
  // speed (100 - 10 r) = 93.125 at F(10500) = 1.21 -> 112.68; flow 8 + 5 r = 11.4375.
  const AltitudeRow& row = table_.row[11];
  ASSERT_TRUE(row.available);
  EXPECT_FLOAT_EQ(row.climbTime, 406);
  EXPECT_NEAR(row.climbTas, 112.68125, 1e-3);
  EXPECT_NEAR(row.climbFuelFlow, 11.4375, 1e-4);
}

TEST_F(Performance, NoClimbToAnAltitudeNotAboveTheField) {
  compute(9000);
  for (int k = 5; k <= 9; ++k) {  // 0 .. 8000 ft
    EXPECT_FLOAT_EQ(table_.row[k].climbTime, 0) << k;
    EXPECT_FLOAT_EQ(table_.row[k].climbTas, 0) << k;
    EXPECT_FLOAT_EQ(table_.row[k].climbFuelFlow, 0) << k;
  }
}

TEST_F(Performance, ClimbAcrossTheBreakIsTheTimeWeightedMeanOfItsTwoParts) {
  compute(0);
  // Below: f1 = 4000 / 8000 = 0.5, rate 800, t1 = 8000 / 800 = 10 min, speed 90 at
  //   F(4000) = 1.08 -> 97.2, flow 14.
  // Above: g2 = 2000 / 8000 = 0.25, rate 600 - 500 * 0.25 = 475, t2 = 4000 / 475 = 8.42105
  //   min, speed 92.5 at F(10000) = 1.20 -> 111, flow 13 - 5 * 0.25 = 11.75.
  // time INT(18.42105 * 60 + 0.5) = 1105 s; speed (972 + 934.74) / 18.42105 = 103.5086;
  // flow (140 + 98.947) / 18.42105 = 12.9714.
  const AltitudeRow& row = table_.row[11];
  ASSERT_TRUE(row.available);
  EXPECT_FLOAT_EQ(row.climbTime, 1105);
  EXPECT_NEAR(row.climbTas, 103.5086, 1e-3);
  EXPECT_NEAR(row.climbFuelFlow, 12.9714, 1e-3);
}

TEST_F(Performance, CruiseBelowAndAboveTheBreak) {
  compute(0);
  // 4000 ft: speed 150 - 10 * 0.5 = 145 at F(4000) = 1.08 -> 156.6; flow 10 - 0.5 = 9.5.
  EXPECT_NEAR(table_.row[7].cruiseTas, 156.6, 1e-3);
  EXPECT_NEAR(table_.row[7].cruiseFuelFlow, 9.5, 1e-4);
  // 12000 ft: r3 = 4000 / 8000 = 0.5; speed 140 - 40 * 0.5 = 120 at F(12000) = 1.24 ->
  // 148.8; flow 9 - 1 * 0.5 = 8.5.
  EXPECT_NEAR(table_.row[11].cruiseTas, 148.8, 1e-3);
  EXPECT_NEAR(table_.row[11].cruiseFuelFlow, 8.5, 1e-4);
  // At the break itself the lower line gives the break values: 140 at F(8000) = 1.16.
  EXPECT_NEAR(table_.row[9].cruiseTas, 162.4, 1e-3);
  EXPECT_NEAR(table_.row[9].cruiseFuelFlow, 9, 1e-4);
}

TEST_F(Performance, EnduranceIsTheClimbThenCruiseOnTheFuelLeft) {
  compute(0);
  // 4000 ft: climb fuel 14.5 * 267 / 3600 = 1.07542; left 60 - 1.07542 - 2 = 56.92458;
  // cruise INT(56.92458 / 9.5 * 3600 + 0.5) = INT(21571.92) = 21571; 267 + 21571 = 21838.
  ASSERT_TRUE(table_.row[7].enduranceAvailable);
  EXPECT_FLOAT_EQ(table_.row[7].endurance, 21838);
  // No climb at 0 ft: INT((60 - 2) / 10 * 3600 + 0.5) = 20880.
  EXPECT_FLOAT_EQ(table_.row[5].endurance, 20880);
}

TEST_F(Performance, TheListEndsBelowTheCeiling) {
  compute(0);
  EXPECT_EQ(table_.lastListedAltitude, 13);  // 16000 ft is not above the ceiling
  compute(0, 10);
  EXPECT_EQ(table_.lastListedAltitude, 12);  // 16000 ft lies at 16640 density altitude
}

TEST_F(Performance, TheVfrListEndsBelow18000Feet) {
  aircraft_.ceilingAltitude = 25000;
  compute(0, 0, true);
  EXPECT_FLOAT_EQ(table_.row[13].altitude, 16500);
  EXPECT_FLOAT_EQ(table_.row[14].altitude, 18500);
  EXPECT_EQ(table_.lastListedAltitude, 13);
  compute(0, 0, false);  // IFR goes on to the ceiling: 24000 ft at index 17
  EXPECT_EQ(table_.lastListedAltitude, 17);
}

TEST_F(Performance, ACruiseFactorOutsideTheTableLeavesNoSpeedAndNoEndurance) {
  aircraft_.ceilingAltitude = 100000;
  compute(0, 1000);  // 64000 feet added: density altitudes beyond the table's 59500
  const AltitudeRow& row = table_.row[5];
  EXPECT_TRUE(row.available);
  EXPECT_FLOAT_EQ(row.cruiseTas, 0);
  EXPECT_FALSE(row.enduranceAvailable);
}

TEST_F(Performance, AClimbRateOfZeroOrLessMakesTheAltitudeNotAvailable) {
  aircraft_.climbRateAtBreak = -1000;  // rate 1000 - 2000 f: 0 at f = 0.5, i.e. 8000 ft
  factors_ = unitFactors();
  compute(0);
  // 6000 ft: f = 0.375, rate 250, time 6000 / 250 * 60 = 1440 s.
  EXPECT_TRUE(table_.row[8].available);
  EXPECT_FLOAT_EQ(table_.row[8].climbTime, 1440);
  for (int k : {9, 10}) {
    EXPECT_FALSE(table_.row[k].available) << k;
    EXPECT_FALSE(timeFlyable(table_.row[k].climbTime)) << k;
    EXPECT_FALSE(table_.row[k].enduranceAvailable) << k;
  }
}

// The cruise does not depend on the climb: an altitude the aircraft cannot climb to keeps
// its cruise speed and fuel flow, and only a cruise line that cannot be evaluated has none.
TEST_F(Performance, AnAltitudeWithoutAClimbKeepsItsCruise) {
  aircraft_.climbRateAtBreak = -1000;  // no climb to 8000 ft and above
  compute(0);
  ASSERT_FALSE(table_.row[11].available);
  EXPECT_TRUE(table_.row[11].cruiseAvailable);
  // 12000 ft, as in CruiseBelowAndAboveTheBreak: 148.8 mph, 8.5 per hour.
  EXPECT_NEAR(table_.row[11].cruiseTas, 148.8, 1e-3);
  EXPECT_NEAR(table_.row[11].cruiseFuelFlow, 8.5, 1e-4);

  aircraft_ = slopedAircraft();
  aircraft_.cruiseBreakAltitude = 0;  // 0 ft divides by it
  compute(0);
  EXPECT_FALSE(table_.row[5].cruiseAvailable);
  EXPECT_TRUE(table_.row[6].cruiseAvailable);

  aircraft_ = slopedAircraft();
  aircraft_.ceilingAltitude = 100000;
  compute(0, 1000);  // density altitudes beyond the factor table
  EXPECT_FALSE(table_.row[5].cruiseAvailable);
}

TEST_F(Performance, ZeroBreakAltitudesMakeTheAltitudesTheyDivideNotAvailable) {
  aircraft_.cruiseBreakAltitude = 0;  // 0 ft divides by it, above uses the upper line
  compute(0);
  EXPECT_FALSE(table_.row[5].available);
  EXPECT_TRUE(table_.row[6].available);

  aircraft_ = slopedAircraft();
  aircraft_.climbBreakAltitude = 0;
  compute(-500);  // from -500 ft: to 0 ft below the break, to 2000 ft across it
  EXPECT_FALSE(table_.row[5].available);
  EXPECT_FALSE(table_.row[6].available);
  compute(0);  // from 0 ft the climb lies wholly above the break and never divides by it
  EXPECT_TRUE(table_.row[6].available);
}

TEST_F(Performance, ANoFuelFlowCruiseHasNoEndurance) {
  aircraft_.cruiseFuelFlowSeaLevel = 0;
  aircraft_.cruiseFuelFlowAtBreak = 0;
  compute(0);
  EXPECT_TRUE(table_.row[7].available);
  EXPECT_FALSE(table_.row[7].enduranceAvailable);
}

TEST_F(Performance, AnAircraftOfZerosIsNotAvailableRatherThanUndefined) {
  aircraft_ = AircraftParameters{};
  compute(0);
  EXPECT_EQ(table_.lastListedAltitude, 5);  // 2000 ft is above a ceiling of 0
  EXPECT_FALSE(table_.row[5].available);
}

TEST(Reserve, IsTheEnduranceLeftAtTheDestination) {
  AltitudeRow row;
  row.endurance = 20760;
  row.totalTime = 4080;
  EXPECT_EQ(reserveTime(row), 16680);
  row.totalTime = kUnflyableTime;
  EXPECT_EQ(reserveTime(row), std::nullopt);
  row.totalTime = -1;
  EXPECT_EQ(reserveTime(row), std::nullopt);
  row.totalTime = 4080;
  row.enduranceAvailable = false;
  EXPECT_EQ(reserveTime(row), std::nullopt);
}

TEST(Reserve, IsLowBelowHalfAnHourVfrAndThreeQuartersIfr) {
  EXPECT_FALSE(reserveLow(1800, true));
  EXPECT_TRUE(reserveLow(1799, true));
  EXPECT_FALSE(reserveLow(2700, false));
  EXPECT_TRUE(reserveLow(2699, false));
  EXPECT_TRUE(reserveLow(-600, true));
}

TEST(BestAltitude, IsTheFirstOfTheShortestTotalTimes) {
  AltitudeTable table;
  table.lastListedAltitude = 8;
  for (auto [k, time] : {std::pair{5, 4000.0f}, {6, 3900.0f}, {7, 3900.0f}, {8, 4100.0f}})
    table.row[k].totalTime = time;
  table.row[9].totalTime = 100;  // not listed
  EXPECT_EQ(bestAltitude(table), 6);
  table.row[6].available = false;
  EXPECT_EQ(bestAltitude(table), 7);
  table.lastListedAltitude = 4;
  EXPECT_EQ(bestAltitude(table), 5);
}

TEST(FlatAircraft, CruisesAt150AtEveryAltitudeUpToTheBreak) {
  AltitudeTable table;
  buildAltitudeList(table, {1, 0}, false, 0, kLowestKnownElevation);
  computeAltitudePerformance(table, flatAircraft(), unitFactors(), 0, 0, false);
  for (int k = 5; k <= 8; ++k)  // 1000 .. 7000 ft
    EXPECT_FLOAT_EQ(table.row[k].cruiseTas, 150) << k;
}

}  // namespace
}  // namespace vx::planner
