// Journeys through the maintenance program with the demo files: from the master menu to the
// trip screen, a trip built, and the hand-off to the planner.

#include <gtest/gtest.h>

#include <filesystem>

#include "logic/planner/route.h"
#include "tests/journey/demo_workdir.h"
#include "tests/journey/journey.h"
#include "tests/support/program_harness.h"
#include "tests/support/row_text.h"

namespace vx::testing {
namespace {

planner::FlightLogReadResult readFlightLog(const TempDir& dir) {
  return planner::decodeFlightLogFile(dir.read("SKYROUTE.NAV"));
}

TEST(TripJourney, TheMenusTShowsTheDemoTripAndFHandsItToThePlanner) {
  TempDir dir;
  makeWorkingDirectory(dir);
  TestPlatform platform(dir.str());
  platform.type("T");
  const Journey shown = runJourney(platform, "VXMMENU3");
  EXPECT_EQ(shown.programs, (std::vector<std::string>{"VXMMENU3", "VXNAVIG3"}));
  EXPECT_TRUE(shown.waiting);
  EXPECT_EQ(trimmed(platform.screen().rowText(1)),
            "                      TRIP DISPLAY SCREEN - RELEASE 3.10");
  EXPECT_EQ(platform.screen().rowText(3).substr(0, 19), " SAN FRANCISC KSFO ");
  EXPECT_EQ(platform.screen().rowText(4).substr(0, 19), " MONTEREY PEN KMRY ");

  TempDir again;
  makeWorkingDirectory(again);
  TestPlatform handing(again.str());
  handing.type("TF");
  const Journey handed = runJourney(handing, "VXMMENU3", 2);
  EXPECT_EQ(handed.handedTo, "VXLANNR3");
  EXPECT_EQ(again.read("VXSETUP3.CTL")[14], 'F');
  const planner::FlightLogReadResult log = readFlightLog(again);
  ASSERT_EQ(log.status, planner::FlightLogStatus::kLoaded);
  EXPECT_EQ(log.route.waypointCount, 4);
  EXPECT_EQ(log.route.waypoint[3].nameAndIdent.substr(12), "KSBA");
}

TEST(TripJourney, APilotBuildsATripAndThePlannerIsStartedWithIt) {
  TempDir dir;
  makeWorkingDirectory(dir);
  TestPlatform platform(dir.str());
  platform.type("N");  // the navaid screen
  platform.type("T");  // the trip screens
  platform.type("B");  // a new trip
  platform.type(
      "SAN FRAN\r"
      "Y");  // not exact: the next navaid offered is taken
  platform.type(
      "A"
      "MONTEREY\r"
      "Y");
  platform.type(
      "A"
      "SALINAS\r"
      "Y");
  platform.type("F");
  const Journey journey = runJourney(platform, "VXMMENU3");
  EXPECT_EQ(journey.programs, (std::vector<std::string>{"VXMMENU3", "VXNAVIG3", "VXLANNR3"}));
  EXPECT_EQ(dir.read("VXSETUP3.CTL")[14], '@') << "the planner took its letter F";
  const planner::FlightLogReadResult log = readFlightLog(dir);
  ASSERT_EQ(log.status, planner::FlightLogStatus::kLoaded);
  ASSERT_EQ(log.route.waypointCount, 3);
  EXPECT_EQ(log.route.waypoint[0].nameAndIdent, "SAN FRANCISCKSFO");
  EXPECT_EQ(log.route.waypoint[1].nameAndIdent, "MONTEREY PENKMRY");
  EXPECT_EQ(log.route.waypoint[2].nameAndIdent.substr(0, 7), "SALINAS");
  // San Francisco (37.619 N 122.375 W) to Monterey (36.587 N 121.843 W): 71.3 statute miles
  // south and 29.3 east, 77.0 in all, true course 158 less some 13 degrees of east variation.
  EXPECT_NEAR(log.route.waypoint[1].legDistance, 77.0, 0.3);
  EXPECT_GT(log.route.waypoint[1].legCourse, 142.0f);
  EXPECT_LT(log.route.waypoint[1].legCourse, 147.0f);
}

}  // namespace
}  // namespace vx::testing
