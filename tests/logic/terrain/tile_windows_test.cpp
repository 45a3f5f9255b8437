#include "logic/terrain/tile_windows.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vx::terrain {
namespace {

// A 3 arc-second SRTM tile's grid (1201 cells a side, centred on the whole degrees).
TileGrid srtm(int south, int west) {
  const double cell = 1.0 / 1200;
  return {west - cell / 2, south + 1 + cell / 2, cell, cell, 1201, 1201};
}

TEST(TileWindows, BandsOfRowsOverTheCorridorCutToItsLongitudes) {
  // 60 NM along 37.5 N from 119.8 W to 118.8 W: over the tile N37W120, and off its east edge.
  const LegCorridor leg({37.5, -119.8}, {37.5, -118.8}, 4.0);
  const TileGrid grid = srtm(37, -120);
  const std::vector<WindowPlace> windows = tileWindows(leg, grid, 64);
  ASSERT_FALSE(windows.empty());
  int rows = 0;
  for (std::size_t i = 0; i < windows.size(); ++i) {
    const WindowPlace& w = windows[i];
    EXPECT_LE(w.rows, 64);
    EXPECT_EQ(w.west, grid.west);
    if (i > 0) {
      EXPECT_EQ(w.top, windows[i - 1].top + windows[i - 1].rows) << "bands follow on";
    }
    rows += w.rows;
    // The corridor's longitudes, 4 NM (0.084 degrees) beyond the leg's west end, to the east
    // edge of the tile.
    EXPECT_NEAR(w.firstLongitude(grid), -119.8 - 4.0 / 60 / std::cos(37.6 * M_PI / 180), 0.01);
    EXPECT_EQ(w.firstColumn + w.columns, grid.width);
  }
  // The corridor's latitudes: 8 NM, 160 rows, and a row either side at most.
  EXPECT_GE(rows, 160);
  EXPECT_LE(rows, 162);
  EXPECT_NEAR(windows.front().firstLatitude(grid), 37.5 + 4.0 / 60, 1.0 / 1200);
}

TEST(TileWindows, NoneForATileTheCorridorMisses) {
  const LegCorridor leg({37.5, -119.8}, {37.5, -118.8}, 4.0);
  EXPECT_TRUE(tileWindows(leg, srtm(38, -120), 64).empty()) << "north of the corridor";
  EXPECT_TRUE(tileWindows(leg, srtm(37, -122), 64).empty()) << "west of it";
  EXPECT_TRUE(tileWindows(leg, srtm(37, -118), 64).empty()) << "east of it";
  // The corridor reaches 4 NM south of 37.05 N: the tile south of it, by its top rows.
  const LegCorridor south({37.05, -119.8}, {37.05, -119.2}, 4.0);
  const std::vector<WindowPlace> top = tileWindows(south, srtm(36, -120), 64);
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0].top, 0);
  EXPECT_NEAR(top[0].rows, (4.0 / 60 - 0.05) * 1200, 2);
}

TEST(TileWindows, TilesInOtherTurnsOfTheEarth) {
  // A tile given in 0..360 (east of 180) serves a leg west of Greenwich through its turn
  // 360 degrees west.
  const TileGrid pacific{185, 11, 0.01, 0.01, 1000, 200};  // 185..195 E = 175..165 W
  const LegCorridor west({10, -172}, {10, -170}, 4.0);
  const std::vector<WindowPlace> windows = tileWindows(west, pacific, 64);
  ASSERT_FALSE(windows.empty());
  for (const WindowPlace& w : windows) {
    EXPECT_EQ(w.west, 185 - 360.0);
    EXPECT_NEAR(w.firstLongitude(pacific), -172 - 4.0 / 60 / std::cos(10.1 * M_PI / 180), 0.02);
  }
  // A leg across the 180th meridian reads the tile east of it at longitudes beyond 180.
  const LegCorridor across({10, 179.5}, {10, -179.5}, 4.0);
  const TileGrid east{-180, 11, 0.01, 0.01, 1000, 200};
  const std::vector<WindowPlace> beyond = tileWindows(across, east, 64);
  ASSERT_FALSE(beyond.empty());
  EXPECT_EQ(beyond[0].west, 180.0);
  EXPECT_EQ(beyond[0].firstColumn, 0);
  EXPECT_NEAR(beyond[0].columns, 50 + 4.0 / 60 / std::cos(10.1 * M_PI / 180) * 100, 2);
}

}  // namespace
}  // namespace vx::terrain
