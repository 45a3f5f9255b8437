// The input files of make bench's whole commands: `vx_make_bench_files DIR TILE-DIR ROWS...`
// writes DIR/airports-ROWS.csv of ROWS made-up airports for each ROWS, the global GRIB2 file
// DIR/global.grib2, a made-up national OpenAir file DIR/national.txt of 6,000 airspaces with
// the 17-waypoint route DIR/zigzag.gpx across it, and the terrain's scale route
// DIR/scale.gpx over its 17 SRTM tiles of 1 arc second in TILE-DIR (written there unless they
// are there already). The routes become trips through vxdata trip.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/global_grib_file.h"
#include "tests/makers/airports_generator.h"
#include "tests/makers/airspace_maker.h"
#include "tests/makers/scale_terrain.h"

namespace {

constexpr int kNationalAirspaces = 6000;
constexpr int kZigzagWaypoints = 17;

struct Waypoint {
  double latitude;
  double longitudeEast;
};

bool writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (out.flush()) return true;
  std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
  return false;
}

// A GPX route of the waypoints, named PREFIX A, PREFIX B, ...
std::string routeGpx(const std::string& prefix, const std::vector<Waypoint>& waypoints) {
  std::string text =
      "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"vx bench\" "
      "xmlns=\"http://www.topografix.com/GPX/1/1\"><rte>\n";
  char line[160];
  for (std::size_t i = 0; i < waypoints.size(); ++i) {
    std::snprintf(line, sizeof line,
                  "<rtept lat=\"%.6f\" lon=\"%.6f\"><ele>100</ele><name>%s %c</name></rtept>\n",
                  waypoints[i].latitude, waypoints[i].longitudeEast, prefix.c_str(),
                  static_cast<char>('A' + i));
    text += line;
  }
  return text + "</rte></gpx>\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s DIR TILE-DIR ROWS...\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  const std::string tileDir = argv[2];
  for (int i = 3; i < argc; ++i) {
    const int rows = std::atoi(argv[i]);
    if (rows < 1) {
      std::fprintf(stderr, "%s: not a number of rows\n", argv[i]);
      return 2;
    }
    if (!writeText(dir + "/airports-" + std::to_string(rows) + ".csv",
                   vx::testing::generatedAirportsCsv(rows, 1)))
      return 1;
  }
  vx::bench::writeGlobalGribFile(dir + "/global.grib2");
  // The national file over California and beyond, and a route zigzagging north across it.
  if (!writeText(dir + "/national.txt", vx::testing::generatedOpenAir(kNationalAirspaces, 1)))
    return 1;
  std::vector<Waypoint> zigzag;
  zigzag.reserve(kZigzagWaypoints);
  for (int i = 0; i < kZigzagWaypoints; ++i)
    zigzag.push_back({32.5 + i * 0.55, i % 2 == 0 ? -123.5 + i * 0.2 : -116 - i * 0.1});
  if (!writeText(dir + "/zigzag.gpx", routeGpx("ZIG", zigzag))) return 1;
  vx::testing::writeScaleTiles(tileDir);
  std::vector<Waypoint> scale;
  scale.reserve(vx::testing::kScaleWaypoints);
  for (const vx::testing::ScaleWaypoint& w : vx::testing::scaleWaypoints())
    scale.push_back({w.latitude, w.longitudeEast});
  return writeText(dir + "/scale.gpx", routeGpx("SCALE", scale)) ? 0 : 1;
}
