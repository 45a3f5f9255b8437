// vxdata winds on a global GRIB2 file (bench/global_grib_file.h). The file is made once by a
// child process, so that the peak memory reported is the reading's alone. The reader's figures
// count the bytes it read against the bytes of the messages it decoded.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/global_grib_file.h"
#include "tools/vxdata/readers/grib_winds.h"
#include "tools/vxdata/vxdata_command.h"

namespace {

namespace fs = std::filesystem;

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
      vx::bench::writeGlobalGribFile(grib);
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
};

// Built on the first call and shared by both benchmarks, which call it before their timed loops.
const GlobalFile& globalFile() {
  static const GlobalFile file;
  return file;
}

// The bytes this process has read so far, as the kernel counts them.
std::uint64_t bytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string key;
  std::uint64_t value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  return 0;
}

double peakMegabytes() {
  struct rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  // Linux reports ru_maxrss in KiB. The second benchmark's figure can't be below the first's when
  // both run in one process.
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
  std::uint64_t neededBytes = 0;
  std::uint64_t readBytes = 0;
  for (auto _ : state) {
    const std::uint64_t before = bytesReadSoFar();
    const vx::GribWinds winds =
        vx::readGribWinds(file.grib, vx::planner::parseUtcMinute("2024-05-01T16:30Z"), places);
    readBytes = bytesReadSoFar() - before;
    decoded = winds.messagesDecoded;
    neededBytes = winds.messageBytesDecoded;
    benchmark::DoNotOptimize(winds.columns.data());
  }
  state.counters["messages_decoded"] = decoded;
  // Of the last run, when eccodes' definitions are long loaded.
  state.counters["read_MB"] = static_cast<double>(readBytes) / 1e6;
  state.counters["needed_MB"] = static_cast<double>(neededBytes) / 1e6;
  state.counters["read_per_needed"] =
      static_cast<double>(readBytes) / static_cast<double>(std::max<std::uint64_t>(neededBytes, 1));
  state.counters["peak_RSS_MB"] = peakMegabytes();
}
BENCHMARK(BM_ReadGribWindsAcrossAContinent)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

// Defines main, so this is a program separate from bench_main.cpp and has no --directory option.
BENCHMARK_MAIN();
