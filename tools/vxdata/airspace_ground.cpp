/*
 * Finds the lowest elevation cell close to a stretch of a leg in two passes. The first walks the
 * cells of each window the tiles hand over, keeps the lowest one inside the corridor and notes the
 * window's box. The second checks sampled places of the stretch against those boxes. A corridor
 * cell without a usable height, no corridor cell or an uncovered place gives no answer instead of
 * a partial minimum.
 */
#include "tools/vxdata/airspace_ground.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/core/unit_factors.h"
#include "logic/terrain/leg_corridor.h"

namespace vx {

namespace {

struct WindowBox {
  double west, east, south, north;  // degrees, the longitudes unwrapped like the stretch
};

}  // namespace

std::optional<double> lowestTileGroundFeet(const ElevationTileSet& tiles,
                                           const airspace::GeoPosition& from,
                                           const airspace::GeoPosition& to) {
  const terrain::LegCorridor corridor({from.latitude, from.longitude}, {to.latitude, to.longitude},
                                      kGroundReachNm);
  std::optional<double> lowest;
  bool noData = false;
  std::vector<WindowBox> read;
  tiles.readWindows(corridor, [&](const TileWindow& w) {
    // Cell centres grow to cell edges here: 10 columns of 0.1 degree whose first centre is 5.0
    // span 4.95 to 5.95.
    read.push_back(
        {w.firstLongitude - w.cellWidth / 2, w.firstLongitude + (w.columns - 0.5) * w.cellWidth,
         w.firstLatitude - (w.rows - 0.5) * w.cellHeight, w.firstLatitude + w.cellHeight / 2});
    for (int r = 0; r < w.rows; ++r) {
      const terrain::CorridorRow row = corridor.row(w.firstLatitude - r * w.cellHeight);
      for (int c = 0; c < w.columns; ++c) {
        if (!corridor.alongTrack(row, w.firstLongitude + c * w.cellWidth)) continue;
        const double height = w.cells[static_cast<std::size_t>(r) * w.columns + c];
        if ((w.noData && height == *w.noData) || height < kLowestElevationMetres ||
            height > kHighestElevationMetres) {
          // Reached only past the along-track test, so a gap outside the corridor does not spoil
          // the answer.
          noData = true;
          continue;
        }
        lowest = lowest ? std::min(*lowest, height) : height;
      }
    }
  });
  if (noData || !lowest) return std::nullopt;
  // Every place of the stretch, as finely as the terrain survey looks, on a window read: no
  // part of it off the tiles.
  for (const terrain::CorridorPlace& place : corridor.samplePlaces(kCoverageSpacingNm)) {
    const bool covered = std::any_of(read.begin(), read.end(), [&](const WindowBox& b) {
      // Place and box may be unwrapped by different turns: -179.5 meets a box from 179 to 181 as
      // 180.5.
      for (const double turn : {0.0, -360.0, 360.0}) {
        const double longitude = place.position.longitudeEast + turn;
        if (longitude >= b.west && longitude <= b.east && place.position.latitude >= b.south &&
            place.position.latitude <= b.north)
          return true;
      }
      return false;
    });
    if (!covered) return std::nullopt;
  }
  return *lowest * kFeetPerMetre;
}

}  // namespace vx
