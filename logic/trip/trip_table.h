// The trips in memory (navaid indices into the navaid table), the trip file's bytes, and the
// re-mapping that keeps the indices right while the navaid table's slots move.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "kit/core/record_fields.h"
#include "logic/navaid/navaid_record.h"
#include "logic/navaid/navaid_table.h"
#include "logic/planner/route.h"

namespace vx {

using planner::kMaxWaypointIndex;
inline constexpr int kMaxTripIndex = 30;
inline constexpr int kWaypointsPerTrip = kMaxWaypointIndex + 1;
inline constexpr int kTripCount = kMaxTripIndex + 1;
inline constexpr int kTripRecordLength = 256;
inline constexpr std::int64_t kMaxTripFileBytes = 32768;
inline constexpr std::string_view kTripMagic = "VXT3";

using TripRecordBytes = std::array<std::uint8_t, kTripRecordLength>;

struct TripFileLoad;

// Trips 0..lastTrip, each waypoints 0..16 from line 0 without a gap; a waypoint is a navaid
// index 1..entryCount, 0 is an empty line.
class TripTable {
 public:
  // Every line empty, lastTrip kMaxTripIndex, trip 0 and line 0 current.
  TripTable() = default;

  // Trips 0..kMaxTripIndex and lines 0..kMaxWaypointIndex (std::out_of_range otherwise).
  int waypoint(int trip, int line) const;
  void setWaypoint(int trip, int line, int navaidIndex);
  // Waypoints from line 0 up to the first empty line.
  int tripLength(int trip) const;
  bool isEmptyTrip(int trip) const { return waypoint(trip, 0) == 0; }
  // The first empty line after the last waypoint, or the last line of a full trip.
  int appendLine(int trip) const;
  bool anyTripHoldsWaypoint() const;

  int lastTrip() const { return lastTrip_; }  // set by decodeTripFile
  int currentTrip() const { return currentTrip_; }
  void setCurrentTrip(int trip);  // 0..lastTrip
  int selectedLine() const { return selectedLine_; }
  void setSelectedLine(int line);  // 0..kMaxWaypointIndex
  bool tripDataChanged() const { return tripDataChanged_; }
  void setTripDataChanged(bool changed) { tripDataChanged_ = changed; }

  // Every line of the trip empty (the LegTable is its owner's: see rhumb_line.h).
  void clearTrip(int trip);

  // The following run over trips 0..lastTrip, each up to its first empty line.
  // The lines that hold the navaid index.
  int countTripUses(int navaidIndex) const;
  // Navaid `deleted` was removed from the table: indices above it go down by one.
  void remapAfterNavaidDelete(int deleted);
  // A navaid was placed at `inserted`: indices from it up go up by one.
  void remapAfterNavaidInsert(int inserted);
  // The navaid at `from` moved to `to` (or stayed, from == to): its lines get `to`, those in
  // between shift one toward `from`. Any line so changed, and any line holding `from` even when
  // it stays, sets tripDataChanged, since the file names waypoints by key.
  void remapAfterNavaidMove(int from, int to);

 private:
  friend TripFileLoad decodeTripFile(std::span<const std::uint8_t> image,
                                     const NavaidTable& navaids, TripTable& trips);

  std::array<std::array<std::int16_t, kWaypointsPerTrip>, kTripCount> lines_{};
  int lastTrip_ = kMaxTripIndex;
  int currentTrip_ = 0;
  int selectedLine_ = 0;
  bool tripDataChanged_ = false;

  template <typename Change>
  void forEachUsedLine(Change change);
};

// Record 0 of the trip file. lastTrip is stored twice; the second copy is never read.
struct TripFileHeader {
  std::int16_t recordLength = kTripRecordLength;  // written, never checked
  std::int16_t lastTrip = kMaxTripIndex;
  std::int16_t selectedLine = 0;
  std::int16_t currentTrip = 0;
  bool operator==(const TripFileHeader&) const = default;
};

// Empty when the record does not begin with kTripMagic.
std::optional<TripFileHeader> decodeTripHeader(ConstRecordBytes record0);
TripRecordBytes encodeTripHeader(const TripFileHeader& header);
// The header a save writes for the table: its last trip, selected line and current trip.
TripFileHeader tripHeaderOf(const TripTable& trips);

// The waypoint keys of a trip record, up to the first whose first byte is not above a blank,
// at most kWaypointsPerTrip of them.
std::vector<WaypointKey> decodeTripRecord(ConstRecordBytes record);
// The keys of the trip's navaids at 13-byte steps, the rest zero.
TripRecordBytes encodeTripRecord(const TripTable& trips, int trip, const NavaidTable& navaids);

// The records a save writes from record 0: the header, and the trip records 1..lastTrip + 1
// only when tripDataChanged is set.
std::vector<TripRecordBytes> tripSaveRecords(const TripTable& trips, const NavaidTable& navaids);
// The records of a new file: the header and kTripCount empty trips (8192 bytes).
std::vector<TripRecordBytes> newTripFileRecords();

enum class TripFileStatus {
  kLoaded,
  kNotFound,     // an empty file: "Trip file not found."
  kTooLong,      // above kMaxTripFileBytes: "Trip file cannot be used."
  kBadMagic,     // the same message
  kBadLastTrip,  // last trip outside 0..kMaxTripIndex: the same message
};

// A trip that named a navaid the table does not hold; the trip has been emptied.
struct MissingWaypoint {
  int trip = 0;
  WaypointKey key{};  // the first missing key of the trip
};

struct TripFileLoad {
  TripFileStatus status = TripFileStatus::kNotFound;
  // In trip order, one per emptied trip. The caller asks the pilot about each in turn; the
  // table is as it must be when the pilot continues past all of them.
  std::vector<MissingWaypoint> missing;
};

// The trip table from the whole file (bytes past the end of a short file read as zeros),
// resolving every key against the navaid table. `trips` is reset first whatever the outcome;
// after kLoaded the current trip is a non-empty one when any is, the selected line lies on a
// waypoint or on the trip's appendLine, and tripDataChanged is clear.
TripFileLoad decodeTripFile(std::span<const std::uint8_t> image, const NavaidTable& navaids,
                            TripTable& trips);

}  // namespace vx
