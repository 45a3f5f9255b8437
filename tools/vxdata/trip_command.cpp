/*
 * Stores a route from a flight plan or GPX document as one trip, matching its points to navaid
 * entries and adding those that have none. tripCommand works on tables in memory: it loads both
 * files, settles which trip to fill, imports the points, and decodes the trip file a second time
 * against the grown navaid table before it sets the waypoints. Only then does it print the report
 * and write the files. Trips refer to navaids by slot in memory but by key in the file, which is
 * why the order of these steps matters.
 */
#include "tools/vxdata/trip_command.h"

#include <cstdio>
#include <optional>
#include <ostream>

#include "kit/core/record_fields.h"
#include "logic/navaid/navaid_table.h"
#include "logic/trip/trip_table.h"
#include "tools/vxdata/exit_codes.h"
#include "tools/vxdata/import_steps.h"
#include "tools/vxdata/magnetic_model.h"
#include "tools/vxdata/readers/data_error.h"
#include "tools/vxdata/route_import.h"
#include "tools/vxdata/terminal_text.h"

namespace vx {
namespace {

// The records as a save writes them over the file as it was: what lies after them is kept, so
// that a save never shortens a file.
template <typename Records>
std::vector<std::uint8_t> savedImage(std::vector<std::uint8_t> old, const Records& records) {
  std::size_t offset = 0;
  for (const auto& record : records) {
    // The image only ever grows. With two records of 128 bytes, an old image of 300 bytes keeps
    // its bytes 256 to 299, and an empty one ends at 256 bytes.
    if (old.size() < offset + record.size()) old.resize(offset + record.size());
    std::copy(record.begin(), record.end(), old.begin() + static_cast<std::ptrdiff_t>(offset));
    offset += record.size();
  }
  return old;
}

// The route of the document that becomes the trip: a flight plan's one route, or the <rte> of a
// GPX document (the --route'th of several).
const GpsRoute& chosenRoute(const GpsInput& input, const std::optional<std::string>& routeText) {
  // The result refers into input, so the caller must keep the document for as long as it uses the
  // route.
  const std::vector<GpsRoute>& routes = input.document.routes;
  if (routes.empty()) {
    throwDataError(input.name, 0,
                   "holds no route (<rte>): vxdata import --gpx reads its waypoints into the "
                   "navaid file");
  }
  const int count = static_cast<int>(routes.size());
  // Several routes without a --route are refused instead of taking the first, since the choice
  // would go unnoticed.
  if (!routeText && count > 1) {
    throwDataError(input.name, 0,
                   "holds " + std::to_string(count) + " routes: --route N chooses one (1 to " +
                       std::to_string(count) + ")");
  }
  // numberOption gets count as its upper limit, which keeps the index below within the list:
  // "--route 2" picks element 1. Without the option there is exactly one route at this point.
  const int route =
      routeText ? numberOption("--route", *routeText, count,
                               "a route of the document (1 to " + std::to_string(count) + ")")
                : 1;
  return routes[static_cast<std::size_t>(route - 1)];
}

std::string routePointLine(int number, const RoutePointResult& r) {
  std::string source = r.point.code;
  // The name is added only when it says more than the code. With an empty code the name stands
  // alone, without a leading blank.
  if (!r.point.name.empty() && r.point.name != r.point.code) {
    source += (source.empty() ? "" : " ") + quoted(r.point.name);
  }
  const std::string entry = entryLabel(r.entry);
  const std::string distance = nauticalMilesText(r.distanceNauticalMiles);
  std::string how;
  switch (r.match) {
    case RouteMatch::kByIdentifier:
      how = "by identifier, " + distance + " away";
      break;
    case RouteMatch::kByPosition:
      how = "by position, " + distance + " away";
      break;
    case RouteMatch::kAdded:
      // The entry holds its variation in minutes and with the opposite sign to the one
      // declinationText takes: 750 is passed on as -12.5 degrees. Dividing by 60.0 keeps the
      // fraction.
      how = "added, variation " + declinationText(-r.entry.variation() / 60.0);
      break;
  }
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "%4d ", number);
  return prefix + terminalText(source) + ": " + terminalText(entry) + " (" + how + ")\n";
}

constexpr OptionSpec kTripOptions[] = {
    kNavOption,
    kTripsOption,
    {"--from", "FILE", false, "the flight plan (.fpl) or GPX document (- standard input)",
     OptionList::kOwn},
    {"--trip", "N", false,
     "trip N (1 to 31) instead of the first empty one; refused\n"
     "when it holds waypoints, unless --replace",
     OptionList::kOwn},
    {"--replace", "", false, "replace the waypoints of trip N", OptionList::kOwn},
    {"--route", "N", false, "the N-th route of a GPX document with several", OptionList::kOwn},
    {"--date", "DATE", false, "the date of the new entries' variations (default: today)",
     OptionList::kOwn},
};

}  // namespace

int tripCommand(const std::vector<std::string>& args, Streams& io, std::string_view nowUtc) {
  const Options options = parseOptions(args, kTripOptions);
  const std::string nav = required(options, "--nav");
  const std::string tripsPath = required(options, "--trips");
  const std::string from = required(options, "--from");
  requireFile("--nav", nav);
  requireFile("--trips", tripsPath);
  // Trips count from 1 in options and messages but from 0 in the table, so "--trip 3" is kept as
  // 2.
  const std::optional<int> chosenTrip =
      has(options, "--trip") ? std::optional(tripNumberOption(required(options, "--trip")) - 1)
                             : std::nullopt;
  const bool replace = has(options, "--replace");
  // Without --trip the search further down takes an empty trip, where there is nothing to replace.
  if (replace && !chosenTrip)
    throwDataError("--replace", 0, "needs --trip N, the trip it replaces");
  const CalendarDate date = importDate(options, nowUtc);

  // Everything is read and checked before anything is written.
  const GpsInput input = readGpsInput(io, from);
  const GpsRoute& route = chosenRoute(input, single(options, "--route"));
  const int length = static_cast<int>(route.points.size());
  if (length == 0) throwDataError(input.name, 0, "its route holds no point");
  // Checked before the import, so that a route too long for a trip adds no entries, and each line
  // set below stays within the trip.
  if (length > kWaypointsPerTrip) {
    throwDataError(input.name, 0,
                   "its route has " + std::to_string(length) + " points; a trip holds at most " +
                       std::to_string(kWaypointsPerTrip));
  }

  NavaidTable navaids;
  const auto navImage = readExistingFile(nav, "a navaid file");
  if (navImage) decodeNavaidsToAddTo(*navImage, nav, navaids);
  // Has to be settled before the import: once points are added, an empty table can no longer be
  // told from a filled one.
  const bool newNavaidFile = !navImage || navaids.entryCount() == 0;
  const auto tripImage = readExistingFile(tripsPath, "a trip file");
  // A missing (or empty) trip file becomes a new one, as the trip screen makes it.
  const std::vector<std::uint8_t> tripBytes =
      tripImage && !tripImage->empty() ? *tripImage : joinRecords(newTripFileRecords());
  TripTable trips;
  const TripFileLoad load = decodeTripFile(tripBytes, navaids, trips);
  if (load.status != TripFileStatus::kLoaded) {
    throwDataError(tripsPath, 0, "cannot be used as a trip file");
  }
  if (!load.missing.empty()) {
    // Saving the trips would lose the trips that name them: this is another navaid file's.
    const MissingWaypoint& missing = load.missing.front();
    throwDataError(tripsPath, 0,
                   "trip " + std::to_string(missing.trip + 1) + " names the waypoint \"" +
                       std::string(missing.key.begin(), missing.key.end()) +
                       "\", which is not in " + nav + ": they do not belong together");
  }
  int trip = 0;
  if (chosenTrip) {
    trip = *chosenTrip;
    // The option was read without knowledge of this file, so the trip is checked against the table
    // before its contents are asked for.
    checkTripInFile(trips, trip);
    if (!trips.isEmptyTrip(trip) && !replace) {
      throwDataError("--trip", 0,
                     "trip " + std::to_string(trip + 1) + " holds " +
                         plural(trips.tripLength(trip), "waypoint", "waypoints") +
                         ": --replace replaces them");
    }
  } else {
    // Takes the lowest empty trip: with trips 1 and 2 filled, the search stops at index 2,
    // reported as trip 3. When all are filled it ends one past lastTrip, which the next test
    // catches.
    while (trip <= trips.lastTrip() && !trips.isEmptyTrip(trip))
      ++trip;
    if (trip > trips.lastTrip()) {
      throwDataError(tripsPath, 0,
                     "every trip holds waypoints: --trip N --replace replaces one of them");
    }
  }

  ImportReport report;
  // The format selects the name of the point element that the import is given, rtept for GPX and
  // route-point for a flight plan.
  const bool gpx = input.document.format == GpsDocument::Format::kGpx;
  const std::vector<RoutePointResult> results = importRoutePoints(
      route, input.name, gpx ? "rtept" : "route-point", navaids, decimalYear(date), report);
  // The slots moved where entries were added: the file's keys are looked up again.
  decodeTripFile(tripBytes, navaids, trips);
  // Must follow the second decode, which brings back the old waypoints of a trip being replaced.
  trips.clearTrip(trip);
  for (std::size_t line = 0; line < results.size(); ++line) {
    // The results carry entries, not slots, because an entry added for a later point can move the
    // earlier ones. The slot is looked up by key now that the table no longer changes.
    const NavaidSearchResult place =
        navaids.searchNavaids(results[line].entry.waypointKey(), kWaypointKeyLength);
    trips.setWaypoint(trip, static_cast<int>(line), place.position);
  }
  // The trip and line selected here go into the file with the trips, so the trip screen opens on
  // the new one.
  trips.setCurrentTrip(trip);
  trips.setSelectedLine(0);
  trips.setTripDataChanged(true);

  // The model supplies only the variations of added entries, so its line is left out when every
  // point was matched.
  if (report.imported > 0) printModelLine(date, io.out);
  io.out << "Trip " << trip + 1 << " of " << terminalText(tripsPath) << " from "
         << terminalText(input.name);
  if (!route.name.empty()) io.out << " (route " << terminalText(quoted(route.name)) << ")";
  io.out << ":\n";
  for (std::size_t i = 0; i < results.size(); ++i)
    io.out << routePointLine(static_cast<int>(i) + 1, results[i]);
  for (const ImportNote& note : report.changed)
    io.out << notesLine(note);

  // The navaid file first: a failure before the trip file is written leaves no trip that
  // names a navaid the file lacks.
  if (navaids.navaidDataChanged()) {
    // When no point was added the navaid file is not rewritten at all. The old image is copied,
    // and a missing file counts as an empty one.
    writeOutput(io, nav, kNavaidRecordLength,
                savedImage(navImage.value_or(std::vector<std::uint8_t>{}),
                           navaidSaveRecords(navaids, newNavaidFile)));
    io.out << "Added " << plural(report.imported, "entry", "entries") << " to " << terminalText(nav)
           << ": " << navaids.entryCount() << " of at most " << navaids.capacity() << " entries.\n";
  }
  try {
    writeOutput(io, tripsPath, kTripRecordLength,
                savedImage(tripImage.value_or(std::vector<std::uint8_t>{}),
                           tripSaveRecords(trips, navaids)));
  } catch (const FileFailure& failure) {
    // The flag is read again to tell whether the navaid file was written above, so nothing may
    // clear it in between. If it was, the message says that the added entries are already in
    // place; if not, the failure goes on unchanged.
    if (!navaids.navaidDataChanged()) throw;
    throw FileFailure{failure.message + " (" + nav + " holds the entries added, which no trip " +
                      "names yet)"};
  }
  io.out << "Wrote trip " << trip + 1 << " ("
         << plural(static_cast<int>(results.size()), "waypoint", "waypoints") << ") into "
         << terminalText(tripsPath) << ".\n";
  return kExitOk;
}

extern const CommandSpec kTripCommand = {
    "trip",
    R"(  vxdata trip --nav FILE.NAV --trips FILE.TRP --from ROUTE.fpl|ROUTE.gpx
                [--trip N [--replace]] [--route N] [--date YYYY-MM-DD]
)",
    R"(  Makes a trip of at most 17 waypoints from a route of another planner or GPS
  unit (a Garmin flight plan, or a GPX <rte>), in the first empty trip of the
  trip file (a new trip file when there is none). Each route point is the navaid
  entry of its identifier, or without one the entry within 0.5 NM of it; a point
  that is neither is added to the navaid file as a new entry with the model's
  variation. The navaid file is written first, then the trip file; the trip
  screen then shows the new trip.
)",
    kTripOptions, tripCommand};

}  // namespace vx
