// Fuzzes WINDS.TXT: the reader on the text, the writer on what it accepts (the same forecast
// back), and the planner's W on the same bytes from the disk: a sound file's leg is entered
// with the forecast line on row 4, anything else gives its one line there, and never a stop.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "kit/console.h"
#include "kit/entry.h"
#include "kit/setup.h"
#include "logic/planner/forecast_time.h"
#include "logic/planner/winds_file.h"
#include "planner/planner_screens.h"
#include "tests/fuzz/fuzz_support.h"

namespace vx::fuzz {
namespace {

using planner::WindsFileRead;
using planner::WindsForecast;

// Accepts space to tilde only. A byte of 0x80 or more fails whether char is signed (below the
// space) or unsigned (above the tilde). Empty text passes, so a caller that needs text must test
// for that itself.
bool printableText(std::string_view text) {
  for (const char c : text) {
    if (c < ' ' || c > '~') return false;
  }
  return true;
}

void checkForecast(const WindsForecast& f) {
  VX_FUZZ_CHECK(!f.source.empty() && f.source.size() <= planner::kMaxHeaderText);
  VX_FUZZ_CHECK(printableText(f.source) && printableText(f.trip));
  VX_FUZZ_CHECK(planner::parseUtcMinute(f.run) && planner::parseUtcMinute(f.valid));
  VX_FUZZ_CHECK(!f.legs.empty() && f.legs.size() <= planner::kMaxForecastLegs);
  for (const planner::ForecastLeg& leg : f.legs) {
    VX_FUZZ_CHECK(leg.fromKey.size() == planner::kForecastKeyLength);
    VX_FUZZ_CHECK(leg.toKey.size() == planner::kForecastKeyLength);
    // Compares addresses, not contents: the lookup must lead back to this very element. Two legs
    // with the same pair of keys would therefore fail here, since one lookup cannot return both.
    VX_FUZZ_CHECK(f.findLeg(leg.fromKey, leg.toKey) == &leg);
    VX_FUZZ_CHECK(!leg.winds.empty() && leg.winds.size() <= planner::kMaxForecastRows);
    // Starting at -1 lets a first row at 0 feet pass. After that the altitudes must strictly rise:
    // 1000 followed by 1000 fails, as 1000 > 1000 is false.
    int below = -1;
    for (const planner::ForecastWind& w : leg.winds) {
      VX_FUZZ_CHECK(w.altitudeFeet > below && w.altitudeFeet <= planner::kMaxForecastAltitude);
      VX_FUZZ_CHECK(w.directionTrue >= 0 && w.directionTrue <= 359);
      VX_FUZZ_CHECK(w.speedKnots >= 0 && w.speedKnots <= planner::kMaxForecastSpeed);
      if (w.temperatureTenths) {
        VX_FUZZ_CHECK(*w.temperatureTenths >= planner::kLowestForecastTemperature &&
                      *w.temperatureTenths <= planner::kHighestForecastTemperature);
      }
      below = w.altitudeFeet;
    }
  }
  // The whole forecast must survive encoding and decoding, so a field the writer drops or alters
  // shows up here.
  const WindsFileRead again = planner::decodeWindsFile(planner::encodeWindsFile(f));
  VX_FUZZ_CHECK(again.forecast && *again.forecast == f);
}

// W for a route of one leg: the first leg of a sound file, else any two waypoints. Enter ends
// the leg, and the planner goes on.
void checkEntry(const WindsFileRead& read) {
  TestPlatform platform(workingDirectory());
  Console console(platform, ProgramId::kPlanner);
  Entry entry(console);
  planner::PlannerState state(console, entry);
  state.setup.setPathStart(kNoDataPath);
  state.vfrFlight = false;
  // Each key is 13 characters, so the three letters added below bring nameAndIdent to 16.
  std::string from = "FROM         ";
  std::string to = "TO           ";
  if (read.forecast) {
    from = read.forecast->legs.front().fromKey;
    to = read.forecast->legs.front().toKey;
  }
  state.route.waypointCount = 2;
  state.route.waypoint[0].nameAndIdent = from + "ABC";
  state.route.waypoint[1].nameAndIdent = to + "DEF";
  planner::buildAltitudeList(state.altitudes, {1, 0}, false, 0, planner::kLowestKnownElevation);
  // The one key is queued before the screen runs. A screen that asked for more would run out of
  // keys and not end as kReturned.
  platform.type("\r");
  const Ending ending = runGuarded([&] { planner::enterTripWinds(state); });
  VX_FUZZ_CHECK_SCREEN(ending == Ending::kReturned, platform);
  VX_FUZZ_CHECK_SCREEN(!console.fatalReportRunning, platform);
  const std::string row4 = rowText(platform, 4);
  if (!read.forecast) {
    VX_FUZZ_CHECK_SCREEN(row4.starts_with("WINDS.TXT not used: "), platform);
    // Without a forecast there is no first leg for the checks below to read.
    return;
  }
  const std::vector<planner::TypedWind> entries = planner::forecastEntries(
      read.forecast->legs.front(), state.altitudes, false, state.unitFactor);
  // The test runs both ways: the line must appear if the leg yields at least one entry for these
  // altitudes, and must be absent if it yields none.
  VX_FUZZ_CHECK_SCREEN(row4.starts_with("Forecast winds valid ") == !entries.empty(), platform);
  for (const planner::TypedWind& e : entries) {
    VX_FUZZ_CHECK(e.speed >= 0 && e.speed <= planner::kHighestTypedSpeed);
    // An entry's altitude need not be a listed one, so the wind is looked up at the nearest that
    // is. Only its sign is checked, not that it equals e.speed.
    const planner::Wind& stored =
        state.winds.at(1, planner::nearestListedAltitude(state.altitudes, e.altitude));
    VX_FUZZ_CHECK(stored.speed >= 0);
  }
}

}  // namespace
}  // namespace vx::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vx::fuzz;
  const std::span<const std::uint8_t> bytes(data, size);
  const vx::planner::WindsFileRead read =
      vx::planner::decodeWindsFile({reinterpret_cast<const char*>(data), size});
  if (read.forecast) {
    checkForecast(*read.forecast);
  } else {
    VX_FUZZ_CHECK(!read.reason.empty() && printableText(read.reason));
    VX_FUZZ_CHECK(read.line >= 0);
  }
  // Clearing comes before the write, so that nothing from an earlier input remains and the new
  // file does.
  clearWorkingDirectory();
  writeFile(vx::planner::kWindsFileName, bytes);
  checkEntry(read);
  return 0;
}
