/*
 * Runs the plan command: it turns a trip, a setup file and the options into a flight log on the
 * terminal and a kneeboard PDF. Control runs through planCommand, which reads the inputs, lets the
 * planner's functions fill one PlanComputation step by step, picks a row of its altitude table and
 * hands that row to the two outputs. The steps depend on each other: terrain minimum, altitude
 * list, winds, then the logs of all altitudes. kneeboardPlan gathers the page's data, to which
 * weather, terrain and airspaces are added afterwards, while printReport writes the text. Refused
 * input leaves by an exception before the PDF is written, and the report follows the writing.
 */
#include "tools/vxdata/plan_command.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "kit/core/number_format.h"
#include "kit/core/trailing_blanks.h"
#include "kit/core/unit_factors.h"
#include "kit/setup.h"
#include "logic/planner/altitudes.h"
#include "logic/planner/log_text.h"
#include "logic/planner/plan_computation.h"
#include "logic/planner/plan_format.h"
#include "logic/planner/planner_start.h"
#include "logic/planner/text_line.h"
#include "logic/planner/winds_file.h"
#include "logic/trip/rhumb_line.h"
#include "logic/trip/trip_route.h"
#include "tools/vxdata/command_line.h"
#include "tools/vxdata/exit_codes.h"
#include "tools/vxdata/frequency_label.h"
#include "tools/vxdata/gps_export.h"
#include "tools/vxdata/kneeboard_pdf.h"
#include "tools/vxdata/kneeboard_temperatures.h"
#include "tools/vxdata/magnetic_model.h"
#include "tools/vxdata/plan_metar.h"
#include "tools/vxdata/plan_terrain.h"
#include "tools/vxdata/readers/data_error.h"
#include "tools/vxdata/readers/host_files.h"
#include "tools/vxdata/route_airspaces.h"
#include "tools/vxdata/terminal_text.h"
#include "tools/vxdata/trip_plan.h"

namespace vx {
namespace {

using planner::AltitudeRow;
using planner::PlannerRoute;

// Cuts spaces at both ends but no tabs or line ends; empty or all-blank text gives "". Past the
// early return a last non-blank must exist, so the length cannot wrap: in "  KSFO " first is 2 and
// last is 5, which gives 5 - 2 + 1 = 4 characters.
std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Blanks that the formatting puts around the figure are cut, so that it can stand inside a
// sentence or a comma-separated list.
std::string number(double value) {
  return trimmed(formatFree(value));
}

// Why the aircraft cannot be planned with, as the aircraft screen would select the item.
std::string missingItem(const planner::AircraftData& data, int column, int item) {
  // The two text items are answered before data.item is indexed, because the row below is looked
  // up with the item number itself and its value is compared with the row's minimum and maximum
  // columns, which a text does not have.
  if (item == planner::kIdentifierItem) return "Its identifier is blank";
  if (item == planner::kDescriptionItem) return "Its description is blank";
  const planner::PerformanceItem& row = data.item[static_cast<std::size_t>(item)];
  const std::string unit = planner::isSpeedRow(item) ? " mph" : "";
  return "Row " + std::to_string(item) + " \"" + trimmed(row.label) + "\" holds " +
         number(row.value[static_cast<std::size_t>(column)]) + unit +
         ", outside its acceptable range " + number(row.value[planner::kMinimumColumn]) + " to " +
         number(row.value[planner::kMaximumColumn]) + unit;
}

// Reads the whole text as a decimal integer or throws, with `shape` completing the sentence "...
// is not ...". A minus sign is accepted, so the range is the caller's to check.
int wholeOption(const Options& options, std::string_view name, std::string_view shape) {
  const std::string text = required(options, name);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit and reports no error for it, so the
  // end is compared too: "12a" yields 12 with one character left over and is refused. A number too
  // large for int comes back as an error, as does empty text.
  if (error != std::errc() || end != text.data() + text.size())
    throwDataError(name, 0, quoted(text) + " is not " + std::string(shape));
  return value;
}

// The factor multiplies statute miles, so its size tells the unit: about 0.869 for nautical miles,
// exactly 1 for statute miles, about 1.609 for kilometres. The comparison with 1 is exact, so a
// factor that merely comes close to 1 counts as one of the other two.
std::string distanceUnit(float unitFactor) {
  if (unitFactor < 1) return "NM";
  if (unitFactor == 1) return "SM";
  return "KM";
}

// The speeds that go with the distances: knots, miles or kilometres per hour.
std::string speedUnitOf(std::string_view distanceUnit) {
  // Expects one of the texts that distanceUnit returns; whatever is neither "NM" nor "SM" ends up
  // as kilometres per hour.
  if (distanceUnit == "NM") return "KT";
  if (distanceUnit == "SM") return "MPH";
  return "KMH";
}

// The name is the first 12 characters of the combined field, with its padding cut. The separating
// blank comes with the identifier, so a waypoint without one gets no trailing blank.
std::string waypointName(const planner::RouteWaypoint& w) {
  const std::string identifier = trimmed(planner::identifierOf(w));
  return trimmed(planner::firstChars(w.nameAndIdent, 12)) +
         (identifier.empty() ? "" : " " + identifier);
}

// Joins the rows from kFirstListedAltitude to lastListedAltitude, both included, as in "3500,
// 5500, 7500 ft". An empty list would leave a bare " ft"; planCommand refuses such a trip before
// it calls this.
std::string listedAltitudes(const planner::AltitudeTable& table) {
  std::string list;
  for (int k = planner::kFirstListedAltitude; k <= table.lastListedAltitude; ++k)
    list += (list.empty() ? "" : ", ") + number(table.row[k].altitude);
  return list + " ft";
}

// Equal distances belong to neither direction, hence the third answer after two strict
// comparisons.
std::string direction(const planner::DirectionDistances& d) {
  if (d.eastboundDistance > d.westboundDistance) return "eastbound";
  if (d.westboundDistance > d.eastboundDistance) return "westbound";
  return "as far east- as westbound";
}

// The forecast winds of WINDS.TXT, entered for every leg it holds as the winds entry does.
struct EnteredForecast {
  planner::WindsForecast forecast;
  // Numbered from 1 like the route's legs. Both the report and the kneeboard's winds line name
  // them, so that a calm leg is not mistaken for a forecast one.
  std::vector<int> calmLegs;  // legs the file holds no rows for
};

// Needs plan.altitudes filled by listAltitudes, since the winds are picked and entered for the
// listed altitudes, and must run before computeAllAltitudes, which works on the plan that this
// function changes. It fills plan.winds and plan.temperatures and returns the forecast for the
// outputs.
EnteredForecast enterForecast(Streams& io, const std::string& path, const PlannerRoute& route,
                              planner::PlanComputation& plan, float unitFactor, int tripNumber) {
  const std::vector<std::uint8_t> bytes = readInput(io, path);
  const planner::WindsFileRead read = planner::decodeWindsFile(asText(bytes));
  if (!read.forecast) throwDataError(path, read.line, "not a usable WINDS.TXT: " + read.reason);
  EnteredForecast entered{*read.forecast, {}};
  const auto rows = planner::forecastTripWinds(entered.forecast, route, plan.altitudes,
                                               plan.vfrFlight, unitFactor);
  // Legs count from 1, and `rows` is indexed by the leg number. A leg without rows is noted as
  // calm but is still entered, with its empty rows, so the loop treats all legs alike.
  for (int leg = 1; leg <= route.legCount(); ++leg) {
    if (rows[leg].empty()) entered.calmLegs.push_back(leg);
    planner::enterTypedWinds(plan.winds, leg, plan.altitudes, rows[leg], unitFactor);
  }
  plan.temperatures = planner::tripTemperatures(entered.forecast, route);
  // Some calm legs are accepted and reported, but a file that serves no leg at all is refused:
  // with three legs, two calm ones pass and three do not. Otherwise a plan flown wholly calm would
  // carry the forecast's name.
  if (static_cast<int>(entered.calmLegs.size()) == route.legCount()) {
    throwDataError(path, 0,
                   "gives no leg of trip " + std::to_string(tripNumber) +
                       " a wind within its cruising altitudes (it was made for another trip, or "
                       "for none of these altitudes)");
  }
  return entered;
}

// A time of at most 100 hours as the altitude screen shows it, without its leading blank.
std::string hoursText(float seconds) {
  // The limit itself counts as too long: a time equal to kUnflyableTime already reads ">100 HRS".
  return seconds < planner::kUnflyableTime ? trimmed(planner::formatClock(seconds)) : ">100 HRS";
}

// The texts that the terminal report and the kneeboard share, made once in planCommand so that
// both state the same trip, aircraft and rule. `vfr` is kept beside the text in `rule` because it
// selects the reserve the endurance line is measured against.
struct PlanFacts {
  std::string tripName;
  std::string aircraft;
  bool vfr = true;
  std::string rule;
  std::string winds;
  std::string date;
};

// Builds the page's data from one altitude row and its log lines. `row` and `view` must belong to
// the same altitude, as the facts and climb time come from the row and the distances and lines
// from the view. The leg distances and the airspeed are converted here with unitFactor.
KneeboardPlan kneeboardPlan(const LoadedTrip& loaded, const PlannerRoute& route,
                            const AltitudeRow& row, const planner::LogLines& view, float unitFactor,
                            const PlanFacts& facts, std::string_view nowUtc) {
  KneeboardPlan plan;
  plan.title = "TRIP " + facts.tripName;
  const planner::RouteWaypoint& departure = route.waypoint[0];
  const planner::RouteWaypoint& destination = route.waypoint[route.waypointCount - 1];
  plan.distanceUnit = distanceUnit(unitFactor);
  plan.unitFactor = unitFactor;
  const std::string unit = planner::speedUnitName(unitFactor);
  // The speed is held in miles per hour and converted for the page: 120 at a factor of 0.869
  // becomes "104.3". The picture pads the figure to a fixed width, so it is trimmed before the
  // unit is added.
  plan.trueAirspeed =
      row.cruiseAvailable
          ? trimmed(formatPicture("###.#", {row.cruiseTas * unitFactor})) + " " + unit
          : "NOT AVAILABLE";
  plan.altitudeFeet = row.altitude;
  plan.altitudeText = number(row.altitude);
  // view.totalDistance is printed as it comes, without the factor: the log lines were made with
  // unitFactor, unlike the leg distances of the route, which are multiplied further down.
  plan.facts.push_back(
      waypointName(departure) + " TO " + waypointName(destination) + ", " +
      std::to_string(route.legCount()) + (route.legCount() == 1 ? " LEG, " : " LEGS, ") +
      trimmed(formatPicture("#####.#", {view.totalDistance})) + " " + plan.distanceUnit);
  plan.facts.push_back("AIRCRAFT " + facts.aircraft + ", " + facts.rule + ", " + plan.altitudeText +
                       " FT, TAS " + plan.trueAirspeed);
  std::string endurance =
      "ENDURANCE " + (row.available && row.enduranceAvailable ? hoursText(row.endurance)
                                                              : std::string("NOT AVAILABLE"));
  if (const std::optional<float> reserve = planner::reserveTime(row)) {
    // A negative reserve is answered first, because it is no time to be shown as a clock figure
    // and needs stronger words than a reserve that is merely below the minimum. When reserveTime
    // gives nothing, the line says nothing about a reserve.
    if (*reserve < 0) {
      endurance += ", NO RESERVE: THE FUEL DOES NOT LAST THE TRIP";
    } else {
      endurance += ", RESERVE " + hoursText(*reserve);
      if (planner::reserveLow(*reserve, facts.vfr)) {
        endurance +=
            " (BELOW " + hoursText(facts.vfr ? planner::kVfrReserve : planner::kIfrReserve) + ")";
      }
    }
  }
  plan.facts.push_back(endurance + "; WINDS " + facts.winds);
  if (const std::optional<std::string> fact = temperatureFact(row)) plan.facts.push_back(*fact);
  const MagneticModel& model = worldMagneticModel();
  char epoch[16];
  std::snprintf(epoch, sizeof epoch, "%.1f", model.epoch());
  plan.facts.push_back("UNITS " + plan.distanceUnit + "/" + speedUnitOf(plan.distanceUnit) +
                       "; WIND DIRECTIONS TRUE, COURSES AND HEADINGS MAGNETIC");
  plan.facts.push_back("PLANNED " + facts.date + " UTC; MAGNETIC VARIATION OF THE DATA: " +
                       std::string(model.name()) + ", EPOCH " + epoch);

  // Index i names the same waypoint in the route and in the stored trip, from which the navaid
  // record is fetched. plan.waypoints is filled in this order without gaps, since the log lines
  // below look their waypoint up by number.
  for (int i = 0; i < route.waypointCount; ++i) {
    const planner::RouteWaypoint& w = route.waypoint[i];
    const NavaidRecord& record = loaded.navaids.slot(loaded.trips.waypoint(loaded.trip, i));
    KneeboardWaypoint k;
    k.name = planner::firstChars(w.nameAndIdent, 12);
    k.identifier = planner::identifierOf(w);
    const std::optional<GpsPoint> point = gpsPointOf(record);
    k.label = trimmed(k.name);
    // A record that yields no point keeps its place in the list but has no position, and its
    // trimmed name serves as the label. With a point, the identifier replaces the name unless it
    // is empty. The kind must be set here, before the frequencies are labelled by it.
    if (point) {
      k.position = GeoPoint{point->latitudeSeconds / kArcSecondsPerDegree,
                            point->longitudeSeconds / kArcSecondsPerDegree};
      k.kind = point->kind;
      if (!point->identifier.empty()) k.label = point->identifier;
    }
    k.frequency1 = labelledFrequency(k.kind, FrequencySlot::kFirst, w.frequency1);
    k.frequency2 = labelledFrequency(k.kind, FrequencySlot::kSecond, w.frequency2);
    // Left empty when the elevation is not known, so that the stored figure is not taken for a
    // height in feet.
    if (planner::elevationKnown(w.elevation)) k.elevationFeet = w.elevation;
    plan.waypoints.push_back(k);
  }
  // Element 0 is a filler that makes the index equal the leg number: a trip of three legs gives
  // vectors of four elements. Without it the courses and distances would be shifted by one leg.
  plan.legCourses.resize(1);
  plan.legDistances.resize(1);
  for (int leg = 1; leg <= route.legCount(); ++leg) {
    // A leg's course and distance are stored with the waypoint at its end, so leg 1 reads waypoint
    // 1. The distance is converted before it is rounded: 52 miles at 0.869 are 45.19, stored as
    // 45.2.
    plan.legCourses.push_back(planner::formatAngle(route.waypoint[leg].legCourse));
    plan.legDistances.push_back(
        planner::roundToTenth(route.waypoint[leg].legDistance * unitFactor));
  }
  plan.climbDistance = climbDistance(view);
  plan.climbTime = trimmed(planner::formatClock(row.climbTime));
  for (const planner::LogLine& line : view.lines) {
    plan.lines.push_back(planner::formLineCells(route.waypoint[line.leg], line, row, unitFactor));
    // The frequencies are those of the waypoint the leg leads to. The climb line is skipped, so it
    // does not get them from this step.
    if (!line.climb) {
      const KneeboardWaypoint& w = plan.waypoints[static_cast<std::size_t>(line.leg)];
      plan.lines.back().frequency = w.frequency1;
      plan.lines.back().frequency2 = w.frequency2;
    }
    // One suspect line is enough to mark the whole plan incomplete, and the totals below can do so
    // on their own; nothing resets the mark.
    if (plan.lines.back().suspect) plan.incomplete = true;
  }
  plan.totals = planner::formTotalsCells(view, row);
  if (plan.totals.suspect) plan.incomplete = true;
  plan.caution = std::string(kPlanCaution);
  plan.maker = "VXDATA PLAN, VX3 RELEASE " VX_VERSION;
  plan.createdUtc = std::string(nowUtc);
  return plan;
}

// What was planned, then the flight log as the flight plan display shows it.
void printReport(std::ostream& out, const PlanFacts& facts, const planner::PlanComputation& plan,
                 int k, int best, const std::optional<EnteredForecast>& forecast,
                 const PlannerRoute& route, const std::vector<planner::TextLine>& display) {
  // `k` and `best` are row numbers in this table, not altitudes. Both must lie within the listed
  // rows, as their altitudes are read straight from it.
  const planner::AltitudeTable& table = plan.altitudes;
  out << "Trip " << terminalText(facts.tripName) << ", aircraft " << terminalText(facts.aircraft)
      << ", " << facts.rule << " " << direction(plan.distances) << ": the altitude screen lists "
      << listedAltitudes(table) << "; " << number(table.row[k].altitude) << " ft "
      << (k == best ? "is the fastest"
                    : "as asked (the fastest is " + number(table.row[best].altitude) + " ft)")
      << ".\n";
  if (forecast) {
    out << "Winds: " << terminalText(forecast->forecast.source) << ", valid "
        << terminalText(forecast->forecast.valid) << ", entered as the winds screen does.\n";
    for (const int leg : forecast->calmLegs) {
      // Leg n runs from waypoint n - 1 to waypoint n, so leg 1 is named by waypoints 0 and 1.
      out << "  leg " << leg << " " << terminalText(waypointName(route.waypoint[leg - 1])) << " - "
          << terminalText(waypointName(route.waypoint[leg]))
          << ": no forecast in the file, flown calm\n";
    }
  } else {
    out << "Winds: calm.\n";
  }
  if (const std::optional<std::string> line = temperaturesLine(table)) out << *line << "\n";
  out << "\n";
  bool suspect = false;
  for (const planner::TextLine& line : display) {
    out << terminalText(withoutTrailingBlanks(line.text())) << "\n";
    // The alarm is gathered over the whole display and the warning printed once below it, however
    // many lines are marked.
    suspect = suspect || line.hasAlarm();
  }
  if (suspect) out << planner::kWindDataWarning << "\n";
}

// The table serves parseOptions and, through kPlanCommand, the command's description, so an option
// added here reaches both. The usage text at the end of the file is written by hand and has to be
// changed along with it.
constexpr OptionSpec kPlanOptions[] = {
    kNavOption,
    kTripsOption,
    kTripNumberOption,
    {"--setup", "FILE", false,
     "the setup file with the aircraft (default: VXSETUP3.CTL in\n"
     "the current directory)",
     OptionList::kOwn},
    kAircraftOption,
    kVfrOption,
    kIfrOption,
    {"--altitude", "FT", false, "the cruising altitude, one the altitude screen lists",
     OptionList::kOwn},
    {"--winds", "FILE", false,
     "the forecast winds of WINDS.TXT, entered for every leg it\n"
     "holds as the winds screen enters them (default: calm)",
     OptionList::kOwn},
    {"--page", "a5|letter", false, "A5 portrait or half a Letter sheet (default: a5)",
     OptionList::kOwn},
    {"--pdf", "FILE", false, "the PDF to write", OptionList::kOwn},
    {kOpenAirOption, "FILE", false,
     "an OpenAir airspace file: the map draws the airspaces near\n"
     "the route, the profile the band of each one crossed, and a\n"
     "table under the log lists the crossings at the altitude",
     OptionList::kOwn},
    {kOgrOption, "FILE", false, "the same from a GeoJSON file or a shapefile (GDAL/OGR)",
     OptionList::kOwn},
    kOgrFieldsSpec,
    {"--metar", "FILE", false,
     "METAR reports: the departure field's reported temperature\n"
     "is flown in place of the standard one, and the departure's\n"
     "and destination's weather go into the report and the\n"
     "kneeboard's header",
     OptionList::kOwn},
    {"--runways", "FILE", false,
     "with --metar, OurAirports runways.csv: the headwind and\n"
     "crosswind on each runway end of the two fields",
     OptionList::kOwn},
    {"--terrain", "FILE", false,
     "the ground of TERRAIN.TXT: the altitudes above its minimum,\n"
     "the climb checked, the ground on the profile",
     OptionList::kOwn},
    {"--dem", "PATH", true, "the same from elevation tiles (may be repeated)", OptionList::kOwn},
};

}  // namespace

// Options are checked first, then the trip, the aircraft and the altitudes, so a refusal comes
// before the PDF is drawn. The function returns kExitOk or throws.
int planCommand(const std::vector<std::string>& args, Streams& io, std::string_view nowUtc) {
  std::ostream& out = io.out;
  const Options options = parseOptions(args, kPlanOptions);
  const std::string nav = required(options, "--nav");
  const std::string tripsPath = required(options, "--trips");
  const int tripNumber = tripNumberOption(required(options, "--trip"));
  const std::string pdfPath = required(options, "--pdf");
  requireFile("--pdf", pdfPath);
  const std::string setupPath = single(options, "--setup").value_or(std::string(kSetupFileName));
  if (has(options, "--vfr") && has(options, "--ifr"))
    throwDataError("plan", 0, "--vfr and --ifr exclude each other");
  // VFR is the default: without either option the rule is VFR, and --vfr merely states it.
  const bool vfr = !has(options, "--ifr");
  const std::string page = single(options, "--page").value_or("a5");
  if (page != "a5" && page != "letter") throwDataError("--page", 0, "needs a5 or letter");
  const PageFormat format = page == "a5" ? PageFormat::kA5 : PageFormat::kHalfLetter;
  std::optional<int> aircraftNumber;
  if (has(options, "--aircraft")) {
    aircraftNumber = wholeOption(options, "--aircraft", "an aircraft number from 1 to 3");
    if (*aircraftNumber < 1 || *aircraftNumber > planner::kAircraftCount)
      throwDataError("--aircraft", 0, "needs an aircraft number from 1 to 3");
  }
  // Kept as asked for until the altitude list exists, since whether it can be flown depends on the
  // trip, the aircraft, the rule and the terrain.
  std::optional<int> altitude;
  if (has(options, "--altitude"))
    altitude = wholeOption(options, "--altitude", "an altitude in whole feet");

  // The trip, as the trip screen would hand it to the planner.
  const LoadedTrip loaded = loadTrip(io, nav, tripsPath, tripNumber, EmptyTrip::kAllowed);
  const std::string tripName = std::to_string(tripNumber) + " of " + splitHostPath(tripsPath).name;
  // Asked before the route is made, because the code below reads its first and last waypoints and
  // the departure's elevation. The trip's length picks the second sentence: one waypoint gives "It
  // has 1 waypoint; a flight plan needs 2 or more.", while a long enough trip is told about its
  // departure's elevation.
  if (const auto problem = tripPlanningProblem(loaded.trips, loaded.navaids, loaded.trip)) {
    const int length = loaded.trips.tripLength(loaded.trip);
    throwDataError(
        "trip " + tripName, 0,
        std::string(*problem) + (length < planner::kMinWaypoints
                                     ? " It has " + plural(length, "waypoint", "waypoints") +
                                           "; a flight plan needs 2 or more."
                                     : " The departure's elevation is not known in " + nav + "."));
  }
  const PlannerRoute route = handedOffRoute(loaded.trips, loaded.navaids, loaded.trip);
  const std::optional<airspace::AirspaceIndex> airspaces = readAirspaceOptions(io, options);
  const float standardTemperature =
      planner::standardDepartureTemperature(route.waypoint[0].elevation);
  const std::optional<PlanMetar> metar = readPlanMetar(io, options, loaded, standardTemperature);

  // The aircraft, as the planner holds it after its start; a METAR's temperature as the pilot
  // would type it on the aircraft screen.
  SetupData setup = readSetup(io, setupPath);
  const planner::PlannerStart start = planner::startPlanning(
      setup.aircraft, route, setup.record.unitFactor(), setup.record.selectedAircraft());
  // Comes after startPlanning, as the pilot's entry would, and before workingParameters reads the
  // aircraft data below; set any later, the reported temperature would be absent from
  // plan.parameters.
  if (metar && metar->departureTemperature)
    planner::setDepartureTemperature(setup.aircraft, *metar->departureTemperature);
  const float unitFactor = start.unitFactor;
  // An aircraft's column is its number plus one: aircraft 1 is in column 2. The next line turns
  // this back, so the messages give the right number also when the column came from the setup
  // file's selection.
  const int column = aircraftNumber ? *aircraftNumber + 1 : start.aircraftColumn;
  const int aircraft = column - 1;
  const std::string aircraftSource = "aircraft " + std::to_string(aircraft) + " of " + setupPath;
  // Checked for the chosen column alone, before its values go into the computation; the other
  // aircraft may be incomplete.
  if (const std::optional<int> item = planner::firstIncompleteItem(setup.aircraft, column)) {
    throwDataError(aircraftSource, 0,
                   std::string(planner::kMissingDataMessage) + " " +
                       missingItem(setup.aircraft, column, *item) + ".");
  }
  const planner::AircraftName& name = setup.aircraft.nameOf(column);

  // The planner's steps: the altitude list, the winds, every altitude's log.
  planner::PlanComputation plan;
  plan.parameters = planner::workingParameters(setup.aircraft, column);
  // The ground is read before the altitudes are listed because its minimum bounds that list.
  // Without terrain options, or without a minimum for the route, plan.minimumSafeAltitude keeps
  // its initial value.
  const std::optional<PlanTerrain> ground = planTerrain(io, options, loaded, nav, route);
  if (ground && ground->route.minimumFeet)
    plan.minimumSafeAltitude = static_cast<float>(*ground->route.minimumFeet);
  planner::listAltitudes(plan, route, vfr);
  std::optional<EnteredForecast> forecast;
  if (const auto winds = single(options, "--winds"))
    forecast = enterForecast(io, *winds, route, plan, unitFactor, tripNumber);
  // Runs after the winds are entered, as its results depend on them; without --winds the plan's
  // winds stay as they were initialised, which the outputs call calm.
  planner::computeAllAltitudes(plan, route, setup.aircraft.airspeedFactor);

  const std::string rule = vfr ? "VFR" : "IFR";
  const planner::AltitudeTable& table = plan.altitudes;
  // An empty list shows as a last row number below the first. It is refused here because the best
  // altitude, the requested one and the log all need a listed row.
  if (table.lastListedAltitude < planner::kFirstListedAltitude) {
    throwDataError("trip " + tripName, 0,
                   "aircraft " + std::to_string(aircraft) + " can fly no " + rule +
                       " cruising altitude on it: the altitude screen lists none (the climb to " +
                       number(table.row[planner::kFirstListedAltitude].altitude) +
                       " ft ends beyond the destination, or the aircraft cannot reach it)");
  }
  // The altitude screen would show every total time as asterisks: there is no plan to draw.
  bool anyFlyable = false;
  for (int i = planner::kFirstListedAltitude; i <= table.lastListedAltitude; ++i)
    anyFlyable = anyFlyable || planner::timeFlyable(table.row[i].totalTime);
  if (!anyFlyable) {
    throwDataError("trip " + tripName, 0,
                   std::string(planner::kWindDataWarning) + ": aircraft " +
                       std::to_string(aircraft) + " can fly none of the " + rule +
                       " cruising altitudes " + listedAltitudes(table) +
                       " on it (the altitude screen shows every total time as asterisks)");
  }
  const int best = planner::bestAltitude(table);
  int k = best;
  if (altitude) {
    // -1 marks "not found", so an altitude that is not listed cannot fall back to the fastest. The
    // float comparison is exact, which suits whole feet: 5500 finds the row holding 5500, and 5501
    // finds none.
    k = -1;
    for (int i = planner::kFirstListedAltitude; i <= table.lastListedAltitude; ++i)
      if (table.row[i].altitude == static_cast<float>(*altitude)) k = i;
    if (k < 0) {
      throwDataError("--altitude", 0,
                     std::to_string(*altitude) + " ft is not " + (vfr ? "a " : "an ") + rule +
                         " cruising altitude of this trip and aircraft: the altitude screen "
                         "lists " +
                         listedAltitudes(table));
    }
  }
  const AltitudeRow& row = table.row[k];
  const planner::LogLines view =
      planner::flightLogLines(route, row, plan.log, plan.winds, k, unitFactor);

  PlanFacts facts;
  facts.tripName = tripName;
  facts.aircraft = std::to_string(aircraft) + " " + withoutTrailingBlanks(name.identifier) + " " +
                   withoutTrailingBlanks(name.description);
  facts.vfr = vfr;
  facts.rule = rule;
  // The first ten characters of the time stamp are its date part; a shorter text is taken whole.
  facts.date = std::string(nowUtc.substr(0, 10));
  facts.winds = "CALM";
  if (forecast) {
    facts.winds = forecast->forecast.source + ", VALID " + forecast->forecast.valid;
    for (const int leg : forecast->calmLegs)
      facts.winds += ", LEG " + std::to_string(leg) + " CALM";
  }
  KneeboardPlan kneeboard = kneeboardPlan(loaded, route, row, view, unitFactor, facts, nowUtc);
  if (metar) addMetarToKneeboard(kneeboard, *metar);
  // Worked out once, after the altitude is chosen, and given to the kneeboard, its facts line and
  // the terrain report, so the three agree. Without ground there is no conflict to state.
  const std::optional<terrain::ClimbConflict> conflict =
      ground ? planClimbConflict(*ground, route, row) : std::nullopt;
  // Must come before the airspaces, whose profile takes its descent from kneeboard.terrain.
  if (ground) {
    kneeboard.terrain = kneeboardTerrain(*ground, route, row, view, unitFactor, conflict);
    kneeboard.facts.push_back(terrainFactsLine(*ground, conflict));
  }
  if (airspaces) {
    reportUnusable(io.err, *airspaces);
    // The kneeboard's distances are in the page's unit, so they are divided by unitFactor to get
    // statute miles again. The descent then goes on to nautical miles: 16.09 km / 1.609 = 10
    // miles, and 10 x 0.869 = 8.69 NM.
    airspace::RouteProfile flown =
        airspaceProfile(route, row.altitude, kneeboard.climbDistance / unitFactor);
    // With the ground known the profile descends before the destination: flown as drawn.
    if (kneeboard.terrain)
      flown.descentNm = kneeboard.terrain->descentDistance / unitFactor * kNauticalMileFactor;
    kneeboard.airspaces = kneeboardAirspaces(*airspaces, routeLegs(loaded, route), flown,
                                             unitFactor, demGround(options));
  }
  KneeboardPdf pdf;
  // The whole document is made in memory first. A drawing failure becomes a FileFailure that names
  // the PDF, and writeOutput is not reached.
  try {
    pdf = renderKneeboardPdf(kneeboard, format);
  } catch (const KneeboardFailure& failure) {
    throw FileFailure{pdfPath + ": cannot be drawn: " + failure.message};
  }
  writeOutput(io, pdfPath, kTextRecordLength, pdf.bytes);

  // Printed after the PDF has been written, so a failed write does not leave a report that looks
  // like a finished plan.
  printReport(out, facts, plan, k, best, forecast, route,
              planner::flightLogDisplay(route, row, view, unitFactor));
  if (airspaces) {
    out << "\nAirspaces along the route at " << number(row.altitude) << " ft: "
        << plural(static_cast<int>(kneeboard.airspaces.crossings.size()), "crossing", "crossings")
        << ", in the table under the log.\n";
  }
  if (metar) printMetarReport(out, *metar);
  if (ground) printTerrainReport(out, *ground, conflict);
  out << "\nWrote the kneeboard plan (" << plural(pdf.pages, "page", "pages") << ", "
      << (format == PageFormat::kA5 ? "A5" : "half Letter") << ") to " << terminalText(pdfPath)
      << ".\n";
  return kExitOk;
}

// A const object at namespace scope has internal linkage by default; `extern` lets other source
// files refer to this one. It ties the usage text, the help, the option table and the function
// together.
extern const CommandSpec kPlanCommand = {
    "plan",
    R"(  vxdata plan --nav FILE.NAV --trips FILE.TRP --trip N --pdf OUT.pdf
                [--setup VXSETUP3.CTL] [--aircraft 1-3] [--vfr | --ifr]
                [--altitude FT] [--winds WINDS.TXT] [--page a5|letter]
                [--openair FILE | --ogr FILE [--ogr-fields MAP]]
                [--metar FILE [--runways runways.csv]]
                [--terrain TERRAIN.TXT | --dem PATH...]
)",
    R"(  Computes the flight plan of trip N as the planner does (VXLANNR3's own
  computation, with the trip as the trip screen hands it over): the cruising
  altitudes of the trip's direction under the rule, the altitude (default: the
  fastest, as the altitude screen proposes), and the flight log with the climb
  line and the totals, in the units of the setup file. Prints the log as the
  flight plan display shows it, and writes a kneeboard page: the log in the
  printed form's columns and blocks, with lines for the estimated and actual
  figures, a route map, the vertical profile, and the check-every-plan caution.
  A trip, aircraft or altitude the planner would refuse is refused with its
  answer, and so is a trip on which no altitude can be flown.
  With --metar the departure temperature is the departure field's METAR
  temperature instead of the standard one, and the report says so.
)",
    kPlanOptions, planCommand};

}  // namespace vx
