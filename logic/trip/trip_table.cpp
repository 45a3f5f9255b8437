/*
 * Keeps trips as lists of navaid slot numbers in memory and converts them to and from file records
 * that name each waypoint by its key. Loading searches the navaid table for every key it reads,
 * and saving turns slot numbers back into keys, so both need the navaid table that the trips refer
 * to. Whenever slots of that table shift, the matching remap call has to follow, or lines would
 * point at other navaids. A zero ends a trip, and the loops here rely on that.
 */
#include "logic/trip/trip_table.h"

#include <algorithm>
#include <stdexcept>

namespace vx {
namespace {

// The magic's four characters fill bytes 0 to 3, so the two-byte header fields start at 4.
constexpr std::size_t kRecordLengthOffset = 4;
constexpr std::size_t kLastTripOffset = 6;
constexpr std::size_t kLastTripCopyOffset = 8;
constexpr std::size_t kSelectedLineOffset = 10;
constexpr std::size_t kCurrentTripOffset = 12;
constexpr std::uint8_t kBlank = ' ';

void checkTrip(int trip) {
  if (trip < 0 || trip > kMaxTripIndex) throw std::out_of_range("trip out of range");
}

void checkLine(int line) {
  if (line < 0 || line > kMaxWaypointIndex) throw std::out_of_range("trip line out of range");
}

// Record n of a file image; bytes past its end read as zeros.
TripRecordBytes imageRecord(std::span<const std::uint8_t> image, std::size_t n) {
  TripRecordBytes record{};
  const std::size_t start = n * kTripRecordLength;
  if (start < image.size()) {
    const std::size_t available = std::min<std::size_t>(kTripRecordLength, image.size() - start);
    std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(start), available, record.begin());
  }
  return record;
}

}  // namespace

int TripTable::waypoint(int trip, int line) const {
  checkTrip(trip);
  checkLine(line);
  return lines_[static_cast<std::size_t>(trip)][static_cast<std::size_t>(line)];
}

// Accepts 0, which empties the line. Keeping the trip free of gaps and setting tripDataChanged are
// left to the caller.
void TripTable::setWaypoint(int trip, int line, int navaidIndex) {
  checkTrip(trip);
  checkLine(line);
  if (navaidIndex < 0 || navaidIndex > kMaxNavaids) {
    throw std::out_of_range("navaid index out of range");
  }
  lines_[static_cast<std::size_t>(trip)][static_cast<std::size_t>(line)] =
      static_cast<std::int16_t>(navaidIndex);
}

int TripTable::tripLength(int trip) const {
  int length = 0;
  // The bound is tested first, because waypoint() throws for a line past the last one of a full
  // trip.
  while (length < kWaypointsPerTrip && waypoint(trip, length) != 0)
    ++length;
  return length;
}

int TripTable::appendLine(int trip) const {
  return std::min(tripLength(trip), kMaxWaypointIndex);
}

bool TripTable::anyTripHoldsWaypoint() const {
  for (int t = 0; t <= lastTrip_; ++t) {
    if (!isEmptyTrip(t)) return true;
  }
  return false;
}

void TripTable::setCurrentTrip(int trip) {
  // Stricter than checkTrip: the limit is the file's last trip, not the table's capacity.
  if (trip < 0 || trip > lastTrip_) throw std::out_of_range("trip out of range");
  currentTrip_ = trip;
}

void TripTable::setSelectedLine(int line) {
  checkLine(line);
  selectedLine_ = line;
}

void TripTable::clearTrip(int trip) {
  checkTrip(trip);
  lines_[static_cast<std::size_t>(trip)].fill(0);
}

template <typename Change>
void TripTable::forEachUsedLine(Change change) {
  for (int t = 0; t <= lastTrip_; ++t) {
    for (std::int16_t& index : lines_[static_cast<std::size_t>(t)]) {
      // Stopping here also keeps empty lines at 0, which a remap would otherwise renumber into a
      // waypoint.
      if (index == 0) break;
      change(index);
    }
  }
}

int TripTable::countTripUses(int navaidIndex) const {
  int uses = 0;
  for (int t = 0; t <= lastTrip_; ++t) {
    for (int w = 0; w < kWaypointsPerTrip && waypoint(t, w) != 0; ++w) {
      // Counts lines, not trips, so a navaid used twice in one trip adds 2.
      if (waypoint(t, w) == navaidIndex) ++uses;
    }
  }
  return uses;
}

// With deleted = 5, index 7 becomes 6 and 4 stays. A line holding 5 itself would stay too and then
// name the navaid that moved down into slot 5, so the trips should no longer use a navaid when it
// is deleted.
void TripTable::remapAfterNavaidDelete(int deleted) {
  forEachUsedLine([deleted](std::int16_t& index) {
    if (index > deleted) --index;
  });
}

// With inserted = 5, index 5 becomes 6 and 4 stays. The change flag is not touched, because the
// saved keys do not depend on slot numbers.
void TripTable::remapAfterNavaidInsert(int inserted) {
  forEachUsedLine([inserted](std::int16_t& index) {
    if (index >= inserted) ++index;
  });
}

// Moving 3 to 6 turns 3 into 6 and 4, 5, 6 into 3, 4, 5; moving 6 to 3 turns 6 into 3 and 3, 4, 5
// into 4, 5, 6. Lines outside that range return early and leave the change flag alone.
void TripTable::remapAfterNavaidMove(int from, int to) {
  forEachUsedLine([this, from, to](std::int16_t& index) {
    if (index == from) {
      index = static_cast<std::int16_t>(to);
    } else if (from <= to && index > from && index <= to) {
      --index;
    } else if (from > to && index >= to && index < from) {
      ++index;
    } else {
      return;
    }
    tripDataChanged_ = true;
  });
}

std::optional<TripFileHeader> decodeTripHeader(ConstRecordBytes record0) {
  if (getText(record0, 0, kTripMagic.size()) != kTripMagic) return std::nullopt;
  return TripFileHeader{getInt16(record0, kRecordLengthOffset), getInt16(record0, kLastTripOffset),
                        getInt16(record0, kSelectedLineOffset),
                        getInt16(record0, kCurrentTripOffset)};
}

TripRecordBytes encodeTripHeader(const TripFileHeader& header) {
  TripRecordBytes record{};
  putText(record, 0, kTripMagic.size(), kTripMagic);
  putInt16(record, kRecordLengthOffset, header.recordLength);
  putInt16(record, kLastTripOffset, header.lastTrip);
  putInt16(record, kLastTripCopyOffset, header.lastTrip);
  putInt16(record, kSelectedLineOffset, header.selectedLine);
  putInt16(record, kCurrentTripOffset, header.currentTrip);
  return record;
}

TripFileHeader tripHeaderOf(const TripTable& trips) {
  return {kTripRecordLength, static_cast<std::int16_t>(trips.lastTrip()),
          static_cast<std::int16_t>(trips.selectedLine()),
          static_cast<std::int16_t>(trips.currentTrip())};
}

std::vector<WaypointKey> decodeTripRecord(ConstRecordBytes record) {
  std::vector<WaypointKey> keys;
  // The size test ensures that a whole key is left before its first byte is read. The zeros that
  // fill an unused tail are not above a blank, so they end the list.
  for (std::size_t offset = 0;
       keys.size() < kWaypointsPerTrip && offset + kWaypointKeyLength <= record.size() &&
       record[offset] > kBlank;
       offset += kWaypointKeyLength) {
    WaypointKey key{};
    std::copy_n(record.begin() + static_cast<std::ptrdiff_t>(offset), key.size(), key.begin());
    keys.push_back(key);
  }
  return keys;
}

TripRecordBytes encodeTripRecord(const TripTable& trips, int trip, const NavaidTable& navaids) {
  // Starts as zeros, so the byte after the last key ends the trip when decodeTripRecord reads it
  // back.
  TripRecordBytes record{};
  for (int w = 0; w < kWaypointsPerTrip && trips.waypoint(trip, w) != 0; ++w) {
    const WaypointKey key = navaids.slot(trips.waypoint(trip, w)).waypointKey();
    std::copy(key.begin(), key.end(),
              record.begin() + static_cast<std::ptrdiff_t>(w) * kWaypointKeyLength);
  }
  return record;
}

std::vector<TripRecordBytes> tripSaveRecords(const TripTable& trips, const NavaidTable& navaids) {
  std::vector<TripRecordBytes> records{encodeTripHeader(tripHeaderOf(trips))};
  // Without changed trips the header alone is returned, which is enough to store a new selection.
  if (trips.tripDataChanged()) {
    for (int t = 0; t <= trips.lastTrip(); ++t) {
      records.push_back(encodeTripRecord(trips, t, navaids));
    }
  }
  return records;
}

std::vector<TripRecordBytes> newTripFileRecords() {
  TripTable empty;
  // Forces the trip records out although nothing was edited: 1 header and 31 trips of 256 bytes
  // make 8192.
  empty.setTripDataChanged(true);
  return tripSaveRecords(empty, NavaidTable());
}

TripFileLoad decodeTripFile(std::span<const std::uint8_t> image, const NavaidTable& navaids,
                            TripTable& trips) {
  trips = TripTable();
  if (image.size() > static_cast<std::size_t>(kMaxTripFileBytes)) {
    return {TripFileStatus::kTooLong, {}};
  }
  if (image.empty()) return {TripFileStatus::kNotFound, {}};
  const TripRecordBytes record0 = imageRecord(image, 0);
  const std::optional<TripFileHeader> header = decodeTripHeader(record0);
  if (!header) return {TripFileStatus::kBadMagic, {}};
  // Must precede the loop below, where lastTrip bounds the index into the trip array.
  if (header->lastTrip < 0 || header->lastTrip > kMaxTripIndex) {
    return {TripFileStatus::kBadLastTrip, {}};
  }

  TripFileLoad load{TripFileStatus::kLoaded, {}};
  trips.lastTrip_ = header->lastTrip;
  for (int t = 0; t <= trips.lastTrip_; ++t) {
    // Record 0 is the header, so trip t is in record t + 1. Records past the end of a short file
    // read as zeros and give empty trips.
    const std::vector<WaypointKey> keys =
        decodeTripRecord(imageRecord(image, static_cast<std::size_t>(t) + 1));
    int line = 0;
    for (const WaypointKey& key : keys) {
      const NavaidSearchResult found = navaids.searchNavaids(key, kWaypointKeyLength);
      if (!found.found) {
        // Drops the waypoints already placed as well, so no trip is left cut off in the middle;
        // the break means later missing keys of this trip are not reported.
        trips.clearTrip(t);
        load.missing.push_back({t, key});
        break;
      }
      trips.setWaypoint(t, line++, found.position);
    }
  }

  if (trips.anyTripHoldsWaypoint()) {
    int current = header->currentTrip;
    if (current < 0 || current > trips.lastTrip_) current = 0;
    // Searches upward from the stored trip and wraps: with trips 0 to 4, only trip 1 filled and 3
    // stored, it passes 3, 4 and 0 and stops at 1.
    while (trips.isEmptyTrip(current))
      current = current == trips.lastTrip_ ? 0 : current + 1;
    trips.currentTrip_ = current;
    const int line = header->selectedLine;
    // The trip screen needs the line on a waypoint or on the line after the last one.
    trips.selectedLine_ =
        (line < 0 || line > kMaxWaypointIndex) ? 0 : std::min(line, trips.appendLine(current));
  }
  return load;
}

}  // namespace vx
