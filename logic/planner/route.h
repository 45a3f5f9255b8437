// The trip handed from the maintenance program to the planner, and the SKYROUTE.NAV records
// that carry it: decoded from and encoded to byte images, no file access here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/core/data_file_names.h"
#include "logic/navaid/navaid_record.h"

namespace vx::planner {

using vx::kFlightLogFileName;
inline constexpr std::string_view kFlightLogMagic = "VXL3";
inline constexpr std::size_t kFlightLogRecordLength = 40;
// The last waypoint index of a trip (lines 0 to 16), and so of the flight log: the hand-off
// carries a trip whole.
inline constexpr int kMaxWaypointIndex = 16;
inline constexpr int kMaxWaypoints = kMaxWaypointIndex + 1;
inline constexpr int kMinWaypoints = 2;
// The navaid file's lowest known elevation, as the planner's elevations in feet are kept.
inline constexpr float kLowestKnownElevation = kLowestKnownElevationFeet;

using FlightLogRecord = std::array<std::uint8_t, kFlightLogRecordLength>;

struct RouteWaypoint {
  std::string nameAndIdent;  // 12-character name, then the 4-character identifier
  float latitude = 0;        // degrees, north positive
  float longitude = 0;       // degrees, west positive
  float variation = 0;       // degrees, west positive
  float elevation = 0;       // feet; below kLowestKnownElevation: not known
  float frequency1 = 0;      // navaid frequency codes
  float frequency2 = 0;
  float legCourse = 0;    // magnetic course of the leg ending here, degrees
  float legDistance = 0;  // length of that leg, statute miles
};

// Leg L (1..waypointCount - 1) runs from waypoint L - 1 to waypoint L and is described by
// waypoint L's legCourse and legDistance.
struct PlannerRoute {
  std::int16_t waypointCount = 0;
  std::array<RouteWaypoint, kMaxWaypoints> waypoint{};

  int legCount() const { return waypointCount > 1 ? waypointCount - 1 : 0; }
  // Sum of the leg distances, statute miles.
  float tripDistance() const;
};

bool elevationKnown(float elevationFeet);

struct FlightLogHeader {
  std::int16_t waypointCount = 0;
};

// A waypoint record carries the navaid record byte for byte, then the leg that ends there.
struct FlightLogWaypoint {
  NavaidBytes navaid{};
  float legCourse = 0;
  float legDistance = 0;
};

enum class FlightLogStatus {
  kLoaded,
  kEmpty,      // no bytes at all: the reader deletes the file, then reports it defective
  kDefective,  // wrong magic or record length, count outside 2..17, records missing
};

struct FlightLogReadResult {
  FlightLogStatus status = FlightLogStatus::kDefective;
  PlannerRoute route;  // filled when loaded
};

// Decodes a whole file image. Records after the last waypoint are ignored; the header's
// offset 6 is not looked at.
FlightLogReadResult decodeFlightLogFile(std::span<const std::uint8_t> fileImage);

// Record 0; nothing when the magic or the record length is wrong.
std::optional<FlightLogHeader> decodeFlightLogHeader(
    std::span<const std::uint8_t, kFlightLogRecordLength> record);
RouteWaypoint decodeFlightLogWaypoint(std::span<const std::uint8_t, kFlightLogRecordLength> record);

FlightLogRecord encodeFlightLogHeader(const FlightLogHeader& header);
FlightLogRecord encodeFlightLogWaypoint(const FlightLogWaypoint& waypoint);
// Header and one record per waypoint (at most kMaxWaypoints), in file order. The writer must not
// shorten the file: records beyond these keep what they held.
std::vector<FlightLogRecord> encodeFlightLog(std::span<const FlightLogWaypoint> waypoints);

}  // namespace vx::planner
