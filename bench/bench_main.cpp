// The benchmark program: --directory=DIR names the existing directory the file benchmarks
// work in (its kind of file system decides what a save costs); the other options are Google
// Benchmark's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string_view>

#include "bench/bench_directory.h"

int main(int argc, char** argv) {
  constexpr std::string_view kDirectoryOption = "--directory=";
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with(kDirectoryOption)) {
      vx::bench::setBenchDirectory(std::string(argument.substr(kDirectoryOption.size())));
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::fprintf(stderr, "Files in %s\n", vx::bench::benchDirectory().c_str());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
