/*
 * Turns the points of a parsed GPS document into candidates for the navaid merge. readGpsWaypoints
 * collects the waypoints, and on request the route points, drops those outside the area and has
 * gpsCandidate build a record from each of the others. gpsCandidate in turn relies on
 * gpsIdentifier and gpsCode for the identifier bytes. Points with a blank name and repeats go to
 * the caller's report with a reason, and nothing is kept between calls.
 */
#include "tools/vxdata/gps_import.h"

#include <cstdio>
#include <map>
#include <utility>

#include "tools/vxdata/gps_export.h"
#include "tools/vxdata/readers/data_error.h"
#include "tools/vxdata/readers/name_text.h"

namespace vx {
namespace {

// Six significant digits without trailing zeros, so 1250.0 becomes "1250" and 328.08399 becomes
// "328.084".
std::string feetText(double feet) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6g", feet);
  return buffer;
}

// Tells whether the type marker takes the first identifier byte, which leaves three of the four
// for the code.
bool marked(const GpsSourcePoint& point) {
  return point.kind == WaypointKind::kVor || point.kind == WaypointKind::kNdb;
}

}  // namespace

std::string gpsCode(const GpsSourcePoint& point) {
  return plainCode(point.code, marked(point) ? kMarkedCodeLength : kNavaidIdentifierLength);
}

std::string gpsIdentifier(const GpsSourcePoint& point) {
  if (!marked(point)) return placeIdentifier(gpsCode(point));
  const char marker = point.kind == WaypointKind::kVor ? '*' : '#';
  return placeIdentifier(std::string(1, marker) + gpsCode(point));
}

ImportCandidate gpsCandidate(const GpsSourcePoint& point, std::string entry) {
  ImportCandidate candidate;
  candidate.entry = std::move(entry);
  std::string name = asciiCapitals(point.name, kNavaidNameLength);
  // Falls back to the raw code, not gpsCode: a code too long for the identifier can still supply
  // the name.
  if (name.empty()) name = asciiCapitals(point.code, kNavaidNameLength);
  candidate.record.setName(name);
  // The navaid file has no kind of its own: an entry with a plain identifier goes out as an
  // airport, which a GPS unit would look up in its database. A user waypoint is therefore kept
  // by its name alone, and goes out as a user waypoint again.
  const bool userWaypoint = point.kind == WaypointKind::kUserWaypoint;
  candidate.record.setIdentifier(userWaypoint ? placeIdentifier("") : gpsIdentifier(point));
  // True for a VOR coded "ABCD": gpsCode is empty for it, so gpsIdentifier has stored "*" alone.
  // The test on point.code keeps a point that came without a code from being reported as changed.
  if (marked(point) && !point.code.empty() && gpsCode(point).empty()) {
    candidate.identifierDropped = true;
    candidate.changes.push_back("identifier " + quoted(point.code) +
                                " is not 1 to 3 letters and digits: only the type marker "
                                "is stored");
  }
  setCandidatePosition(candidate, point.latitude, point.longitude);
  // Stays empty when the source gives no elevation, so that it is not mistaken for 0 ft; 100 m
  // becomes about 328.084 ft.
  std::optional<double> feet;
  if (point.elevationMetres) feet = *point.elevationMetres / kMetresPerFoot;
  setCandidateElevation(candidate, feet, feet ? feetText(*feet) : "");
  return candidate;
}

std::string gpsEntryText(std::string_view source, const GpsSourcePoint& point,
                         std::string_view element) {
  return std::string(source) + " line " + std::to_string(point.line) + " <" + std::string(element) +
         "> " + quoted(point.name.empty() ? point.code : point.name);
}

std::vector<ImportCandidate> readGpsWaypoints(const GpsDocument& document, std::string_view source,
                                              bool routePoints, const ImportFilter& filter,
                                              ImportReport& report) {
  const bool gpx = document.format == GpsDocument::Format::kGpx;
  // Pointers into `document`, each with its element name, so waypoints and route points share one
  // loop. Waypoints come first and therefore win over a route point that repeats them.
  std::vector<std::pair<const GpsSourcePoint*, std::string_view>> points;
  for (const GpsSourcePoint& point : document.waypoints)
    points.emplace_back(&point, gpx ? "wpt" : "waypoint");
  if (routePoints) {
    for (const GpsRoute& route : document.routes) {
      for (const GpsSourcePoint& point : route.points)
        points.emplace_back(&point, gpx ? "rtept" : "route-point");
    }
  }
  std::vector<ImportCandidate> candidates;
  // The first candidate of each name, identifier and position.
  std::map<std::pair<NameAndIdentifier, std::pair<float, float>>, std::string> seen;
  for (const auto& [point, element] : points) {
    if (!inArea(filter, point->latitude, point->longitude)) continue;
    // Counted before the checks below, so the selected totals include points that are then
    // rejected.
    ++(element == "wpt" || element == "waypoint" ? report.waypointsSelected
                                                 : report.routePointsSelected);
    ImportCandidate candidate = gpsCandidate(*point, gpsEntryText(source, *point, element));
    if (candidate.record.name()[0] == ' ') {
      noteRejected(report, {candidate.entry, "no name or code that can be written"});
      continue;
    }
    // Built from the record rather than the source point: two points that differ only in what the
    // record does not store count as the same.
    const auto key =
        std::pair(candidate.record.nameAndIdentifier(),
                  std::pair(candidate.record.latitude(), candidate.record.longitude()));
    // emplace keeps the existing value when the key is present, so a third copy is also reported
    // against the first one. The entry text is copied because the candidate is moved away
    // afterwards.
    const auto [first, added] = seen.emplace(key, candidate.entry);
    if (!added) {
      noteRejected(report, {candidate.entry, "the same point as " + first->second});
      continue;
    }
    candidates.push_back(std::move(candidate));
  }
  return candidates;
}

}  // namespace vx
