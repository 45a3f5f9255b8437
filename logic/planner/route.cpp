/*
 * Translates between SKYROUTE.NAV's byte records and the planner's trip. Record 0 is the header,
 * and record w + 1 holds waypoint w with the leg that ends there. Decoding a file checks the
 * header, the count and the image's size before it reads a waypoint, and gives either the whole
 * trip or a status that says why not. Encoding builds the same layout around the navaid bytes,
 * which it copies unchanged.
 */
#include "logic/planner/route.h"

#include <algorithm>
#include <stdexcept>

#include "kit/core/record_fields.h"
#include "kit/core/unit_factors.h"

namespace vx::planner {
namespace {

constexpr std::size_t kRecordLengthOffset = 4;
constexpr std::size_t kMaxIndexOffset = 6;
constexpr std::size_t kWaypointCountOffset = 8;

// A waypoint record: the navaid record, then the leg's course and distance.
constexpr std::size_t kLegCourseOffset = kNavaidRecordLength;
// The course before it is a four-byte MBF number.
constexpr std::size_t kLegDistanceOffset = kLegCourseOffset + 4;

}  // namespace

float PlannerRoute::tripDistance() const {
  float total = 0;
  // Waypoint 0 ends no leg, so its legDistance is left out.
  for (int leg = 1; leg <= legCount(); ++leg)
    total += waypoint[leg].legDistance;
  return total;
}

bool elevationKnown(float elevationFeet) {
  // False for a value that is not a number, too.
  return elevationFeet >= kLowestKnownElevation;
}

std::optional<FlightLogHeader> decodeFlightLogHeader(
    std::span<const std::uint8_t, kFlightLogRecordLength> record) {
  if (getText(record, 0, kFlightLogMagic.size()) != kFlightLogMagic) return std::nullopt;
  if (getInt16(record, kRecordLengthOffset) != static_cast<std::int16_t>(kFlightLogRecordLength))
    return std::nullopt;
  return FlightLogHeader{getInt16(record, kWaypointCountOffset)};
}

RouteWaypoint decodeFlightLogWaypoint(
    std::span<const std::uint8_t, kFlightLogRecordLength> record) {
  const NavaidRecord navaid = NavaidRecord::fromBytes(record.first<kNavaidRecordLength>());
  RouteWaypoint w;
  // The name has to come at its full 12 characters for the identifier to start at position 12.
  w.nameAndIdent = navaid.name() + navaid.identifier();
  w.latitude = navaid.latitude();
  w.longitude = navaid.longitude();
  // The record keeps arc minutes: 450 becomes 7.5 degrees.
  w.variation = navaid.variation() / static_cast<float>(kArcMinutesPerDegree);
  w.elevation = navaid.elevation();
  w.frequency1 = navaid.frequency1();
  w.frequency2 = navaid.frequency2();
  w.legCourse = getMbf(record, kLegCourseOffset);
  w.legDistance = getMbf(record, kLegDistanceOffset);
  return w;
}

FlightLogReadResult decodeFlightLogFile(std::span<const std::uint8_t> fileImage) {
  // Starts as kDefective, so the bare returns below report a damaged file.
  FlightLogReadResult result;
  if (fileImage.empty()) {
    result.status = FlightLogStatus::kEmpty;
    return result;
  }
  if (fileImage.size() < kFlightLogRecordLength) return result;
  const auto header = decodeFlightLogHeader(fileImage.first<kFlightLogRecordLength>());
  if (!header) return result;
  // Never written so by the maintenance program; taken as a damaged file rather than clamped.
  const int count = header->waypointCount;
  // Must come before the size check, where a count of -1 would ask for 0 records and pass, and
  // before the loop, as the route has 17 places.
  if (count < kMinWaypoints || count > kMaxWaypoints) return result;
  // A file cut short is damaged too: its missing records are not invented.
  if (fileImage.size() < (static_cast<std::size_t>(count) + 1) * kFlightLogRecordLength)
    return result;

  result.route.waypointCount = header->waypointCount;
  for (int w = 0; w < count; ++w) {
    // With 2 waypoints, records 1 and 2 are read, at bytes 40 and 80, out of an image of at least
    // 120.
    const auto record =
        fileImage.subspan((static_cast<std::size_t>(w) + 1) * kFlightLogRecordLength)
            .first<kFlightLogRecordLength>();
    result.route.waypoint[w] = decodeFlightLogWaypoint(record);
  }
  result.status = FlightLogStatus::kLoaded;
  return result;
}

FlightLogRecord encodeFlightLogHeader(const FlightLogHeader& header) {
  FlightLogRecord record{};  // the bytes after the count stay zero
  putText(record, 0, kFlightLogMagic.size(), kFlightLogMagic);
  putInt16(record, kRecordLengthOffset, static_cast<std::int16_t>(kFlightLogRecordLength));
  // The largest index a trip can have, 16, whatever this trip's count.
  putInt16(record, kMaxIndexOffset, kMaxWaypointIndex);
  putInt16(record, kWaypointCountOffset, header.waypointCount);
  return record;
}

FlightLogRecord encodeFlightLogWaypoint(const FlightLogWaypoint& waypoint) {
  FlightLogRecord record{};
  std::copy(waypoint.navaid.begin(), waypoint.navaid.end(), record.begin());
  putMbf(record, kLegCourseOffset, waypoint.legCourse);
  putMbf(record, kLegDistanceOffset, waypoint.legDistance);
  return record;
}

std::vector<FlightLogRecord> encodeFlightLog(std::span<const FlightLogWaypoint> waypoints) {
  // Checked before the count is narrowed to 16 bits for the header.
  if (waypoints.size() > static_cast<std::size_t>(kMaxWaypoints))
    throw std::length_error("a trip holds at most 17 waypoints");
  std::vector<FlightLogRecord> records;
  records.reserve(waypoints.size() + 1);
  records.push_back(
      encodeFlightLogHeader(FlightLogHeader{static_cast<std::int16_t>(waypoints.size())}));
  for (const FlightLogWaypoint& w : waypoints)
    records.push_back(encodeFlightLogWaypoint(w));
  return records;
}

}  // namespace vx::planner
