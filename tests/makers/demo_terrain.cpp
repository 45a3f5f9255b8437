/*
 * Defines the demo ground as a function of position, which writeDemoTripTile samples once per cell
 * to make the GeoTIFF.
 */
#include "tests/makers/demo_terrain.h"

#include <cmath>

#include "tests/makers/tile_maker.h"

namespace vx::testing {
namespace {

constexpr double kHalfBlock = 0.01;  // degrees

// Both edges count as inside, so a block is 0.02 degrees a side, almost five of the tile's cells.
bool near(double lat, double lon, double centreLat, double centreLon) {
  return std::fabs(lat - centreLat) <= kHalfBlock && std::fabs(lon - centreLon) <= kHalfBlock;
}

}  // namespace

double demoTripGround(double latitude, double longitudeEast) {
  if (near(latitude, longitudeEast, 37.543, -122.336)) return 1000;
  if (near(latitude, longitudeEast, 35.912, -121.2425)) return 2500;
  return 100;
}

void writeDemoTripTile(const std::string& path) {
  // 15 arc seconds over 34..38.5 N, 123..119 W.
  writeTile(path, {-123, 38.5, 960, 1080, 1.0 / 240}, demoTripGround,
            {"GTiff", CellType::kInt16, std::nullopt, true});
}

}  // namespace vx::testing
