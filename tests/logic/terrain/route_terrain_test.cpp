#include "logic/terrain/route_terrain.h"

#include <gtest/gtest.h>

namespace vx::terrain {
namespace {

planner::PlannerRoute threeWaypoints() {
  planner::PlannerRoute route;
  route.waypointCount = 3;
  route.waypoint[0].nameAndIdent = "SAN FRANCISCKSFO";
  route.waypoint[1].nameAndIdent = "TRUCKEE     KTRK";
  route.waypoint[2].nameAndIdent = "LAKE TAHOE  KTVL";
  return route;
}

TripTerrain terrainOf(std::optional<int> first, std::optional<int> second) {
  TripTerrain t;
  t.legs.push_back(
      {"SAN FRANCISCK", "TRUCKEE     K", 100, HighestTerrain{}, first ? 0 : 3.0, first});
  t.legs.push_back(
      {"TRUCKEE     K", "LAKE TAHOE  K", 10, HighestTerrain{}, second ? 0 : 3.0, second});
  return t;
}

TEST(RouteTerrain, TheHighestLegMinimumWhenTheFileCoversTheRoute) {
  const RouteTerrain r = routeTerrain(terrainOf(6000, 11900), threeWaypoints());
  EXPECT_EQ(r.minimumFeet, 11900);
  EXPECT_EQ(r.leg, 2);
  EXPECT_EQ(r.notice, "");
  EXPECT_EQ(minimumMessage(r), "Terrain: minimum safe altitude 11900 ft (leg 2)");
  const RouteTerrain first = routeTerrain(terrainOf(11900, 11900), threeWaypoints());
  EXPECT_EQ(first.leg, 1) << "the first of equal minimums";
}

TEST(RouteTerrain, AnotherTripOrALegWithoutDataChangesNothing) {
  planner::PlannerRoute reversed = threeWaypoints();
  std::swap(reversed.waypoint[0], reversed.waypoint[2]);
  planner::PlannerRoute shorter = threeWaypoints();
  shorter.waypointCount = 2;
  for (const planner::PlannerRoute& route : {reversed, shorter}) {
    const RouteTerrain r = routeTerrain(terrainOf(6000, 7000), route);
    EXPECT_FALSE(r.minimumFeet);
    EXPECT_TRUE(r.otherTrip);
    EXPECT_EQ(r.notice, "TERRAIN.TXT is for another trip: the altitudes are not raised above it");
    EXPECT_EQ(minimumMessage(r), "");
  }
  const RouteTerrain r = routeTerrain(terrainOf(6000, std::nullopt), threeWaypoints());
  EXPECT_FALSE(r.minimumFeet);
  EXPECT_FALSE(r.otherTrip);
  EXPECT_EQ(r.notice,
            "TERRAIN.TXT has no terrain data for part of leg 2: the altitudes are not raised");
  EXPECT_LE(r.notice.size(), 80u);
}

TEST(ClimbConflict, TheFirstPointBeyondAMileWhereTheClimbRunsBelowTheGround) {
  TerrainProfile profile;
  profile.stepNm = 1.0;
  // Ground of 500 ft, a ridge of 3000 ft from 10 NM, all unknown from 30 NM.
  for (int i = 0; i < 40; ++i) {
    profile.heightsFeet.push_back(i >= 30 ? std::nullopt
                                          : std::optional<int>(i >= 10 && i < 12 ? 3000 : 500));
  }
  // From 400 ft to 7500 ft over 20 NM: at 10 NM the climb is at 3950 ft, clear.
  EXPECT_FALSE(climbConflict(profile, 400, 7500, 20));
  // Over 40 NM: at 10 NM the climb is at 2175 ft, below the ridge.
  const std::optional<ClimbConflict> low = climbConflict(profile, 400, 7500, 40);
  ASSERT_TRUE(low);
  EXPECT_DOUBLE_EQ(low->distanceNm, 10.0);
  EXPECT_EQ(low->terrainFeet, 3000);
  EXPECT_EQ(climbWarning(*low), "Climb meets terrain 3000 ft at 10.0 NM from the departure");
  // A field at 400 ft with ground of 500 ft right off it: the first mile is not checked, 1.0 NM
  // is (the climb at 800 ft there, 450 ft on the slower climb).
  EXPECT_FALSE(climbConflict(profile, 400, 4400, 10));
  const std::optional<ClimbConflict> near = climbConflict(profile, 400, 2400, 40);
  ASSERT_TRUE(near);
  EXPECT_DOUBLE_EQ(near->distanceNm, 1.0);
  // Beyond the top of climb nothing is checked; an unknown step is never taken as clear ground
  // or as an obstacle.
  EXPECT_FALSE(climbConflict(profile, 0, 100, 0.5));
}

}  // namespace
}  // namespace vx::terrain
