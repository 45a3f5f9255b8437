// Fuzzes the reader of GPX documents and Garmin flight plans and the two commands that read
// them. The low two bits of an input's first byte choose what the rest is: the reader alone,
// the document of vxdata import --gpx (bit 2: --merge and --route-points into an existing
// navaid file), or the route of vxdata trip --from into an existing navaid and trip file
// (bit 2: --trip 1 --replace) or into new ones. Whatever the input, the reader refuses it with
// a DataError or gives points in range; a command ends with 0, 1 or 2 and prints nothing a
// terminal acts on; on 0 the navaid file obeys the navaid screen's rules and keeps its entries,
// and the trip file reads back with every waypoint found and only the one trip changed;
// otherwise the files are as they were.
#include <cmath>
#include <cstdint>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "kit/core/record_fields.h"
#include "logic/navaid/navaid_record.h"
#include "logic/navaid/navaid_table.h"
#include "logic/trip/trip_table.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/navaid_rules.h"
#include "tools/vxdata/readers/data_error.h"
#include "tools/vxdata/readers/gps_document.h"
#include "tools/vxdata/vxdata_command.h"

namespace vx::fuzz {
namespace {

enum Mode { kReaderOnly, kImport, kTripIntoFiles, kTripIntoNewFiles };
constexpr std::uint8_t kVariantFlag = 0x04;

void checkPoint(const GpsSourcePoint& point) {
  VX_FUZZ_CHECK(std::isfinite(point.latitude) && std::fabs(point.latitude) <= 90.0);
  VX_FUZZ_CHECK(std::isfinite(point.longitude) && std::fabs(point.longitude) <= 180.0);
  VX_FUZZ_CHECK(!point.elevationMetres || std::isfinite(*point.elevationMetres));
}

void checkReader(std::span<const std::uint8_t> data) {
  try {
    const GpsDocument document = readGpsDocument(data, "fuzz.gpx");
    std::size_t points = document.waypoints.size();
    for (const GpsSourcePoint& point : document.waypoints)
      checkPoint(point);
    for (const GpsRoute& route : document.routes) {
      points += route.points.size();
      for (const GpsSourcePoint& point : route.points)
        checkPoint(point);
    }
    VX_FUZZ_CHECK(points <= 2 * kMaxGpsDocumentPoints);
    if (document.format == GpsDocument::Format::kFlightPlan) {
      VX_FUZZ_CHECK(document.routes.size() == 1);
    }
  } catch (const DataError&) {
    // A document that is not sound is refused: the reader's other outcome.
  }
}

NavaidRecord entry(const char* name, const char* identifier, float latitude, float longitude) {
  NavaidRecord record;
  record.setNameAndIdentifier(makeNameAndIdentifier(name, identifier));
  record.setLatitude(latitude);
  record.setLongitude(longitude);
  record.setVariation(-774);
  return record;
}

// The pilot's files: a few navaids and a trip through them.
NavaidTable existingTable() {
  NavaidTable table;
  for (const NavaidRecord& record :
       {entry("SAN FRANCISC", "KSFO", 37.618889f, 122.375f),
        entry("OAKLAND", "*OAK", 37.725833f, 122.223611f), entry("LAKE X", "", 36.5f, 121.0f),
        entry("MARY", "#MA", 37.45f, 122.3f)}) {
    const NavaidSearchResult place = table.searchNavaids(record.waypointKey(), kWaypointKeyLength);
    table.openNavaidSlot(place.position);
    table.setSlot(place.position, record);
  }
  return table;
}

std::vector<std::uint8_t> existingTrips(const NavaidTable& navaids) {
  TripTable trips;
  for (int line = 0; line < navaids.entryCount(); ++line)
    trips.setWaypoint(0, line, line + 1);
  trips.setWaypoint(2, 0, 1);
  trips.setTripDataChanged(true);
  return joinRecords(tripSaveRecords(trips, navaids));
}

// The trip file after a successful `vxdata trip`: every key found, and every trip record but
// the new trip's as it was.
void checkTripFile(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after,
                   const NavaidTable& navaids) {
  TripTable trips;
  const TripFileLoad load = decodeTripFile(after, navaids, trips);
  VX_FUZZ_CHECK(load.status == TripFileStatus::kLoaded);
  VX_FUZZ_CHECK(load.missing.empty());
  const int trip = trips.currentTrip();
  VX_FUZZ_CHECK(trips.tripLength(trip) >= 1 && trips.tripLength(trip) <= kWaypointsPerTrip);
  VX_FUZZ_CHECK(after.size() >= before.size());
  for (int t = 0; t <= trips.lastTrip(); ++t) {
    if (t == trip) continue;
    const auto offset = static_cast<std::ptrdiff_t>((t + 1) * kTripRecordLength);
    if (static_cast<std::size_t>(offset) >= before.size()) {
      VX_FUZZ_CHECK(trips.isEmptyTrip(t));
      continue;
    }
    VX_FUZZ_CHECK(std::equal(before.begin() + offset, before.begin() + offset + kTripRecordLength,
                             after.begin() + offset));
  }
}

void runCommand(std::uint8_t mode, std::span<const std::uint8_t> data) {
  clearWorkingDirectory();
  const std::string dir = workingDirectory() + "/";
  writeFile("in.doc", data);
  const auto which = static_cast<Mode>(mode & 0x03);
  const bool variant = (mode & kVariantFlag) != 0;
  const bool existing = (which == kImport && variant) || which == kTripIntoFiles;
  const NavaidTable kept = existing ? existingTable() : NavaidTable();
  std::vector<std::uint8_t> navBefore;
  std::vector<std::uint8_t> tripsBefore;
  if (existing) {
    navBefore = joinRecords(navaidSaveRecords(kept, true));
    writeFile("F.NAV", navBefore);
    if (which == kTripIntoFiles) {
      tripsBefore = existingTrips(kept);
      writeFile("F.TRP", tripsBefore);
    }
  }
  std::vector<std::string> args;
  if (which == kImport) {
    args = {"import", "--nav", dir + "F.NAV", "--gpx", dir + "in.doc", "--date", "2025-06-01"};
    if (variant) args.insert(args.end(), {"--merge", "--route-points"});
  } else {
    args = {"trip",   "--nav",        dir + "F.NAV", "--trips",   dir + "F.TRP",
            "--from", dir + "in.doc", "--date",      "2025-06-01"};
    if (which == kTripIntoFiles && variant) args.insert(args.end(), {"--trip", "1", "--replace"});
  }
  std::ostringstream out;
  std::ostringstream err;
  const int status = runVxdata(args, out, err, "2025-06-01T00:00:00Z");
  VX_FUZZ_CHECK(status == kExitOk || status == kExitBadInput || status == kExitFileFailed);
  VX_FUZZ_CHECK(terminalSafe(out.str()));
  VX_FUZZ_CHECK(terminalSafe(err.str()));
  VX_FUZZ_CHECK(!fileExists("F.NA$") && !fileExists("F.TR$"));
  if (status != kExitOk) {
    VX_FUZZ_CHECK(existing ? readFile("F.NAV") == navBefore : !fileExists("F.NAV"));
    VX_FUZZ_CHECK(tripsBefore.empty() ? !fileExists("F.TRP") : readFile("F.TRP") == tripsBefore);
    return;
  }
  VX_FUZZ_CHECK(err.str().empty());
  const std::vector<std::uint8_t> nav = readFile("F.NAV");
  if (which == kImport || nav != navBefore) checkImportedNavaidFile(nav, kept);
  if (which != kImport) {
    NavaidTable navaids;
    VX_FUZZ_CHECK(decodeNavaidFile(nav, navaids) == NavaidFileStatus::kLoaded);
    checkTripFile(tripsBefore, readFile("F.TRP"), navaids);
  }
}

}  // namespace
}  // namespace vx::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vx::fuzz;
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  checkReader(rest);
  if ((mode & 0x03) != kReaderOnly) runCommand(mode, rest);
  return 0;
}
