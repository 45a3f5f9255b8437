// A route drawn in another planner or a GPS unit (a GPX <rte> or a flight plan's route) as the
// waypoints of a trip: each point matched to an entry of the navaid table, or added to it as a
// new entry by the import's rules.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/navaid/navaid_record.h"
#include "logic/navaid/navaid_table.h"
#include "tools/vxdata/ourairports_import.h"
#include "tools/vxdata/readers/gps_document.h"

namespace vx {

// A point without an identifier the table has takes an entry within this distance.
inline constexpr double kRouteMatchNauticalMiles = 0.5;
// One whose identifier (or whose name, where it is only a code) an entry has takes the entry
// within this distance: a GPS unit's or another planner's airport position may be its
// reference point rather than ours.
inline constexpr double kIdentifierMatchNauticalMiles = 2.0;

enum class RouteMatch { kByIdentifier, kByPosition, kAdded };

// An entry as the report names it: its name and identifier without the blanks that pad them
// ("OAKLAND *OAK", "WALTER BUD 3O5", "LAKE X").
std::string entryLabel(const NavaidRecord& entry);
// A distance as the report gives it: "0.12 NM".
std::string nauticalMilesText(double nauticalMiles);

struct RouteMatchResult {
  int index = 0;  // the entry's slot in the table
  RouteMatch match = RouteMatch::kByIdentifier;
  double distanceNauticalMiles = 0;  // from the point to the entry
};

// The entry a point is, or empty when none is:
// - by identifier: the one entry whose identifier without its type marker is the point's code
//   and whose marker fits the point's kind ("*" a VOR, "#" an NDB, none an airport or user
//   waypoint; any where the kind is not known); of several such, the nearest within
//   kIdentifierMatchNauticalMiles. A point without a code whose name is one (KAUS in both
//   <name> and <desc>) takes the nearest entry of that identifier within the same distance;
//   beyond it the name is only a name;
// - by position, when no entry has the code or the point has none: the entry within
//   kRouteMatchNauticalMiles, of several the one of the point's name, else the nearest.
// A DataError (naming `entry`) when several entries have the code and none lies within the
// distance, or when two entries are equally near and neither has the point's name.
std::optional<RouteMatchResult> matchRoutePoint(const GpsSourcePoint& point,
                                                const NavaidTable& table, std::string_view entry);

struct RoutePointResult {
  GpsSourcePoint point;
  RouteMatch match = RouteMatch::kAdded;
  NavaidRecord entry;  // the entry of the navaid table the waypoint is
  double distanceNauticalMiles = 0;
};

// Every point of the route in order: matched, or added to the table (with the model's
// variation on `decimalYear`) so that a later point can match it. A DataError for an ambiguous
// point and for one the merge rejects (a full file, a name no number sets apart, a variation
// beyond 90 degrees), with the merge's reason. The report counts what was added.
std::vector<RoutePointResult> importRoutePoints(const GpsRoute& route, std::string_view source,
                                                std::string_view element, NavaidTable& table,
                                                double decimalYear, ImportReport& report);

}  // namespace vx
