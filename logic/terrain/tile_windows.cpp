/*
 * Turns the corridor's latitude limits into a range of grid rows, then intersects the longitude
 * span of each band of rows with the grid's columns, shifted by each turn in kTurns.
 */
#include "logic/terrain/tile_windows.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vx::terrain {
namespace {

constexpr std::array<double, 3> kTurns = {-360.0, 0.0, 360.0};

}  // namespace

std::vector<WindowPlace> tileWindows(const LegCorridor& corridor, const TileGrid& grid,
                                     int bandRows) {
  std::vector<WindowPlace> windows;
  const double south = grid.north - grid.height * grid.cellHeight;
  if (corridor.northLatitude() < south || corridor.southLatitude() > grid.north) return windows;
  // Rows count southward from the north edge; floor here and ceil below keep rows the corridor
  // only partly covers.
  const int firstRow = std::max(
      0, static_cast<int>(std::floor((grid.north - corridor.northLatitude()) / grid.cellHeight)));
  const int endRow = std::min(
      grid.height,
      static_cast<int>(std::ceil((grid.north - corridor.southLatitude()) / grid.cellHeight)));
  // bandRows must be positive, or the loop would not advance.
  for (int top = firstRow; top < endRow; top += bandRows) {
    const int rows = std::min(bandRows, endRow - top);
    const LongitudeSpan span = corridor.longitudeSpan(grid.north - (top + rows) * grid.cellHeight,
                                                      grid.north - top * grid.cellHeight);
    if (span.empty()) continue;
    for (const double turn : kTurns) {
      const double west = grid.west + turn;
      // With 360 one-degree columns from west 0, a span of -120 to -118 gives columns 240 to 242
      // in the -360 turn; in the others the clamps leave firstColumn >= endColumn.
      const int firstColumn =
          std::max(0, static_cast<int>(std::floor((span.west - west) / grid.cellWidth)));
      const int endColumn =
          std::min(grid.width, static_cast<int>(std::ceil((span.east - west) / grid.cellWidth)));
      if (firstColumn >= endColumn) continue;
      windows.push_back({firstColumn, top, endColumn - firstColumn, rows, west});
    }
  }
  return windows;
}

}  // namespace vx::terrain
