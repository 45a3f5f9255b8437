// vxdata terrain's survey at scale: 16 legs (1120 NM) over 17 SRTM tiles of 1 arc second,
// against one plain read of the same windows of the same tiles (GDAL alone, nothing done with
// the cells). The tiles are made once in the bench build tree.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "logic/terrain/trip_survey.h"
#include "tests/makers/scale_terrain.h"
#include "tools/vxdata/readers/elevation_tiles.h"

namespace {

const std::vector<std::string>& tiles() {
  static const std::vector<std::string> paths = vx::testing::writeScaleTiles(VX_SCALE_TILE_DIR);
  return paths;
}

std::vector<vx::terrain::LegCorridor> corridors() {
  const std::vector<vx::testing::ScaleWaypoint> w = vx::testing::scaleWaypoints();
  std::vector<vx::terrain::LegCorridor> legs;
  for (std::size_t i = 1; i < w.size(); ++i) {
    legs.emplace_back(vx::terrain::GeoPosition{w[i - 1].latitude, w[i - 1].longitudeEast},
                      vx::terrain::GeoPosition{w[i].latitude, w[i].longitudeEast},
                      vx::terrain::kDefaultCorridorNm);
  }
  return legs;
}

// What vxdata terrain does after loading the trip: open the tiles, survey every leg.
void BM_TerrainSurvey(benchmark::State& state) {
  tiles();
  for (auto _ : state) {
    const vx::ElevationTiles opened({VX_SCALE_TILE_DIR});
    vx::terrain::TripSurvey survey(corridors());
    opened.survey(survey);
    benchmark::DoNotOptimize(survey.profile());
  }
}
BENCHMARK(BM_TerrainSurvey)->Unit(benchmark::kMillisecond);

// The same windows read and summed, the floor of any survey of them.
void BM_PlainWindowRead(benchmark::State& state) {
  tiles();
  std::size_t cells = 0;
  for (auto _ : state) {
    const vx::ElevationTiles opened({VX_SCALE_TILE_DIR});
    double sum = 0;
    for (const vx::terrain::LegCorridor& leg : corridors()) {
      opened.readWindows(leg, [&](const vx::TileWindow& w) {
        const std::size_t n = static_cast<std::size_t>(w.columns) * w.rows;
        for (std::size_t i = 0; i < n; ++i)
          sum += w.cells[i];
        cells += n;
      });
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["cells"] =
      benchmark::Counter(static_cast<double>(cells), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlainWindowRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
