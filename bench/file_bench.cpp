// Loading and saving a navaid file as VXNAVIG3 does (its own load and save, with the disk
// dialogues armed), on real files in the bench directory: 100, 640 and 1279 entries, in a file
// of full size (room for 1279) and in one of just the entries.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_directory.h"
#include "kit/console.h"
#include "kit/entry.h"
#include "kit/platform/test_platform.h"
#include "navig/navaid/navaid_file.h"
#include "navig/navig_state.h"

namespace vx::bench {
namespace {

constexpr const char* kFileName = "BENCH.NAV";

// Entries spread over a region, each with a name of its own ("FIELD 0001" ...).
NavaidTable tableOf(int entries, int maxEntries) {
  NavaidTable table;
  for (int i = 1; i <= entries; ++i) {
    NavaidRecord record;
    const std::string digits = std::to_string(i);
    record.setName("FIELD " + std::string(4 - digits.size(), '0') + digits);
    record.setIdentifier(" F" + std::string(1, static_cast<char>('A' + i % 26)));
    record.setLatitude(32.0f + static_cast<float>(i % 97) / 16.0f);
    record.setLongitude(100.0f + static_cast<float>(i % 89) / 8.0f);
    record.setVariation(static_cast<std::int16_t>(300 + i % 240));
    record.setElevation(static_cast<std::int16_t>(i % 7000));
    record.setFrequency1(static_cast<std::int16_t>(8640 + 2 * (i % 1000)));
    table.openNavaidSlot(i);
    table.setSlot(i, record);
  }
  table.setMaxEntries(maxEntries);
  return table;
}

void writeNavaidFile(int entries, bool fullSize) {
  const NavaidTable table = tableOf(entries, fullSize ? kMaxNavaids : entries);
  std::ofstream out(benchPath(kFileName), std::ios::binary | std::ios::trunc);
  for (const NavaidBytes& record : navaidSaveRecords(table, true))
    out.write(reinterpret_cast<const char*>(record.data()),
              static_cast<std::streamsize>(record.size()));
}

// The maintenance program's state on the test backend, working in the bench directory.
struct Navig {
  TestPlatform platform{benchDirectory()};
  Console console{platform, ProgramId::kNavig};
  Entry entry{console};
  NavigState state{console, entry};

  Navig() { state.navaidFileName = kFileName; }
  void load(benchmark::State& run) {
    if (loadNavaidFile(state) != LoadResult::kLoaded) run.SkipWithError("the file did not load");
  }
  // An ordinary save after a change: the header and the entries, the rest of the file kept.
  // The change is real (the first entry's elevation, a foot up and down by turns), since a
  // save that would write the bytes already on the disk writes nothing.
  void save(benchmark::State& run) {
    NavaidRecord first = state.navaids.slot(1);
    first.setElevation(static_cast<std::int16_t>(first.elevation() ^ 1));
    state.navaids.setSlot(1, first);
    state.navaids.setNavaidDataChanged(true);
    if (!saveNavaidFile(state, false)) run.SkipWithError("the save was cancelled");
  }
};

void prepare(benchmark::State& run) {
  writeNavaidFile(static_cast<int>(run.range(0)), run.range(1) != 0);
  run.SetLabel(run.range(1) != 0 ? "full-size file" : "file of the entries");
}

void BM_NavaidLoad(benchmark::State& run) {
  prepare(run);
  Navig navig;
  for (auto _ : run)
    navig.load(run);
}

void BM_NavaidSave(benchmark::State& run) {
  prepare(run);
  Navig navig;
  navig.load(run);
  for (auto _ : run)
    navig.save(run);
}

// What every start of VXNAVIG3 and its save on leaving cost together.
void BM_NavaidLoadAndSave(benchmark::State& run) {
  prepare(run);
  Navig navig;
  for (auto _ : run) {
    navig.load(run);
    navig.save(run);
  }
}

void sizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"entries", "full"});
  for (const int full : {1, 0}) {
    for (const int entries : {100, 640, 1279})
      b->Args({entries, full});
  }
  b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_NavaidLoad)->Apply(sizes);
BENCHMARK(BM_NavaidSave)->Apply(sizes);
BENCHMARK(BM_NavaidLoadAndSave)->Apply(sizes);

}  // namespace
}  // namespace vx::bench
