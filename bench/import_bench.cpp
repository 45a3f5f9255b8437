// vxdata import of a made-up airports.csv of 70,000 rows (OurAirports' layout and mix of
// types) into a new navaid file, as the command line runs it. make bench sets the time against
// one Python csv.reader pass over the same file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/bench_directory.h"
#include "tests/makers/airports_generator.h"
#include "tools/vxdata/vxdata_command.h"

namespace vx::bench {
namespace {

constexpr int kAirportRows = 70000;

void BM_ImportAirports(benchmark::State& run) {
  const std::string airports = benchPath("airports.csv");
  std::ofstream(airports, std::ios::binary | std::ios::trunc)
      << vx::testing::generatedAirportsCsv(kAirportRows, 1);
  const std::string nav = benchPath("IMPORT.NAV");
  std::remove(nav.c_str());
  for (auto _ : run) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = runVxdata(
        {"import", "--nav", nav, "--airports", airports, "--date", "2026-06-01", "--replace"}, out,
        err, "2026-06-01T12:00:00Z");
    if (status != kExitOk) run.SkipWithError(("vxdata import: " + err.str()).c_str());
  }
  run.SetLabel(std::to_string(kAirportRows) + " airports");
}
BENCHMARK(BM_ImportAirports)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace vx::bench
