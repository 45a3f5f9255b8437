// The scale trip of the terrain: 17 waypoints zigzagging east along the equator over 1120 NM,
// on 17 SRTM tiles of 1 arc second (26 MB each, made with GDAL), flat at 50 m with one block
// of known height half way along every leg. For the scale test and the benchmark.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vx::testing {

struct ScaleWaypoint {
  double latitude = 0;
  double longitudeEast = 0;
};

inline constexpr int kScaleWaypoints = 17;
inline constexpr int kScaleTiles = 17;

std::vector<ScaleWaypoint> scaleWaypoints();
// The block's height on leg `leg` (1..16), metres.
double scaleBlockMetres(int leg);

// The tiles in `dir`, written unless a tile of the right size is there already.
std::vector<std::string> writeScaleTiles(const std::string& dir);

}  // namespace vx::testing
