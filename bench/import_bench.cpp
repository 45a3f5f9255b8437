// vxdata import of a made-up airports.csv of 70,000 rows (OurAirports' layout and mix of
// types) into a new navaid file, as the command line runs it, and the rows of that file read
// alone, as the import's reader streams them. make bench sets the import's time against one
// Python csv.reader pass over the same file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/bench_directory.h"
#include "tests/makers/airports_generator.h"
#include "tools/vxdata/command_line.h"
#include "tools/vxdata/readers/csv_reader.h"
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

// The reader's part of the import: every row of the file, without the rows' conversion.
void BM_ReadAirportsRows(benchmark::State& run) {
  const std::string airports = benchPath("airports-rows.csv");
  std::ofstream(airports, std::ios::binary | std::ios::trunc)
      << vx::testing::generatedAirportsCsv(kAirportRows, 1);
  std::istringstream in;
  std::ostringstream out;
  Streams io{in, out, out};
  std::size_t rows = 0;
  for (auto _ : run) {
    CsvReader reader(openInput(io, airports), airports);
    CsvRow row;
    rows = 0;
    while (reader.next(row))
      ++rows;
    benchmark::DoNotOptimize(rows);
  }
  run.SetLabel(std::to_string(rows) + " rows");
}
BENCHMARK(BM_ReadAirportsRows)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
}  // namespace vx::bench
