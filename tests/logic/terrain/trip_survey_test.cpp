#include "logic/terrain/trip_survey.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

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

// Rows of cells handed over whole give what their cells give one by one: the same highest
// terrain and place, the same parts without data and the same profile, step for step. On a
// rough ground every cell has a height of its own; on a rising one the heights grow eastwards,
// so that each step's height is that of its easternmost cell: a cell taken into the wrong step,
// or left out at a corridor's edge, changes a step's height.
struct RowCase {
  const char* name;
  std::vector<LegCorridor> legs;
  double firstLongitude;  // of the rows' first cell centre
  double cellWidth;
  int columns;
  double north;  // the first row's latitude
  double cellHeight;
  int rows;
};

constexpr double kVoidMark = -32768;

// Heights of 0 to 4000 m, a made-up function of the cell's row and column (or rising by 7 m a
// column, within 5 m); a void where `voids` and the function say.
double madeUpGround(int row, int column, bool voids, bool rising) {
  const std::uint32_t h = (static_cast<std::uint32_t>(row) * 73856093u) ^
                          (static_cast<std::uint32_t>(column) * 19349663u);
  const std::uint32_t mixed = (h ^ (h >> 13)) * 0x5bd1e995u;
  if (voids && (mixed >> 8) % 97 == 0) return kVoidMark;
  if (rising) return 7.0 * column + (mixed >> 4) % 5;
  return static_cast<double>((mixed >> 4) % 4001);
}

template <typename Height>
void expectRowsAsCells(const RowCase& c, bool voids, bool rising, const std::string& type) {
  const std::string name =
      std::string(c.name) + (voids ? ", voids, " : ", ") + (rising ? "rising, " : "rough, ") + type;
  TripSurvey byCell(c.legs);
  TripSurvey byRow(c.legs);
  const NoDataMark mark(kVoidMark);
  std::vector<Height> heights(static_cast<std::size_t>(c.columns));
  for (std::size_t leg = 0; leg < c.legs.size(); ++leg) {
    for (int r = 0; r < c.rows; ++r) {
      const double latitude = c.north - r * c.cellHeight;
      const CorridorRow row = c.legs[leg].row(latitude);
      const double cellNm = std::max(c.cellHeight, c.cellWidth * row.cosLatitude) * kNmPerDegree;
      for (int col = 0; col < c.columns; ++col) {
        const auto h = static_cast<Height>(madeUpGround(r, col, voids, rising));
        heights[static_cast<std::size_t>(col)] = h;
        const double lon = c.firstLongitude + col * c.cellWidth;
        if (mark(h))
          byCell.addCell(leg, row, lon, std::nullopt, cellNm);
        else
          byCell.addCell(leg, row, lon, static_cast<double>(h));
      }
      byRow.addRow(leg, row, CellRow<Height>{heights, c.firstLongitude, c.cellWidth}, mark, cellNm);
    }
  }
  const std::vector<LegTerrain> cellLegs = byCell.legs({});
  ASSERT_TRUE(cellLegs[0].highest) << name << ": the case must reach the corridor";
  EXPECT_EQ(byRow.legs({}), cellLegs) << name;
  const TerrainProfile cellProfile = byCell.profile();
  const TerrainProfile rowProfile = byRow.profile();
  ASSERT_EQ(rowProfile.heightsFeet.size(), cellProfile.heightsFeet.size()) << name;
  for (std::size_t i = 0; i < cellProfile.heightsFeet.size(); ++i)
    ASSERT_EQ(rowProfile.heightsFeet[i], cellProfile.heightsFeet[i]) << name << ", step " << i;
}

TEST(TripSurvey, RowsOfCellsGiveWhatTheirCellsGiveOneByOne) {
  const RowCase cases[] = {
      {"slanting legs",
       {LegCorridor({37.6, -122.4}, {38.2, -121.5}, 4.0),
        LegCorridor({38.2, -121.5}, {37.9, -120.9}, 4.0)},
       -122.6,
       0.005,
       360,
       38.4,
       0.005,
       180},
      {"westwards",
       {LegCorridor({38.2, -121.0}, {37.8, -122.0}, 4.0)},
       -122.2,
       0.004,
       330,
       38.4,
       0.004,
       180},
      {"a meridian",
       {LegCorridor({59.5, 20}, {60.5, 20}, 4.0)},
       19.8,
       0.004,
       100,
       60.6,
       0.004,
       300},
      // Rows at whole sixtieths of a degree fall on the corridor's edges.
      {"a parallel",
       {LegCorridor({0, 10}, {0, 10.6}, 4.0)},
       9.9,
       1.0 / 120,
       100,
       5.0 / 60,
       1.0 / 120,
       21},
      {"across the 180th meridian",
       {LegCorridor({10, 179.7}, {10.3, -179.6}, 4.0)},
       179.5,
       0.005,
       200,
       10.45,
       0.005,
       90},
      {"far north, a wide corridor",
       {LegCorridor({80, 0}, {81, 30}, 50.0)},
       -15,
       0.05,
       1000,
       82.2,
       0.02,
       160},
      {"rows ending inside the corridor",
       {LegCorridor({0, 10}, {0.3, 10.6}, 4.0)},
       10.2,
       0.003,
       70,
       0.4,
       0.003,
       170},
      {"a leg without length",
       {LegCorridor({45, 5}, {45, 5}, 4.0)},
       4.85,
       0.003,
       100,
       45.1,
       0.003,
       70},
      // Rows wider than half the earth: their cells lie in two turns about the leg.
      {"rows round the earth",
       {LegCorridor({70, -10}, {72, 60}, 50.0)},
       -180,
       0.5,
       720,
       73.5,
       0.1,
       60},
  };
  for (const RowCase& c : cases) {
    for (const bool voids : {false, true}) {
      for (const bool rising : {false, true}) {
        expectRowsAsCells<std::int16_t>(c, voids, rising, "int16");
        expectRowsAsCells<float>(c, voids, rising, "float");
        expectRowsAsCells<double>(c, voids, rising, "double");
      }
    }
  }
}

}  // namespace
}  // namespace vx::terrain
