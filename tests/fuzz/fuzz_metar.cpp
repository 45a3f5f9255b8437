// Fuzzes the METAR reader of vxdata metar and vxdata plan --metar: either a clear refusal in
// printable text, or reports whose every group keeps the code's limits, whose newest per
// station are one each, and whose field lines and runway components are finite and printable.
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "logic/navaid/navaid_record.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/vxdata/field_report.h"
#include "tools/vxdata/readers/data_error.h"
#include "tools/vxdata/readers/metar_report.h"

namespace vx::fuzz {
namespace {

constexpr double kLowestHpa = 800;
constexpr double kHighestHpa = 1100;
constexpr double kHpaPerInHg = 33.8638866667;

// Bytes above 0x7F fail whether char is signed or not: they are either negative, so below the
// space, or above the tilde. Empty text passes, so callers that need content test for it
// separately.
bool printable(std::string_view text) {
  for (const char c : text)
    if (c < ' ' || c > '~') return false;
  return true;
}

void checkReport(const MetarReport& r) {
  VX_FUZZ_CHECK(r.line >= 1);
  // The length is tested first, so reading the first character is valid. Only that character must
  // be a capital letter; the others need only be printable.
  VX_FUZZ_CHECK(r.station.size() == 4 && r.station[0] >= 'A' && r.station[0] <= 'Z');
  VX_FUZZ_CHECK(printable(r.station));
  VX_FUZZ_CHECK(r.time.day >= 1 && r.time.day <= 31 && r.time.hour >= 0 && r.time.hour <= 23 &&
                r.time.minute >= 0 && r.time.minute <= 59);
  if (r.wind) {
    const MetarWind& w = *r.wind;
    VX_FUZZ_CHECK(std::isfinite(w.speedKnots) && w.speedKnots >= 0 && w.speedKnots < 2000);
    // The two flags and the presence of a direction add up as 0 or 1, so exactly one of the three
    // must hold. A wind from 270 gives 0 + 0 + 1; a calm that also carried a direction would give
    // 2 and fail.
    VX_FUZZ_CHECK(w.calm + w.variable + w.directionTrue.has_value() == 1);
    // Both 0 and 360 are accepted here.
    if (w.directionTrue) VX_FUZZ_CHECK(*w.directionTrue >= 0 && *w.directionTrue <= 360);
    if (w.calm) VX_FUZZ_CHECK(w.speedKnots == 0);
    if (w.gustKnots) VX_FUZZ_CHECK(std::isfinite(*w.gustKnots) && *w.gustKnots >= 0);
    // Both ends of the variable sector are present or neither is, which lets the next check read
    // variableTo after testing only variableFrom.
    VX_FUZZ_CHECK(w.variableFrom.has_value() == w.variableTo.has_value());
    if (w.variableFrom) VX_FUZZ_CHECK(*w.variableFrom <= 360 && *w.variableTo <= 360);
  }
  if (r.visibilityMetres)
    VX_FUZZ_CHECK(std::isfinite(*r.visibilityMetres) && *r.visibilityMetres >= 0);
  for (const std::string& w : r.weather)
    VX_FUZZ_CHECK(!w.empty() && printable(w));
  for (const std::string& c : r.clouds)
    VX_FUZZ_CHECK(!c.empty() && printable(c));
  if (r.temperatureCelsius) VX_FUZZ_CHECK(std::abs(*r.temperatureCelsius) <= 99);
  if (r.dewPointCelsius) VX_FUZZ_CHECK(std::abs(*r.dewPointCelsius) <= 99);
  if (r.altimeter) {
    const double hpa = r.altimeter->unit == weather::AltimeterUnit::kHectopascals
                           ? r.altimeter->setting
                           : r.altimeter->setting * kHpaPerInHg;
    VX_FUZZ_CHECK(hpa >= kLowestHpa && hpa <= kHighestHpa);
  }
}

// The line and the components on a field at the lowest and the highest elevation a navaid
// entry holds, with a runway of each kind of heading.
void checkField(const MetarReport& r) {
  // Only the first end has a known heading. Of the two without one, 01R has a runway number in its
  // name and H1 does not begin with one.
  const std::vector<RunwayEnd> ends = {
      {"28L", 297.6, 2}, {"01R", std::nullopt, 3}, {"H1", std::nullopt, 4}};
  for (const std::int16_t elevation : {std::int16_t{-211}, std::int16_t{12999}}) {
    NavaidRecord navaid;
    navaid.setElevation(elevation);
    navaid.setVariation(-774);
    const FieldWeather field = fieldWeather(r, navaid);
    if (field.pressureAltitudeFeet) VX_FUZZ_CHECK(std::isfinite(*field.pressureAltitudeFeet));
    if (field.densityAltitudeFeet) VX_FUZZ_CHECK(std::isfinite(*field.densityAltitudeFeet));
    // An altimeter setting alone decides whether there is a pressure altitude. Density altitude
    // may be absent, and is checked only when present.
    VX_FUZZ_CHECK(field.pressureAltitudeFeet.has_value() == r.altimeter.has_value());
    const std::string line = fieldWeatherLine(r, field);
    VX_FUZZ_CHECK(line.starts_with(r.station + ": ") && printable(line));
    const std::vector<std::string> lines = runwayComponentLines(r, ends, navaid);
    // Each end must yield its line, including those without a known heading.
    VX_FUZZ_CHECK(lines.size() == ends.size());
    // A failed computation would print as the letters nan, which are printable, so the text is
    // searched for them as well.
    for (const std::string& l : lines)
      VX_FUZZ_CHECK(printable(l) && l.find("nan") == std::string::npos);
  }
}

}  // namespace
}  // namespace vx::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vx;
  using namespace vx::fuzz;
  std::vector<MetarReport> reports;
  try {
    reports = parseMetarText({reinterpret_cast<const char*>(data), size}, "metar.txt");
  } catch (const DataError& e) {
    const std::string message = e.what();
    VX_FUZZ_CHECK(message.starts_with("metar.txt"));
    VX_FUZZ_CHECK(printable(message));
    return 0;
  }
  VX_FUZZ_CHECK(!reports.empty());
  // Reports must come in the order of the text. Equal line numbers pass, so several reports may
  // share a line.
  int line = 0;
  for (const MetarReport& r : reports) {
    checkReport(r);
    VX_FUZZ_CHECK(r.line >= line);
    line = r.line;
  }
  std::set<std::string> stations;
  // The set's insert reports false for a station already seen, so a second report for one station
  // fails here. The field computations run on these newest reports only, after the loop above has
  // checked all of them.
  for (const MetarReport& r : latestReports(reports)) {
    VX_FUZZ_CHECK(stations.insert(r.station).second);
    checkField(r);
  }
  return 0;
}
