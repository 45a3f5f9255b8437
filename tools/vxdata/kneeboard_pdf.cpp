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

#include "kit/core/trailing_blanks.h"
#include "tools/vxdata/label_board.h"
#include "tools/vxdata/xml_text.h"

namespace vx {
namespace {

// A point is 1/72 inch and an inch 25.4 mm, so the 148 mm of an A5 page's width come to about
// 419.5 points.
constexpr double kPointsPerMillimetre = 72.0 / 25.4;
// Page lengths are in points, and y grows down the page, as cairo has it: "above" means a smaller
// y.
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
constexpr double kLeastMapHeight = 100;
constexpr double kLargestMapHeight = 300;
constexpr double kProfileHeight = 100;

// The texts of the map and the profile: none smaller than 7 points, and none closer than the
// clearance to another text or a line of the route.
constexpr double kLabelFont = 7.5;
constexpr double kLegLabelFont = 7;
constexpr double kNoteFont = 7;
constexpr double kNoteLine = 8.5;
constexpr double kLabelClearance = 0.8;
// The DejaVu faces' ascent and ascent plus descent, per point of size.
constexpr double kAscent = 0.928;
constexpr double kTextHeight = 1.164;
constexpr double kLeastProfileHeight = 74;

// ---- Fonts ------------------------------------------------------------------------------

enum class Face { kSans, kSansBold, kMono, kMonoBold };

struct FontFace {
  const char* family;
  int weight;
};
// In the order of Face, whose values index this array and the loaded faces.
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
  // Cairo goes first, as its font caches can still refer to fontconfig's patterns, which must be
  // let go before fontconfig shuts down.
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
  // The destructor doesn't run for an object whose constructor throws, so the faces loaded before
  // the failure are released here. Those not reached are still null and are skipped.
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

  // The face stays owned by this object; callers must not destroy it.
  cairo_font_face_t* operator[](Face face) const { return faces_[static_cast<std::size_t>(face)]; }

 private:
  // Fontconfig answers with its nearest match instead of failing when a font is missing, so the
  // match's own family and weight are compared with those wanted. The caller owns the face
  // returned.
  static cairo_font_face_t* load(const FontFace& wanted) {
    const std::string name =
        std::string(wanted.family) + (wanted.weight == FC_WEIGHT_BOLD ? " Bold" : "");
    const KneeboardFailure missing{"the font " + name +
                                   " is not installed (Debian package fonts-dejavu-core)"};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(wanted.family));
    FcPatternAddInteger(pattern, FC_WEIGHT, wanted.weight);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // FcFontMatch expects a pattern that has been through both substitutions; they apply the
    // configuration's rules and fill in the properties left open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) throw missing;
    FcChar8* family = nullptr;
    int weight = -1;
    // The family is a pointer into the match, so it has to be compared before the match is
    // destroyed below.
    const bool same = FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
                      FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch &&
                      std::string_view(reinterpret_cast<const char*>(family)) == wanted.family &&
                      weight == wanted.weight;
    // Cairo keeps what it needs of the pattern, so the match can be freed right after, whether or
    // not a face was made.
    cairo_font_face_t* face = same ? cairo_ft_font_face_create_for_pattern(match) : nullptr;
    FcPatternDestroy(match);
    // On failure cairo returns an object in an error state rather than null, so the status is
    // tested as well.
    if (face == nullptr || cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
      if (face != nullptr) cairo_font_face_destroy(face);
      throw missing;
    }
    return face;
  }

  void release() {
    // By reference, so that the array's own entries become null and a second release does nothing.
    for (cairo_font_face_t*& face : faces_) {
      if (face != nullptr) cairo_font_face_destroy(face);
      face = nullptr;
    }
  }

  std::array<cairo_font_face_t*, kFaces.size()> faces_{};
};

// ---- Drawing helpers ---------------------------------------------------------------------

enum class Align { kLeft, kCentre, kRight };

// Strips blanks only. A text of nothing but blanks becomes empty, by which the table recognises
// cells with nothing to draw.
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
    // Without hinting, widths grow in proportion to the font size. The fitting below depends on
    // that: it measures at one size and works out another by division.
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
    // The advance, not the inked width, so that leading and trailing blanks count and padded texts
    // line up.
    return extents.x_advance;
  }

  // At the baseline y; returns the width drawn.
  double text(std::string_view text, double x, double y, Align align = Align::kLeft) {
    // x is the left edge, the middle or the right edge of the text, by the alignment; it is moved
    // to the left edge, where cairo starts drawing.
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
    // At size 10, a text 200 wide in a space of 150 is set at 7.5. One 400 wide would need 3.75,
    // but stops at 6 and runs past the space. The chosen font stays set afterwards.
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

  // A count of zero dashes makes lines solid again. The setting lasts, so whoever turns it on must
  // turn it off.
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

// "50", "2.5", "-1000": a round length as the scale bar and the axes print it.
std::string roundText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  // Zeros are stripped only back to the decimal point, which protects those before it: 50 goes
  // "50.00", "50.", "50", and 2.5 goes "2.50", "2.5". A tiny negative such as -0.001 ends as "-0"
  // and is shown as "0".
  std::string shown = text;
  shown.erase(shown.find_last_not_of('0') + 1);
  if (shown.back() == '.') shown.pop_back();
  return shown == "-0" ? "0" : shown;
}

// ---- The page ----------------------------------------------------------------------------

// The log table's columns: the printed form's. Directions of the wind are true, courses and
// headings magnetic, as the planner computes them.
struct Column {
  const char* heading;
  int characters;  // the widest of heading and figures
};
constexpr std::array<Column, 10> kColumns = {{{"WAYPOINT", 12},
                                              {"FREQ.", 11},
                                              {"DIST.", 6},
                                              {"CRS M", 5},
                                              {"WDIR T", 6},
                                              {"WVEL", 4},
                                              {"HDG M", 5},
                                              {"GS", 4},
                                              {"ETE", 8},
                                              {"FUEL", 6}}};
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
};
// Room between the columns' texts, in characters.
constexpr double kColumnPadding = 0.3;
// The log's font size where the page is wide enough; A5 gives a little over 9 points.
constexpr double kLargestLogFont = 9.5;
constexpr double kAirspaceTableFont = 7.2;
constexpr double kLineSpacing = 1.17;  // of the log's font size: clear of the text's height

using TableLine = std::array<std::string, kColumns.size()>;

// One row of the log table, as the printed form's block: the figures; the identifier, the
// second frequency and the line for the estimates; the line for the actual figures. The
// departure has no estimate of its own: the header's block takes its times.
struct TableRow {
  std::vector<TableLine> lines;
  bool totals = false;
  bool writtenLines = false;  // the second and third lines are the estimate and actual ones
};

TableRow blockRow(const TableLine& figures, std::string identifier, std::string frequency2) {
  TableRow row;
  row.lines.resize(3);
  row.lines[0] = figures;
  row.lines[1][kWaypointColumn] = std::move(identifier);
  row.lines[1][kFrequencyColumn] = std::move(frequency2);
  row.writtenLines = true;
  return row;
}

std::vector<TableRow> tableRows(const KneeboardPlan& plan) {
  std::vector<TableRow> rows;
  if (!plan.waypoints.empty()) {
    const KneeboardWaypoint& departure = plan.waypoints.front();
    TableRow row;
    row.lines.resize(2);
    row.lines[0][kWaypointColumn] = departure.name;
    row.lines[0][kFrequencyColumn] = departure.frequency1;
    row.lines[1][kWaypointColumn] = departure.identifier;
    row.lines[1][kFrequencyColumn] = departure.frequency2;
    rows.push_back(row);
  }
  for (const planner::FormLineCells& c : plan.lines) {
    rows.push_back(blockRow({c.name, c.frequency, c.distance, c.course, c.windDirection,
                             c.windSpeed, c.heading, c.groundSpeed, c.time, c.fuel},
                            c.identifier, c.frequency2));
  }
  TableLine totals;
  totals[kWaypointColumn] = "TRIP TOTALS";
  totals[kDistanceColumn] = plan.totals.distance;
  totals[kGroundSpeedColumn] = plan.totals.groundSpeed;
  totals[kTimeColumn] = plan.totals.time;
  totals[kFuelColumn] = plan.totals.fuel;
  rows.push_back(blockRow(totals, "", ""));
  rows.back().totals = true;
  return rows;
}

class KneeboardWriter {
 public:
  KneeboardWriter(cairo_t* cr, const PageFonts& fonts, const KneeboardPlan& plan, PageSize size)
      : pen_(cr, fonts), plan_(plan), rows_(tableRows(plan)) {
    content_ = {kMargin, kMargin, size.width - 2 * kMargin, size.height - 2 * kMargin};
    // The table's font: as large as the page's width allows, up to kLargestLogFont.
    double characters = 0;
    for (const Column& c : kColumns)
      characters += c.characters + kColumnPadding;
    pen_.font(Face::kMono, 10);
    const double advance = pen_.width("0") / 10;  // per point of size
    tableFont_ = std::min(kLargestLogFont, content_.width / (characters * advance));
    charWidth_ = tableFont_ * advance;
    // What is left over widens the columns evenly.
    const double extra = (content_.width - characters * charWidth_) / kColumns.size();
    double x = content_.left;
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
      columnLeft_[i] = x;
      x += (kColumns[i].characters + kColumnPadding) * charWidth_ + extra;
    }
    columnLeft_[kColumns.size()] = x;
    lineHeight_ = tableFont_ * kLineSpacing;
    headingHeight_ = tableFont_ * 1.5;
    notesHeight_ = tableFont_ * (plan.incomplete ? 3.4 : 2.0);
  }

  int write() {
    const double headerBottom = header(false);
    const double footerTop = footerTopY();
    const double room = footerTop - kGap - (headerBottom + kGap);
    const double airspaceNeed = airspaceTableHeight(plan_.airspaces, airspaceFont());  // all of it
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
    const PageBox mapBox{content_.left, top, content_.width, mapHeight};
    top += mapHeight + kGap;
    const double logTop = top + profileHeight + kGap;
    const int logPages = pageCount(logTop, footerTop);
    // The airspace table under the log, and on pages of their own the rows that do not fit.
    const double logEnd = logEndY(logTop, footerTop);
    const std::vector<AirspaceTablePart> parts =
        airspaceTableParts(plan_.airspaces, airspaceFont(), footerTop - logEnd - kGap,
                           footerTop - continuedHeaderBottom() - kGap);
    const int textPages =
        logPages + static_cast<int>(std::count_if(parts.begin(), parts.end(),
                                                  [](const auto& part) { return !part.underLog; }));
    // Where the log goes on to another page anyway and the first page's map has to number a
    // waypoint for want of room, the map follows the log again on a page of its own. Drawn
    // once unseen to know.
    bool mapPage = false;
    if (logPages > 1) {
      cairo_push_group(pen_.cr());
      mapPage = !map(mapBox).empty();
      cairo_pattern_destroy(cairo_pop_group(pen_.cr()));
    }
    const int pages = textPages + (mapPage ? 1 : 0);
    if (mapPage) numbersNote_ = "NUMBERED (THE MAP LARGER ON PAGE " + std::to_string(pages) + "):";
    map(mapBox);
    numbersNote_ = "NUMBERED:";
    profile({content_.left, top, content_.width, profileHeight});
    top = logTop;

    std::size_t next = 0;
    std::size_t part = 0;
    for (int page = 1; page <= textPages; ++page) {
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
                          airspaceFont(), plan_.altitudeText, plan_.distanceUnit);
        ++part;
      }
      footer(page, pages);
    }
    if (mapPage) {
      cairo_show_page(pen_.cr());
      top = header(true) + kGap;
      map({content_.left, top, content_.width, footerTop - kGap - top});
      footer(pages, pages);
    }
    cairo_show_page(pen_.cr());
    return pages;
  }

 private:
  // The 18 points below hold the caution and, under it, the maker and the page number.
  double footerTopY() const { return bottom(content_) - 18; }

  // The airspace table's columns are laid out for the log's former size.
  double airspaceFont() const { return std::min(tableFont_, kAirspaceTableFont); }

  double rowHeight(const TableRow& row) const {
    return static_cast<double>(row.lines.size()) * lineHeight_ + tableFont_ * 0.25;
  }

  // The heading, the rows from `first` on, and the notes.
  double tableHeight(std::size_t rows, std::size_t first = 0) const {
    double height = headingHeight_ + notesHeight_;
    for (std::size_t i = first; i < first + rows && i < rows_.size(); ++i)
      height += rowHeight(rows_[i]);
    return height;
  }

  // The rows from `first` that fit from `top` to `limit`, the notes with the last row.
  std::size_t rowsFitting(std::size_t first, double top, double limit) const {
    std::size_t count = 0;
    double need = headingHeight_;
    while (first + count < rows_.size()) {
      const bool last = first + count + 1 == rows_.size();
      need += rowHeight(rows_[first + count]);
      if (top + need + (last ? notesHeight_ : 0) > limit) break;
      ++count;
    }
    // A page too small for even one row still takes one, so the log always ends.
    return std::max<std::size_t>(count, 1);
  }

  // Goes through the rows with the same rowsFitting, tops and limit that table gets later. If the
  // two ever differed, the loop in write would end too early or draw pages without rows.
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

  // Shared by pageCount, which needs the height before that header is drawn, and by header itself,
  // so that the two agree.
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
    return top + tableHeight(next - first, first);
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
    // As narrow as its texts allow.
    const double line = 10;
    pen_.font(Face::kSansBold, kNoteFont);
    const std::array<const char*, 3> columns = {"DEPART.", "ARRIVAL", "ENROUTE"};
    const double labelWidth = std::max(pen_.width("CLOCK"), pen_.width("TACH.")) + 5;
    double cell = 0;
    for (const char* c : columns)
      cell = std::max(cell, pen_.width(c) + 5);
    const double boxWidth = labelWidth + 3 * cell;
    const double boxLeft = right(content_) - boxWidth;
    for (std::size_t i = 0; i < columns.size(); ++i)
      pen_.text(columns[i], boxLeft + labelWidth + cell * (static_cast<double>(i) + 0.5), top + 7.6,
                Align::kCentre);
    pen_.text("CLOCK", boxLeft + 2, top + line + 7.6);
    pen_.text("TACH.", boxLeft + 2, top + 2 * line + 7.6);
    pen_.rectangle({boxLeft, top, boxWidth, 3 * line}, 0.6);
    for (int r = 1; r <= 2; ++r)
      pen_.line(boxLeft, top + r * line, right(content_), top + r * line, 0.4);
    for (int c = 0; c < 3; ++c) {
      const double x = boxLeft + labelWidth + c * cell;
      pen_.line(x, top, x, top + 3 * line, 0.4);
    }

    // The title and the lines below it at 7 points, those below the block across the page; a
    // line too long to stand beside the block goes below it, and one too long for the page is
    // made smaller to fit.
    const double besideBox = boxLeft - content_.left - 8;
    pen_.fitted(plan_.title, Face::kSansBold, 11, content_.left, top + 10, besideBox);
    const double lineGap = 8.6;
    const double blockEnd = top + 3 * line;
    const auto beside = [&](double baseline) { return baseline - kAscent * kNoteFont <= blockEnd; };
    // The first line clear of the title's descent.
    double y = top + 11;
    for (const std::string& fact : plan_.facts) {
      y += lineGap;
      pen_.font(Face::kSans, kNoteFont);
      if (beside(y) && pen_.width(fact) > besideBox) y = blockEnd + kAscent * kNoteFont + 1.5;
      pen_.fitted(fact, Face::kSans, kNoteFont, content_.left, y,
                  beside(y) ? besideBox : content_.width);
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
    pen_.font(Face::kSans, kNoteFont);
    pen_.text(plan_.maker, content_.left, y);
    pen_.text("PAGE " + std::to_string(page) + " OF " + std::to_string(pages), right(content_), y,
              Align::kRight);
  }

  // ---- The route map ----

  // The box a text of the face and size covers with its baseline at (x, y), left aligned.
  PageBox textBox(std::string_view text, Face face, double size, double x, double y) {
    pen_.font(face, size);
    return {x, y - kAscent * size, pen_.width(text), kTextHeight * size};
  }

  static PageBox grown(const PageBox& box, double by) {
    return {box.left - by, box.top - by, box.width + 2 * by, box.height + 2 * by};
  }

  // The first place for the text around `at`, nearest first, that the board has free; its
  // baseline's left end. From `near` on, a leader line joins the text to the point.
  std::optional<PagePoint> placeNear(const PagePoint& at, std::string_view text, Face face,
                                     double size, const LabelBoard& board, bool& leader) {
    const PageBox shape = textBox(text, face, size, 0, 0);
    constexpr std::array<double, 5> distances = {5, 9, 15, 22, 30};
    constexpr std::array<std::array<int, 2>, 8> directions = {
        {{1, 0}, {-1, 0}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1}, {0, -1}, {0, 1}}};
    for (std::size_t d = 0; d < distances.size(); ++d) {
      for (const auto& [dx, dy] : directions) {
        const double cx = at.x + dx * (distances[d] + shape.width / 2);
        const double cy = at.y + dy * (distances[d] + shape.height / 2);
        const PageBox box{cx - shape.width / 2, cy - shape.height / 2, shape.width, shape.height};
        if (!board.free(grown(box, kLabelClearance))) continue;
        leader = d >= 2;
        return PagePoint{box.left, box.top + kAscent * size};
      }
    }
    return std::nullopt;
  }

  // The point of the box nearest to `at`.
  static PagePoint nearestOf(const PageBox& box, const PagePoint& at) {
    return {std::clamp(at.x, box.left, right(box)), std::clamp(at.y, box.top, bottom(box))};
  }

  // Draws the map into the box; returns the waypoints that got their number in place of their
  // label, for want of room.
  std::vector<std::size_t> map(const PageBox& box) {
    pen_.colour(kInk);
    pen_.rectangle(box, 0.6);
    const double inset = 20;
    const PageBox area{box.left + inset, box.top + inset, box.width - 2 * inset,
                       box.height - 2 * inset - 8};
    std::vector<std::optional<GeoPoint>> positions;
    for (const KneeboardWaypoint& w : plan_.waypoints)
      positions.push_back(w.position);
    const MapProjection projection = projectRoute(positions, area);
    const auto& p = projection.points;
    drawMapAirspaces(pen_.cr(), pen_.face(Face::kSans), plan_.airspaces, projection, box);
    LabelBoard board(grown(box, -2));

    // The furniture first: the notes' band at the top, the north arrow, the scale bar and the
    // projection's note.
    const PageBox notesBand{box.left + 2, box.top + 2, box.width - 30, 2 * kNoteLine};
    board.take(notesBand);
    board.take({right(box) - 20, box.top + 2, 18, 30});
    const PageBox scale = scaleBar(box, projection.pointsPerStatuteMile);
    board.take(scale);
    char latitude[64];
    std::snprintf(latitude, sizeof latitude, "%.1f\xF8 %s", std::fabs(projection.referenceLatitude),
                  projection.referenceLatitude >= 0 ? "N" : "S");
    const std::string projectionNote = "MERCATOR, TRUE SCALE AT " + std::string(latitude);
    const std::string unitNote = "COURSES MAGNETIC, DISTANCES " + plan_.distanceUnit;
    pen_.font(Face::kSans, kNoteFont);
    const double noteWidth = std::max(pen_.width(projectionNote), pen_.width(unitNote));
    board.take({right(box) - 4 - noteWidth, bottom(box) - 3 - kNoteLine * 2, noteWidth,
                kNoteLine * 2 + 1});
    pen_.colour(kFaint);
    pen_.text(projectionNote, right(box) - 4, bottom(box) - 4 - kNoteLine, Align::kRight);
    pen_.text(unitNote, right(box) - 4, bottom(box) - 4, Align::kRight);
    northArrow(right(box) - 12, box.top + 4);

    pen_.colour(kRoute);
    for (std::size_t i = 1; i < p.size(); ++i) {
      if (!p[i - 1] || !p[i]) continue;
      pen_.line(p[i - 1]->x, p[i - 1]->y, p[i]->x, p[i]->y, 1.3);
      board.takeLine(*p[i - 1], *p[i], 0.65);
    }
    for (std::size_t i = 0; i < p.size(); ++i) {
      if (!p[i]) continue;
      marker(*p[i], plan_.waypoints[i].kind, i == 0 || i + 1 == p.size());
      board.take({p[i]->x - 4.5, p[i]->y - 4.5, 9, 9});
    }

    // The waypoints' labels, then the legs': a label that finds no room is left out, a
    // waypoint's for its number.
    std::vector<std::size_t> numbered;
    for (std::size_t i = 0; i < p.size(); ++i) {
      if (!p[i]) continue;
      if (!waypointLabel(*p[i], plan_.waypoints[i].label, board)) {
        numbered.push_back(i);
        waypointLabel(*p[i], std::to_string(i + 1), board);
      }
    }
    for (std::size_t i = 1; i < p.size() && i < plan_.legCourses.size(); ++i)
      if (p[i - 1] && p[i]) legLabel(*p[i - 1], *p[i], i, board);

    std::string notes;
    for (std::size_t i = 0; i < p.size(); ++i)
      if (!p[i])
        notes += (notes.empty() ? "NOT ON THE MAP (POSITION NOT KNOWN): " : ", ") +
                 plan_.waypoints[i].label;
    std::string numbers;
    for (const std::size_t i : numbered)
      numbers += (numbers.empty() ? numbersNote_ + " " : ", ") + std::to_string(i + 1) + " " +
                 plan_.waypoints[i].label;
    pen_.colour(kInk);
    pen_.font(Face::kSans, kNoteFont);
    double line = notesBand.top + kAscent * kNoteFont;
    for (const std::string& text : {notes, numbers}) {
      if (text.empty()) continue;
      pen_.text(cutToWidth(text, notesBand.width), notesBand.left + 2, line);
      line += kNoteLine;
    }
    return numbered;
  }

  // The text, cut with "..." where it is wider than the width in the current font.
  std::string cutToWidth(std::string text, double width) {
    if (pen_.width(text) <= width) return text;
    while (!text.empty() && pen_.width(text + "...") > width)
      text.pop_back();
    return text + "...";
  }

  // Course and distance of the leg, level, beside its middle or a third of the way along it
  // where they cover nothing; left out where there is no room (the log has them).
  void legLabel(const PagePoint& from, const PagePoint& to, std::size_t leg, LabelBoard& board) {
    const std::string text = plan_.legCourses[leg] + "\xF8 " + roundTenth(plan_.legDistances[leg]);
    const PageBox shape = textBox(text, Face::kSans, kLegLabelFont, 0, 0);
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    if (length < 1) return;
    const PagePoint normal{-dy / length, dx / length};
    for (const double along : {0.5, 0.35, 0.65}) {
      const PagePoint at{from.x + dx * along, from.y + dy * along};
      for (const double side : {1.0, -1.0}) {
        for (const double gap : {3.0, 7.0}) {
          // The box's centre far enough along the normal that its nearest corner keeps the gap.
          const double reach =
              std::abs(normal.x) * shape.width / 2 + std::abs(normal.y) * shape.height / 2 + gap;
          const PagePoint centre{at.x + side * normal.x * reach, at.y + side * normal.y * reach};
          const PageBox box{centre.x - shape.width / 2, centre.y - shape.height / 2, shape.width,
                            shape.height};
          if (!board.free(grown(box, kLabelClearance))) continue;
          board.take(box);
          pen_.colour(kRoute);
          pen_.font(Face::kSans, kLegLabelFont);
          pen_.text(text, box.left, box.top + kAscent * kLegLabelFont);
          return;
        }
      }
    }
  }

  static std::string roundTenth(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
  }

  // A hexagon for a VOR, a triangle for a user waypoint, a circle for an airport and a circle with
  // a dot for an NDB. The route's two ends are filled in its colour.
  void marker(const PagePoint& at, WaypointKind kind, bool end) {
    cairo_t* cr = pen_.cr();
    // Drawing text leaves a current point behind, from which cairo_arc would draw a line to the
    // circle.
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
    // The others are filled white so that the route line doesn't show through. The fill keeps the
    // path, as the outline below needs it again.
    cairo_fill_preserve(cr);
    pen_.colour(kInk);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    if (kind == WaypointKind::kNdb) {
      cairo_arc(cr, at.x, at.y, 0.9, 0, 2 * std::numbers::pi);
      cairo_fill(cr);
    }
  }

  // The label beside its point, or further off with a leader, where it stays in the frame and
  // clear of everything drawn; false where there is no such place.
  bool waypointLabel(const PagePoint& at, const std::string& label, LabelBoard& board) {
    bool leader = false;
    const std::optional<PagePoint> place =
        placeNear(at, label, Face::kSansBold, kLabelFont, board, leader);
    if (!place) return false;
    const PageBox box = textBox(label, Face::kSansBold, kLabelFont, place->x, place->y);
    board.take(box);
    if (leader) {
      const PagePoint end = nearestOf(grown(box, 1), at);
      const double dx = end.x - at.x;
      const double dy = end.y - at.y;
      const double length = std::hypot(dx, dy);
      const PagePoint start{at.x + dx / length * 4.5, at.y + dy / length * 4.5};
      pen_.colour(kFaint);
      pen_.line(start.x, start.y, end.x, end.y, 0.5);
      board.takeLine(start, end, 0.5);
    }
    pen_.colour(kInk);
    pen_.font(Face::kSansBold, kLabelFont);
    pen_.text(label, place->x, place->y);
    return true;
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
    pen_.font(Face::kSansBold, kNoteFont);
    pen_.text("N", x, top + 28, Align::kCentre);
  }

  // A round length in display units, about a third of the frame wide, true on the reference
  // latitude.
  // Returns what it covers.
  PageBox scaleBar(const PageBox& box, double pointsPerMile) {
    const double pointsPerUnit = pointsPerMile / plan_.unitFactor;
    if (!(pointsPerUnit > 0) || !std::isfinite(pointsPerUnit)) return {};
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
    pen_.font(Face::kSans, kNoteFont);
    pen_.text("0", x, y - 5, Align::kCentre);
    const double labelWidth =
        pen_.text(roundText(length) + " " + plan_.distanceUnit, x + w, y - 5, Align::kCentre);
    const double top = y - 5 - kAscent * kNoteFont;
    return {x - 4, top, w + 4 + labelWidth / 2 + 1, y + 1 - top};
  }

  // ---- The profile ----

  // The waypoints' names in one row over a plot of the width would come closer than 2 points.
  bool namesNeedTwoRows(const std::vector<double>& along, double total, double width) {
    pen_.font(Face::kSansBold, kNoteFont);
    double end = -1e9;
    for (std::size_t i = 0; i < along.size() && i < plan_.waypoints.size(); ++i) {
      const double x = along[i] / total * width;
      const double w = pen_.width(plan_.waypoints[i].label);
      const double start = i == 0 ? x : i + 1 == along.size() ? x - w : x - w / 2;
      if (start < end + 2) return true;
      end = start + w;
    }
    return false;
  }

  // Distance along the route against altitude: the fields, the climb to the top of climb
  // inside its leg, the cruise, and the waypoints, named in two rows above the plot where
  // there is room (else only their dashed lines mark them).
  void profile(const PageBox& box) {
    pen_.colour(kInk);
    pen_.rectangle(box, 0.6);
    // One row of names above the plot, two where neighbours would run into each other.
    std::vector<double> along = {0};
    for (std::size_t leg = 1; leg < plan_.legDistances.size(); ++leg)
      along.push_back(along.back() + plan_.legDistances[leg]);
    const double total = along.back() > 0 ? along.back() : 1;
    const double labelRows =
        (namesNeedTwoRows(along, total, box.width - 44) ? 2 : 1) * kNoteLine + 2;
    const PageBox plot{box.left + 32, box.top + 6 + labelRows, box.width - 44,
                       box.height - 22 - labelRows};
    LabelBoard board(grown(box, -1.5));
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
    const auto write = [&](const std::string& text, Face face, double x, double y, Align align) {
      const PageBox shape = textBox(text, face, kNoteFont, 0, 0);
      const double left = align == Align::kLeft    ? x
                          : align == Align::kRight ? x - shape.width
                                                   : x - shape.width / 2;
      const PageBox at{left, y - kAscent * kNoteFont, shape.width, shape.height};
      if (!board.free(grown(at, kLabelClearance / 2))) return false;
      board.take(at);
      pen_.font(face, kNoteFont);
      pen_.text(text, left, y);
      return true;
    };

    // The route's lines first, so that no text covers them.
    const double toc = std::clamp(plan_.climbDistance, 0.0, total);
    // With the ground known the descent is drawn (the log is unchanged), else the drop.
    const bool descent = plan_.terrain && destination;
    const double tod =
        descent ? std::clamp(total - plan_.terrain->descentDistance, toc, total) : total;
    const PagePoint start{X(0), Y(departure)};
    const PagePoint topOfClimb{X(toc), Y(plan_.altitudeFeet)};
    const PagePoint end{X(tod), Y(plan_.altitudeFeet)};
    board.takeLine(start, topOfClimb, 1);
    board.takeLine(topOfClimb, end, 1);
    if (descent) board.takeLine(end, {X(total), Y(*destination)}, 1);

    pen_.colour(kInk);
    for (double a = base; a <= top + step / 2; a += step) {
      pen_.colour(kGrid);
      pen_.line(plot.left, Y(a), right(plot), Y(a), 0.3);
      pen_.colour(kInk);
      write(roundText(a), Face::kSans, plot.left - 3, Y(a) + 2.5, Align::kRight);
    }
    write("FT", Face::kSans, box.left + 4, box.top + 4 + kAscent * kNoteFont, Align::kLeft);
    write(plan_.distanceUnit, Face::kSans, right(box) - 4, bottom(plot) + 10, Align::kRight);
    const double xStep = roundStepAbove(total, 6);
    for (double d = 0; d <= total + xStep / 1000; d += xStep) {
      pen_.line(X(d), bottom(plot), X(d), bottom(plot) + 2, 0.5);
      write(roundText(d), Face::kSans, X(d), bottom(plot) + 10, Align::kCentre);
    }

    // The waypoints along the route, their names above the plot.
    for (std::size_t i = 0; i < along.size() && i < plan_.waypoints.size(); ++i) {
      const double x = X(along[i]);
      if (i > 0 && i + 1 < along.size()) {
        pen_.colour(kGrid);
        pen_.dashed(true);
        pen_.line(x, plot.top, x, bottom(plot), 0.4);
        pen_.dashed(false);
      }
      const Align align = i == 0                  ? Align::kLeft
                          : i + 1 == along.size() ? Align::kRight
                                                  : Align::kCentre;
      pen_.colour(kInk);
      for (const double row : {plot.top - 3, plot.top - 3 - kNoteLine})
        if (write(plan_.waypoints[i].label, Face::kSansBold, x, row, align)) break;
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
      // Where the terrain's own place is taken, a line above or below; a warning is written
      // in any case.
      for (const ProfileLabel& label : drawTerrain(terrainPlot, *plan_.terrain)) {
        pen_.colour(label.warning ? kWarning : kInk);
        const Align align = label.alignRight ? Align::kRight : Align::kLeft;
        bool written = false;
        for (const double shift : {0.0, -kNoteLine, kNoteLine})
          written = written || write(label.text, Face::kSansBold, label.x, label.y + shift, align);
        if (!written && label.warning) {
          pen_.font(Face::kSansBold, kNoteFont);
          pen_.text(label.text, label.x, label.y, align);
        }
      }
    } else {
      pen_.colour(kFaint);
      write(std::string(kNoTerrainText), Face::kSans, plot.left + plot.width / 2, Y(base) - 3,
            Align::kCentre);
    }

    // Climb, cruise, and the way down to the destination field, which the plan leaves open.
    pen_.colour(kRoute);
    cairo_set_line_width(cr, 1.4);
    cairo_move_to(cr, start.x, start.y);
    cairo_line_to(cr, topOfClimb.x, topOfClimb.y);
    cairo_line_to(cr, end.x, end.y);
    if (descent) cairo_line_to(cr, X(total), Y(*destination));
    cairo_stroke(cr);
    if (plan_.terrain) drawClimbWarningMark(terrainPlot, *plan_.terrain);
    if (destination && !descent) {
      pen_.dashed(true);
      pen_.line(X(total), Y(plan_.altitudeFeet), X(total), Y(*destination), 0.8);
      pen_.dashed(false);
      board.takeLine({X(total), Y(plan_.altitudeFeet)}, {X(total), Y(*destination)}, 0.6);
    }
    cairo_arc(cr, topOfClimb.x, topOfClimb.y, 1.8, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    const bool tocLeft = topOfClimb.x > plot.left + plot.width * 0.7;
    write("TOC " + plan_.climbTime, Face::kSansBold, topOfClimb.x + (tocLeft ? -3 : 3),
          topOfClimb.y - 3.5, tocLeft ? Align::kRight : Align::kLeft);
    write(plan_.altitudeText + " FT", Face::kSans, X((toc + total) / 2), topOfClimb.y + 9.5,
          Align::kCentre);
    pen_.colour(kInk);
    // The fields' elevations above their ground, moved off the climb where it passes.
    for (const double offset : {6.0, 16.0, 30.0, 50.0})
      if (write(roundText(departure) + " FT", Face::kSans, X(0) + offset, Y(departure) - 2.5,
                Align::kLeft))
        break;
    if (destination) {
      write(roundText(*destination) + " FT", Face::kSans, X(total) - 6, Y(*destination) - 2.5,
            Align::kRight);
    }
  }

  // ---- The log ----

  std::size_t table(std::size_t first, double top, double limit) {
    const std::size_t count = rowsFitting(first, top, limit);
    tableHeading(top);
    double y = top + headingHeight_;
    std::vector<double> rowTops;
    for (std::size_t i = first; i < first + count; ++i) {
      rowTops.push_back(y);
      tableRow(rows_[i], y);
      y += rowHeight(rows_[i]);
    }
    tableRules(top, rowTops, y);
    if (first + count == rows_.size()) notes(y);
    return first + count;
  }

  void tableHeading(double top) {
    pen_.colour(kInk);
    pen_.font(Face::kMonoBold, tableFont_);
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
      const double centre = (columnLeft_[i] + columnLeft_[i + 1]) / 2;
      pen_.text(kColumns[i].heading, centre, top + headingHeight_ - tableFont_ * 0.5,
                Align::kCentre);
    }
  }

  // Names and frequencies from the left of their columns, figures to the right of theirs.
  void tableRow(const TableRow& row, double top) {
    for (std::size_t l = 0; l < row.lines.size(); ++l) {
      const double baseline =
          top + tableFont_ * 0.12 + lineHeight_ * (static_cast<double>(l) + 0.8);
      for (std::size_t i = 0; i < kColumns.size(); ++i) {
        const std::string text = withoutTrailingBlanks(row.lines[l][i]);
        if (trimmed(text).empty()) continue;
        const bool bold = l == 0 && (row.totals || i == kWaypointColumn);
        pen_.font(bold ? Face::kMonoBold : Face::kMono, tableFont_);
        pen_.colour(kInk);
        if (i <= kFrequencyColumn) {
          pen_.text(text, columnLeft_[i] + charWidth_ * kColumnPadding / 2, baseline);
        } else {
          pen_.text(trimmed(text), columnLeft_[i + 1] - charWidth_ * kColumnPadding / 2, baseline,
                    Align::kRight);
        }
      }
    }
    if (!row.writtenLines) return;
    pen_.colour(kFaint);
    pen_.font(Face::kMono, tableFont_);
    const double x = columnLeft_[kWaypointColumn + 1] - charWidth_ * kColumnPadding / 2;
    pen_.text("EST.", x, top + tableFont_ * 0.12 + lineHeight_ * 1.8, Align::kRight);
    pen_.text("ACTUAL", x, top + tableFont_ * 0.12 + lineHeight_ * 2.8, Align::kRight);
  }

  // The columns' rules, a rule under each row and faint ones between the lines the pilot
  // writes on.
  void tableRules(double top, const std::vector<double>& rowTops, double end) {
    pen_.colour(kInk);
    const double left = columnLeft_.front();
    const double rightEdge = columnLeft_.back();
    pen_.line(left, top, rightEdge, top, 0.7);
    pen_.line(left, top + headingHeight_, rightEdge, top + headingHeight_, 0.7);
    for (std::size_t r = 1; r < rowTops.size(); ++r)
      pen_.line(left, rowTops[r], rightEdge, rowTops[r], 0.4);
    pen_.line(left, end, rightEdge, end, 0.7);
    for (std::size_t i = 0; i <= kColumns.size(); ++i)
      pen_.line(columnLeft_[i], top, columnLeft_[i], end,
                i == 0 || i == kColumns.size() ? 0.7 : 0.3);
    pen_.colour(kGrid);
    for (std::size_t r = 0; r < rowTops.size(); ++r) {
      const double rowEnd = r + 1 < rowTops.size() ? rowTops[r + 1] : end;
      const double pitch = lineHeight_;
      for (double y = rowTops[r] + tableFont_ * 0.12 + pitch; y < rowEnd - pitch / 2; y += pitch)
        pen_.line(columnLeft_[kDistanceColumn], y, rightEdge, y, 0.25);
    }
  }

  void notes(double y) {
    const double centre = content_.left + content_.width / 2;
    pen_.colour(kInk);
    pen_.font(Face::kMonoBold, tableFont_);
    pen_.text(planner::kCloseFlightPlanText, centre, y + tableFont_ * 1.5, Align::kCentre);
    // The second line at 2.9 font sizes fits the strip of 3.4 that the constructor set aside for
    // an incomplete plan; the first, at 1.5, fits that of 2.0.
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
  double lineHeight_ = 11;
  std::string numbersNote_ = "NUMBERED:";
  double headingHeight_ = 12;
  double notesHeight_ = 14;
};

// Cairo calls this with each piece of the PDF in order; the closure is the result's byte vector.
cairo_status_t collect(void* closure, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
  bytes->insert(bytes->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

cairo_status_t drawPages(const KneeboardPlan& plan, PageFormat format, const PageFonts& fonts,
                         KneeboardPdf& pdf) {
  const PageSize size = pageSize(format);
  // The surface keeps a pointer to the vector in pdf, which must stay in place until the surface
  // is gone. The smart pointer destroys the surface on an exception too.
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_pdf_surface_create_for_stream(collect, &pdf.bytes, size.width, size.height),
      cairo_surface_destroy);
  // The first 19 characters hold a date and time to the second, in the form YYYY-MM-DDThh:mm:ss.
  // Both dates of the PDF come from the plan, not from the clock.
  const std::string created = plan.createdUtc.substr(0, 19);
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE,
                                 cp437Utf8("FLIGHT PLAN " + plan.title).c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, plan.maker.c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATE_DATE, created.c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_MOD_DATE, created.c_str());
  {
    // The inner block ends the context's life before the surface is finished.
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()),
                                                                cairo_destroy);
    KneeboardWriter writer(cr.get(), fonts, plan, size);
    pdf.pages = writer.write();
  }
  // Finishing writes the end of the PDF through collect, so the bytes are complete only now, and
  // only now does the status cover all the writing.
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
  // Declared before the fonts so that it is destroyed after them, on an exception as well.
  const FontSession session;
  KneeboardPdf pdf;
  cairo_status_t status = CAIRO_STATUS_SUCCESS;
  {
    const PageFonts fonts;
    status = drawPages(plan, format, fonts, pdf);
  }
  // Cairo's objects keep their first error and ignore later calls, so this single test at the end
  // stands for all the drawing.
  if (status != CAIRO_STATUS_SUCCESS) {
    throw KneeboardFailure{std::string("the PDF could not be drawn: ") +
                           cairo_status_to_string(status)};
  }
  return pdf;
}

}  // namespace vx
