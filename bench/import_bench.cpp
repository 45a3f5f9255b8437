// vxdata import of a generated airports.csv of 70,000 rows (OurAirports' layout and mix of
// types) with a navaids.csv of 1,500 stations for the variations, into a new navaid file, as
// the command line runs it. make bench sets the time against one Python csv.reader pass over
// the same files.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/bench_directory.h"
#include "tools/vxdata/vxdata_command.h"

namespace vx::bench {
namespace {

constexpr int kAirportRows = 70000;
constexpr int kNavaidRows = 1500;

// A fixed sequence, so that every run imports the same data.
class Sequence {
 public:
  std::uint32_t next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }
  double between(double low, double high) { return low + (high - low) * (next() % 100000) / 1e5; }

 private:
  std::uint32_t state_ = 12345;
};

constexpr std::array<const char*, 12> kFirstWords = {"Pine",   "Cedar",  "Eagle",  "River",
                                                     "Lake",   "Mesa",   "Valley", "Prairie",
                                                     "Harbor", "Summit", "Willow", "Canyon"};
constexpr std::array<const char*, 10> kSecondWords = {
    "Ridge", "Creek", "Field", "Point", "Springs", "Hills", "Flats", "Grove", "Bay", "Junction"};
constexpr std::array<const char*, 12> kRegions = {"US-CA", "US-TX", "US-FL", "US-NY",
                                                  "US-WA", "US-CO", "US-AZ", "US-IL",
                                                  "US-GA", "US-MT", "US-OR", "US-NV"};

const char* airportType(int row) {
  const int share = row % 100;
  if (share < 2) return "large_airport";
  if (share < 7) return "medium_airport";
  if (share < 70) return "small_airport";
  if (share < 75) return "seaplane_base";
  if (share < 95) return "heliport";
  return "closed";
}

// Four characters of letters and digits from a number.
std::string code(int n, char first) {
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string text(1, first);
  for (int i = 0; i < 3; ++i) {
    text += kChars[n % 36];
    n /= 36;
  }
  return text;
}

void writeAirports(const std::string& path) {
  Sequence random;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "\"id\",\"ident\",\"type\",\"name\",\"latitude_deg\",\"longitude_deg\",\"elevation_ft\","
         "\"continent\",\"iso_country\",\"iso_region\",\"municipality\",\"scheduled_service\","
         "\"gps_code\",\"iata_code\",\"local_code\",\"home_link\",\"wikipedia_link\","
         "\"keywords\"\n";
  char line[512];
  for (int row = 0; row < kAirportRows; ++row) {
    const std::string ident = row % 9 == 0 ? code(row / 9, 'K') : code(row, '0' + row % 10);
    const char* type = airportType(row);
    const std::string name = std::string(kFirstWords[random.next() % kFirstWords.size()]) + " " +
                             kSecondWords[random.next() % kSecondWords.size()] + " " +
                             std::to_string(row % 700) + " Airport";
    std::snprintf(line, sizeof line,
                  "%d,\"%s\",\"%s\",\"%s\",%.6f,%.6f,%d,\"NA\",\"US\",\"%s\",\"Town %d\",\"no\","
                  "\"%s\",\"\",\"%s\",\"\",\"\",\"\"\n",
                  100000 + row, ident.c_str(), type, name.c_str(), random.between(25.0, 49.0),
                  random.between(-124.5, -67.0), static_cast<int>(random.next() % 9000),
                  kRegions[random.next() % kRegions.size()], row % 5000, ident.c_str(),
                  ident.c_str());
    out << line;
  }
}

void writeNavaids(const std::string& path) {
  Sequence random;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "\"id\",\"filename\",\"ident\",\"name\",\"type\",\"frequency_khz\",\"latitude_deg\","
         "\"longitude_deg\",\"elevation_ft\",\"iso_country\",\"dme_frequency_khz\","
         "\"dme_channel\",\"dme_latitude_deg\",\"dme_longitude_deg\",\"dme_elevation_ft\","
         "\"slaved_variation_deg\",\"magnetic_variation_deg\",\"usageType\",\"power\","
         "\"associated_airport\"\n";
  char line[512];
  for (int row = 0; row < kNavaidRows; ++row) {
    const bool vor = row % 3 != 0;
    const int frequency = vor ? 108000 + 50 * static_cast<int>(random.next() % 200)
                              : 200 + static_cast<int>(random.next() % 1400);
    const double longitude = random.between(-124.5, -67.0);
    std::snprintf(line, sizeof line,
                  "%d,\"x\",\"%s\",\"%s Station %d\",\"%s\",%d,%.6f,%.6f,%d,\"US\",\"\",\"\","
                  "\"\",\"\",\"\",\"\",%.3f,\"BOTH\",\"HIGH\",\"\"\n",
                  200000 + row, code(row, 'V').substr(0, 3).c_str(),
                  kFirstWords[random.next() % kFirstWords.size()], row, vor ? "VOR" : "NDB",
                  frequency, random.between(25.0, 49.0), longitude,
                  static_cast<int>(random.next() % 9000), (longitude + 96.0) / 3.5);
    out << line;
  }
}

void BM_ImportAirports(benchmark::State& run) {
  const std::string airports = benchPath("airports.csv");
  const std::string navaids = benchPath("navaids.csv");
  writeAirports(airports);
  writeNavaids(navaids);
  const std::string nav = benchPath("IMPORT.NAV");
  std::remove(nav.c_str());
  for (auto _ : run) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = runVxdata(
        {"import", "--nav", nav, "--airports", airports, "--navaids", navaids, "--replace"}, out,
        err, "2024-05-01T12:00:00Z");
    if (status != kExitOk) run.SkipWithError(("vxdata import: " + err.str()).c_str());
  }
  run.SetLabel(std::to_string(kAirportRows) + " airports, " + std::to_string(kNavaidRows) +
               " navaids");
}
BENCHMARK(BM_ImportAirports)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace vx::bench
