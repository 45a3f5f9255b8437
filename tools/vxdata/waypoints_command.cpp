/*
 * Exports the navaid table as GPX waypoints, leaving out and counting the entries without a
 * position. The document is built in memory and written first; the counts are reported afterwards.
 */
#include "tools/vxdata/waypoints_command.h"

#include <ostream>

#include "tools/vxdata/exit_codes.h"
#include "tools/vxdata/gps_export.h"

namespace vx {
namespace {

// --out has no help text because it is kept out of the option list, but it is still required
// below.
constexpr OptionSpec kWaypointsOptions[] = {
    kNavOption,
    {"--out", "FILE", false, "", OptionList::kUnlisted},
};

}  // namespace

int waypointsCommand(const std::vector<std::string>& args, Streams& io, std::string_view) {
  const Options options = parseOptions(args, kWaypointsOptions);
  const std::string nav = required(options, "--nav");
  const std::string outPath = required(options, "--out");
  NavaidTable navaids;
  loadNavaids(io, nav, navaids);
  std::vector<GpsPoint> points;
  int withoutPosition = 0;
  // Slots count from 1, so the last entry is at entryCount itself.
  for (int i = 1; i <= navaids.entryCount(); ++i) {
    if (auto point = gpsPointOf(navaids.slot(i))) {
      points.push_back(*point);
    } else {
      ++withoutPosition;
    }
  }
  const bool toStandardOutput =
      writeOutput(io, outPath, kTextRecordLength, asBytes(gpxWaypoints(points)));
  // When the document itself went to standard output, the report moves to the error stream, or its
  // lines would end up inside the GPX.
  std::ostream& report = toStandardOutput ? io.err : io.out;
  report << "Wrote " << plural(static_cast<int>(points.size()), "waypoint", "waypoints") << " to "
         << (toStandardOutput ? std::string("standard output") : outPath) << ".\n";
  if (withoutPosition > 0) {
    report << "Left out " << plural(withoutPosition, "entry", "entries")
           << " without a known position.\n";
  }
  return kExitOk;
}

extern const CommandSpec kWaypointsCommand = {
    "waypoints",
    R"(  vxdata waypoints --nav FILE.NAV --out FILE.gpx
)",
    R"(  Writes every entry of the navaid file as a GPX 1.1 waypoint, as route does.
)",
    kWaypointsOptions, waypointsCommand};

}  // namespace vx
