// Fuzzes the GRIB2 reader of vxdata winds through the whole command, on the first demo trip:
// either a clear refusal in text a terminal cannot act on, with no WINDS.TXT written, or a
// WINDS.TXT that the planner reads as sound and that holds only the trip's legs.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "logic/navaid/navaid_table.h"
#include "logic/planner/winds_file.h"
#include "logic/trip/trip_table.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/navaid_rules.h"
#include "tools/vxdata/vxdata_command.h"

namespace vx::fuzz {
namespace {

constexpr int kTrip = 1;

// The keys of the trip's legs, from and to, as WINDS.TXT names them.
std::vector<std::pair<std::string, std::string>> tripLegKeys() {
  NavaidTable navaids;
  TripTable trips;
  VX_FUZZ_CHECK(decodeNavaidFile(shippedFile("DEMO.NAV"), navaids) == NavaidFileStatus::kLoaded);
  VX_FUZZ_CHECK(decodeTripFile(shippedFile("DEMO.TRP"), navaids, trips).status ==
                TripFileStatus::kLoaded);
  std::vector<std::pair<std::string, std::string>> legs;
  const int trip = kTrip - 1;
  for (int line = 1; line < trips.tripLength(trip); ++line) {
    const auto key = [&](int at) {
      const WaypointKey k = navaids.slot(trips.waypoint(trip, at)).waypointKey();
      return std::string(k.begin(), k.end());
    };
    legs.emplace_back(key(line - 1), key(line));
  }
  return legs;
}

void runWinds(const std::uint8_t* data, std::size_t size) {
  static const std::vector<std::pair<std::string, std::string>> legs = tripLegKeys();
  clearWorkingDirectory();
  const std::string dir = workingDirectory() + "/";
  writeFile("F.NAV", shippedFile("DEMO.NAV"));
  writeFile("F.TRP", shippedFile("DEMO.TRP"));
  writeFile("in.grib2", {data, size});
  std::ostringstream out;
  std::ostringstream err;
  const int status = runVxdata({"winds", "--nav", dir + "F.NAV", "--trips", dir + "F.TRP", "--trip",
                                std::to_string(kTrip), "--grib", dir + "in.grib2"},
                               out, err, "2024-05-01T12:00:00Z");
  VX_FUZZ_CHECK(status == kExitOk || status == kExitBadInput || status == kExitFileFailed);
  VX_FUZZ_CHECK(terminalSafe(out.str()));
  VX_FUZZ_CHECK(terminalSafe(err.str()));
  VX_FUZZ_CHECK(!fileExists("WINDS.TX$"));
  if (status != kExitOk) {
    VX_FUZZ_CHECK(!fileExists("WINDS.TXT"));
    return;
  }
  const std::vector<std::uint8_t> file = readFile("WINDS.TXT");
  const planner::WindsFileRead read =
      planner::decodeWindsFile({reinterpret_cast<const char*>(file.data()), file.size()});
  VX_FUZZ_CHECK(read.forecast.has_value());
  VX_FUZZ_CHECK(!read.forecast->legs.empty());
  for (const planner::ForecastLeg& leg : read.forecast->legs) {
    bool ofTheTrip = false;
    for (const auto& [from, to] : legs)
      ofTheTrip = ofTheTrip || (leg.fromKey == from && leg.toKey == to);
    VX_FUZZ_CHECK(ofTheTrip);
  }
}

}  // namespace
}  // namespace vx::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vx::fuzz::runWinds(data, size);
  return 0;
}

// eccodes loses a few hundred bytes on some of its own error paths (a message of the wrong
// length among them); a one-shot command does not mind, and the fuzzer must not stop there.
extern "C" const char* __asan_default_options() {
  return "detect_leaks=0";
}
