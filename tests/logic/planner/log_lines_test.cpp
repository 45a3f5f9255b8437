#include "logic/planner/log_lines.h"

#include <gtest/gtest.h>

#include "planner_fixtures.h"

namespace vx::planner {
namespace {

using fixtures::flatAircraft;
using fixtures::makeRoute;
using fixtures::unitFactors;

// The flat aircraft (climb 90 mph at 500 fpm burning 12, cruise 150 mph burning 10) on the IFR
// eastbound list above the fields, calm unless a test sets winds.
struct Planned {
  explicit Planned(const PlannerRoute& r, AircraftParameters a = flatAircraft())
      : route(r), aircraft(a) {
    buildAltitudeList(table, computeDirectionDistances(route), false, 0,
                      highestFieldElevation(route));
    computeAltitudePerformance(table, aircraft, unitFactors(), route.waypoint[0].elevation, 0,
                               false);
    computeFlightLog(route, aircraft, table, winds, log);
  }
  int indexOf(float altitude) const {
    for (int k = kFirstListedAltitude; k <= table.lastListedAltitude; ++k)
      if (table.row[k].altitude == altitude) return k;
    ADD_FAILURE() << altitude << " ft is not listed";
    return kFirstListedAltitude;
  }
  LogLines lines(float altitude, float unitFactor = 1) const {
    const int k = indexOf(altitude);
    return flightLogLines(route, table.row[k], log, winds, k, unitFactor);
  }

  PlannerRoute route;
  AircraftParameters aircraft;
  AltitudeTable table;
  WindTable winds;
  LegLog log;
};

struct ExpectedLine {
  int leg;
  bool climb;
  float distance;
  float time;
  float fuel;
};

void expectLines(const LogLines& view, std::initializer_list<ExpectedLine> expected) {
  ASSERT_EQ(view.lines.size(), expected.size());
  auto line = view.lines.begin();
  for (const ExpectedLine& e : expected) {
    SCOPED_TRACE(::testing::Message() << "leg " << e.leg << (e.climb ? " (climb)" : ""));
    EXPECT_EQ(line->leg, e.leg);
    EXPECT_EQ(line->climb, e.climb);
    EXPECT_NEAR(line->distance, e.distance, 1e-4);
    EXPECT_FLOAT_EQ(line->time, e.time);
    EXPECT_NEAR(line->fuel, e.fuel, 1e-4);
    ++line;
  }
}

// The climb ends a few seconds before a waypoint; rounding the climb part used to leave the
// rest of the leg below nothing, shown as asterisks with the wind-data warning although every
// leg can be flown.
TEST(LogLines, AClimbEndingJustBeforeAWaypointLeavesARestOfNothingOrMore) {
  {
    // 5000 ft: 600 s of climb; leg 1 would take INT(15.05 / 90 * 3600 + 0.5) = 602 s. Climb
    // part 15.0 mi, fuel 12 * 600 / 3600 + 1.43 = 3.43 -> 3.4; the rest, 0.05 mi, takes 1 s
    // and 0.003 -> 0.0: the leg burns 3.4, the climb's 3.43 unrounded would leave -0.03.
    AircraftParameters aircraft = flatAircraft();
    aircraft.startTaxiFuel = 1.43f;
    const Planned p(makeRoute(0, {{90, 15.05f}, {90, 30}}), aircraft);
    expectLines(
        p.lines(5000),
        {{1, true, 15.0f, 600, 3.4f}, {1, false, 0.1f, 1, 0.0f}, {2, false, 30, 720, 2.0f}});
  }
  {
    // From a 1650 ft field the climb to 5000 ft takes 3350 / 500 * 60 = 402 s; leg 1 would
    // take INT(10.07 / 90 * 3600 + 0.5) = 403. The climb's INT(402 * 90 / 360 + 0.5) / 10 =
    // 10.1 mi lies beyond the 10.07 mi leg: the climb ends at the waypoint, and the rest is
    // 0 s rather than INT(-0.03 / 150 * 3600 + 0.5) = -1 s.
    const Planned p(makeRoute(1650, {{90, 10.07f}, {90, 20}}));
    const int k = p.indexOf(5000);
    EXPECT_FLOAT_EQ(p.table.row[k].climbTime, 402);
    EXPECT_FLOAT_EQ(p.table.row[k].climbDistance, 10.07f);
    EXPECT_FLOAT_EQ(p.log.at(1, k).legTime, 402);
    // Fuel 12 * 402 / 3600 + 2 = 3.34 -> 3.3; leg 2 INT(20 / 150 * 3600 + 0.5) = 480 s, 1.3.
    expectLines(
        p.lines(5000),
        {{1, true, 10.1f, 402, 3.3f}, {1, false, 0.0f, 0, 0.0f}, {2, false, 20, 480, 1.3f}});
  }
}

TEST(LogLines, TheClimbLineAndTheRestAddUpToTheLegAsShown) {
  // 5000 ft in kilometres: leg 1 (5 mi) climbs wholly (200 s, 2.7); leg 2 holds the top of
  // climb after 400 s more, 10.0 mi (16.1 km, 1.3) of its 60 (96.6 km); the rest, 50 mi,
  // takes 1200 s and 3.3.
  const Planned p(makeRoute(0, {{90, 5}, {90, 60}}));
  const LogLines view = p.lines(5000, 1.6093473f);
  EXPECT_EQ(view.climbLeg, 2);
  expectLines(
      view,
      {{1, false, 8.0f, 200, 2.7f}, {2, true, 16.1f, 400, 1.3f}, {2, false, 80.5f, 1200, 3.3f}});
  EXPECT_NEAR(view.totalDistance, 8.0f + 96.6f, 1e-4);
}

// A leg that ends exactly when the climb does is flown wholly in the climb: the "(climb)" line
// stands before the next leg, with that leg's course and heading.
TEST(LogLines, AClimbEndingOnAWaypointPutsTheClimbLineBeforeTheNextLeg) {
  // 5000 ft: INT(15 / 90 * 3600 + 0.5) = 600 s, just the climb; leg 2 runs 100 degrees.
  Planned p(makeRoute(0, {{10, 15}, {100, 60}}));
  const int k = p.indexOf(5000);
  EXPECT_EQ(p.table.row[k].climbPart.leg, 2);
  const LogLines view = p.lines(5000);
  EXPECT_EQ(view.climbLeg, 2);
  expectLines(view, {{1, false, 15, 600, 4.0f}, {2, true, 0, 0, 0}, {2, false, 60, 1440, 4.0f}});
  EXPECT_FLOAT_EQ(view.lines[0].course, 10);
  EXPECT_NEAR(view.lines[0].heading, 10, 1e-3);
  EXPECT_FLOAT_EQ(view.lines[1].course, 100);
  EXPECT_NEAR(view.lines[1].heading, 100, 1e-3);
}

// Without a climb (a climb rate of 0 or less) nothing of the trip can be flown: every line is
// unflyable, the rest of the top-of-climb leg too.
TEST(LogLines, AnAltitudeNotAvailableHasNoLineThatCanBeFlown) {
  AircraftParameters aircraft = flatAircraft();
  aircraft.climbRateAtBreak = -500;  // the rate reaches 0 at 8000 ft
  Planned p(makeRoute(0, {{90, 200}, {90, 100}}), aircraft);
  p.winds.at(1, 9) = Wind{270, 20};
  computeFlightLog(p.route, p.aircraft, p.table, p.winds, p.log);
  ASSERT_FALSE(p.table.row[9].available);  // 9000 ft
  const LogLines view = p.lines(9000);
  ASSERT_EQ(view.lines.size(), 3u);
  for (const LogLine& line : view.lines)
    EXPECT_FALSE(timeFlyable(line.time)) << line.leg << (line.climb ? " (climb)" : "");
  EXPECT_FLOAT_EQ(view.lines[0].wind.speed, 20) << "the climb line has its leg's wind";
  EXPECT_FLOAT_EQ(view.lines[1].distance, 200);
}

}  // namespace
}  // namespace vx::planner
