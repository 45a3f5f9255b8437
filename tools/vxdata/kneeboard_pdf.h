// The kneeboard page of a flight plan as a PDF, drawn with cairo: a header with the trip, the
// aircraft, the rule, the altitude and the units; the route map; the vertical profile; the
// flight log in the printed form's columns and blocks, with lines for the estimated and actual
// figures; a footer with the caution to check every plan. The log goes on to further pages
// when it does not fit, and a crowded map follows it on a page of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "logic/planner/log_text.h"
#include "tools/vxdata/gps_export.h"
#include "tools/vxdata/kneeboard_airspace.h"
#include "tools/vxdata/kneeboard_terrain.h"
#include "tools/vxdata/route_map.h"

namespace vx {

enum class PageFormat {
  kA5,          // 148 x 210 mm
  kHalfLetter,  // 5.5 x 8.5 in, half a Letter sheet
};

struct PageSize {
  double width = 0;  // points
  double height = 0;
};
PageSize pageSize(PageFormat format);

// Texts are the navaid file's bytes (code page 437) or ASCII.
struct KneeboardWaypoint {
  std::string name;        // 12 characters as stored
  std::string label;       // what the map calls it: the identifier, else the name
  std::string identifier;  // 4 characters as stored
  std::string frequency1;  // with its kind: "COM 121.00", "VOR 117.95"; empty for none
  std::string frequency2;
  std::optional<GeoPoint> position;  // none when not known
  WaypointKind kind = WaypointKind::kUserWaypoint;
  std::optional<double> elevationFeet;  // none when not known
};

struct KneeboardPlan {
  std::string title;               // "TRIP 1 OF DEMO.TRP"
  std::vector<std::string> facts;  // the header's lines below the title
  std::vector<KneeboardWaypoint> waypoints;
  // Per leg 1..n-1 (index 0 unused): the magnetic course and the distance as the log shows them.
  std::vector<std::string> legCourses;
  std::vector<double> legDistances;         // display units
  std::string distanceUnit;                 // "NM", "SM" or "KM"
  double unitFactor = 1;                    // display units per statute mile
  double climbDistance = 0;                 // display units, from the departure to the top of climb
  std::string climbTime;                    // "0:02:08"
  double altitudeFeet = 0;                  // the cruising altitude
  std::string altitudeText;                 // as the form prints it
  std::string trueAirspeed;                 // as the form prints it
  std::optional<KneeboardTerrain> terrain;  // the ground along the route, when known
  std::vector<planner::FormLineCells> lines;  // the log, the "(climb)" line with them
  planner::FormTotalsCells totals;
  bool incomplete = false;  // a figure is left blank: the plan cannot be flown as it stands
  std::string caution;      // the footer's warning
  std::string maker;        // the footer's other line
  std::string createdUtc;   // "2024-05-01T12:00:00Z", the document's date

  // The airspaces along the route; none unless an airspace file was given.
  KneeboardAirspaces airspaces;
};

struct KneeboardPdf {
  std::vector<std::uint8_t> bytes;
  int pages = 0;
};

// Raised when the page cannot be drawn: a font it needs is not installed (or another one would
// stand in for it), or cairo fails.
struct KneeboardFailure {
  std::string message;
};

KneeboardPdf renderKneeboardPdf(const KneeboardPlan& plan, PageFormat format);

}  // namespace vx
