/*
 * Converts navaid records to GPS points and writes lists of them as a GPX route, GPX waypoints or
 * a Garmin flight plan. gpsPointOf does the conversion and tripPoints applies it along a trip. The
 * two GPX writers share the header, the naming and the point body; the Garmin writer builds its
 * own waypoint table, because its route refers to waypoints by identifier and type. Each writer
 * returns the whole document as a string and leaves saving it to the caller.
 */
#include "tools/vxdata/gps_export.h"

#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "kit/core/trailing_blanks.h"
#include "kit/core/unit_factors.h"
#include "tools/vxdata/xml_text.h"

namespace vx {
namespace {

// The same limit serves the waypoint comments and the route name.
constexpr std::size_t kGarminCommentLength = 25;
constexpr std::string_view kCreator = "vxdata";

std::string lettersAndDigits(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (isLetterOrDigit(c)) out += c;
  }
  return out;
}

// Garmin's texts (comments, route names): capitals, digits, blanks and "/", one blank at a
// time.
std::string garminText(std::string_view text, std::size_t width) {
  std::string out;
  for (char c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!isLetterOrDigit(c) && c != '/') c = ' ';
    // Drops blanks at the start and after another blank. As other characters have become blanks by
    // now, "San Jose - Intl" gives "SAN JOSE INTL".
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  // The cut can fall just after a blank, so trailing blanks are removed after it and not before.
  if (out.size() > width) out.resize(width);
  return withoutTrailingBlanks(out);
}

std::string elevationMetres(std::int16_t feet) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", feet * kMetresPerFoot);
  return buffer;
}

// A kind's name (Garmin's, also GPX <cmt>) and its symbol (GPX <sym>).
struct KindTexts {
  std::string_view name;
  std::string_view symbol;
};

KindTexts textsOf(WaypointKind kind) {
  switch (kind) {
    case WaypointKind::kAirport:
      return {"AIRPORT", "Airport"};
    case WaypointKind::kVor:
      return {"VOR", "VOR"};
    case WaypointKind::kNdb:
      return {"NDB", "NDB"};
    case WaypointKind::kUserWaypoint:
      break;
  }
  // User waypoints, and any value outside the enumeration, end here.
  return {"USER WAYPOINT", "Waypoint"};
}

// Below this VHF code (118.000 MHz) lie the VOR, ILS and paired DME frequencies.
constexpr std::int16_t kLowestCommunicationCode = 9440;

bool isNavigationFrequency(std::int16_t code) {
  switch (frequencyBand(code)) {
    case FrequencyBand::kNdb:
      return true;
    case FrequencyBand::kVhf:
      // VHF codes are MHz times 80: 117.95 MHz is 9436 and counts as navigation, 118.000 is 9440
      // and does not.
      return code < kLowestCommunicationCode;
    case FrequencyBand::kNone:
      break;
  }
  // No frequency counts as not navigation, so an airport without one can still be recognised in
  // gpsPointOf.
  return false;
}

// The elements must keep this order, as the GPX schema defines them as a sequence. The elevation
// is left out when unknown rather than written as zero.
void appendPointBody(std::string& out, const GpsPoint& point, std::string_view gpxName,
                     std::string_view indent) {
  const std::string in(indent);
  if (point.elevationFeet) {
    out += in + "<ele>" + elevationMetres(*point.elevationFeet) + "</ele>\n";
  }
  out += in + "<name>" + xmlText(gpxName) + "</name>\n";
  out += in + "<cmt>" + std::string(kindName(point.kind)) + "</cmt>\n";
  out += in + "<desc>" + xmlText(point.name) + "</desc>\n";
  out += in + "<sym>" + std::string(kindSymbol(point.kind)) + "</sym>\n";
}

// Per point its GPX name: the identifier, else the navaid name, with a number at the end where
// another point has it; the same point always gets the same name.
std::vector<std::string> gpxNames(const std::vector<GpsPoint>& points) {
  std::vector<std::string> names;
  std::unordered_map<std::string, std::size_t> taken;  // name -> the point that has it
  for (std::size_t i = 0; i < points.size(); ++i) {
    const GpsPoint& point = points[i];
    std::string base = point.identifier.empty() ? point.name : point.identifier;
    if (base.empty()) base = "WPT";
    std::string name = base;
    // Two different points called SFO become SFO and SFO2. A numbered name is looked up as well,
    // so it cannot clash with a point whose own identifier is SFO2.
    for (int n = 2;; ++n) {
      const auto holder = taken.find(name);
      if (holder == taken.end()) {
        taken.emplace(name, i);
        break;
      }
      // The holder is this same point, met again on the route; it keeps the name it was given.
      if (points[holder->second] == point) break;
      name = base + std::to_string(n);
    }
    names.push_back(name);
  }
  return names;
}

std::string positionAttributes(const GpsPoint& point) {
  return "lat=\"" + decimalDegrees(point.latitudeSeconds) + "\" lon=\"" +
         decimalDegrees(point.longitudeSeconds) + "\"";
}

// Leaves the gpx element open; each writer closes it at its end.
std::string gpxStart() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"" +
         std::string(kCreator) + "\" xmlns=\"" + std::string(kGpxNamespace) + "\">\n";
}

}  // namespace

std::string_view kindName(WaypointKind kind) {
  return textsOf(kind).name;
}

std::string_view kindSymbol(WaypointKind kind) {
  return textsOf(kind).symbol;
}

// A record without a full position yields nothing, since neither format can place it. The kind is
// read from the identifier's marker, "*" for a VOR and "#" for an NDB, and otherwise inferred from
// the first frequency.
std::optional<GpsPoint> gpsPointOf(const NavaidRecord& record) {
  if (!record.latitudeKnown() || !record.longitudeKnown()) return std::nullopt;
  GpsPoint point;
  point.name = withoutTrailingBlanks(record.name());
  const std::string identifier = record.identifier();
  const char marker = identifier[0];
  point.identifier =
      lettersAndDigits(marker == '*' || marker == '#' ? identifier.substr(1) : identifier);
  if (marker == '*') {
    point.kind = WaypointKind::kVor;
  } else if (marker == '#') {
    // Without a marker, a record with an identifier is taken for an airport unless its first
    // frequency is a navigation one. Whatever fails this test keeps the default kind of GpsPoint.
    point.kind = WaypointKind::kNdb;
  } else if (!point.identifier.empty() && !isNavigationFrequency(record.frequency1())) {
    point.kind = WaypointKind::kAirport;
  }
  point.latitudeSeconds =
      static_cast<std::int32_t>(std::lround(record.latitude() * kArcSecondsPerDegree));
  // The record counts longitude west positive, while the point and both output formats count east
  // positive, hence the minus sign.
  point.longitudeSeconds =
      static_cast<std::int32_t>(-std::lround(record.longitude() * kArcSecondsPerDegree));
  if (record.elevationKnown()) point.elevationFeet = record.elevation();
  return point;
}

std::string decimalDegrees(std::int32_t arcSeconds) {
  // Integer arithmetic, so that the digits are exact: millionths of a degree, rounded.
  const std::int64_t magnitude = std::abs(static_cast<std::int64_t>(arcSeconds));
  constexpr auto kSeconds = static_cast<std::int64_t>(kArcSecondsPerDegree);
  // Adding half the divisor rounds to nearest: 1 arc second gives 1,001,800 / 3600 = 278, printed
  // as 0.000278.
  const std::int64_t micro = (magnitude * 1'000'000 + kSeconds / 2) / kSeconds;
  char buffer[32];
  // The sign is written apart from the digits, because a whole part of zero would lose it: -1800
  // arc seconds must print as -0.500000.
  std::snprintf(buffer, sizeof buffer, "%s%lld.%06lld", arcSeconds < 0 ? "-" : "",
                static_cast<long long>(micro / 1'000'000),
                static_cast<long long>(micro % 1'000'000));
  return buffer;
}

std::vector<GpsPoint> tripPoints(const TripTable& trips, const NavaidTable& navaids, int trip) {
  std::vector<GpsPoint> points;
  for (int line = 0; line < trips.tripLength(trip); ++line) {
    // Lines whose slot has no known position are skipped, so the result can be shorter than the
    // trip, and its indices need not match the trip's lines.
    if (auto point = gpsPointOf(navaids.slot(trips.waypoint(trip, line)))) {
      points.push_back(*point);
    }
  }
  return points;
}

std::string gpxRoute(std::string_view routeName, const std::vector<GpsPoint>& points) {
  std::string out = gpxStart();
  out += "  <rte>\n    <name>" + xmlText(routeName) + "</name>\n";
  // The names are made for the whole list at once, as uniqueness depends on all the points;
  // names[i] belongs to points[i].
  const std::vector<std::string> names = gpxNames(points);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const GpsPoint& point = points[i];
    out += "    <rtept " + positionAttributes(point) + ">\n";
    appendPointBody(out, point, names[i], "      ");
    out += "    </rtept>\n";
  }
  out += "  </rte>\n</gpx>\n";
  return out;
}

std::string gpxWaypoints(const std::vector<GpsPoint>& points) {
  std::string out = gpxStart();
  const std::vector<std::string> names = gpxNames(points);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const GpsPoint& point = points[i];
    out += "  <wpt " + positionAttributes(point) + ">\n";
    appendPointBody(out, point, names[i], "    ");
    out += "  </wpt>\n";
  }
  out += "</gpx>\n";
  return out;
}

std::string garminFlightPlan(std::string_view routeName, const std::vector<GpsPoint>& points,
                             std::string_view createdUtc) {
  // One waypoint as it will be written. The source point is kept for comparison, while kind and
  // identifier may differ from the source's.
  struct TableEntry {
    GpsPoint source;
    WaypointKind kind;
    std::string identifier;
  };
  std::vector<TableEntry> table;
  // Indices stay valid while the table grows, where pointers into it would not. The route keeps
  // every visit, the table each distinct point once.
  std::vector<std::size_t> route;  // per route point, its waypoint in the table
  for (const GpsPoint& point : points) {
    // A point equal to one already in the table reuses its entry, so a trip that returns to its
    // start lists that field once and routes through it twice.
    std::size_t found = 0;
    while (found < table.size() && !(table[found].source == point))
      ++found;
    if (found == table.size()) {
      // A navaid without a code of its own goes by its name, as a user waypoint.
      WaypointKind kind = point.kind;
      std::string base = garminIdentifier(point.identifier);
      // The name replaces a missing identifier, and the kind changes with it before the uniqueness
      // test, which compares kinds.
      if (base.empty()) {
        kind = WaypointKind::kUserWaypoint;
        base = garminIdentifier(point.name);
      }
      if (base.empty()) base = "WPT";
      // Route points refer to the table by identifier and type together, so only that pair must be
      // unique: a VOR and an airport may both be SFO.
      auto taken = [&](const std::string& identifier) {
        for (const TableEntry& entry : table) {
          if (entry.identifier == identifier && entry.kind == kind) return true;
        }
        return false;
      };
      std::string identifier = base;
      for (int n = 1; taken(identifier); ++n) {
        const std::string suffix = std::to_string(n);
        // The base is shortened to make room for the number, which keeps the identifier within the
        // length limit; the number grows until the result is free.
        identifier = base.substr(0, kGarminIdentifierLength - suffix.size()) + suffix;
      }
      table.push_back({point, kind, identifier});
    }
    route.push_back(found);
  }

  std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<flight-plan xmlns=\"" +
                    std::string(kFlightPlanNamespace) + "\">\n";
  out += "  <created>" + xmlText(createdUtc) + "</created>\n";
  out += "  <waypoint-table>\n";
  for (const TableEntry& entry : table) {
    out += "    <waypoint>\n";
    out += "      <identifier>" + entry.identifier + "</identifier>\n";
    out += "      <type>" + std::string(kindName(entry.kind)) + "</type>\n";
    // The navaid file holds no ICAO region; Garmin units accept an empty one.
    out += "      <country-code/>\n";
    out += "      <lat>" + decimalDegrees(entry.source.latitudeSeconds) + "</lat>\n";
    out += "      <lon>" + decimalDegrees(entry.source.longitudeSeconds) + "</lon>\n";
    out += "      <comment>" + xmlText(garminText(entry.source.name, kGarminCommentLength)) +
           "</comment>\n";
    out += "    </waypoint>\n";
  }
  out += "  </waypoint-table>\n";
  out += "  <route>\n";
  out +=
      "    <route-name>" + xmlText(garminText(routeName, kGarminCommentLength)) + "</route-name>\n";
  out += "    <flight-plan-index>1</flight-plan-index>\n";
  for (const std::size_t index : route) {
    const TableEntry& entry = table[index];
    out += "    <route-point>\n";
    // Identifier and type are taken from the table entry, not from the point, as the reference
    // holds only if both match what the table says.
    out += "      <waypoint-identifier>" + entry.identifier + "</waypoint-identifier>\n";
    out += "      <waypoint-type>" + std::string(kindName(entry.kind)) + "</waypoint-type>\n";
    out += "      <waypoint-country-code/>\n";
    out += "    </route-point>\n";
  }
  out += "  </route>\n</flight-plan>\n";
  return out;
}

}  // namespace vx
