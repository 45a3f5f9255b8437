/*
 * Turns the points of a foreign route into navaid entries. importRoutePoints takes them in order
 * and asks matchRoutePoint for an entry of the table; a point that has none becomes a candidate
 * that mergeCandidate adds to the same table, so the outcome depends on the order of the points.
 * matchRoutePoint tries the identifier first and the position second, and leaves the choice among
 * several entries to `nearest`. Slots count from 1, which frees 0 to mean "no entry".
 */
#include "tools/vxdata/route_import.h"

#include <cstdio>
#include <string>

#include "kit/core/trailing_blanks.h"
#include "logic/geo/great_circle.h"
#include "tools/vxdata/gps_import.h"
#include "tools/vxdata/import_filter.h"
#include "tools/vxdata/readers/data_error.h"
#include "tools/vxdata/readers/name_text.h"

namespace vx {
namespace {

bool isMarker(char c) {
  return c == '*' || c == '#';
}

// The identifier's code without its type marker and blanks: "*SFO" and " SFO" are both SFO.
std::string codeOf(const NavaidRecord& entry) {
  const std::string identifier = entry.identifier();
  std::string code;
  // Only a marker in first place is skipped. The first character is read without a test, so the
  // identifier must not be empty; one of blanks alone gives an empty code, which matchRoutePoint
  // never looks for.
  for (std::size_t i = isMarker(identifier[0]) ? 1 : 0; i < identifier.size(); ++i) {
    if (identifier[i] != ' ') code += identifier[i];
  }
  return code;
}

// Tells whether an entry's first identifier character agrees with the kind of point. A point of
// unknown kind accepts any entry; airports and user waypoints leave the switch for the shared last
// line, which wants no marker.
bool markerFits(const std::optional<WaypointKind>& kind, char marker) {
  if (!kind) return true;
  switch (*kind) {
    case WaypointKind::kVor:
      return marker == '*';
    case WaypointKind::kNdb:
      return marker == '#';
    case WaypointKind::kAirport:
    case WaypointKind::kUserWaypoint:
      break;
  }
  return !isMarker(marker);
}

double distanceTo(const GpsSourcePoint& point, const NavaidRecord& entry) {
  // The navaid file keeps longitudes west positive.
  return distanceNauticalMiles(point.latitude, point.longitude, entry.latitude(),
                               -static_cast<double>(entry.longitude()));
}

bool positionKnown(const NavaidRecord& entry) {
  return entry.latitudeKnown() && entry.longitudeKnown();
}

std::string listText(const NavaidTable& table, const std::vector<int>& indices) {
  std::string text;
  for (const int i : indices)
    text += (text.empty() ? "" : ", ") + quoted(entryLabel(table.slot(i)));
  return text;
}

// Of the entries, the nearest within the distance (of those with the point's name, when
// `byName` and there are any); 0 when none is that near. Two equally near that nothing tells
// apart are a DataError.
int nearest(const GpsSourcePoint& point, const NavaidTable& table, const std::vector<int>& among,
            bool byName, double withinNauticalMiles, std::string_view entry) {
  struct Near {
    int index;
    double distance;
  };
  std::vector<Near> near;
  std::vector<Near> named;
  // Put into capitals within the length of a name field, and compared below with the entry's name
  // less its padding, so that "Oakland" can equal a stored "OAKLAND".
  const std::string name = asciiCapitals(point.name, kNavaidNameLength);
  for (const int i : among) {
    const NavaidRecord& candidate = table.slot(i);
    if (!positionKnown(candidate)) continue;
    const double d = distanceTo(point, candidate);
    // An entry exactly at the limit still counts.
    if (d > withinNauticalMiles) continue;
    near.push_back({i, d});
    const std::string entryName = withoutTrailingBlanks(candidate.name());
    if (byName && !name.empty() && entryName == name) named.push_back({i, d});
  }
  // A matching name outweighs distance: an entry of the point's name at 0.4 NM is taken before
  // another at 0.1 NM. Without such a name all entries in range compete.
  const std::vector<Near>& choice = named.empty() ? near : named;
  if (choice.empty()) return 0;
  Near best = choice.front();
  for (const Near& n : choice) {
    if (n.distance < best.distance) best = n;
  }
  std::vector<int> tied;
  for (const Near& n : choice) {
    // Exact equality works because best.distance is a copy of one of these values. It finds
    // entries with the very same computed distance, such as two at one position; 0.10 and 0.11 NM
    // are no tie.
    if (n.distance == best.distance) tied.push_back(n.index);
  }
  if (tied.size() > 1) {
    throwDataError(entry, 0,
                   "lies " + nauticalMilesText(best.distance) + " from each of " +
                       listText(table, tied) + ", and nothing in the route tells which it is");
  }
  return best.index;
}

}  // namespace

std::string entryLabel(const NavaidRecord& entry) {
  const std::string name = withoutTrailingBlanks(entry.name());
  std::string identifier;
  // Blanks go wherever they stand, not just at the end, but the type marker stays.
  for (const char c : entry.identifier()) {
    if (c != ' ') identifier += c;
  }
  return identifier.empty() ? name : name + " " + identifier;
}

std::string nauticalMilesText(double nauticalMiles) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f NM", nauticalMiles);
  return buffer;
}

std::optional<RouteMatchResult> matchRoutePoint(const GpsSourcePoint& point,
                                                const NavaidTable& table, std::string_view entry) {
  // A name that is only a code (gpsbabel writes the code into both <name> and <desc>) is taken
  // as the identifier it may be, but only for an entry within the identifier distance.
  std::string code = gpsCode(point);
  const std::string nameAsCode = plainCode(point.name, kNavaidIdentifierLength);
  // Remembers that the code was guessed from the name. Such a code is weaker evidence: it has to
  // pass the distance test even with a single holder, and may fail without an error.
  const bool codeFromName = code.empty() && !nameAsCode.empty();
  if (codeFromName) code = nameAsCode;
  if (!code.empty()) {
    std::vector<int> holders;
    for (int i = 1; i <= table.entryCount(); ++i) {
      const NavaidRecord& candidate = table.slot(i);
      if (markerFits(point.kind, candidate.identifier()[0]) && codeOf(candidate) == code) {
        holders.push_back(i);
      }
    }
    // A real code with one holder settles the match at any distance, even if the entry has no
    // known position; the distance is then reported as 0.
    if (holders.size() == 1 && !codeFromName) {
      const NavaidRecord& holder = table.slot(holders[0]);
      return RouteMatchResult{holders[0], RouteMatch::kByIdentifier,
                              positionKnown(holder) ? distanceTo(point, holder) : 0.0};
    }
    if (!holders.empty()) {
      // Names are left out of this choice, as the holders already share the code. Entries without
      // a position cannot be chosen, so 0 may also mean that no holder has one.
      const int best = nearest(point, table, holders, false, kIdentifierMatchNauticalMiles, entry);
      if (best != 0) {
        return RouteMatchResult{best, RouteMatch::kByIdentifier,
                                distanceTo(point, table.slot(best))};
      }
      // A real code held by several entries, none near, is ambiguous and stops the import. A code
      // guessed from the name falls through to the search by position.
      if (!codeFromName) {
        throwDataError(entry, 0,
                       "its identifier " + quoted(code) + " is that of " +
                           listText(table, holders) + ", none within " +
                           nauticalMilesText(kIdentifierMatchNauticalMiles) +
                           " of it: the route cannot say which");
      }
    }
  }
  // The last resort looks at the whole table within the smaller distance, this time preferring an
  // entry of the point's name.
  std::vector<int> all;
  for (int i = 1; i <= table.entryCount(); ++i)
    all.push_back(i);
  const int best = nearest(point, table, all, true, kRouteMatchNauticalMiles, entry);
  if (best == 0) return std::nullopt;
  return RouteMatchResult{best, RouteMatch::kByPosition, distanceTo(point, table.slot(best))};
}

std::vector<RoutePointResult> importRoutePoints(const GpsRoute& route, std::string_view source,
                                                std::string_view element, NavaidTable& table,
                                                double decimalYear, ImportReport& report) {
  std::vector<RoutePointResult> results;
  for (const GpsSourcePoint& point : route.points) {
    const std::string entry = gpsEntryText(source, point, element);
    RoutePointResult result;
    result.point = point;
    // The table may have grown since the previous point, so a place that occurs twice in the route
    // is added once and matched the second time.
    if (const auto match = matchRoutePoint(point, table, entry)) {
      result.match = match->match;
      // A copy of the record, so the result does not depend on what later points add to the table.
      result.entry = table.slot(match->index);
      result.distanceNauticalMiles = match->distanceNauticalMiles;
      results.push_back(std::move(result));
      continue;
    }
    ImportCandidate candidate = gpsCandidate(point, entry);
    // A leading blank marks a name that came out empty. It is tested before the merge, which would
    // otherwise receive a nameless entry.
    if (candidate.record.name()[0] == ' ') {
      throwDataError(entry, 0, "has no name or code that can be written: it cannot be added");
    }
    // The report may already hold rejections from earlier work. Comparing sizes shows whether this
    // merge added one, so that back() is neither an older reason nor read from an empty list.
    const std::size_t rejectedBefore = report.rejected.size();
    const std::optional<NavaidRecord> added =
        mergeCandidate(std::move(candidate), table, decimalYear, report);
    if (!added) {
      const std::string reason = report.rejected.size() > rejectedBefore
                                     ? report.rejected.back().reason
                                     : std::string("it cannot be added");
      throwDataError(entry, 0, "cannot be added to the navaid file: " + reason);
    }
    result.match = RouteMatch::kAdded;
    result.entry = *added;
    results.push_back(std::move(result));
  }
  return results;
}

}  // namespace vx
