/*
 * Prepares the airspaces near and along a route and draws them on the kneeboard's map, its profile
 * and a table. kneeboardAirspaces does the geometry once and leaves finished texts, distances in
 * the shown unit and heights in feet; the drawing functions work from that result. For the table,
 * airspaceTableParts splits the rows over the room there is, and drawAirspaceTable draws one part
 * per call. Its row height and heading line must agree with airspaceTableHeight and rowsFitting,
 * or rows would run out of their area.
 */
#include "tools/vxdata/kneeboard_airspace.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "kit/core/unit_factors.h"
#include "tools/vxdata/xml_text.h"

namespace vx {

// The map's and the profile's airspace labels: no smaller than any label of the page.
constexpr double kAirspaceLabelFont = 7.0;

namespace {

// Airspace in a violet that stays apart from the route's blue and the ground's brown.
constexpr double kAirspaceRed = 0.55;
constexpr double kAirspaceGreen = 0.10;
constexpr double kAirspaceBlue = 0.55;
// How far round the route's box the map looks for airspaces, degrees.
constexpr double kNearMarginDegrees = 0.5;
// The height of a table row in font sizes: at size 8 a row takes 10.8.
constexpr double kTableRowLines = 1.35;

std::string bandText(const airspace::Airspace& a) {
  const auto shortLimit = [](const airspace::VerticalLimit& l) { return airspace::limitText(l); };
  return shortLimit(a.floor) + "-" + shortLimit(a.ceiling);
}

std::string tenth(double value) {
  char text[32];
  // Values below zero print as "0.0" rather than with a minus sign.
  std::snprintf(text, sizeof text, "%.1f", std::max(0.0, value));
  return text;
}

void airspaceColour(cairo_t* cr, double alpha) {
  cairo_set_source_rgba(cr, kAirspaceRed, kAirspaceGreen, kAirspaceBlue, alpha);
}

void showText(cairo_t* cr, const std::string& text, double x, double y) {
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, cp437Utf8(text).c_str());
}

// Measures with the font and size set at the moment, so set them first. The text is converted as
// in showText, so that the width matches what is drawn.
double textWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, cp437Utf8(text).c_str(), &extents);
  return extents.x_advance;
}

}  // namespace

KneeboardAirspaces kneeboardAirspaces(const airspace::AirspaceIndex& index,
                                      const std::vector<RouteLeg>& legs,
                                      const airspace::RouteProfile& profile, double unitFactor,
                                      const StretchGround& ground) {
  KneeboardAirspaces shown;
  // Tells a page with airspace data but no crossing, which still gets a table saying so, from a
  // page without such data.
  shown.given = true;
  // Turns nautical miles into the shown unit; it is 1 when the unit is the nautical mile itself.
  const double perNm = unitFactor / kNauticalMileFactor;
  const std::vector<AirspaceCrossing> crossings = routeCrossings(index, legs, ground);

  // Outlines: those whose box meets the route's box and a margin round it.
  std::optional<airspace::GeoPosition> southWest, northEast;
  double reference = 0;
  for (const RouteLeg& leg : legs) {
    for (const auto& p : {leg.from, leg.to}) {
      if (!p) continue;
      if (!southWest) {
        // The first position known is the reference that the other longitudes are unrolled
        // against.
        reference = p->longitude;
        southWest = northEast = p;
        continue;
      }
      // Moves the longitude by whole turns to within 180 degrees of the reference. From 179, a
      // point at -179 becomes 181, so the box is 2 degrees wide and not 358.
      const double longitude = reference + std::remainder(p->longitude - reference, 360.0);
      southWest->latitude = std::min(southWest->latitude, p->latitude);
      northEast->latitude = std::max(northEast->latitude, p->latitude);
      southWest->longitude = std::min(southWest->longitude, longitude);
      northEast->longitude = std::max(northEast->longitude, longitude);
    }
  }
  // Without a single position there is no box and no outline.
  if (southWest) {
    // Unrolled longitudes can lie beyond 180, so the edges are brought back after the margin is
    // added: 181.5 becomes -178.5.
    const auto wrap = [](double longitude) { return std::remainder(longitude, 360.0); };
    const airspace::GeoPosition sw{std::max(-90.0, southWest->latitude - kNearMarginDegrees),
                                   wrap(southWest->longitude - kNearMarginDegrees)};
    const airspace::GeoPosition ne{std::min(90.0, northEast->latitude + kNearMarginDegrees),
                                   wrap(northEast->longitude + kNearMarginDegrees)};
    for (const std::size_t i : index.near(sw, ne)) {
      const airspace::Airspace& a = index.airspaces()[i];
      KneeboardOutline outline;
      // Both numbers index index.airspaces(), so they can be compared directly.
      outline.crossed = std::any_of(crossings.begin(), crossings.end(),
                                    [&](const AirspaceCrossing& c) { return c.airspace == i; });
      outline.label = a.airspaceClass + " " + bandText(a);
      for (const airspace::GeoPosition& p : a.boundary)
        outline.boundary.push_back(GeoPoint{p.latitude, p.longitude});
      shown.outlines.push_back(std::move(outline));
    }
  }

  for (const AirspaceCrossing& c : crossings) {
    const airspace::Airspace& a = index.airspaces()[c.airspace];
    KneeboardCrossing k;
    k.leg = std::to_string(c.leg);
    k.airspaceClass = a.airspaceClass;
    k.name = a.name;
    // The table prints entryNm and exitNm, while the profile places its boxes by routeEntryNm and
    // routeExitNm; all four need the same conversion.
    k.along = tenth(c.entryNm * perNm) + "-" + tenth(c.exitNm * perNm);
    k.band = bandText(a);
    k.position = airspace::positionWord(
        airspace::bandPosition(a, profile.span(c.routeEntryNm, c.routeExitNm), c.lowestGroundFeet));
    k.routeEntry = c.routeEntryNm * perNm;
    k.routeExit = c.routeExitNm * perNm;
    // This may be empty, which the profile shows by a dashed box. The position, the floor and the
    // ceiling use the same lowest ground, so the table's word and the profile's box rest on one
    // assumption.
    k.floorFeet = airspace::lowestFloorFeet(a.floor, c.lowestGroundFeet);
    k.ceilingFeet = airspace::ceilingFeet(a.ceiling, c.lowestGroundFeet);
    shown.crossings.push_back(std::move(k));
  }
  return shown;
}

void drawMapAirspaces(cairo_t* cr, cairo_font_face_t* sans, const KneeboardAirspaces& airspaces,
                      const MapProjection& projection, const PageBox& frame) {
  cairo_save(cr);
  cairo_rectangle(cr, frame.left, frame.top, frame.width, frame.height);
  // Outlines can reach far beyond the frame; the clip cuts them off and lasts until cairo_restore.
  cairo_clip(cr);
  cairo_set_font_face(cr, sans);
  cairo_set_font_size(cr, kAirspaceLabelFont);
  cairo_set_line_width(cr, 0.7);
  std::vector<PageBox> labels;
  for (const KneeboardOutline& outline : airspaces.outlines) {
    cairo_new_path(cr);
    std::optional<PagePoint> label;
    for (const GeoPoint& g : outline.boundary) {
      const PagePoint p = mapPoint(projection, g);
      // After cairo_new_path the first line_to acts as a move_to, so the first point needs no
      // special case.
      cairo_line_to(cr, p.x, p.y);
      // The label at the outline's highest point inside the frame.
      const bool in = p.x >= frame.left && p.x <= frame.left + frame.width - 40 &&
                      p.y >= frame.top + 8 && p.y <= frame.top + frame.height;
      // Page y grows downwards, so the smallest y is the highest point. The 40 kept free at the
      // right and the 8 at the top leave room for the text. An outline without a boundary point in
      // that area gets no label.
      if (in && (!label || p.y < label->y)) label = p;
    }
    cairo_close_path(cr);
    airspaceColour(cr, 0.08);
    // The path is preserved because the stroke below still needs it.
    cairo_fill_preserve(cr);
    airspaceColour(cr, 0.9);
    cairo_stroke(cr);
    // All outlines are drawn, but those the route does not cross stay unlabelled.
    if (!label || !outline.crossed) continue;
    const PageBox box{label->x + 1, label->y, textWidth(cr, outline.label),
                      kAirspaceLabelFont + 1.5};
    // Two boxes overlap when they do so both across and down; boxes that merely touch count as
    // free. Where labels collide, the outline that comes first keeps its label.
    const bool free = std::none_of(labels.begin(), labels.end(), [&](const PageBox& b) {
      return box.left < b.left + b.width && b.left < box.left + box.width &&
             box.top < b.top + b.height && b.top < box.top + box.height;
    });
    if (!free) continue;
    labels.push_back(box);
    // Cairo places text by its baseline, so the font size is added to hang the label below the
    // point.
    showText(cr, outline.label, label->x + 1, label->y + kAirspaceLabelFont);
  }
  cairo_restore(cr);
}

void drawProfileAirspaces(cairo_t* cr, cairo_font_face_t* sans, const KneeboardAirspaces& airspaces,
                          const PageBox& plot, const std::function<double(double)>& x,
                          const std::function<double(double)>& y, double baseFeet, double topFeet) {
  cairo_save(cr);
  cairo_rectangle(cr, plot.left, plot.top, plot.width, plot.height);
  cairo_clip(cr);
  cairo_set_font_face(cr, sans);
  cairo_set_font_size(cr, kAirspaceLabelFont);
  cairo_set_line_width(cr, 0.6);
  for (const KneeboardCrossing& c : airspaces.crossings) {
    // A floor not known is drawn from the ground up, dashed.
    const double floor = std::clamp(c.floorFeet.value_or(baseFeet), baseFeet, topFeet);
    // baseFeet must not exceed topFeet, as std::clamp requires.
    const double ceiling = std::clamp(c.ceilingFeet, baseFeet, topFeet);
    // A band wholly outside the plot collapses to one edge: on a plot from 0 to 10000 feet, a band
    // from 12000 to 18000 becomes 10000 to 10000 and is skipped.
    if (ceiling <= floor) continue;
    const double left = x(c.routeEntry);
    // A very short crossing is widened to 0.8 so that it can still be seen.
    const double w = std::max(0.8, x(c.routeExit) - left);
    cairo_rectangle(cr, left, y(ceiling), w, y(floor) - y(ceiling));
    airspaceColour(cr, 0.15);
    cairo_fill_preserve(cr);
    airspaceColour(cr, 0.9);
    const double dash[] = {1.5, 1.5};
    // A count of 0 gives a solid line, a count of 2 the dashes of a floor not known.
    cairo_set_dash(cr, dash, c.floorFeet ? 0 : 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, dash, 0, 0);
    // The class is written only where the box is wider than its text by more than 2.
    if (w > textWidth(cr, c.airspaceClass) + 2)
      showText(cr, c.airspaceClass, left + 1.5, y(ceiling) + kAirspaceLabelFont);
  }
  cairo_restore(cr);
}

namespace {

std::size_t tableRows(const KneeboardAirspaces& airspaces) {
  // With no crossing, one row says so.
  return airspaces.given ? std::max<std::size_t>(1, airspaces.crossings.size()) : 0;
}

// The rows under a heading that fit in the height.
std::size_t rowsFitting(double height, double fontSize) {
  // The inverse of airspaceTableHeight: it takes off the spare font size and one row for the
  // heading. At size 8, a height of 100 gives 92 / 10.8, so 8 lines and 7 rows; 7 rows need 94.4
  // and 8 would need 105.2.
  const double rows = std::floor((height - fontSize) / (fontSize * kTableRowLines)) - 1;
  // Too little room gives a negative number, which must not be cast to an unsigned type.
  return rows > 0 ? static_cast<std::size_t>(rows) : 0;
}

}  // namespace

double airspaceTableHeight(const KneeboardAirspaces& airspaces, double fontSize) {
  if (!airspaces.given) return 0;
  // One row more than the table has, for the heading, and a font size to spare: 3 crossings at
  // size 8 take 4 * 10.8 + 8 = 51.2.
  return fontSize * kTableRowLines * static_cast<double>(tableRows(airspaces) + 1) + fontSize;
}

std::vector<AirspaceTablePart> airspaceTableParts(const KneeboardAirspaces& airspaces,
                                                  double fontSize, double roomUnderLog,
                                                  double roomOfAPage) {
  std::vector<AirspaceTablePart> parts;
  const std::size_t rows = tableRows(airspaces);
  // With 30 rows, room for 7 under the log and 12 on a page, the parts start at 0, 7 and 19 and
  // hold 7, 12 and 11 rows.
  std::size_t next = std::min(rows, rowsFitting(roomUnderLog, fontSize));
  // When no row fits under the log, no part is made there, so a heading never stands alone.
  if (next > 0) parts.push_back({0, next, true});
  // At least one row a page, or the loop below would never end on a page that is too small.
  const std::size_t perPage = std::max<std::size_t>(1, rowsFitting(roomOfAPage, fontSize));
  while (next < rows) {
    const std::size_t count = std::min(perPage, rows - next);
    parts.push_back({next, count, false});
    next += count;
  }
  return parts;
}

void drawAirspaceTable(cairo_t* cr, cairo_font_face_t* mono, cairo_font_face_t* monoBold,
                       const KneeboardAirspaces& airspaces, const AirspaceTablePart& part,
                       const PageBox& area, double fontSize, const std::string& altitudeText,
                       const std::string& distanceUnit) {
  if (!airspaces.given) return;
  const double line = fontSize * kTableRowLines;
  double y = area.top + line;
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_font_face(cr, monoBold);
  cairo_set_font_size(cr, fontSize);
  // Columns are counted in characters, so this needs a monospaced font. It is measured in the bold
  // face and used for the regular one too, so both must have the same advance.
  const double advance = textWidth(cr, "0");
  const std::array<double, 6> column = {0, 4, 10, 32, 44, 66};
  const std::array<std::string, 6> headings = {
      "LEG", "CLASS", "AIRSPACE", distanceUnit, "FLOOR-CEILING", "AT " + altitudeText + " FT"};
  for (std::size_t i = 0; i < headings.size(); ++i)
    showText(cr, headings[i], area.left + column[i] * advance, y);
  cairo_set_line_width(cr, 0.5);
  cairo_move_to(cr, area.left, y + fontSize * 0.35);
  cairo_line_to(cr, area.left + area.width, y + fontSize * 0.35);
  cairo_stroke(cr);
  cairo_set_font_face(cr, mono);
  // This line fills the one row that tableRows counts for a table without crossings.
  if (airspaces.crossings.empty()) {
    y += line;
    showText(cr, "NO AIRSPACE OF THE FILE ALONG THE ROUTE", area.left, y);
    return;
  }
  // The second bound keeps a part that reaches past the crossings from reading beyond them.
  for (std::size_t r = part.first; r < part.first + part.count && r < airspaces.crossings.size();
       ++r) {
    const KneeboardCrossing& c = airspaces.crossings[r];
    y += line;
    // The cuts leave a blank before the next column: a name starts at 10 and the next column at
    // 32, so 21 characters fit. They are made before showText converts the text to UTF-8, where a
    // character may take several bytes.
    const std::array<std::string, 6> cells = {
        c.leg,   c.airspaceClass.substr(0, 5), c.name.substr(0, 21),
        c.along, c.band.substr(0, 21),         c.position};
    for (std::size_t i = 0; i < cells.size(); ++i) {
      // The colour is set anew for each cell, otherwise the red of an "inside" would carry over
      // into the next row.
      if (i == 5 && c.position == "inside")
        cairo_set_source_rgb(cr, 0.75, 0, 0);
      else
        cairo_set_source_rgb(cr, 0, 0, 0);
      showText(cr, cells[i], area.left + column[i] * advance, y);
    }
  }
}

}  // namespace vx
