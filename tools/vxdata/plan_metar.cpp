/*
 * Turns the METAR file into the text lines and the departure temperature that the plan uses.
 * readPlanMetar checks the options, reduces the parsed reports with latestReports and finds the
 * reports of the trip's first and last waypoints through the navaid table. It gathers the results
 * in one PlanMetar, whose two lists of lines are built side by side, the longer wording for the
 * report and the capitals for the kneeboard. addMetarToKneeboard and printMetarReport then only
 * pass those lists on, so they need a PlanMetar that readPlanMetar has filled.
 */
#include "tools/vxdata/plan_metar.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "kit/core/trailing_blanks.h"
#include "logic/weather/field_weather.h"
#include "tools/vxdata/field_report.h"
#include "tools/vxdata/gps_export.h"
#include "tools/vxdata/readers/csv_table.h"
#include "tools/vxdata/readers/data_error.h"
#include "tools/vxdata/readers/metar_report.h"
#include "tools/vxdata/terminal_text.h"

namespace vx {
namespace {

std::string capitals(std::string text) {
  // The parameter is unsigned char because toupper is undefined for a negative char, which a byte
  // above 127 can be.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

std::string fieldName(const NavaidRecord& record) {
  const std::optional<GpsPoint> point = gpsPointOf(record);
  std::string name = withoutTrailingBlanks(record.name());
  // The identifier is added only where the record yields a point with one; otherwise the name
  // stands alone.
  if (point && !point->identifier.empty()) name += " " + point->identifier;
  return name;
}

std::string observed(const MetarReport& report) {
  char time[16];
  // Day, hour and minute in two digits each, as a METAR writes them: day 1 at 17:56 gives
  // "011756Z".
  std::snprintf(time, sizeof time, "%02d%02d%02dZ", report.time.day, report.time.hour,
                report.time.minute);
  return time;
}

std::string fahrenheitText(double degrees) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", degrees);
  std::string shown = text;
  // The test comes after the rounding to one decimal, so 58.96 becomes "59.0" and shows as "59 F",
  // while 64.4 keeps its decimal.
  if (shown.ends_with(".0")) shown.resize(shown.size() - 2);
  return shown + " F";
}

// The line shortened for the kneeboard's header: "Departure KSFO 011756Z: wind 280/15G25 kt,
// 18 C, dew point 9 C, 29.92 inHg, pressure alt. 13 ft, density alt. 370 ft".
std::string kneeboardLine(std::string_view role, const MetarReport& report,
                          const std::optional<NavaidRecord>& navaid) {
  std::string line = std::string(role) + " " + report.station + " " + observed(report) + ": ";
  // A NIL report carries no weather, so the line ends here, before anything is derived from it.
  if (report.missing) return line + "no observation (a NIL report)";
  const FieldWeather field = fieldWeather(report, navaid);
  const auto celsius = [](const std::optional<int>& value) {
    return value ? std::to_string(*value) + " C" : std::string("not reported");
  };
  const auto feet = [](const std::optional<double>& value) {
    return value ? std::to_string(std::lround(*value)) + " ft" : std::string("not known");
  };
  std::string altimeter = altimeterText(report.altimeter);
  // The kneeboard line shows the bare setting, so the leading word is cut off. This relies on
  // altimeterText starting with exactly "altimeter " when there is a setting; without one its text
  // is kept whole.
  if (report.altimeter) altimeter.erase(0, std::string_view("altimeter ").size());
  return line + windText(report) + ", " + celsius(report.temperatureCelsius) + ", dew point " +
         celsius(report.dewPointCelsius) + ", " + altimeter + ", pressure alt. " +
         feet(field.pressureAltitudeFeet) + ", density alt. " + feet(field.densityAltitudeFeet);
}

// The newest report of the station whose navaid entry is this record.
const MetarReport* reportOf(const std::vector<MetarReport>& reports, const NavaidTable& navaids,
                            const NavaidRecord& record) {
  for (const MetarReport& r : reports) {
    // Matching goes from station to navaid entry and compares whole records, so a station that has
    // no entry is passed over. The pointer returned points into `reports`, which must outlive it
    // and stay unchanged.
    const std::optional<NavaidRecord> navaid = stationNavaid(navaids, r.station);
    if (navaid && *navaid == record) return &r;
  }
  return nullptr;
}

}  // namespace

std::optional<PlanMetar> readPlanMetar(Streams& io, const Options& options, const LoadedTrip& trip,
                                       float standardTemperature) {
  // Looked up before the test for --metar, so that --runways alone is refused instead of being
  // silently ignored.
  const std::optional<std::string> runwaysPath = single(options, "--runways");
  if (!has(options, "--metar")) {
    if (runwaysPath) throwDataError("--runways", 0, "needs --metar: the winds come from a METAR");
    return std::nullopt;
  }
  const std::string metarPath = required(options, "--metar");
  const NavaidTable& navaids = trip.navaids;
  const NavaidRecord& departure = navaids.slot(trip.trips.waypoint(trip.trip, 0));
  // Waypoints count from 0, so a trip of three has its destination at index 2.
  const NavaidRecord& destination =
      navaids.slot(trip.trips.waypoint(trip.trip, trip.trips.tripLength(trip.trip) - 1));
  const std::string source = inputName(metarPath);
  const std::vector<MetarReport> reports =
      latestReports(parseMetarText(asText(readInput(io, metarPath)), source));
  const MetarReport* departureReport = reportOf(reports, navaids, departure);
  const MetarReport* destinationReport = reportOf(reports, navaids, destination);
  // One report of the two is enough to go on; the field without one gets a line saying so below.
  if (!departureReport && !destinationReport) {
    throwDataError(source, 0,
                   "holds no report of the departure " + fieldName(departure) +
                       " nor of the destination " + fieldName(destination) +
                       " (a report's station is the navaid entry of its identifier)");
  }
  std::optional<CsvTable> runways;
  // Parsed once for both fields, and only after the METAR file has proved usable, so an error in
  // that file is the one reported first.
  if (runwaysPath) runways = CsvTable::parse(readInput(io, *runwaysPath), inputName(*runwaysPath));

  PlanMetar plan;
  // Appends one field's lines to `plan`; the order of the two calls below is therefore the order
  // in the report and on the kneeboard.
  const auto field = [&](const char* role, const NavaidRecord& record, const MetarReport* report) {
    if (!report) {
      // Only the printed report mentions the absence; the kneeboard gets no line for this field.
      plan.reportLines.push_back(std::string(role) + " " + fieldName(record) + ": no report in " +
                                 source + ".");
      return;
    }
    const std::optional<NavaidRecord> navaid = stationNavaid(navaids, report->station);
    const std::string line = fieldWeatherLine(*report, fieldWeather(*report, navaid));
    const std::string prefix = std::string(role) + " (METAR " + observed(*report) + ") ";
    plan.reportLines.push_back(prefix + line);
    plan.kneeboardLines.push_back(capitals(kneeboardLine(role, *report, navaid)));
    if (runways) {
      // The runways are looked up by the report's station identifier, not by the navaid's name.
      // Their wind components go to the printed report only.
      for (const std::string& r :
           runwayComponentLines(*report, airportRunwayEnds(*runways, report->station), navaid))
        plan.reportLines.push_back(r);
    }
  };
  field("Departure", departure, departureReport);
  field("Destination", destination, destinationReport);

  const std::string standard = fahrenheitText(standardTemperature);
  // The report may exist and still lack a temperature, so both are tested. 18 C becomes 64.4 F
  // here.
  if (departureReport && departureReport->temperatureCelsius) {
    const double celsius = *departureReport->temperatureCelsius;
    plan.departureTemperature = static_cast<float>(weather::fahrenheitOfCelsius(celsius));
    // Formatted from the stored float, so the text shows the value handed to the plan.
    const std::string flown = fahrenheitText(*plan.departureTemperature);
    plan.reportLines.push_back("Departure temperature " + flown + " (" +
                               std::to_string(*departureReport->temperatureCelsius) +
                               " C) from the METAR, in place of the standard " + standard + ".");
    plan.kneeboardLines.push_back("DEPARTURE TEMPERATURE " + flown +
                                  " FROM THE METAR, NOT THE "
                                  "STANDARD " +
                                  standard);
  } else {
    // departureTemperature stays empty on this path, which tells the caller to keep the standard
    // one; the line says which of the two reasons applies.
    plan.reportLines.push_back("Departure temperature: the standard " + standard +
                               (departureReport ? ", the departure's report gives no temperature."
                                                : ", as the file has no report of the departure."));
  }
  return plan;
}

void addMetarToKneeboard(KneeboardPlan& kneeboard, const PlanMetar& metar) {
  // Appended at the end, so the header's other facts must already be in place for the weather to
  // come below them.
  kneeboard.facts.insert(kneeboard.facts.end(), metar.kneeboardLines.begin(),
                         metar.kneeboardLines.end());
}

void printMetarReport(std::ostream& out, const PlanMetar& metar) {
  out << "\n";
  for (const std::string& line : metar.reportLines)
    out << terminalText(line) << "\n";
}

}  // namespace vx
