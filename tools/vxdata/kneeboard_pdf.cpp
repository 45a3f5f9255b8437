#include "tools/vxdata/kneeboard_pdf.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string_view>

#include "tools/vxdata/xml_text.h"

namespace vx {
namespace {

constexpr double kPointsPerMillimetre = 72.0 / 25.4;
constexpr double kMargin = 20;
constexpr double kGap = 6;

// Colours: the route in a dark blue that prints well in grey, grid lines light.
struct Colour {
  double r, g, b;
};
constexpr Colour kInk{0, 0, 0};
constexpr Colour kRoute{0.05, 0.20, 0.55};
constexpr Colour kGrid{0.70, 0.70, 0.70};
constexpr Colour kFaint{0.45, 0.45, 0.45};
constexpr Colour kGround{0.55, 0.45, 0.30};
constexpr Colour kWarning{0.75, 0.0, 0.0};

// The sizes of the parts of the first page: preferred, and the least with which the whole
// log still goes on one page.
constexpr double kMapHeight = 205;
constexpr double kLeastMapHeight = 120;
constexpr double kLargestMapHeight = 300;
constexpr double kProfileHeight = 100;
constexpr double kLeastProfileHeight = 70;

// ---- Fonts ------------------------------------------------------------------------------

enum class Face { kSans, kSansBold, kMono, kMonoBold };

struct FontFace {
  const char* family;
  int weight;
};
constexpr std::array<FontFace, 4> kFaces = {{{"DejaVu Sans", FC_WEIGHT_REGULAR},
                                             {"DejaVu Sans", FC_WEIGHT_BOLD},
                                             {"DejaVu Sans Mono", FC_WEIGHT_REGULAR},
                                             {"DejaVu Sans Mono", FC_WEIGHT_BOLD}}};

// Fontconfig keeps its configuration, and cairo its font caches, until they are told to let go:
// released when the drawing is done (no cairo object is left by then), so that a drawing leaves
// nothing behind and memory checkers find nothing. The next drawing loads them again.
class FontSession {
 public:
  FontSession() = default;
  ~FontSession() {
    cairo_debug_reset_static_data();
    FcFini();
  }
  FontSession(const FontSession&) = delete;
  FontSession& operator=(const FontSession&) = delete;
};

// The DejaVu faces through fontconfig, refused when fontconfig would put another family or
// weight in their place (the table's columns need the monospaced one).
class PageFonts {
 public:
  PageFonts() {
    try {
      for (std::size_t i = 0; i < kFaces.size(); ++i)
        faces_[i] = load(kFaces[i]);
    } catch (...) {
      release();
      throw;
    }
  }
  ~PageFonts() { release(); }
  PageFonts(const PageFonts&) = delete;
  PageFonts& operator=(const PageFonts&) = delete;

  cairo_font_face_t* operator[](Face face) const { return faces_[static_cast<std::size_t>(face)]; }

 private:
  static cairo_font_face_t* load(const FontFace& wanted) {
    const std::string name =
        std::string(wanted.family) + (wanted.weight == FC_WEIGHT_BOLD ? " Bold" : "");
    const KneeboardFailure missing{"the font " + name +
                                   " is not installed (Debian package fonts-dejavu-core)"};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(wanted.family));
    FcPatternAddInteger(pattern, FC_WEIGHT, wanted.weight);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) throw missing;
    FcChar8* family = nullptr;
    int weight = -1;
    const bool same = FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
                      FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch &&
                      std::string_view(reinterpret_cast<const char*>(family)) == wanted.family &&
                      weight == wanted.weight;
    cairo_font_face_t* face = same ? cairo_ft_font_face_create_for_pattern(match) : nullptr;
    FcPatternDestroy(match);
    if (face == nullptr || cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
      if (face != nullptr) cairo_font_face_destroy(face);
      throw missing;
    }
    return face;
  }

  void release() {
    for (cairo_font_face_t*& face : faces_) {
      if (face != nullptr) cairo_font_face_destroy(face);
      face = nullptr;
    }
  }

  std::array<cairo_font_face_t*, kFaces.size()> faces_{};
};

// ---- Drawing helpers ---------------------------------------------------------------------

enum class Align { kLeft, kCentre, kRight };

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

class Pen {
 public:
  Pen(cairo_t* cr, const PageFonts& fonts) : cr_(cr), fonts_(fonts) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
  }

  cairo_t* cr() const { return cr_; }
  cairo_font_face_t* face(Face face) const { return fonts_[face]; }

  void colour(const Colour& c) { cairo_set_source_rgb(cr_, c.r, c.g, c.b); }

  void font(Face face, double size) {
    cairo_set_font_face(cr_, fonts_[face]);
    cairo_set_font_size(cr_, size);
  }

  // Texts are code page 437, as the navaid file keeps them ("\xF8" is the degree sign).
  double width(std::string_view text) {
    const std::string utf8 = cp437Utf8(text);
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, utf8.c_str(), &extents);
    return extents.x_advance;
  }

  // At the baseline y; returns the width drawn.
  double text(std::string_view text, double x, double y, Align align = Align::kLeft) {
    const double w = width(text);
    if (align == Align::kCentre) x -= w / 2;
    if (align == Align::kRight) x -= w;
    cairo_move_to(cr_, x, y);
    cairo_show_text(cr_, cp437Utf8(text).c_str());
    return w;
  }

  // The text in the face at the size, made smaller (down to 60 %) to fit the width.
  void fitted(std::string_view text, Face face, double size, double x, double y, double maxWidth,
              Align align = Align::kLeft) {
    font(face, size);
    const double w = width(text);
    if (w > maxWidth && w > 0) font(face, std::max(size * 0.6, size * maxWidth / w));
    this->text(text, x, y, align);
  }

  void line(double x1, double y1, double x2, double y2, double width) {
    cairo_set_line_width(cr_, width);
    cairo_move_to(cr_, x1, y1);
    cairo_line_to(cr_, x2, y2);
    cairo_stroke(cr_);
  }

  void rectangle(const PageBox& box, double width) {
    cairo_set_line_width(cr_, width);
    cairo_rectangle(cr_, box.left, box.top, box.width, box.height);
    cairo_stroke(cr_);
  }

  void dashed(bool on) {
    const double dash[] = {1.5, 1.5};
    cairo_set_dash(cr_, dash, on ? 2 : 0, 0);
  }

 private:
  cairo_t* cr_;
  const PageFonts& fonts_;
};

double bottom(const PageBox& box) {
  return box.top + box.height;
}
double right(const PageBox& box) {
  return box.left + box.width;
}

bool overlaps(const PageBox& a, const PageBox& b) {
  return a.left < right(b) && b.left < right(a) && a.top < bottom(b) && b.top < bottom(a);
}

bool inside(const PageBox& inner, const PageBox& outer) {
  return inner.left >= outer.left && right(inner) <= right(outer) && inner.top >= outer.top &&
         bottom(inner) <= bottom(outer);
}

// "50", "2.5", "-1000": a round length as the scale bar and the axes print it.
std::string roundText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string shown = text;
  shown.erase(shown.find_last_not_of('0') + 1);
  if (shown.back() == '.') shown.pop_back();
  return shown == "-0" ? "0" : shown;
}

// ---- The page ----------------------------------------------------------------------------

// The log table's columns: the printed form's, then the two for the pilot's times.
struct Column {
  const char* heading;
  int characters;
};
constexpr std::array<Column, 12> kColumns = {{{"WAYPOINT", 12},
                                              {"FREQ.", 6},
                                              {"DIST.", 6},
                                              {"CRS", 3},
                                              {"WDIR", 4},
                                              {"WVEL", 4},
                                              {"HDG", 3},
                                              {"GS", 4},
                                              {"ETE", 8},
                                              {"FUEL", 6},
                                              {"EST.", 8},
                                              {"ACTUAL", 8}}};
enum ColumnIndex {
  kWaypointColumn,
  kFrequencyColumn,
  kDistanceColumn,
  kCourseColumn,
  kWindDirectionColumn,
  kWindSpeedColumn,
  kHeadingColumn,
  kGroundSpeedColumn,
  kTimeColumn,
  kFuelColumn,
  kEstimateColumn,
  kActualColumn,
};

// One row of the log table: two lines of cells.
struct TableRow {
  std::array<std::string, kColumns.size()> first;
  std::array<std::string, kColumns.size()> second;
  bool totals = false;
};

std::vector<TableRow> tableRows(const KneeboardPlan& plan) {
  std::vector<TableRow> rows;
  if (!plan.waypoints.empty()) {
    const KneeboardWaypoint& departure = plan.waypoints.front();
    TableRow row;
    row.first[kWaypointColumn] = departure.name;
    row.first[kFrequencyColumn] = departure.frequency1;
    row.second[kWaypointColumn] = departure.identifier;
    row.second[kFrequencyColumn] = departure.frequency2;
    rows.push_back(row);
  }
  for (const planner::FormLineCells& c : plan.lines) {
    TableRow row;
    row.first = {c.name,          c.frequency, c.distance, c.course,
                 c.windDirection, c.windSpeed, c.heading,  c.groundSpeed,
                 c.time,          c.fuel,      "",         ""};
    row.second[kWaypointColumn] = c.identifier;
    row.second[kFrequencyColumn] = c.frequency2;
    rows.push_back(row);
  }
  TableRow totals;
  totals.totals = true;
  totals.first[kWaypointColumn] = "TRIP TOTALS";
  totals.first[kDistanceColumn] = plan.totals.distance;
  totals.first[kGroundSpeedColumn] = plan.totals.groundSpeed;
  totals.first[kTimeColumn] = plan.totals.time;
  totals.first[kFuelColumn] = plan.totals.fuel;
  rows.push_back(totals);
  return rows;
}

class KneeboardWriter {
 public:
  KneeboardWriter(cairo_t* cr, const PageFonts& fonts, const KneeboardPlan& plan, PageSize size)
      : pen_(cr, fonts), plan_(plan), rows_(tableRows(plan)) {
    content_ = {kMargin, kMargin, size.width - 2 * kMargin, size.height - 2 * kMargin};
    // The table's font: as large as 7.2 points where the page is wide enough.
    int characters = 0;
    for (const Column& c : kColumns)
      characters += c.characters + 1;
    pen_.font(Face::kMono, 10);
    const double advance = pen_.width("0") / 10;  // per point of size
    tableFont_ = std::min(7.2, content_.width / (characters * advance));
    charWidth_ = tableFont_ * advance;
    const double extra = content_.width - characters * charWidth_;
    double x = content_.left;
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
      columnLeft_[i] = x;
      double w = (kColumns[i].characters + 1) * charWidth_;
      // What is left over widens the columns the pilot writes in.
      if (i == kEstimateColumn || i == kActualColumn) w += extra / 2;
      x += w;
    }
    columnLeft_[kColumns.size()] = x;
    rowHeight_ = tableFont_ * 2.6;
    headingHeight_ = tableFont_ * 1.8;
    notesHeight_ = tableFont_ * (plan.incomplete ? 3.4 : 2.0);
  }

  int write() {
    const double headerBottom = header(false);
    const double footerTop = footerTopY();
    const double room = footerTop - kGap - (headerBottom + kGap);
    const double airspaceNeed = airspaceTableHeight(plan_.airspaces, tableFont_);  // all of it
    const double tableNeed =
        tableHeight(rows_.size()) + (airspaceNeed > 0 ? airspaceNeed + kGap : 0);
    double mapHeight = kMapHeight;
    double profileHeight = kProfileHeight;
    const double rest = room - tableNeed - 2 * kGap;
    if (rest >= kLeastMapHeight + kLeastProfileHeight) {
      // All on one page: the map takes what the profile leaves.
      profileHeight = std::min(kProfileHeight, rest * 0.33);
      mapHeight = std::min(kLargestMapHeight, rest - profileHeight);
    }
    double top = headerBottom + kGap;
    map({content_.left, top, content_.width, mapHeight});
    top += mapHeight + kGap;
    profile({content_.left, top, content_.width, profileHeight});
    top += profileHeight + kGap;

    // The airspace table under the log, and on pages of their own the rows that do not fit.
    const double logEnd = logEndY(top, footerTop);
    const std::vector<AirspaceTablePart> parts =
        airspaceTableParts(plan_.airspaces, tableFont_, footerTop - logEnd - kGap,
                           footerTop - continuedHeaderBottom() - kGap);
    const int pages = pageCount(top, footerTop) +
                      static_cast<int>(std::count_if(parts.begin(), parts.end(),
                                                     [](const auto& p) { return !p.underLog; }));
    std::size_t next = 0;
    std::size_t part = 0;
    for (int page = 1; page <= pages; ++page) {
      if (page > 1) {
        cairo_show_page(pen_.cr());
        top = header(true) + kGap;
      }
      const bool logHere = next < rows_.size();
      if (logHere) next = table(next, top, footerTop);
      if (next == rows_.size() && part < parts.size() && parts[part].underLog == logHere) {
        drawAirspaceTable(pen_.cr(), pen_.face(Face::kMono), pen_.face(Face::kMonoBold),
                          plan_.airspaces, parts[part],
                          {content_.left, logHere ? logEnd + kGap : top, content_.width, 0},
                          tableFont_, plan_.altitudeText, plan_.distanceUnit);
        ++part;
      }
      footer(page, pages);
    }
    cairo_show_page(pen_.cr());
    return pages;
  }

 private:
  double footerTopY() const { return bottom(content_) - 18; }

  double tableHeight(std::size_t rows) const {
    return headingHeight_ + static_cast<double>(rows) * rowHeight_ + notesHeight_;
  }

  // The rows from `first` that fit from `top` to `limit`, the notes with the last row.
  std::size_t rowsFitting(std::size_t first, double top, double limit) const {
    std::size_t count = 0;
    while (first + count < rows_.size()) {
      const bool last = first + count + 1 == rows_.size();
      const double need =
          headingHeight_ + static_cast<double>(count + 1) * rowHeight_ + (last ? notesHeight_ : 0);
      if (top + need > limit) break;
      ++count;
    }
    // A page too small for even one row still takes one, so the log always ends.
    return std::max<std::size_t>(count, 1);
  }

  int pageCount(double firstTop, double limit) const {
    int pages = 1;
    std::size_t next = rowsFitting(0, firstTop, limit);
    const double continuedTop = continuedHeaderBottom() + kGap;
    while (next < rows_.size()) {
      next += rowsFitting(next, continuedTop, limit);
      ++pages;
    }
    return pages;
  }

  double continuedHeaderBottom() const { return content_.top + 16; }

  // Where the log's notes end on its last page.
  double logEndY(double firstTop, double limit) const {
    std::size_t first = 0;
    double top = firstTop;
    std::size_t next = rowsFitting(0, firstTop, limit);
    while (next < rows_.size()) {
      first = next;
      top = continuedHeaderBottom() + kGap;
      next += rowsFitting(next, top, limit);
    }
    return top + tableHeight(next - first);
  }

  // ---- Header and footer ----

  double header(bool continued) {
    const double top = content_.top;
    pen_.colour(kInk);
    if (continued) {
      pen_.fitted(plan_.title + " (CONTINUED)", Face::kSansBold, 10, content_.left, top + 10,
                  content_.width);
      pen_.colour(kInk);
      pen_.line(content_.left, top + 14, right(content_), top + 14, 0.6);
      return continuedHeaderBottom();
    }
    // The form's departure block: the times the pilot writes down.
    const double boxWidth = std::min(124.0, content_.width * 0.35);
    const double labelWidth = boxWidth - 3 * 32;
    const double cell = (boxWidth - labelWidth) / 3;
    const double boxLeft = right(content_) - boxWidth;
    const double line = 9.5;
    pen_.font(Face::kSansBold, 5.6);
    const std::array<const char*, 3> columns = {"DEPART.", "ARRIVAL", "ENROUTE"};
    for (std::size_t i = 0; i < columns.size(); ++i)
      pen_.text(columns[i], boxLeft + labelWidth + cell * (static_cast<double>(i) + 0.5), top + 6.8,
                Align::kCentre);
    pen_.text("CLOCK", boxLeft + 2, top + line + 6.8);
    pen_.text("TACH.", boxLeft + 2, top + 2 * line + 6.8);
    pen_.rectangle({boxLeft, top, boxWidth, 3 * line}, 0.6);
    for (int r = 1; r <= 2; ++r)
      pen_.line(boxLeft, top + r * line, right(content_), top + r * line, 0.4);
    for (int c = 0; c < 3; ++c) {
      const double x = boxLeft + labelWidth + c * cell;
      pen_.line(x, top, x, top + 3 * line, 0.4);
    }

    // The title and the lines below it, those below the block across the page; one size for
    // all the lines, the largest up to 7 points at which each fits.
    const double besideBox = boxLeft - content_.left - 8;
    pen_.fitted(plan_.title, Face::kSansBold, 11, content_.left, top + 10, besideBox);
    const double lineGap = 8.6;
    const auto room = [&](std::size_t i) {
      const double baseline = top + 10 + lineGap * static_cast<double>(i + 1);
      return baseline - 6.5 > top + 3 * line ? content_.width : besideBox;
    };
    double size = 7;
    pen_.font(Face::kSans, 1);
    for (std::size_t i = 0; i < plan_.facts.size(); ++i)
      if (pen_.width(plan_.facts[i]) > 0)
        size = std::min(size, room(i) / pen_.width(plan_.facts[i]));
    double y = top + 10;
    for (std::size_t i = 0; i < plan_.facts.size(); ++i) {
      y += lineGap;
      pen_.fitted(plan_.facts[i], Face::kSans, size, content_.left, y, room(i));
    }
    const double end = std::max(y, top + 3 * line) + 4;
    pen_.line(content_.left, end, right(content_), end, 0.6);
    return end;
  }

  void footer(int page, int pages) {
    const double y = bottom(content_);
    pen_.colour(kInk);
    pen_.fitted(plan_.caution, Face::kSansBold, 7, content_.left + content_.width / 2, y - 9,
                content_.width, Align::kCentre);
    pen_.colour(kFaint);
    pen_.font(Face::kSans, 5.5);
    pen_.text(plan_.maker, content_.left, y);
    pen_.text("PAGE " + std::to_string(page) + " OF " + std::to_string(pages), right(content_), y,
              Align::kRight);
  }

  // ---- The route map ----

  void map(const PageBox& box) {
    pen_.colour(kInk);
    pen_.rectangle(box, 0.6);
    const double inset = 18;
    const PageBox area{box.left + inset, box.top + inset, box.width - 2 * inset,
                       box.height - 2 * inset - 8};
    std::vector<std::optional<GeoPoint>> positions;
    for (const KneeboardWaypoint& w : plan_.waypoints)
      positions.push_back(w.position);
    const MapProjection projection = projectRoute(positions, area);
    const auto& p = projection.points;
    drawMapAirspaces(pen_.cr(), pen_.face(Face::kSans), plan_.airspaces, projection, box);

    pen_.colour(kRoute);
    for (std::size_t i = 1; i < p.size(); ++i)
      if (p[i - 1] && p[i]) pen_.line(p[i - 1]->x, p[i - 1]->y, p[i]->x, p[i]->y, 1.3);

    std::vector<PageBox> taken;
    for (std::size_t i = 0; i < p.size(); ++i) {
      if (!p[i]) continue;
      marker(*p[i], plan_.waypoints[i].kind, i == 0 || i + 1 == p.size());
      taken.push_back({p[i]->x - 4, p[i]->y - 4, 8, 8});
    }
    for (std::size_t i = 1; i < p.size() && i < plan_.legCourses.size(); ++i)
      if (p[i - 1] && p[i]) legLabel(*p[i - 1], *p[i], i, taken);
    for (std::size_t i = 0; i < p.size(); ++i)
      if (p[i]) waypointLabel(*p[i], plan_.waypoints[i].label, box, taken);

    northArrow(right(box) - 12, box.top + 6);
    scaleBar(box, projection.pointsPerStatuteMile);

    pen_.colour(kFaint);
    pen_.font(Face::kSans, 5.2);
    char latitude[64];
    std::snprintf(latitude, sizeof latitude, "%.1f\xF8 %s", std::fabs(projection.referenceLatitude),
                  projection.referenceLatitude >= 0 ? "N" : "S");
    pen_.text("MERCATOR, TRUE SCALE AT " + std::string(latitude), right(box) - 4, bottom(box) - 9.5,
              Align::kRight);
    pen_.text("COURSES MAGNETIC, DISTANCES " + plan_.distanceUnit, right(box) - 4,
              bottom(box) - 3.5, Align::kRight);
    std::string unplaced;
    for (std::size_t i = 0; i < p.size(); ++i)
      if (!p[i]) unplaced += (unplaced.empty() ? "" : ", ") + plan_.waypoints[i].label;
    if (!unplaced.empty())
      pen_.text("NOT ON THE MAP (POSITION NOT KNOWN): " + unplaced, box.left + 4, box.top + 8);
  }

  // Squares of the label's height end to end along a label turned by `angle` about `centre`,
  // its text centred on the point at local height `middle`: what it covers, near enough.
  static std::vector<PageBox> turnedBoxes(const PagePoint& centre, double angle, double width,
                                          double height, double middle) {
    std::vector<PageBox> boxes;
    const int count = std::max(1, static_cast<int>(std::ceil(width / height)));
    for (int i = 0; i < count; ++i) {
      const double along = -width / 2 + height * (i + 0.5);
      const double x = centre.x + along * std::cos(angle) - middle * std::sin(angle);
      const double y = centre.y + along * std::sin(angle) + middle * std::cos(angle);
      boxes.push_back({x - height / 2, y - height / 2, height, height});
    }
    return boxes;
  }

  // Course and distance along the leg, upright, on the side of it where they cover nothing
  // drawn before.
  void legLabel(const PagePoint& from, const PagePoint& to, std::size_t leg,
                std::vector<PageBox>& taken) {
    const std::string text = plan_.legCourses[leg] + "\xF8 " + roundTenth(plan_.legDistances[leg]);
    double angle = std::atan2(to.y - from.y, to.x - from.x);
    if (angle > std::numbers::pi / 2) angle -= std::numbers::pi;
    if (angle < -std::numbers::pi / 2) angle += std::numbers::pi;
    const PagePoint middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
    pen_.font(Face::kSans, 6.2);
    const double w = pen_.width(text);
    const double h = 6.2;
    double baseline = -2.5;  // above the leg; below it at 2.5 + h
    std::vector<PageBox> covered = turnedBoxes(middle, angle, w, h, baseline - h / 2);
    const auto free = [&](const std::vector<PageBox>& boxes) {
      return std::none_of(boxes.begin(), boxes.end(), [&](const PageBox& b) {
        return std::any_of(taken.begin(), taken.end(),
                           [&](const PageBox& t) { return overlaps(b, t); });
      });
    };
    if (!free(covered)) {
      std::vector<PageBox> below = turnedBoxes(middle, angle, w, h, 2.5 + h / 2);
      if (free(below)) {
        baseline = 2.5 + h - 1;
        covered = std::move(below);
      }
    }
    taken.insert(taken.end(), covered.begin(), covered.end());
    pen_.colour(kRoute);
    cairo_t* cr = pen_.cr();
    cairo_save(cr);
    cairo_translate(cr, middle.x, middle.y);
    cairo_rotate(cr, angle);
    pen_.text(text, 0, baseline, Align::kCentre);
    cairo_restore(cr);
  }

  static std::string roundTenth(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
  }

  void marker(const PagePoint& at, WaypointKind kind, bool end) {
    cairo_t* cr = pen_.cr();
    cairo_new_path(cr);
    switch (kind) {
      case WaypointKind::kVor:
        for (int i = 0; i < 6; ++i) {
          const double a = std::numbers::pi / 3 * i;
          const double x = at.x + 3.6 * std::cos(a);
          const double y = at.y + 3.6 * std::sin(a);
          if (i == 0)
            cairo_move_to(cr, x, y);
          else
            cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
        break;
      case WaypointKind::kUserWaypoint:
        cairo_move_to(cr, at.x, at.y - 3.8);
        cairo_line_to(cr, at.x + 3.4, at.y + 2.2);
        cairo_line_to(cr, at.x - 3.4, at.y + 2.2);
        cairo_close_path(cr);
        break;
      case WaypointKind::kAirport:
      case WaypointKind::kNdb:
        cairo_arc(cr, at.x, at.y, 3.0, 0, 2 * std::numbers::pi);
        break;
    }
    if (end)
      pen_.colour(kRoute);
    else
      cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    pen_.colour(kInk);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    if (kind == WaypointKind::kNdb) {
      cairo_arc(cr, at.x, at.y, 0.9, 0, 2 * std::numbers::pi);
      cairo_fill(cr);
    }
  }

  // The label beside its point where it stays in the frame and clear of what is there.
  void waypointLabel(const PagePoint& at, const std::string& label, const PageBox& frame,
                     std::vector<PageBox>& taken) {
    pen_.font(Face::kSansBold, 7);
    const double w = pen_.width(label);
    const double h = 7;
    const std::array<PagePoint, 6> offsets = {
        {{5, -5}, {-5 - w, -5}, {5, 5 + h}, {-5 - w, 5 + h}, {-w / 2, -7}, {-w / 2, 7 + h}}};
    PagePoint place{at.x + offsets[0].x, at.y + offsets[0].y};
    for (const PagePoint& o : offsets) {
      const PageBox box{at.x + o.x - 1, at.y + o.y - h, w + 2, h + 2};
      if (!inside(box, frame)) continue;
      if (std::any_of(taken.begin(), taken.end(),
                      [&](const PageBox& t) { return overlaps(box, t); }))
        continue;
      place = {at.x + o.x, at.y + o.y};
      break;
    }
    taken.push_back({place.x - 1, place.y - h, w + 2, h + 2});
    pen_.colour(kInk);
    pen_.text(label, place.x, place.y);
  }

  void northArrow(double x, double top) {
    cairo_t* cr = pen_.cr();
    pen_.colour(kInk);
    cairo_move_to(cr, x, top + 4);
    cairo_line_to(cr, x + 3, top + 12);
    cairo_line_to(cr, x, top + 10);
    cairo_line_to(cr, x - 3, top + 12);
    cairo_close_path(cr);
    cairo_fill(cr);
    pen_.line(x, top + 10, x, top + 20, 0.8);
    pen_.font(Face::kSansBold, 6.5);
    pen_.text("N", x, top + 27, Align::kCentre);
  }

  // A round length in display units, about a third of the frame wide, true on the reference
  // latitude.
  void scaleBar(const PageBox& box, double pointsPerMile) {
    const double pointsPerUnit = pointsPerMile / plan_.unitFactor;
    if (!(pointsPerUnit > 0) || !std::isfinite(pointsPerUnit)) return;
    const double length = roundLengthBelow(box.width * 0.3 / pointsPerUnit);
    const double w = length * pointsPerUnit;
    const double x = box.left + 8;
    const double y = bottom(box) - 6;
    cairo_t* cr = pen_.cr();
    pen_.colour(kInk);
    cairo_rectangle(cr, x, y - 3, w / 2, 3);
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.6);
    cairo_rectangle(cr, x, y - 3, w, 3);
    cairo_stroke(cr);
    pen_.font(Face::kSans, 5.5);
    pen_.text("0", x, y - 5, Align::kCentre);
    pen_.text(roundText(length) + " " + plan_.distanceUnit, x + w, y - 5, Align::kCentre);
  }

  // ---- The profile ----

  // Distance along the route against altitude: the fields, the climb to the top of climb
  // inside its leg, the cruise, and the waypoints.
  void profile(const PageBox& box) {
    pen_.colour(kInk);
    pen_.rectangle(box, 0.6);
    const PageBox plot{box.left + 30, box.top + 14, box.width - 42, box.height - 26};
    std::vector<double> along = {0};
    for (std::size_t leg = 1; leg < plan_.legDistances.size(); ++leg)
      along.push_back(along.back() + plan_.legDistances[leg]);
    const double total = along.back() > 0 ? along.back() : 1;
    const double departure =
        plan_.waypoints.empty() ? 0 : plan_.waypoints.front().elevationFeet.value_or(0);
    const std::optional<double> destination =
        plan_.waypoints.empty() ? std::nullopt : plan_.waypoints.back().elevationFeet;
    const double highest = std::max({plan_.altitudeFeet, departure, destination.value_or(0),
                                     plan_.terrain ? terrainHighestFeet(*plan_.terrain) : 0.0});
    const double lowest = std::min({0.0, departure, destination.value_or(0)});
    const double step = roundStepAbove(std::max(highest * 1.15 - lowest, 1000.0), 4);
    const double top = std::ceil(highest * 1.15 / step) * step;
    const double base = std::floor(lowest / step) * step;
    const auto X = [&](double d) {
      return plot.left + std::clamp(d / total, 0.0, 1.0) * plot.width;
    };
    const auto Y = [&](double a) { return bottom(plot) - (a - base) / (top - base) * plot.height; };

    pen_.font(Face::kSans, 5.5);
    for (double a = base; a <= top + step / 2; a += step) {
      pen_.colour(kGrid);
      pen_.line(plot.left, Y(a), right(plot), Y(a), 0.3);
      pen_.colour(kInk);
      pen_.text(roundText(a), plot.left - 3, Y(a) + 2, Align::kRight);
    }
    pen_.text("FT", box.left + 4, box.top + 8);
    const double unitLeft =
        right(box) - 4 -
        pen_.text(plan_.distanceUnit, right(box) - 4, bottom(plot) + 8, Align::kRight);
    const double xStep = roundStepAbove(total, 6);
    for (double d = 0; d <= total + xStep / 1000; d += xStep) {
      pen_.line(X(d), bottom(plot), X(d), bottom(plot) + 2, 0.5);
      const std::string tick = roundText(d);
      if (X(d) + pen_.width(tick) / 2 < unitLeft - 2)
        pen_.text(tick, X(d), bottom(plot) + 8, Align::kCentre);
    }

    // The waypoints along the route, their names above the plot.
    double labelsEnd = -1e9;
    pen_.font(Face::kSansBold, 5.5);
    for (std::size_t i = 0; i < along.size() && i < plan_.waypoints.size(); ++i) {
      const double x = X(along[i]);
      if (i > 0 && i + 1 < along.size()) {
        pen_.colour(kGrid);
        pen_.dashed(true);
        pen_.line(x, plot.top, x, bottom(plot), 0.4);
        pen_.dashed(false);
      }
      const std::string& label = plan_.waypoints[i].label;
      const double w = pen_.width(label);
      const Align align = i == 0                  ? Align::kLeft
                          : i + 1 == along.size() ? Align::kRight
                                                  : Align::kCentre;
      const double start = align == Align::kLeft ? x : align == Align::kRight ? x - w : x - w / 2;
      if (start < labelsEnd + 2) continue;
      pen_.colour(kInk);
      pen_.text(label, x, plot.top - 3, align);
      labelsEnd = start + w;
    }

    drawProfileAirspaces(pen_.cr(), pen_.face(Face::kSans), plan_.airspaces, plot, X, Y, base, top);

    // The fields.
    cairo_t* cr = pen_.cr();
    pen_.colour(kGround);
    cairo_rectangle(cr, X(0), Y(departure), 4, Y(base) - Y(departure));
    cairo_fill(cr);
    if (destination) {
      cairo_rectangle(cr, X(total) - 4, Y(*destination), 4, Y(base) - Y(*destination));
      cairo_fill(cr);
    }
    const ProfilePlot terrainPlot{cr, X, Y, base, along};
    if (plan_.terrain) {
      for (const ProfileLabel& label : drawTerrain(terrainPlot, *plan_.terrain)) {
        pen_.colour(label.warning ? kWarning : kInk);
        pen_.font(Face::kSansBold, 5.5);
        pen_.text(label.text, label.x, label.y, label.alignRight ? Align::kRight : Align::kLeft);
      }
    } else {
      pen_.colour(kFaint);
      pen_.font(Face::kSans, 6);
      pen_.text(kNoTerrainText, plot.left + plot.width / 2, Y(base) - 3, Align::kCentre);
    }

    // Climb, cruise, and the way down to the destination field, which the plan leaves open.
    const double toc = std::clamp(plan_.climbDistance, 0.0, total);
    // With the ground known the descent is drawn (the log is unchanged), else the drop.
    const bool descent = plan_.terrain && destination;
    const double tod =
        descent ? std::clamp(total - plan_.terrain->descentDistance, toc, total) : total;
    pen_.colour(kRoute);
    cairo_set_line_width(cr, 1.4);
    cairo_move_to(cr, X(0), Y(departure));
    cairo_line_to(cr, X(toc), Y(plan_.altitudeFeet));
    cairo_line_to(cr, X(tod), Y(plan_.altitudeFeet));
    if (descent) cairo_line_to(cr, X(total), Y(*destination));
    cairo_stroke(cr);
    if (plan_.terrain) drawClimbWarningMark(terrainPlot, *plan_.terrain);
    if (destination && !descent) {
      pen_.dashed(true);
      pen_.line(X(total), Y(plan_.altitudeFeet), X(total), Y(*destination), 0.8);
      pen_.dashed(false);
    }
    cairo_arc(cr, X(toc), Y(plan_.altitudeFeet), 1.8, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    pen_.font(Face::kSansBold, 5.8);
    const bool tocLeft = X(toc) > plot.left + plot.width * 0.7;
    pen_.text("TOC " + plan_.climbTime, X(toc) + (tocLeft ? -3 : 3), Y(plan_.altitudeFeet) - 3,
              tocLeft ? Align::kRight : Align::kLeft);
    pen_.font(Face::kSans, 5.8);
    pen_.text(plan_.altitudeText + " FT", X((toc + total) / 2), Y(plan_.altitudeFeet) + 7,
              Align::kCentre);
    pen_.colour(kInk);
    pen_.text(roundText(departure) + " FT", X(0) + 6, Y(departure) - 2);
    if (destination)
      pen_.text(roundText(*destination) + " FT", X(total) - 6, Y(*destination) - 2, Align::kRight);
  }

  // ---- The log ----

  std::size_t table(std::size_t first, double top, double limit) {
    const std::size_t count = rowsFitting(first, top, limit);
    tableHeading(top);
    double y = top + headingHeight_;
    for (std::size_t i = first; i < first + count; ++i) {
      tableRow(rows_[i], y);
      y += rowHeight_;
    }
    tableRules(top, y);
    if (first + count == rows_.size()) notes(y);
    return first + count;
  }

  void tableHeading(double top) {
    pen_.colour(kInk);
    pen_.font(Face::kMonoBold, tableFont_ * 0.95);
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
      const double centre = (columnLeft_[i] + columnLeft_[i + 1]) / 2;
      pen_.text(kColumns[i].heading, centre, top + headingHeight_ - tableFont_ * 0.5,
                Align::kCentre);
    }
  }

  void tableRow(const TableRow& row, double top) {
    pen_.colour(kInk);
    const double firstLine = top + tableFont_ * 1.15;
    const double secondLine = top + tableFont_ * 2.25;
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
      const double x = columnLeft_[i] + charWidth_ / 2;
      pen_.font(row.totals || i == kWaypointColumn ? Face::kMonoBold : Face::kMono, tableFont_);
      if (!trimmed(row.first[i]).empty()) pen_.text(row.first[i], x, firstLine);
      pen_.font(Face::kMono, tableFont_ * 0.9);
      if (!trimmed(row.second[i]).empty()) pen_.text(row.second[i], x, secondLine);
    }
  }

  void tableRules(double top, double end) {
    pen_.colour(kInk);
    const double left = columnLeft_.front();
    const double rightEdge = columnLeft_.back();
    pen_.line(left, top, rightEdge, top, 0.7);
    pen_.line(left, top + headingHeight_, rightEdge, top + headingHeight_, 0.7);
    for (double y = top + headingHeight_ + rowHeight_; y < end - 0.5; y += rowHeight_)
      pen_.line(left, y, rightEdge, y, 0.3);
    pen_.line(left, end, rightEdge, end, 0.7);
    for (std::size_t i = 0; i <= kColumns.size(); ++i)
      pen_.line(columnLeft_[i], top, columnLeft_[i], end,
                i == 0 || i == kColumns.size() || i == kEstimateColumn ? 0.7 : 0.3);
  }

  void notes(double y) {
    const double centre = content_.left + content_.width / 2;
    pen_.colour(kInk);
    pen_.font(Face::kMonoBold, tableFont_);
    pen_.text(planner::kCloseFlightPlanText, centre, y + tableFont_ * 1.5, Align::kCentre);
    if (plan_.incomplete) {
      pen_.colour(kWarning);
      pen_.text(planner::kIncompletePlanText, centre, y + tableFont_ * 2.9, Align::kCentre);
    }
  }

  Pen pen_;
  const KneeboardPlan& plan_;
  std::vector<TableRow> rows_;
  PageBox content_;
  double tableFont_ = 7;
  double charWidth_ = 4;
  std::array<double, kColumns.size() + 1> columnLeft_{};
  double rowHeight_ = 18;
  double headingHeight_ = 12;
  double notesHeight_ = 14;
};

cairo_status_t collect(void* closure, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
  bytes->insert(bytes->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

cairo_status_t drawPages(const KneeboardPlan& plan, PageFormat format, const PageFonts& fonts,
                         KneeboardPdf& pdf) {
  const PageSize size = pageSize(format);
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_pdf_surface_create_for_stream(collect, &pdf.bytes, size.width, size.height),
      cairo_surface_destroy);
  const std::string created = plan.createdUtc.substr(0, 19);
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE,
                                 cp437Utf8("FLIGHT PLAN " + plan.title).c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, plan.maker.c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATE_DATE, created.c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_MOD_DATE, created.c_str());
  {
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()),
                                                                cairo_destroy);
    KneeboardWriter writer(cr.get(), fonts, plan, size);
    pdf.pages = writer.write();
  }
  cairo_surface_finish(surface.get());
  return cairo_surface_status(surface.get());
}

}  // namespace

PageSize pageSize(PageFormat format) {
  switch (format) {
    case PageFormat::kA5:
      return {148 * kPointsPerMillimetre, 210 * kPointsPerMillimetre};
    case PageFormat::kHalfLetter:
      return {5.5 * 72, 8.5 * 72};
  }
  return {};
}

KneeboardPdf renderKneeboardPdf(const KneeboardPlan& plan, PageFormat format) {
  const FontSession session;
  KneeboardPdf pdf;
  cairo_status_t status = CAIRO_STATUS_SUCCESS;
  {
    const PageFonts fonts;
    status = drawPages(plan, format, fonts, pdf);
  }
  if (status != CAIRO_STATUS_SUCCESS) {
    throw KneeboardFailure{std::string("the PDF could not be drawn: ") +
                           cairo_status_to_string(status)};
  }
  return pdf;
}

}  // namespace vx
