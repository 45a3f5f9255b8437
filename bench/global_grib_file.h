// The global GRIB2 file the winds benchmarks read, as the public models publish it: 0.25
// degree, the wind components at ten pressure levels and five forecast times (0 to 12 hours
// after the 12:00 run of 2024-05-01), about 200 MB.
#pragma once

#include <string>

namespace vx::bench {

// Replaces the file at `path`.
void writeGlobalGribFile(const std::string& path);

}  // namespace vx::bench
