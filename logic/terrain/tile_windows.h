// The windows of an elevation tile that a leg's corridor needs: bands of rows across the
// latitudes the corridor covers, each cut to the columns of the longitudes the corridor covers
// in that band, once for each turn of the earth the tile's longitudes are taken in (a tile
// given in 0..360 serves a leg west of Greenwich, and a leg across the 180th meridian).
#pragma once

#include <vector>

#include "logic/terrain/leg_corridor.h"

namespace vx::terrain {

// A north-up grid of cells in geographic coordinates.
struct TileGrid {
  double west = 0;  // of the grid's outer edges, degrees east
  double north = 0;
  double cellWidth = 0;  // degrees
  double cellHeight = 0;
  int width = 0;
  int height = 0;
};

struct WindowPlace {
  int firstColumn = 0;
  int top = 0;  // the first row
  int columns = 0;
  int rows = 0;
  double west = 0;  // the grid's west edge in the turn of this window (unwrapped like the leg)

  double firstLongitude(const TileGrid& grid) const {
    return west + (firstColumn + 0.5) * grid.cellWidth;
  }
  double firstLatitude(const TileGrid& grid) const {
    return grid.north - (top + 0.5) * grid.cellHeight;
  }
};

// North to south, and within a band west to east by turn; at most `bandRows` rows each.
std::vector<WindowPlace> tileWindows(const LegCorridor& corridor, const TileGrid& grid,
                                     int bandRows);

}  // namespace vx::terrain
