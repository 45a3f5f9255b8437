/*
 * Lays out the scale trip and writes the tiles under it. writeScaleTiles derives the block
 * positions from scaleWaypoints(), so both move together. Tiles already there are judged by size
 * alone: after a change to heights or positions, delete the old ones to have them made again.
 */
#include "tests/makers/scale_terrain.h"

#include <cmath>
#include <filesystem>

#include "tests/makers/tile_maker.h"

namespace vx::testing {
namespace {

constexpr double kFlatMetres = 50;
constexpr double kHalfBlock = 0.005;  // degrees
constexpr int kCellsPerDegree = 3600;
constexpr std::uintmax_t kTileBytes = 3601ULL * 3601ULL * 2ULL;

std::string tileName(int lon) {
  char name[32];
  std::snprintf(name, sizeof name, "N00E%03d.hgt", lon);
  return name;
}

}  // namespace

std::vector<ScaleWaypoint> scaleWaypoints() {
  std::vector<ScaleWaypoint> waypoints;
  waypoints.reserve(kScaleWaypoints);
  for (int i = 0; i < kScaleWaypoints; ++i)
    waypoints.push_back({i % 2 == 0 ? 0.2 : 0.8, 0.3 + i});
  return waypoints;
}

double scaleBlockMetres(int leg) {
  return 1000.0 + 100.0 * leg;
}

std::vector<std::string> writeScaleTiles(const std::string& dir) {
  std::filesystem::create_directories(dir);
  const std::vector<ScaleWaypoint> w = scaleWaypoints();
  std::vector<std::string> paths;
  for (int lon = 0; lon < kScaleTiles; ++lon) {
    const std::string path = dir + "/" + tileName(lon);
    paths.push_back(path);
    std::error_code error;
    // On an error file_size returns the largest uintmax_t, so a missing file fails the comparison
    // and is written.
    if (std::filesystem::file_size(path, error) == kTileBytes && !error) continue;
    writeTile(
        path, srtmGrid(0, lon, kCellsPerDegree),
        [&](double lat, double lonEast) {
          // Leg 1 runs from 0.2 N 0.3 E to 0.8 N 1.3 E, so its block is centred on 0.5 N 0.8 E;
          // each later leg's lies one degree further east.
          for (int leg = 1; leg < kScaleWaypoints; ++leg) {
            const double midLat = (w[leg - 1].latitude + w[leg].latitude) / 2;
            const double midLon = (w[leg - 1].longitudeEast + w[leg].longitudeEast) / 2;
            if (std::fabs(lat - midLat) <= kHalfBlock && std::fabs(lonEast - midLon) <= kHalfBlock)
              return scaleBlockMetres(leg);
          }
          return kFlatMetres;
        },
        {"SRTMHGT", CellType::kInt16, -32768.0, true});
  }
  return paths;
}

}  // namespace vx::testing
