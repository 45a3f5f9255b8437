// The planner among the other programs: handed a trip by the maintenance program, computing,
// and handing the pilot back to the trip screen.
#include <gtest/gtest.h>

#include "tests/journey/journey.h"
#include "tests/planner/planner_run.h"

namespace vx::planner {
namespace {

TEST(PlannerJourney, FromTheHandOffThroughTheComputationBackToTheTripScreen) {
  {
    PlannerRun p;  // letter "F" and SKYROUTE.NAV, as the trip screen leaves them
    p.platform.type("ay");
    const testing::Journey journey = testing::runJourney(p.platform, "VXLANNR3");
    EXPECT_TRUE(journey.waiting);
    EXPECT_EQ(journey.programs, std::vector<std::string>{"VXLANNR3"});
    EXPECT_EQ(p.row(1).substr(0, 40), "CRUISING  TRUE A/S   FUEL   CLIMB TIME  ")
        << p.screen().dump();
    EXPECT_EQ(p.setupOnDisk().handOverLetter(), '@');
  }
  PlannerRun p;
  // A and VFR; then T and yes on the altitude screen.
  p.platform.type("ayty");
  const testing::Journey journey = testing::runJourney(p.platform, "VXLANNR3");
  const std::vector<std::string> programs{"VXLANNR3", "VXNAVIG3"};
  EXPECT_EQ(journey.programs, programs) << p.screen().dump();
  EXPECT_EQ(p.setupOnDisk().selectedAircraft(), 3);
}

TEST(PlannerJourney, AStartFromDosGoesThroughTheStartProgram) {
  PlannerRun p('@');
  const testing::Journey journey = testing::runJourney(p.platform, "VXLANNR3", 2);
  ASSERT_GE(journey.programs.size(), 2u);
  EXPECT_EQ(journey.programs[1], "VX3");
}

}  // namespace
}  // namespace vx::planner
