#include "tests/fuzz/trip_file_checks.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "kit/console.h"
#include "kit/entry.h"
#include "logic/navaid/navaid_table.h"
#include "logic/planner/route.h"
#include "logic/trip/trip_table.h"
#include "navig/navig_program.h"
#include "navig/navig_state.h"
#include "navig/trip/trip_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace vx::fuzz {
namespace {

constexpr std::string_view kFileName = "FUZZ.TRP";

const NavaidTable& demoNavaids() {
  static const NavaidTable table = [] {
    NavaidTable loaded;
    std::FILE* file = std::fopen(VX_FUZZ_NAVAID_FILE, "rb");
    std::vector<std::uint8_t> image;
    for (int c; file != nullptr && (c = std::fgetc(file)) != EOF;)
      image.push_back(static_cast<std::uint8_t>(c));
    if (file != nullptr) std::fclose(file);
    if (decodeNavaidFile(image, loaded) != NavaidFileStatus::kLoaded || loaded.entryCount() < 2) {
      std::fprintf(stderr, "cannot load the navaid table %s\n", VX_FUZZ_NAVAID_FILE);
      std::abort();
    }
    return loaded;
  }();
  return table;
}

TripRecordBytes recordOf(std::span<const std::uint8_t> image, int n) {
  TripRecordBytes record{};
  const std::size_t start = static_cast<std::size_t>(n) * kTripRecordLength;
  for (std::size_t i = 0; i < record.size() && start + i < image.size(); ++i)
    record[i] = image[start + i];
  return record;
}

std::int16_t int16At(const TripRecordBytes& record, std::size_t offset) {
  return static_cast<std::int16_t>(record[offset] | (record[offset + 1] << 8));
}

// The navaid whose waypoint key the 13 bytes are, found by a plain scan; 0 when none is.
int navaidWithKey(const NavaidTable& navaids, const std::uint8_t* key) {
  for (int i = 1; i <= navaids.entryCount(); ++i) {
    if (std::memcmp(navaids.slot(i).waypointKey().data(), key, kWaypointKeyLength) == 0) return i;
  }
  return 0;
}

bool sameTrips(const TripTable& a, const TripTable& b) {
  if (a.lastTrip() != b.lastTrip() || a.currentTrip() != b.currentTrip() ||
      a.selectedLine() != b.selectedLine()) {
    return false;
  }
  for (int t = 0; t < kTripCount; ++t) {
    for (int w = 0; w < kWaypointsPerTrip; ++w) {
      if (a.waypoint(t, w) != b.waypoint(t, w)) return false;
    }
  }
  return true;
}

bool isReset(const TripTable& trips) {
  return sameTrips(trips, TripTable()) && !trips.tripDataChanged();
}

// Every trip a run of valid navaid indices from line 0, then empty lines; no trip after the last.
void checkTable(const TripTable& trips, const NavaidTable& navaids) {
  VX_FUZZ_CHECK(trips.lastTrip() >= 0 && trips.lastTrip() <= kMaxTripIndex);
  for (int t = 0; t < kTripCount; ++t) {
    bool ended = t > trips.lastTrip();
    for (int w = 0; w < kWaypointsPerTrip; ++w) {
      const int index = trips.waypoint(t, w);
      if (index == 0) ended = true;
      VX_FUZZ_CHECK(ended ? index == 0 : index >= 1 && index <= navaids.entryCount());
    }
  }
  VX_FUZZ_CHECK(trips.currentTrip() >= 0 && trips.currentTrip() <= trips.lastTrip());
  if (trips.anyTripHoldsWaypoint()) {
    VX_FUZZ_CHECK(!trips.isEmptyTrip(trips.currentTrip()));
    VX_FUZZ_CHECK(trips.selectedLine() >= 0 &&
                  trips.selectedLine() <= trips.appendLine(trips.currentTrip()));
  } else {
    VX_FUZZ_CHECK(trips.currentTrip() == 0 && trips.selectedLine() == 0);
  }
}

// What the decoder must make of the image, checked against the file's layout.
void checkDecoded(std::span<const std::uint8_t> image, const TripFileLoad& load,
                  const TripTable& trips, const NavaidTable& navaids) {
  if (image.size() > static_cast<std::size_t>(kMaxTripFileBytes)) {
    VX_FUZZ_CHECK(load.status == TripFileStatus::kTooLong && isReset(trips));
    return;
  }
  if (image.empty()) {
    VX_FUZZ_CHECK(load.status == TripFileStatus::kNotFound && isReset(trips));
    return;
  }
  const TripRecordBytes header = recordOf(image, 0);
  if (std::memcmp(header.data(), "VXT3", 4) != 0) {
    VX_FUZZ_CHECK(load.status == TripFileStatus::kBadMagic && isReset(trips));
    return;
  }
  const int lastTrip = int16At(header, 6);
  if (lastTrip < 0 || lastTrip > kMaxTripIndex) {
    VX_FUZZ_CHECK(load.status == TripFileStatus::kBadLastTrip && isReset(trips));
    return;
  }
  VX_FUZZ_CHECK(load.status == TripFileStatus::kLoaded);
  VX_FUZZ_CHECK(trips.lastTrip() == lastTrip);
  VX_FUZZ_CHECK(!trips.tripDataChanged());
  checkTable(trips, navaids);

  std::size_t missing = 0;
  for (int t = 0; t <= lastTrip; ++t) {
    const TripRecordBytes record = recordOf(image, t + 1);
    std::vector<int> indices;
    bool emptied = false;
    for (int line = 0; line < kWaypointsPerTrip && record[line * kWaypointKeyLength] > ' ';
         ++line) {
      const std::uint8_t* key = record.data() + line * kWaypointKeyLength;
      const int index = navaidWithKey(navaids, key);
      if (index == 0) {
        VX_FUZZ_CHECK(missing < load.missing.size());
        VX_FUZZ_CHECK(load.missing[missing].trip == t);
        VX_FUZZ_CHECK(std::memcmp(load.missing[missing].key.data(), key, kWaypointKeyLength) == 0);
        ++missing;
        emptied = true;
        break;
      }
      indices.push_back(index);
    }
    if (emptied) {
      VX_FUZZ_CHECK(trips.isEmptyTrip(t));
      continue;
    }
    VX_FUZZ_CHECK(trips.tripLength(t) == static_cast<int>(indices.size()));
    for (std::size_t line = 0; line < indices.size(); ++line)
      VX_FUZZ_CHECK(trips.waypoint(t, static_cast<int>(line)) == indices[line]);
  }
  VX_FUZZ_CHECK(missing == load.missing.size());
}

// The system must read back what it writes: the saved trips decode to the same table.
void checkSavedTrips(const TripTable& trips, const NavaidTable& navaids) {
  TripTable changed = trips;
  changed.setTripDataChanged(true);
  std::vector<std::uint8_t> image;
  for (const TripRecordBytes& record : tripSaveRecords(changed, navaids))
    image.insert(image.end(), record.begin(), record.end());
  TripTable reread;
  const TripFileLoad load = decodeTripFile(image, navaids, reread);
  VX_FUZZ_CHECK(load.status == TripFileStatus::kLoaded && load.missing.empty());
  VX_FUZZ_CHECK(sameTrips(reread, trips));
}

// The program's load from the disk: the pilot goes on past every missing waypoint, and a stop
// waits for Esc with its message on row 25; it ends in one of the written outcomes, with the
// decoder's table.
void checkLoad(std::span<const std::uint8_t> image, const TripFileLoad& decoded,
               const TripTable& decodedTrips) {
  writeFile(kFileName, image);
  TestPlatform platform(workingDirectory());
  platform.type(std::string(decoded.missing.size(), 'Y'));
  Console console(platform, ProgramId::kNavig);
  Entry entry(console);
  NavigState state(console, entry);
  state.navaids = demoNavaids();
  state.tripFileName = std::string(kFileName) + " ";
  LoadResult result = LoadResult::kCancelled;
  const Ending ending = runGuarded([&] { result = loadTripFile(state); });
  VX_FUZZ_CHECK_SCREEN(!console.fatalReportRunning, platform);
  switch (decoded.status) {
    case TripFileStatus::kLoaded:
      VX_FUZZ_CHECK_SCREEN(ending == Ending::kReturned && result == LoadResult::kLoaded, platform);
      VX_FUZZ_CHECK(sameTrips(state.trips, decodedTrips));
      VX_FUZZ_CHECK(!state.trips.tripDataChanged());
      VX_FUZZ_CHECK(platform.scriptedKeys() == 0);  // one Y per emptied trip
      break;
    case TripFileStatus::kNotFound:
      VX_FUZZ_CHECK_SCREEN(ending == Ending::kReturned && result == LoadResult::kNotFound,
                           platform);
      VX_FUZZ_CHECK_SCREEN(rowStartsWith(platform, kMessageRow, "Trip file not found."), platform);
      VX_FUZZ_CHECK(!fileExists(kFileName));
      break;
    case TripFileStatus::kTooLong:
    case TripFileStatus::kBadMagic:
    case TripFileStatus::kBadLastTrip:
      VX_FUZZ_CHECK_SCREEN(ending == Ending::kKeysExhausted, platform);
      VX_FUZZ_CHECK_SCREEN(rowStartsWith(platform, kMessageRow, "Trip file cannot be used."),
                           platform);
      break;
  }
}

// The trip records of a file image: all after record 0.
std::vector<std::uint8_t> tripRecordsOf(std::span<const std::uint8_t> image) {
  const std::size_t start = std::min<std::size_t>(image.size(), kTripRecordLength);
  return {image.begin() + static_cast<std::ptrdiff_t>(start), image.end()};
}

}  // namespace

void checkTripFileRead(std::span<const std::uint8_t> image) {
  const NavaidTable& navaids = demoNavaids();
  TripTable trips;
  trips.setWaypoint(3, 0, 1);  // something the decoder must clear first
  trips.setTripDataChanged(true);
  const TripFileLoad load = decodeTripFile(image, navaids, trips);
  checkDecoded(image, load, trips, navaids);
  if (load.status == TripFileStatus::kLoaded) checkSavedTrips(trips, navaids);
  checkLoad(image, load, trips);
}

// The maintenance program in trip mode: past the missing waypoints, to the next trip, a delete
// there, and the flight plan command, which saves the trips and hands the trip to the planner.
// Both files it writes must read back. A save of changed trips writes every trip anew, so none
// is missing a waypoint; when the delete changed nothing the save rewrites the header alone,
// and the trip records, the trips emptied at the load among them, stay byte for byte. No Esc,
// so an abnormal end stays visible.
void checkTripFileProgram(std::span<const std::uint8_t> image) {
  TripTable decodedTrips;
  const TripFileLoad decoded = decodeTripFile(image, demoNavaids(), decodedTrips);
  if (decoded.status != TripFileStatus::kLoaded) return;
  static const std::vector<std::uint8_t> setupFile = setupFileFor('T', "FUZZ");
  static const std::vector<std::uint8_t> navaidFile = shippedFile("DEMO.NAV");
  clearWorkingDirectory();
  writeFile(kSetupFileName, setupFile);
  writeFile("FUZZ.NAV", navaidFile);
  writeFile(kFileName, image);
  TestPlatform platform(workingDirectory());
  platform.type(std::string(decoded.missing.size(), 'Y') + "32DYF");
  const Ending ending = runProgramGuarded(platform, runNavigProgram);
  if (ending != Ending::kProgramReplaced) return;
  const std::vector<std::uint8_t> written = readFile(kFileName);
  TripTable saved;
  const TripFileLoad reread = decodeTripFile(written, demoNavaids(), saved);
  VX_FUZZ_CHECK_SCREEN(reread.status == TripFileStatus::kLoaded, platform);
  if (tripRecordsOf(written) != tripRecordsOf(image)) {
    VX_FUZZ_CHECK_SCREEN(reread.missing.empty(), platform);
  } else {
    for (const MissingWaypoint& missing : reread.missing) {
      VX_FUZZ_CHECK(std::any_of(decoded.missing.begin(), decoded.missing.end(),
                                [&](const MissingWaypoint& m) { return m.trip == missing.trip; }));
    }
  }
  if (platform.startedPrograms().back() == "VXLANNR3") {
    VX_FUZZ_CHECK_SCREEN(
        planner::decodeFlightLogFile(readFile(planner::kFlightLogFileName)).status ==
            planner::FlightLogStatus::kLoaded,
        platform);
  }
}

}  // namespace vx::fuzz
