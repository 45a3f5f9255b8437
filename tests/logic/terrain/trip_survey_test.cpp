#include "logic/terrain/trip_survey.h"

#include <gtest/gtest.h>

namespace vx::terrain {
namespace {

constexpr double kNmPerDegree = 60.0;

// Two legs along the equator, 0 E to 1 E and on to 2 E: 60 NM each.
TripSurvey twoLegs() {
  return TripSurvey({LegCorridor({0, 0}, {0, 1}, 4.0), LegCorridor({0, 1}, {0, 2}, 4.0)});
}

// Cells every 0.01 degree (0.6 NM) over the corridor of leg `leg`, at `metres`.
void flatCells(TripSurvey& survey, std::size_t leg, double west, double east, double metres) {
  for (double lat = -0.1; lat <= 0.1; lat += 0.01) {
    const CorridorRow row = survey.corridors()[leg].row(lat);
    for (double lon = west; lon <= east; lon += 0.01)
      survey.addCell(leg, row, lon, metres);
  }
}

TEST(TripSurvey, TakesTheHighestCellOfEachCorridorAndItsPlace) {
  TripSurvey survey = twoLegs();
  flatCells(survey, 0, -0.1, 1.1, 100);
  flatCells(survey, 1, 0.9, 2.1, 100);
  // A block of 3000 m 2 NM north of leg 2, and one of 4000 m 6 NM north of it: outside.
  survey.addCell(1, survey.corridors()[1].row(2.0 / kNmPerDegree), 1.5, 3000);
  survey.addCell(1, survey.corridors()[1].row(6.0 / kNmPerDegree), 1.6, 4000);
  const std::vector<LegTerrain> legs = survey.legs({});
  ASSERT_EQ(legs.size(), 2u);
  ASSERT_TRUE(legs[0].highest);
  EXPECT_EQ(legs[0].highest->feet, 328);
  EXPECT_EQ(legs[0].minimumSafeAltitudeFeet, 1400);
  ASSERT_TRUE(legs[1].highest);
  EXPECT_EQ(legs[1].highest->feet, 9843);
  EXPECT_NEAR(legs[1].highest->position.latitude, 2.0 / kNmPerDegree, 1e-9);
  EXPECT_NEAR(legs[1].highest->position.longitudeEast, 1.5, 1e-9);
  EXPECT_EQ(legs[1].minimumSafeAltitudeFeet, 11900);
  EXPECT_EQ(legs[1].unseenNm, 0);
  EXPECT_NEAR(legs[1].lengthNm, 60.0, 0.05);
}

TEST(TripSurvey, ProfileStepsAreOneMileOrA400thOfAShortTrip) {
  EXPECT_DOUBLE_EQ(profileStepNm(1000), 1.0);
  EXPECT_DOUBLE_EQ(profileStepNm(400), 1.0);
  EXPECT_DOUBLE_EQ(profileStepNm(40), 0.1);
  EXPECT_DOUBLE_EQ(profileStepNm(0), 1.0);
  EXPECT_DOUBLE_EQ(profileStepNm(100000), 5.0) << "at most kMaxProfileSteps";

  TripSurvey survey = twoLegs();
  flatCells(survey, 0, -0.1, 1.1, 100);
  flatCells(survey, 1, 0.9, 2.1, 200);
  survey.addCell(1, survey.corridors()[1].row(0), 1.5, 3000);  // 90 NM from the departure
  // 120 NM: steps of 0.3 NM.
  const TerrainProfile profile = survey.profile();
  EXPECT_DOUBLE_EQ(profile.stepNm, 0.3);
  ASSERT_EQ(profile.heightsFeet.size(), 400u);
  EXPECT_EQ(profile.heightsFeet[10], 328);
  EXPECT_EQ(profile.heightsFeet[250], 656);
  EXPECT_EQ(profile.heightsFeet[300], 9843);
  EXPECT_EQ(profile.heightsFeet[298], 656);
  EXPECT_EQ(profile.heightsFeet[199], 656) << "the joint takes the higher of both legs";
}

TEST(TripSurvey, AVoidOrAPlaceOutsideTheTilesIsNeverSeaLevel) {
  TripSurvey survey = twoLegs();
  flatCells(survey, 0, -0.1, 1.1, 100);
  flatCells(survey, 1, 0.9, 2.1, 100);
  // A void cell at 30 NM of leg 1, and the last 12 NM of leg 2 outside every tile.
  survey.addCell(0, survey.corridors()[0].row(0.01), 0.5, std::nullopt);
  for (double along = 48.0; along <= 60.0; along += 0.05)
    survey.addUnseen(1, along);
  const std::vector<LegTerrain> legs = survey.legs({});
  EXPECT_FALSE(legs[0].minimumSafeAltitudeFeet);
  EXPECT_DOUBLE_EQ(legs[0].unseenNm, 0.1);
  EXPECT_FALSE(legs[1].minimumSafeAltitudeFeet);
  EXPECT_NEAR(legs[1].unseenNm, 12.0, 0.11);
  ASSERT_TRUE(legs[1].highest) << "the part it saw is still told";
  const TerrainProfile profile = survey.profile();
  EXPECT_FALSE(profile.heightsFeet[100]);  // 30 NM
  EXPECT_TRUE(profile.heightsFeet[102]);
  EXPECT_FALSE(profile.heightsFeet[380]);  // 114 NM
  EXPECT_EQ(profile.heightsFeet[333], 328);
}

TEST(TripSurvey, ALegWithoutAnyCellHasNoDataAllAlong) {
  TripSurvey survey = twoLegs();
  flatCells(survey, 0, -0.1, 1.1, 100);
  const std::vector<LegTerrain> legs = survey.legs({});
  EXPECT_TRUE(legs[0].minimumSafeAltitudeFeet);
  EXPECT_FALSE(legs[1].highest);
  EXPECT_FALSE(legs[1].minimumSafeAltitudeFeet);
  EXPECT_NEAR(legs[1].unseenNm, 60.0, 0.05);
}

}  // namespace
}  // namespace vx::terrain
