// The input files of make bench's whole commands: `vx_make_bench_files DIR ROWS...` writes
// DIR/airports-ROWS.csv of ROWS made-up airports for each ROWS, and the global GRIB2 file
// DIR/global.grib2.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/global_grib_file.h"
#include "tests/makers/airports_generator.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s DIR ROWS...\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  for (int i = 2; i < argc; ++i) {
    const int rows = std::atoi(argv[i]);
    if (rows < 1) {
      std::fprintf(stderr, "%s: not a number of rows\n", argv[i]);
      return 2;
    }
    const std::string path = dir + "/airports-" + std::to_string(rows) + ".csv";
    std::ofstream csv(path, std::ios::binary | std::ios::trunc);
    csv << vx::testing::generatedAirportsCsv(rows, 1);
    if (!csv.flush()) {
      std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
      return 1;
    }
  }
  vx::bench::writeGlobalGribFile(dir + "/global.grib2");
  return 0;
}
