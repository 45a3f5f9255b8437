// GPX documents (1.1, and 1.0 as gpsbabel writes it from some formats) and Garmin flight
// plans (.fpl) from other planners and GPS units, read into their waypoints and routes with
// each point's name, identifier and kind told apart by one rule for both formats.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vxdata/readers/gps_formats.h"

namespace vx {

inline constexpr std::string_view kGpx10Namespace = "http://www.topografix.com/GPX/1/0";
// The most waypoints and route points a document may hold (ten times a full navaid file's
// worth is far more than any real one).
inline constexpr std::size_t kMaxGpsDocumentPoints = 100000;

struct GpsSourcePoint {
  int line = 0;  // where the point begins in the document
  // What the navaid file's name is made of (UTF-8 as given): GPX <name>, or <desc> where the
  // name is the identifier; a flight plan's <comment>, or its identifier without one.
  std::string name;
  // The identifier the point carries, as given: a GPX <name> that is a code of 1 to 4 letters
  // and digits (unless it only repeats <desc>), a flight plan's <identifier> (unless it is only
  // the comment's letters, the name of a user waypoint). Empty: none.
  std::string code;
  std::optional<WaypointKind> kind;  // GPX <sym> or <type>, a flight plan's <type>
  double latitude = 0;               // decimal degrees, north positive
  double longitude = 0;              // decimal degrees, EAST positive
  std::optional<double> elevationMetres;
  bool operator==(const GpsSourcePoint&) const = default;
};

struct GpsRoute {
  std::string name;
  std::vector<GpsSourcePoint> points;
};

struct GpsDocument {
  enum class Format { kGpx, kFlightPlan };
  Format format = Format::kGpx;
  std::vector<GpsSourcePoint> waypoints;  // GPX <wpt>, or the flight plan's waypoint table
  std::vector<GpsRoute> routes;           // GPX <rte>, or the flight plan's one route
};

// The document, told by its root element. A DataError naming the source and line for anything
// else: XML that is not well-formed or has a document type declaration, a root element of
// another name or namespace, a point without lat and lon or with values that are not decimal
// numbers in range, an elevation that is not a number, a route point of a flight plan that its
// waypoint table lacks, more than kMaxGpsDocumentPoints points.
GpsDocument readGpsDocument(std::span<const std::uint8_t> document, std::string_view source);

// The kind a symbol or type names ("Airport", "VOR", "VORTAC", "NDB", "USER WAYPOINT", ...);
// empty for one that names none of them (a GPS unit's "Flag, Blue").
std::optional<WaypointKind> kindOfSymbol(std::string_view symbol);

}  // namespace vx
