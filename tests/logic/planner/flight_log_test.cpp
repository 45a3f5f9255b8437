#include "logic/planner/flight_log.h"

#include <gtest/gtest.h>

#include <cmath>

#include "planner_fixtures.h"

namespace vx::planner {
namespace {

using fixtures::flatAircraft;
using fixtures::makeRoute;
using fixtures::seventeenWaypointRoute;
using fixtures::unitFactors;

// The flat aircraft (climb 90 mph at 500 fpm burning 12, cruise 150 mph burning 10, start
// and taxi 2) on the IFR list; every trip here is eastbound: 1000 ft at index 5, 3000 at 6,
// 5000 at 7, 7000 at 8, unless the fields lie higher.
class FlightLog : public ::testing::Test {
 protected:
  void plan(const PlannerRoute& route) { plan(route, highestFieldElevation(route)); }
  // The list above fieldElevation, as the planner builds it with the route's fields.
  void plan(const PlannerRoute& route, float fieldElevation) {
    route_ = route;
    buildAltitudeList(table_, computeDirectionDistances(route_), false, 0, fieldElevation);
    computeAltitudePerformance(table_, aircraft_, unitFactors(), route_.waypoint[0].elevation, 0,
                               false);
    computeFlightLog(route_, aircraft_, table_, winds_, log_);
  }

  void setLegWind(int leg, Wind wind) {
    for (int k = 0; k < kAltitudeCount; ++k)
      winds_.at(leg, k) = wind;
  }

  struct Expected {
    int leg;
    float heading;
    float groundSpeed;
    float legTime;
    float legFuel;
  };
  void expectLegs(int k, std::initializer_list<Expected> legs) {
    for (const Expected& e : legs) {
      SCOPED_TRACE(::testing::Message() << "leg " << e.leg << " at index " << k);
      const LegLogEntry& entry = log_.at(e.leg, k);
      EXPECT_NEAR(entry.heading, e.heading, 1e-3);
      EXPECT_NEAR(entry.groundSpeed, e.groundSpeed, 1e-3);
      EXPECT_FLOAT_EQ(entry.legTime, e.legTime);
      EXPECT_NEAR(entry.legFuel, e.legFuel, 1e-4);
    }
  }

  AircraftParameters aircraft_ = flatAircraft();
  PlannerRoute route_;
  AltitudeTable table_;
  WindTable winds_;
  LegLog log_;
};

TEST_F(FlightLog, SeventeenWaypointsClimbOverTwoLegs) {
  plan(seventeenWaypointRoute());
  // 5000 ft: climb 5000 / 500 = 10 min = 600 s. Leg 1 in the climb: INT(10 / 90 * 3600
  // + 0.5) = 400 s, fuel 12 * 400 / 3600 + 2 = 3.33 -> 3.3. Leg 2 would take 400 s more: the
  // top of climb lies in it after tc = 200 s, dc = INT(200 * 90 / 360 + 0.5) / 10 = 5.0 mi,
  // fuel 12 * 200 / 3600 = 0.67 -> 0.7; cruise part INT(5 / 150 * 3600 + 0.5) = 120 s,
  // 10 * 120 / 3600 = 0.33 -> 0.3. Legs 3..16: 240 s, 0.67 -> 0.7.
  expectLegs(7, {{1, 90, 90, 400, 3.3f}, {2, 90, 150, 320, 1.0f}, {3, 90, 150, 240, 0.7f}});
  expectLegs(7, {{0, 90, 90, 0, 0}});  // the climb part: heading and ground speed only
  EXPECT_FLOAT_EQ(table_.row[7].climbDistance, 15);
  // 150 mph is below the terminal speed limit: the last legs are flown as the others.
  expectLegs(7, {{14, 90, 150, 240, 0.7f}, {15, 90, 150, 240, 0.7f}, {16, 90, 150, 240, 0.7f}});
  // 400 + 320 + 14 * 240 = 4080 s; 3.3 + 1.0 + 14 * 0.7 = 14.1.
  EXPECT_FLOAT_EQ(table_.row[7].totalTime, 4080);
  EXPECT_NEAR(table_.row[7].totalFuel, 14.1, 1e-3);
  // Endurance 600 + INT((60 - 2 - 2) / 10 * 3600 + 0.5) = 20760; reserve 16680.
  EXPECT_EQ(reserveTime(table_.row[7]), 16680);
  EXPECT_EQ(table_.lastListedAltitude, 12);  // 17000 ft lies above the 16000 ft ceiling
}

TEST_F(FlightLog, StartFuelGoesToTheClimbPartWhenTheFirstLegHoldsTheTopOfClimb) {
  plan(seventeenWaypointRoute());
  // 1000 ft: climb 120 s, less than leg 1's 400 s. Climb part: fuel 12 * 120 / 3600 + 2 = 2.4,
  // 3.0 mi; cruise part INT(7 / 150 * 3600 + 0.5) = 168 s, 10 * 168 / 3600 = 0.47 -> 0.5.
  expectLegs(5, {{1, 90, 150, 288, 2.9f}, {2, 90, 150, 240, 0.7f}});
  EXPECT_FLOAT_EQ(table_.row[5].climbDistance, 3);
  // 288 + 15 * 240 = 3888 s; 2.9 + 15 * 0.7 = 13.4.
  EXPECT_FLOAT_EQ(table_.row[5].totalTime, 3888);
  EXPECT_NEAR(table_.row[5].totalFuel, 13.4, 1e-3);
}

TEST_F(FlightLog, ALegEndingExactlyAtTheTopOfClimbIsFlownWhollyInTheClimb) {
  // The wind is true 080 and the variation 10 W: magnetic 090, straight on the nose.
  plan(makeRoute(0, {{90, 12, 10}, {90, 60, 10}}));
  setLegWind(1, {80, 30});
  setLegWind(2, {80, 30});
  computeFlightLog(route_, aircraft_, table_, winds_, log_);
  // Climb against 0.6 * 30 = 18 mph: 72 mph, leg 1 INT(12 / 72 * 3600 + 0.5) = 600 s, just
  // the 600 s of the climb: fuel 12 * 600 / 3600 + 2 = 4.0. Leg 2 holds a climb part of 0 s;
  // its cruise against the full 30 mph: 120 mph, 60 / 120 h = 1800 s, fuel 5.0.
  expectLegs(7, {{1, 90, 72, 600, 4.0f}, {0, 90, 72, 0, 0}, {2, 90, 120, 1800, 5.0f}});
  EXPECT_FLOAT_EQ(table_.row[7].climbDistance, 12);
  EXPECT_FLOAT_EQ(table_.row[7].totalTime, 2400);
  EXPECT_NEAR(table_.row[7].totalFuel, 9.0, 1e-4);
  // The climb part keeps the true wind and its full speed.
  EXPECT_FLOAT_EQ(winds_.at(0, 7).direction, 80);
  EXPECT_FLOAT_EQ(winds_.at(0, 7).speed, 30);
}

TEST_F(FlightLog, NoClimbBelowTheDepartureElevation) {
  // The planner lists no such altitude; the computation still flies one without a climb.
  plan(makeRoute(2000, {{90, 20}}), kLowestKnownElevation);
  // 1000 ft lies below the field: climb part of 0 s and 0 mi carrying the start fuel 2.0;
  // cruise INT(20 / 150 * 3600 + 0.5) = 480 s, 10 * 480 / 3600 = 1.33 -> 1.3.
  EXPECT_FLOAT_EQ(table_.row[5].climbTime, 0);
  expectLegs(5, {{0, 90, 0, 0, 0}, {1, 90, 150, 480, 3.3f}});
  EXPECT_FLOAT_EQ(table_.row[5].climbDistance, 0);
}

TEST_F(FlightLog, AFastAircraftSlowsTo200KnotsWithin30NauticalMiles) {
  aircraft_.cruiseSpeedSeaLevel = 300;
  aircraft_.cruiseSpeedAtBreak = 300;
  plan(seventeenWaypointRoute());
  // 5000 ft: leg 1 climbs (400 s, 3.3); leg 2: climb part as before (200 s, 5.0 mi, 0.7),
  // cruise INT(5 / 300 * 3600 + 0.5) = 60 s, 0.17 -> 0.2. Legs 3..13 start 40 mi or more
  // out: 120 s, 0.33 -> 0.3. Legs 14..16 start 30 mi or less out (< 34.523):
  // INT(10 / 230.1553 * 3600 + 0.5) = INT(156.92) = 156 s, 0.43 -> 0.4.
  expectLegs(7, {{1, 90, 90, 400, 3.3f},
                 {2, 90, 300, 260, 0.9f},
                 {13, 90, 300, 120, 0.3f},
                 {14, 90, 230.1553f, 156, 0.4f},
                 {16, 90, 230.1553f, 156, 0.4f}});
  // 400 + 260 + 11 * 120 + 3 * 156 = 2448 s; 3.3 + 0.9 + 11 * 0.3 + 3 * 0.4 = 8.7.
  EXPECT_FLOAT_EQ(table_.row[7].totalTime, 2448);
  EXPECT_NEAR(table_.row[7].totalFuel, 8.7, 1e-3);
}

TEST_F(FlightLog, TheTopOfClimbLegIsSlowedWhenItStartsWithin30NauticalMiles) {
  aircraft_.cruiseSpeedSeaLevel = 300;
  aircraft_.cruiseSpeedAtBreak = 300;
  plan(makeRoute(0, {{90, 30}}));
  // 1000 ft: climb part 120 s, INT(120 * 90 / 360 + 0.5) / 10 = 3.0 mi, fuel 2.4; cruise part
  // INT(27 / 230.1553 * 3600 + 0.5) = INT(422.82) = 422 s, 10 * 422 / 3600 = 1.17 -> 1.2.
  expectLegs(5, {{1, 90, 230.1553f, 542, 3.6f}});
}

TEST_F(FlightLog, ATripTooShortForTheLowestAltitudeListsNone) {
  plan(makeRoute(0, {{90, 2}}));
  // 1000 ft takes 120 s of climb; the whole trip, INT(2 / 90 * 3600 + 0.5) = 80 s, is over
  // before.
  EXPECT_LT(table_.lastListedAltitude, kFirstListedAltitude);
  EXPECT_EQ(table_.lastListedAltitude, 4);
}

TEST_F(FlightLog, TheListEndsAtTheFirstAltitudeNotReachedBeforeTheDestination) {
  plan(makeRoute(0, {{90, 20}}));
  // The leg takes INT(20 / 90 * 3600 + 0.5) = 800 s climbing; 7000 ft needs 840 s.
  EXPECT_EQ(table_.lastListedAltitude, 7);
  // 5000 ft: climb part 600 s, INT(600 * 90 / 360 + 0.5) / 10 = 15.0 mi, fuel 4.0; cruise
  // part INT(5 / 150 * 3600 + 0.5) = 120 s, 0.3.
  expectLegs(7, {{1, 90, 150, 720, 4.3f}});
  EXPECT_FLOAT_EQ(table_.row[7].climbDistance, 15);
}

TEST_F(FlightLog, AnAltitudeReachedJustAtTheDestinationIsNotListed) {
  plan(makeRoute(0, {{90, 15}}));
  // INT(15 / 90 * 3600 + 0.5) = 600 s, exactly the climb to 5000 ft.
  EXPECT_EQ(table_.lastListedAltitude, 6);
}

TEST_F(FlightLog, AWindOfMoreThanTwoThirdsOfTheAirspeedMakesALegUnflyable) {
  route_ = seventeenWaypointRoute();
  setLegWind(5, {90, 101});  // two thirds of 150 is 100
  plan(route_);
  const LegLogEntry& leg5 = log_.at(5, 7);
  EXPECT_FLOAT_EQ(leg5.groundSpeed, 0);
  EXPECT_FLOAT_EQ(leg5.heading, 90);
  EXPECT_FLOAT_EQ(leg5.legTime, kUnflyableTime);
  EXPECT_FALSE(timeFlyable(table_.row[7].totalTime));
  EXPECT_EQ(reserveTime(table_.row[7]), std::nullopt);
  EXPECT_EQ(table_.lastListedAltitude, 12);  // still listed, shown with asterisks
}

TEST_F(FlightLog, AnAltitudeWithoutPerformanceIsUnflyableButStaysListed) {
  aircraft_.climbRateAtBreak = -500;     // rate 500 - 1000 f reaches 0 at 8000 ft
  plan(makeRoute(0, {{90, 300}}));       // long enough to top the 6720 s climb to 7000 ft
  ASSERT_TRUE(table_.row[8].available);  // 7000 ft: rate 62.5 fpm
  ASSERT_FALSE(table_.row[9].available);
  EXPECT_FLOAT_EQ(table_.row[9].totalTime, kUnflyableTime);
  EXPECT_FLOAT_EQ(log_.at(1, 9).legTime, kUnflyableTime);
  EXPECT_GE(table_.lastListedAltitude, 9);
}

TEST_F(FlightLog, AnAbsurdlyLongLegGivesAnUnflyableTimeNotAnInfiniteOne) {
  plan(makeRoute(0, {{90, 1e38f}}));
  const float time = log_.at(1, 5).legTime;
  EXPECT_TRUE(std::isfinite(time));
  EXPECT_FALSE(timeFlyable(time));
  EXPECT_TRUE(std::isfinite(table_.row[5].totalTime));
}

}  // namespace
}  // namespace vx::planner
