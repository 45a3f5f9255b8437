// GRIB files for the tests and the benchmark, made with eccodes from its own samples at run
// time, so that no binary file is kept: fields on regular latitude-longitude grids at pressure
// levels, each point's value from functions of its position.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vx::testing {

struct GribGrid {
  double latitudeFirst = 0;  // the first point; rows run toward latitudeLast
  double longitudeFirst = 0;
  double latitudeLast = 0;
  double longitudeLast = 0;  // east of the first (it may pass 360, or the 180th meridian)
  long ni = 2;               // points along a row
  long nj = 2;               // rows
};

struct GribMessage {
  std::string shortName;  // "u", "v" (m/s), "gh" (geopotential metres), "z" (m2/s2), "t"
  long levelHpa = 850;
  long runDate = 20240501;  // YYYYMMDD
  long runTime = 1200;      // HHMM
  long stepHours = 0;
  // The value at a point: the sum of a function of its latitude (north positive) and one of
  // its longitude (east positive, -180..180), degrees; either may be left out. Kept apart so
  // that a global grid of a million points takes two thousand calls.
  std::function<double(double latitude)> byLatitude;
  std::function<double(double longitude)> byLongitude;
  long edition = 2;
  long bitsPerValue = 24;
  // With a bitmap: the points whose value is kGribMissing are left out of the data.
  bool bitmap = false;
  std::string centre = "kwbc";
};

inline constexpr double kGribMissing = 9999;

// Appends the messages to the file, which is created when there is none.
void writeGribMessages(const std::string& path, const GribGrid& grid,
                       const std::vector<GribMessage>& messages);

// Where section `section` of the message at `messageStart` of a GRIB2 file's bytes begins (its
// first octet: the length), or std::string::npos when the message has none.
std::size_t gribSectionOffset(const std::string& bytes, std::size_t messageStart, int section);

}  // namespace vx::testing
