// The airspaces on the kneeboard page: their outlines with class letter, floor and ceiling on
// the route map, the band of each one crossed over the distance it covers on the profile, and
// the table of the crossings at the planned altitude under the log. The drawing goes through
// cairo; kneeboard_pdf.cpp calls it from its map, profile and page layout.
#pragma once

#include <cairo.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "logic/airspace/airspace_index.h"
#include "logic/airspace/vertical_band.h"
#include "tools/vxdata/leg_winds.h"
#include "tools/vxdata/route_airspaces.h"
#include "tools/vxdata/route_map.h"

namespace vx {

struct KneeboardOutline {
  std::string label;  // "C SFC-4000 ft MSL"
  std::vector<GeoPoint> boundary;
  bool crossed = false;  // the route enters it: labelled on the map
};

struct KneeboardCrossing {
  std::string leg;  // "1"
  std::string airspaceClass;
  std::string name;
  std::string along;      // "20.9-31.0" along the leg, display units
  std::string band;       // "SFC-4000 ft MSL"
  std::string position;   // "inside", "above", "below", "unknown"
  double routeEntry = 0;  // display units along the route
  double routeExit = 0;
  std::optional<double> floorFeet;  // for the profile; none where not known
  double ceilingFeet = 0;           // may be infinite
};

struct KneeboardAirspaces {
  bool given = false;  // an airspace file was read: the table is drawn even when empty
  std::vector<KneeboardOutline> outlines;
  std::vector<KneeboardCrossing> crossings;
};

// What the page shows of the airspaces along `legs` flown by `profile` (nautical miles), in
// display units of `unitFactor` per statute mile; floors above ground on `ground`.
KneeboardAirspaces kneeboardAirspaces(const airspace::AirspaceIndex& index,
                                      const std::vector<RouteLeg>& legs,
                                      const airspace::RouteProfile& profile, double unitFactor,
                                      const StretchGround& ground);

// The outlines inside `frame`, under the route; the labels of those the route enters, where
// they cover no other label.
void drawMapAirspaces(cairo_t* cr, cairo_font_face_t* sans, const KneeboardAirspaces& airspaces,
                      const MapProjection& projection, const PageBox& frame);

// The bands of the crossings inside the plot: `x` of a distance along the route and `y` of an
// altitude, as the profile places them.
void drawProfileAirspaces(cairo_t* cr, cairo_font_face_t* sans, const KneeboardAirspaces& airspaces,
                          const PageBox& plot, const std::function<double(double)>& x,
                          const std::function<double(double)>& y, double baseFeet, double topFeet);

// The height of the whole crossings' table at the font size (0 without an airspace file).
double airspaceTableHeight(const KneeboardAirspaces& airspaces, double fontSize);

// The table's rows page by page, each part under its own heading: those that fit in
// `roomUnderLog` below the log, then those that fit in `roomOfAPage` on each further page
// (at least one row a page, so the table always ends).
struct AirspaceTablePart {
  std::size_t first = 0;
  std::size_t count = 0;
  bool underLog = false;
};
std::vector<AirspaceTablePart> airspaceTableParts(const KneeboardAirspaces& airspaces,
                                                  double fontSize, double roomUnderLog,
                                                  double roomOfAPage);

// One part of the table from the top of `area` across its width.
void drawAirspaceTable(cairo_t* cr, cairo_font_face_t* mono, cairo_font_face_t* monoBold,
                       const KneeboardAirspaces& airspaces, const AirspaceTablePart& part,
                       const PageBox& area, double fontSize, const std::string& altitudeText,
                       const std::string& distanceUnit);

}  // namespace vx
