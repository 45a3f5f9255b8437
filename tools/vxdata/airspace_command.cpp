/*
 * Checks a trip's route against airspace boundaries and tells, for each crossing, where the
 * cruising altitudes lie in the vertical band. airspaceCommand settles the options, loads trip,
 * airspaces and setup, and lets the planner compute the altitudes with their climbs. It then finds
 * the lateral crossings once and tests each of them against a climb and descent profile per
 * altitude. Crossings go to standard output; notes on unchecked legs and the summary go to
 * standard error.
 */
#include "tools/vxdata/airspace_command.h"

#include <charconv>
#include <optional>

#include "kit/core/unit_factors.h"
#include "logic/planner/aircraft_data.h"
#include "logic/planner/log_lines.h"
#include "logic/planner/plan_computation.h"
#include "logic/trip/trip_route.h"
#include "tools/vxdata/exit_codes.h"
#include "tools/vxdata/readers/data_error.h"
#include "tools/vxdata/readers/host_files.h"
#include "tools/vxdata/route_airspaces.h"
#include "tools/vxdata/terminal_text.h"
#include "tools/vxdata/trip_plan.h"

namespace vx {

namespace {

using airspace::BandPosition;

// Without the option the result is empty, which the command takes as all listed altitudes. The end
// pointer must reach the end of the text: 3500 passes, while 3500ft stops at the f and is refused.
// A number too large for an int comes back as an error from from_chars and is refused the same
// way.
std::optional<int> wholeFeet(const Options& options, std::string_view name) {
  const std::optional<std::string> text = single(options, name);
  if (!text) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc() || end != text->data() + text->size() || value < 0 || value > 60000)
    throwDataError(name, 0, vx::quoted(*text) + " is not an altitude in whole feet (0 to 60000)");
  return value;
}

// One cruising altitude with the distance its climb takes, kept so that the planner's log is
// worked out once per altitude and not again for each crossing.
struct ListedAltitude {
  double feet = 0;
  double topOfClimbNm = 0;
};

// Joins the altitudes with the unit once at the end: 1500 and 3500 give "1500, 3500 ft". The cast
// drops any fraction. An empty list would give a bare unit, so callers test for that first.
std::string feetList(const std::vector<double>& feet) {
  std::string text;
  for (const double f : feet)
    text += (text.empty() ? "" : ", ") + std::to_string(static_cast<long>(f));
  return text + " ft";
}

// The same table goes to parseOptions and into kAirspaceCommand, so an option added here is both
// parsed and part of the command's description.
constexpr OptionSpec kAirspaceOptions[] = {
    kNavOption,
    kTripsOption,
    kTripNumberOption,
    {kOpenAirOption, "FILE", false, "the OpenAir file (AC, AN, AL, AH, DP, V X=, V D=, DA, DB, DC)",
     OptionList::kOwn},
    {kOgrOption, "FILE", false, "a GeoJSON file or a shapefile, read with GDAL/OGR",
     OptionList::kOwn},
    kOgrFieldsSpec,
    {"--altitude", "FT", false,
     "one of the trip's listed cruising altitudes (default: every\n"
     "one; the line lists those that are inside)",
     OptionList::kOwn},
    {"--dem", "PATH", true,
     "elevation tiles (files or folders, as vxdata terrain reads\n"
     "them; may be repeated) for the floors above ground, which\n"
     "are said as unknown without them",
     OptionList::kOwn},
    {"--setup", "FILE", false,
     "the setup file with the aircraft whose climb is counted\n"
     "(default: VXSETUP3.CTL in the current directory)",
     OptionList::kOwn},
    kAircraftOption,
    kVfrOption,
    kIfrOption,
};

}  // namespace

// Failures leave as exceptions, so kExitOk is the only value returned, also when no airspace is
// crossed.
int airspaceCommand(const std::vector<std::string>& args, Streams& io, std::string_view) {
  const Options options = parseOptions(args, kAirspaceOptions);
  const std::string nav = required(options, "--nav");
  const std::string tripsPath = required(options, "--trips");
  const int tripNumber = tripNumberOption(required(options, "--trip"));
  // The index made from these options is dereferenced further down without a test, so this check
  // has to come before it.
  if (!has(options, kOpenAirOption) && !has(options, kOgrOption))
    throwDataError("airspace", 0, "needs an airspace file: --openair FILE or --ogr FILE");
  if (has(options, "--vfr") && has(options, "--ifr"))
    throwDataError("airspace", 0, "--vfr and --ifr exclude each other");
  const std::optional<int> altitude = wholeFeet(options, "--altitude");
  // VFR is the default; --vfr merely states it and matters only for the conflict with --ifr above.
  const bool vfr = !has(options, "--ifr");
  const std::string setupPath = single(options, "--setup").value_or(std::string(kSetupFileName));
  std::optional<int> aircraftNumber;
  if (const auto text = single(options, "--aircraft"))
    aircraftNumber =
        numberOption("--aircraft", *text, planner::kAircraftCount, "an aircraft number");

  const LoadedTrip loaded = loadTrip(io, nav, tripsPath, tripNumber, EmptyTrip::kAllowed);
  const std::string tripName = std::to_string(tripNumber) + " of " + splitHostPath(tripsPath).name;
  // Has to precede the route: a trip the planner cannot take ends here with its reason, before
  // handedOffRoute builds from it and the first waypoint's elevation is read.
  if (const auto problem = tripPlanningProblem(loaded.trips, loaded.navaids, loaded.trip))
    throwDataError("trip " + tripName, 0, std::string(*problem));
  const planner::PlannerRoute route = handedOffRoute(loaded.trips, loaded.navaids, loaded.trip);
  std::optional<airspace::AirspaceIndex> index = readAirspaceOptions(io, options);

  // The altitudes and their climbs as the planner lists them for the aircraft.
  SetupData setup = readSetup(io, setupPath);
  // The standard temperature for the departure's elevation goes into the aircraft data before the
  // climbs are computed from it. Only the copy in memory changes.
  planner::setDepartureTemperature(
      setup.aircraft, planner::standardDepartureTemperature(route.waypoint[0].elevation));
  // Aircraft columns lie one above the aircraft's number: --aircraft 1 is column 2, and the
  // message below subtracts one again. Without the option the aircraft selected in the setup
  // record is used.
  const int column = aircraftNumber ? *aircraftNumber + 1
                                    : planner::aircraftColumn(setup.record.selectedAircraft());
  if (const std::optional<int> item = planner::firstIncompleteItem(setup.aircraft, column)) {
    throwDataError("aircraft " + std::to_string(column - 1) + " of " + setupPath, 0,
                   std::string(planner::kMissingDataMessage) + " (row " + std::to_string(*item) +
                       "; see vxdata plan for the row)");
  }
  // The order matters: the parameters come from the aircraft's column, listAltitudes fills the
  // table by the flight rules, and computeAllAltitudes works on the rows listed. Only then can the
  // loop below read them.
  planner::PlanComputation plan;
  plan.parameters = planner::workingParameters(setup.aircraft, column);
  planner::listAltitudes(plan, route, vfr);
  planner::computeAllAltitudes(plan, route, setup.aircraft.airspeedFactor);
  const planner::AltitudeTable& table = plan.altitudes;
  std::vector<ListedAltitude> listed;
  std::vector<double> allListed;
  for (int k = planner::kFirstListedAltitude; k <= table.lastListedAltitude; ++k) {
    const planner::LogLines view =
        planner::flightLogLines(route, table.row[k], plan.log, plan.winds, k, kNauticalMileFactor);
    // Every row is noted, also those that --altitude leaves out, so that the error below can name
    // the altitudes to choose from.
    allListed.push_back(table.row[k].altitude);
    // The equality is exact on purpose: whole feet up to 60000 have an exact float, so 3500
    // matches a row of 3500 and no neighbour.
    if (!altitude || table.row[k].altitude == static_cast<float>(*altitude))
      listed.push_back({table.row[k].altitude, climbDistance(view)});
  }
  // Two causes end here: with --altitude, a value the planner does not list; without it, a table
  // with no altitude at all.
  if (listed.empty()) {
    throwDataError(altitude ? "--altitude" : "trip " + tripName, 0,
                   altitude ? std::to_string(*altitude) + " ft is not a cruising altitude of " +
                                  "this trip and aircraft: the altitude screen lists " +
                                  (allListed.empty() ? "none" : feetList(allListed))
                            : std::string("the aircraft can fly no cruising altitude on it"));
  }

  const std::vector<RouteLeg> legs = routeLegs(loaded, route);
  // The ground for floors above ground, from the tiles of --dem; without them not known.
  const std::vector<AirspaceCrossing> crossings = routeCrossings(*index, legs, demGround(options));
  for (const RouteLeg& leg : legs)
    if (!leg.from || !leg.to)
      io.err << "Leg " << leg.leg << " is not checked: a waypoint's position is not known.\n";

  // The crossings are purely lateral; height enters only in this loop, and a crossing gets its
  // line even when no altitude lies inside.
  for (const AirspaceCrossing& c : crossings) {
    const airspace::Airspace& a = index->airspaces()[c.airspace];
    std::vector<double> inside, unknown;
    // Holds the position for the last altitude tried. It is printed only with --altitude, where
    // listed has no other altitude than the one asked for.
    BandPosition single = BandPosition::kUnknown;
    for (const ListedAltitude& l : listed) {
      // The log lines were made with kNauticalMileFactor, so it is divided out again before the
      // climb distance goes into the profile.
      const airspace::RouteProfile profile =
          airspaceProfile(route, l.feet, l.topOfClimbNm / kNauticalMileFactor);
      // The span is taken between distances along the whole route, not along the leg, because the
      // profile runs from departure to destination. An airspace early in the first leg may thus be
      // met while still climbing, below the cruising altitude.
      single = airspace::bandPosition(a, profile.span(c.routeEntryNm, c.routeExitNm),
                                      c.lowestGroundFeet);
      if (single == BandPosition::kInside) inside.push_back(l.feet);
      if (single == BandPosition::kUnknown) unknown.push_back(l.feet);
    }
    std::string heights;
    if (altitude) {
      heights = "at " + std::to_string(*altitude) + " ft " + airspace::positionWord(single);
    } else {
      // Altitudes above or below the band go into neither list. With 1500 and 3500 inside and 5500
      // unknown the text is "at 1500, 3500 ft inside, at 5500 ft unknown"; with both lists empty
      // the fallback below is used.
      if (!inside.empty()) heights = "at " + feetList(inside) + " inside";
      if (!unknown.empty())
        heights += (heights.empty() ? "at " : ", at ") + feetList(unknown) + " unknown";
      if (heights.empty()) heights = "at no listed altitude inside";
    }
    io.out << "leg " << c.leg << ": " << terminalText(crossingText(*index, c)) << ", " << heights
           << "\n";
  }

  // The leg count includes legs reported above as not checked.
  io.err << "Trip " << terminalText(tripName) << ": "
         << plural(static_cast<int>(legs.size()), "leg", "legs") << " against "
         << plural(static_cast<int>(index->airspaces().size()), "airspace", "airspaces") << ", "
         << plural(static_cast<int>(crossings.size()), "crossing", "crossings") << ".\n";
  reportUnusable(io.err, *index);
  return kExitOk;
}

extern const CommandSpec kAirspaceCommand = {
    "airspace",
    R"(  vxdata airspace --nav FILE.NAV --trips FILE.TRP --trip N
                (--openair FILE | --ogr FILE [--ogr-fields MAP]) [--altitude FT]
                [--dem PATH] [--setup VXSETUP3.CTL] [--aircraft 1-3] [--vfr | --ifr]
)",
    R"(  Lists, for each leg of trip N, every airspace whose lateral boundary the leg's
  rhumb line crosses or lies in: one line per crossing on standard output with
  the distances along the leg where it enters and leaves, class, name, floor and
  ceiling, and where the cruising altitude lies against the band (inside, above
  or below; unknown for a floor above ground where the ground is not known),
  counting the climb to the top of climb and the way down at the destination as
  the kneeboard's profile draws them:
    leg 1: C "AUSTIN CLASS C" 0.0-10.0 NM, SFC to 4000 ft MSL, at 3500 ft inside
  Without --altitude the line lists every listed altitude that is inside:
    leg 1: C "AUSTIN CLASS C" 0.0-10.0 NM, SFC to 4000 ft MSL, at 1500, 3500 ft inside
  A flight level counts as its feet on the standard atmosphere; floor and ceiling
  belong to the band. A summary goes to standard error.
)",
    kAirspaceOptions, airspaceCommand};

}  // namespace vx
