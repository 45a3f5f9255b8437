// Navaids and trips for GPS units and other planners: GPX 1.1 routes and waypoints, and the
// Garmin flight plan (.fpl).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/core/unit_factors.h"
#include "logic/navaid/navaid_record.h"
#include "logic/navaid/navaid_table.h"
#include "logic/trip/trip_table.h"
#include "tools/vxdata/readers/gps_formats.h"

namespace vx {

// "AIRPORT", "VOR", "NDB", "USER WAYPOINT": the Garmin names, also used in GPX <type>.
std::string_view kindName(WaypointKind kind);

// A navaid as a GPS unit sees it. Positions in whole arc seconds, latitude north positive and
// longitude EAST positive (the navaid file's longitude turned round).
struct GpsPoint {
  std::string name;        // the stored name without trailing blanks
  std::string identifier;  // the identifier without its type marker and blanks
  WaypointKind kind = WaypointKind::kUserWaypoint;
  std::int32_t latitudeSeconds = 0;
  std::int32_t longitudeSeconds = 0;
  std::optional<std::int16_t> elevationFeet;
  bool operator==(const GpsPoint&) const = default;
};

// Empty when the record's latitude or longitude is not known. The kind: "*" before the
// identifier a VOR, "#" an NDB; a plain identifier (four characters, or a blank and a shorter
// code) an airport, unless its first frequency is a radio navigation one (NDB, or VHF below
// 118.000 MHz: a DME or TACAN the import made a plain waypoint); no identifier a user waypoint.
std::optional<GpsPoint> gpsPointOf(const NavaidRecord& record);

// Decimal degrees with six decimals, enough to give back the whole arc second.
std::string decimalDegrees(std::int32_t arcSeconds);

// The waypoints of a trip (0..lastTrip) in order.
std::vector<GpsPoint> tripPoints(const TripTable& trips, const NavaidTable& navaids, int trip);

// The symbol GPS units show for the kind: "Airport", "VOR", "NDB", "Waypoint".
std::string_view kindSymbol(WaypointKind kind);

// GPX 1.1 documents. Each point's <name> is its identifier (the navaid name where it has none),
// told apart from another point's by a number at the end; <desc> is the navaid name, <cmt> the
// kind and <sym> its symbol. A point that appears twice in a route keeps its one name.
// One <rte> of the points:
std::string gpxRoute(std::string_view routeName, const std::vector<GpsPoint>& points);
// One <wpt> per point:
std::string gpxWaypoints(const std::vector<GpsPoint>& points);

// A Garmin flight plan of the route. `createdUtc` is the <created> time, such as
// "2024-05-01T12:00:00Z". Each distinct point is one waypoint of the table; two different
// points that would share an identifier and type are told apart by a number at the end.
std::string garminFlightPlan(std::string_view routeName, const std::vector<GpsPoint>& points,
                             std::string_view createdUtc);

}  // namespace vx
