// vxdata winds on a global GRIB2 file as the public models publish it: 0.25 degree, the wind
// components at ten pressure levels and five forecast times, about 200 MB. The file is made
// once by a child process, so that the peak memory reported is the reading's alone.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/makers/grib_maker.h"
#include "tools/vxdata/readers/grib_winds.h"
#include "tools/vxdata/vxdata_command.h"

namespace {

namespace fs = std::filesystem;

constexpr long kLevels[] = {1000, 925, 850, 700, 600, 500, 400, 300, 250, 200};
constexpr long kSteps[] = {0, 3, 6, 9, 12};

struct GlobalFile {
  fs::path dir;
  std::string grib;
  std::uintmax_t bytes = 0;

  GlobalFile() {
    std::string pattern = (fs::temp_directory_path() / "vx-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    dir = pattern;
    grib = (dir / "gfs.0p25.grib2").string();
    for (const char* name : {"DEMO.NAV", "DEMO.TRP"})
      fs::copy_file(fs::path(VX_SHARE_DIR) / name, dir / name);
    const pid_t pid = ::fork();
    if (pid == 0) {
      write();
      std::_Exit(0);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
      throw std::runtime_error("the GRIB file could not be made");
    bytes = fs::file_size(grib);
  }
  ~GlobalFile() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }

  void write() const {
    const vx::testing::GribGrid global{90, 0, -90, 359.75, 1440, 721};
    for (const long step : kSteps) {
      std::vector<vx::testing::GribMessage> messages;
      for (const long level : kLevels) {
        vx::testing::GribMessage u;
        u.shortName = "u";
        u.levelHpa = level;
        u.stepHours = step;
        u.bitsPerValue = 16;
        u.byLatitude = [level](double lat) {
          return 10 + 0.2 * lat + 0.02 * static_cast<double>(1000 - level);
        };
        u.byLongitude = [](double lon) { return 0.01 * lon; };
        vx::testing::GribMessage v = u;
        v.shortName = "v";
        v.byLatitude = [step](double lat) {
          return -3 + 0.1 * lat + 0.1 * static_cast<double>(step);
        };
        messages.push_back(u);
        messages.push_back(v);
      }
      vx::testing::writeGribMessages(grib, global, messages);
    }
  }
};

const GlobalFile& globalFile() {
  static const GlobalFile file;
  return file;
}

double peakMegabytes() {
  struct rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The command as the pilot runs it: the first demo trip, at a time between two forecasts.
void BM_VxdataWindsOnAGlobalFile(benchmark::State& state) {
  const GlobalFile& file = globalFile();
  const std::vector<std::string> command = {"winds",
                                            "--nav",
                                            (file.dir / "DEMO.NAV").string(),
                                            "--trips",
                                            (file.dir / "DEMO.TRP").string(),
                                            "--trip",
                                            "1",
                                            "--grib",
                                            file.grib,
                                            "--time",
                                            "2024-05-01T16:30Z",
                                            "--out",
                                            (file.dir / "WINDS.TXT").string()};
  for (auto _ : state) {
    std::ostringstream out;
    std::ostringstream err;
    if (vx::runVxdata(command, out, err, "2024-05-01T12:00:00Z") != 0) {
      state.SkipWithError(err.str().c_str());
      return;
    }
  }
  state.counters["file_MB"] = static_cast<double>(file.bytes) / 1e6;
  state.counters["peak_RSS_MB"] = peakMegabytes();
}
BENCHMARK(BM_VxdataWindsOnAGlobalFile)->Unit(benchmark::kMillisecond)->Iterations(5);

// The reader alone on a long route: from California to the east coast, a place every 20 NM.
void BM_ReadGribWindsAcrossAContinent(benchmark::State& state) {
  const GlobalFile& file = globalFile();
  std::vector<vx::GeoPoint> places;
  for (int i = 0; i <= 100; ++i)
    places.push_back({37.6 + 3.0 * i / 100, -122.4 + 48.6 * i / 100});
  int decoded = 0;
  for (auto _ : state) {
    const vx::GribWinds winds =
        vx::readGribWinds(file.grib, vx::planner::parseUtcMinute("2024-05-01T16:30Z"), places);
    decoded = winds.messagesDecoded;
    benchmark::DoNotOptimize(winds.columns.data());
  }
  state.counters["messages_decoded"] = decoded;
  state.counters["peak_RSS_MB"] = peakMegabytes();
}
BENCHMARK(BM_ReadGribWindsAcrossAContinent)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
