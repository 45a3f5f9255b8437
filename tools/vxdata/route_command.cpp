/*
 * Writes one trip as a GPX route or a Garmin flight plan. routeCommand settles the options, the
 * format and the creation time first, then loads the trip, turns it into points and builds the
 * whole document in memory before writeOutput is called, so an error up to there leaves no output
 * behind. kRouteCommand ties the function to its option table and help text.
 */
#include "tools/vxdata/route_command.h"

#include <algorithm>
#include <cctype>
#include <ostream>

#include "tools/vxdata/exit_codes.h"
#include "tools/vxdata/gps_export.h"
#include "tools/vxdata/readers/data_error.h"

namespace vx {
namespace {

// The length test comes first because the subtraction below would otherwise step in front of the
// text.
bool endsWithCaseless(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<long>(suffix.size()),
                    [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

// Compares position by position with a pattern in which 'd' stands for a digit and the rest for
// itself. It checks the shape, not the calendar: a month of 13 has the right shape.
bool isUtcTime(std::string_view text) {
  constexpr std::string_view kPattern = "dddd-dd-ddTdd:dd:ddZ";
  if (text.size() != kPattern.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kPattern[i] == 'd' ? !digit : text[i] != kPattern[i]) return false;
  }
  return true;
}

// The same table goes to parseOptions and into kRouteCommand, so an option is added or changed in
// this one place.
constexpr OptionSpec kRouteOptions[] = {
    kNavOption,
    kTripsOption,
    kTripNumberOption,
    {"--out", "FILE", false, "", OptionList::kUnlisted},
    {"--format", "gpx|fpl", false, "the format when the name of --out does not end in it",
     OptionList::kOwn},
    {"--name", "TEXT", false, "the route's name (default \"TRIP N\")", OptionList::kOwn},
    {"--created", "TIME", false, "the flight plan's creation time (default: now, UTC)",
     OptionList::kOwn},
};

}  // namespace

int routeCommand(const std::vector<std::string>& args, Streams& io, std::string_view nowUtc) {
  const Options options = parseOptions(args, kRouteOptions);
  const std::string nav = required(options, "--nav");
  const std::string tripsPath = required(options, "--trips");
  const std::string outPath = required(options, "--out");
  const std::string tripText = required(options, "--trip");
  const int tripNumber = tripNumberOption(tripText);
  std::string format = single(options, "--format").value_or("");
  // The ending of --out counts only when --format is absent: "trip.gpx" with --format fpl becomes
  // a flight plan. The ending may be in either case, while the value of --format must be lower
  // case.
  if (format.empty()) {
    if (endsWithCaseless(outPath, ".gpx")) format = "gpx";
    if (endsWithCaseless(outPath, ".fpl")) format = "fpl";
  }
  if (format != "gpx" && format != "fpl") {
    throwDataError("--format", 0, "needs gpx or fpl (or an --out name ending in .gpx or .fpl)");
  }
  const std::string created = single(options, "--created").value_or(std::string(nowUtc));
  // Checked for both formats, though the GPX route does not use it, and for the default from
  // `nowUtc` as well.
  if (!isUtcTime(created)) {
    throwDataError("--created", 0,
                   "\"" + created + "\" is not a time such as 2024-05-01T12:00:00Z");
  }

  const LoadedTrip loaded = loadTrip(io, nav, tripsPath, tripNumber);
  const std::vector<GpsPoint> points = tripPoints(loaded.trips, loaded.navaids, loaded.trip);
  // Fewer points than waypoints means one was left out for want of a position. Writing the rest
  // would silently join its neighbours by a leg the trip does not have.
  if (static_cast<int>(points.size()) != loaded.trips.tripLength(loaded.trip)) {
    throwDataError(inputName(nav), 0, "a waypoint of trip " + tripText + " has no known position");
  }
  const std::string name = single(options, "--name").value_or("TRIP " + tripText);
  const std::string document =
      format == "gpx" ? gpxRoute(name, points) : garminFlightPlan(name, points, created);
  // When the document itself goes to standard output the message moves to the error stream, so
  // that it does not end up inside the document.
  const bool toStandardOutput = writeOutput(io, outPath, kTextRecordLength, asBytes(document));
  (toStandardOutput ? io.err : io.out)
      << "Wrote trip " << tripText << " ("
      << plural(static_cast<int>(points.size()), "waypoint", "waypoints") << ") to "
      << (toStandardOutput ? std::string("standard output") : outPath) << ".\n";
  return kExitOk;
}

extern const CommandSpec kRouteCommand = {
    "route",
    R"(  vxdata route --nav FILE.NAV --trips FILE.TRP --trip N --out FILE.gpx|FILE.fpl
                [--format gpx|fpl] [--name TEXT] [--created YYYY-MM-DDThh:mm:ssZ]
)",
    R"(  Writes trip N (1 to 31, as the trip screen counts) of the trip file, with the
  navaid file it was made with, as a GPX 1.1 route (.gpx) or a Garmin flight plan
  (.fpl). Latitudes are north positive and longitudes EAST positive, in decimal
  degrees to six places.
)",
    kRouteOptions,
    routeCommand,
    {},
    R"(  In GPX every point's <name> is its identifier without the type marker (the
  navaid name where it has none), <desc> the navaid name, <cmt> the kind and
  <sym> Airport, VOR, NDB or Waypoint.
)"};

}  // namespace vx
