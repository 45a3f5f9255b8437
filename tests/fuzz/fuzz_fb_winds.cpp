// Fuzzes the winds-aloft text reader of vxdata winds: either a clear refusal in printable text,
// or forecasts whose every station and group keeps the text's rules, and whose stations give a
// leg rows in the limits WINDS.TXT holds.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tests/fuzz/fuzz_support.h"
#include "tools/vxdata/leg_winds.h"
#include "tools/vxdata/readers/data_error.h"
#include "tools/vxdata/readers/fb_winds.h"

namespace vx::fuzz {
namespace {

// Bounds both the decoded groups and the rows interpolated from them.
constexpr int kHighestSpeed = 199;

void checkStation(const FbStation& station, const std::vector<int>& levels) {
  VX_FUZZ_CHECK(station.identifier.size() == 3);
  for (const char c : station.identifier)
    VX_FUZZ_CHECK(std::isupper(static_cast<unsigned char>(c)) ||
                  std::isdigit(static_cast<unsigned char>(c)));
  // The upper bound also protects the subtraction below: with more winds than levels the unsigned
  // result would wrap to a huge index.
  VX_FUZZ_CHECK(!station.winds.empty() && station.winds.size() <= levels.size());
  // The groups belong to the highest levels, in their order.
  const std::size_t first = levels.size() - station.winds.size();
  WindColumn column;
  // Both start outside the accepted -99 to 99, on the wrong sides of each other. If no group has a
  // temperature they stay at 1000 and -1000, so a row that still reports one fails the range check
  // below.
  double coldest = 1000;
  double warmest = -1000;
  for (std::size_t i = 0; i < station.winds.size(); ++i) {
    const FbWind& w = station.winds[i];
    // With levels 3000, 6000 and 9000 and two winds, first is 1, so the winds must stand at 6000
    // and 9000.
    VX_FUZZ_CHECK(w.altitudeFeet == levels[first + i]);
    VX_FUZZ_CHECK(w.directionTrue >= 0 && w.directionTrue < 360 && w.directionTrue % 10 == 0);
    VX_FUZZ_CHECK(w.speedKnots >= 0 && w.speedKnots <= kHighestSpeed);
    if (w.lightAndVariable) VX_FUZZ_CHECK(w.directionTrue == 0 && w.speedKnots == 0);
    std::optional<double> celsius;
    if (w.temperatureCelsius) {
      VX_FUZZ_CHECK(*w.temperatureCelsius >= -99 && *w.temperatureCelsius <= 99);
      celsius = *w.temperatureCelsius;
      coldest = std::min(coldest, *celsius);
      warmest = std::max(warmest, *celsius);
    }
    // The station's direction is not passed on: at each level the speed goes in whole as the
    // second value and the third is 0.
    column.push_back(
        {static_cast<double>(w.altitudeFeet), static_cast<double>(w.speedKnots), 0, celsius});
  }
  // Starting at -1 lets a first row at altitude 0 pass; after that each row must be strictly
  // higher than the one before.
  int below = -1;
  for (const planner::ForecastWind& row : legForecastWinds({column})) {
    VX_FUZZ_CHECK(row.altitudeFeet > below && row.altitudeFeet <= planner::kMaxForecastAltitude);
    VX_FUZZ_CHECK(row.directionTrue >= 0 && row.directionTrue <= 359);
    VX_FUZZ_CHECK(row.speedKnots >= 0 && row.speedKnots <= kHighestSpeed);
    // Interpolated, never beyond the station's own temperatures.
    if (row.temperatureTenths)
      VX_FUZZ_CHECK(*row.temperatureTenths >= coldest * 10 &&
                    *row.temperatureTenths <= warmest * 10);
    below = row.altitudeFeet;
  }
}

}  // namespace
}  // namespace vx::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vx;
  using namespace vx::fuzz;
  std::vector<FbForecast> forecasts;
  try {
    // The label given here is the name a refusal must start with. Only DataError counts as a
    // refusal; another exception type is not caught here.
    forecasts = parseFbText({reinterpret_cast<const char*>(data), size}, "fb.txt");
  } catch (const DataError& e) {
    const std::string message = e.what();
    VX_FUZZ_CHECK(message.starts_with("fb.txt"));
    for (const char c : message)
      VX_FUZZ_CHECK(c >= ' ' && c <= '~');
    return 0;
  }
  VX_FUZZ_CHECK(!forecasts.empty());
  for (const FbForecast& f : forecasts) {
    VX_FUZZ_CHECK(f.valid.day >= 1 && f.valid.day <= 31 && f.valid.hour <= 23);
    VX_FUZZ_CHECK(!f.levelsFeet.empty());
    // A single level has no pair to compare. The strict rise is what makes the tail of this list
    // the highest levels, as checkStation assumes.
    for (std::size_t i = 1; i < f.levelsFeet.size(); ++i)
      VX_FUZZ_CHECK(f.levelsFeet[i] > f.levelsFeet[i - 1]);
    for (const FbStation& s : f.stations)
      checkStation(s, f.levelsFeet);
  }
  return 0;
}
