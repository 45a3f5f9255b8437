// Airspaces along a trip: a made-up national OpenAir file of 6,000 airspaces read and indexed,
// the crossings of a 17-waypoint trip across it through the index, the same without the index
// (every airspace against every leg, for the ratio), and the whole vxdata airspace on the first
// demo trip against that file.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "bench/bench_directory.h"
#include "logic/airspace/airspace_index.h"
#include "tests/makers/airspace_maker.h"
#include "tools/vxdata/exit_codes.h"
#include "tools/vxdata/readers/openair_reader.h"
#include "tools/vxdata/vxdata_command.h"

namespace vx::bench {
namespace {

constexpr int kNationalAirspaces = 6000;

const std::string& nationalText() {
  static const std::string text = testing::generatedOpenAir(kNationalAirspaces, 1);
  return text;
}

std::vector<airspace::GeoPosition> zigzagTrip() {
  std::vector<airspace::GeoPosition> trip;
  trip.reserve(17);
  for (int i = 0; i < 17; ++i)
    trip.push_back({32.5 + i * 0.55, i % 2 == 0 ? -123.5 + i * 0.2 : -116 - i * 0.1});
  return trip;
}

void BM_ReadAndIndexNationalFile(benchmark::State& run) {
  for (auto _ : run) {
    airspace::AirspaceIndex index(readOpenAir(nationalText(), "national.txt"));
    benchmark::DoNotOptimize(index);
  }
  run.SetLabel(std::to_string(kNationalAirspaces) + " airspaces");
}
BENCHMARK(BM_ReadAndIndexNationalFile)->Unit(benchmark::kMillisecond);

void BM_CrossingsOf17WaypointTrip(benchmark::State& run) {
  const airspace::AirspaceIndex index(readOpenAir(nationalText(), "national.txt"));
  const std::vector<airspace::GeoPosition> trip = zigzagTrip();
  std::size_t found = 0;
  for (auto _ : run) {
    found = 0;
    for (std::size_t leg = 1; leg < trip.size(); ++leg)
      found += index.stretches(trip[leg - 1], trip[leg]).size();
    benchmark::DoNotOptimize(found);
  }
  run.SetLabel(std::to_string(found) + " crossings, 16 legs");
}
BENCHMARK(BM_CrossingsOf17WaypointTrip)->Unit(benchmark::kMicrosecond);

// Every airspace on its own against every leg (its box, then its polygon): what the tree
// saves.
void BM_CrossingsWithoutTheIndex(benchmark::State& run) {
  std::vector<airspace::AirspaceIndex> alone;
  for (airspace::Airspace& a : readOpenAir(nationalText(), "national.txt"))
    alone.emplace_back(std::vector<airspace::Airspace>{std::move(a)});
  const std::vector<airspace::GeoPosition> trip = zigzagTrip();
  for (auto _ : run) {
    std::size_t found = 0;
    for (const airspace::AirspaceIndex& one : alone)
      for (std::size_t leg = 1; leg < trip.size(); ++leg)
        found += one.stretches(trip[leg - 1], trip[leg]).size();
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_CrossingsWithoutTheIndex)->Unit(benchmark::kMillisecond);

void BM_AirspaceCommandOnDemoTrip(benchmark::State& run) {
  const std::string file = benchPath("national.txt");
  std::ofstream(file, std::ios::binary | std::ios::trunc) << nationalText();
  const std::string share = VX_SHARE_DIR;
  for (auto _ : run) {
    std::ostringstream out, err;
    const int status =
        runVxdata({"airspace", "--nav", share + "/DEMO.NAV", "--trips", share + "/DEMO.TRP",
                   "--trip", "1", "--setup", share + "/VXSETUP3.CTL", "--openair", file},
                  out, err, "2026-06-01T12:00:00Z");
    if (status != kExitOk) run.SkipWithError(("vxdata airspace: " + err.str()).c_str());
  }
  run.SetLabel(std::to_string(kNationalAirspaces) + " airspaces, whole command");
}
BENCHMARK(BM_AirspaceCommandOnDemoTrip)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vx::bench
