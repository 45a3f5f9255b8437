/*
 * Turns the events of an XML document into a GpsDocument: readGpsDocument runs readXml with a
 * handler and then calls its finish. The root element fixes the format and the namespace, after
 * which events go to the GPX or the flight plan methods. A start event opens a point and notes its
 * depth, the end events of its children fill it, and its own end event turns it into a
 * GpsSourcePoint. GPX points are stored as they close, whereas the route points of a flight plan
 * are kept as references and looked up in the waypoint table only in finish.
 */
#include "tools/vxdata/readers/gps_document.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

#include "tools/vxdata/readers/data_error.h"
#include "tools/vxdata/readers/name_text.h"
#include "tools/vxdata/readers/xml_reader.h"

namespace vx {
namespace {

constexpr std::size_t kMaxCodeLength = 4;  // the navaid file's identifier field

// The result is a view into `text`, empty if that holds nothing but whitespace.
std::string_view trimmedXml(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  const auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// An xsd:decimal (digits with an optional sign and fraction, no exponent), as GPX and the
// flight plan write their numbers; empty for anything else.
std::optional<double> decimalNumber(std::string_view text) {
  text = trimmedXml(text);
  std::string_view digits = text;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  bool anyDigit = false;
  bool point = false;
  // This scan turns away what from_chars alone would accept: an exponent ("1e3"), "inf" and "nan".
  for (const char c : digits) {
    if (c >= '0' && c <= '9') {
      anyDigit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (!anyDigit) return std::nullopt;
  // from_chars reads a leading minus but refuses a plus. A second sign, as in "+-5", has already
  // failed the scan.
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// A <desc> that can stand for a name: one line without markup (gpsbabel turns a KML
// description into an HTML table).
bool usableAsName(std::string_view text) {
  return !text.empty() && text.find_first_of("<\r\n") == std::string_view::npos;
}

// Handles one document: finish moves the result out, so it is called once, after the last event.
// `source` is kept as a view and must outlive the reader.
class GpsDocumentReader : public XmlHandler {
 public:
  explicit GpsDocumentReader(std::string_view source) : source_(source) {}

  GpsDocument finish() {
    if (!rootSeen_) throwDataError(source_, 0, "holds no element");
    if (document_.format == GpsDocument::Format::kFlightPlan) resolveFlightPlanRoute();
    return std::move(document_);
  }

  // True marks an element whose text endElement may want. The root has to come first, since the
  // lines after it rely on the namespace and format it sets.
  bool startElement(const XmlElement& e) override {
    if (e.depth == 1) {
      startRoot(e);
      return false;
    }
    if (e.namespaceUri != namespace_) return false;  // extensions of other schemas
    return document_.format == GpsDocument::Format::kGpx ? startGpx(e) : startFlightPlan(e);
  }

  void endElement(const XmlElement& e, std::string_view text) override {
    // The namespace test mirrors startElement: without it a foreign <name> inside a point would
    // overwrite the point's own.
    if (e.depth == 1 || e.namespaceUri != namespace_) return;
    if (document_.format == GpsDocument::Format::kGpx) {
      endGpx(e, text);
    } else {
      endFlightPlan(e, text);
    }
  }

 private:
  // What the point being read has so far.
  struct Fields {
    int line = 0;
    // Depth of the point's own element. Its fields sit exactly one deeper, so a <name> nested
    // further down is not taken for the point's.
    int depth = 0;
    std::string name, description, comment, symbol, type;  // GPX
    std::string identifier, countryCode;                   // flight plan
    std::optional<double> latitude, longitude, elevation;
  };

  void startRoot(const XmlElement& e) {
    rootSeen_ = true;
    const bool gpx =
        e.name == "gpx" && (e.namespaceUri == kGpxNamespace || e.namespaceUri == kGpx10Namespace);
    const bool plan = e.name == "flight-plan" && e.namespaceUri == kFlightPlanNamespace;
    if (!gpx && !plan) {
      const std::string where = e.namespaceUri.empty()
                                    ? std::string("in no namespace")
                                    : "in the namespace " + quoted(e.namespaceUri);
      throwDataError(source_, e.line,
                     "is neither a GPX document nor a Garmin flight plan: its root element <" +
                         std::string(e.name) + "> is " + where + " (GPX has <gpx> in " +
                         std::string(kGpxNamespace) + ", a flight plan <flight-plan> in " +
                         std::string(kFlightPlanNamespace) + ")");
    }
    // Later elements are compared with the root's own namespace, which lets the same methods serve
    // GPX 1.0 and 1.1.
    namespace_ = std::string(e.namespaceUri);
    document_.format = gpx ? GpsDocument::Format::kGpx : GpsDocument::Format::kFlightPlan;
  }

  void countPoint(int line) {
    // Waypoints and route points share this count, raised before the point is stored:
    // kMaxGpsDocumentPoints of them pass, the next one fails.
    if (++points_ > kMaxGpsDocumentPoints) {
      throwDataError(source_, line,
                     "holds more than " + std::to_string(kMaxGpsDocumentPoints) + " points");
    }
  }

  void beginPoint(const XmlElement& e) {
    countPoint(e.line);
    point_ = Fields{};
    point_->line = e.line;
    point_->depth = e.depth;
  }

  // GPX: <wpt> and <rte><rtept> with their position as attributes.
  bool startGpx(const XmlElement& e) {
    // While a point is open only its direct children matter: depth 3 in a <wpt>, depth 4 in an
    // <rtept>.
    if (point_) {
      return e.depth == point_->depth + 1 &&
             (e.name == "name" || e.name == "desc" || e.name == "cmt" || e.name == "sym" ||
              e.name == "type" || e.name == "ele");
    }
    if (e.depth == 2 && e.name == "rte") {
      document_.routes.emplace_back();
      inRoute_ = true;
      return false;
    }
    // Reached only with no point open, so this is the route's own name. The <name> of a track lies
    // at the same depth but fails inRoute_.
    if (e.depth == 3 && inRoute_ && e.name == "name") return true;
    if ((e.depth == 2 && e.name == "wpt") || (e.depth == 3 && inRoute_ && e.name == "rtept")) {
      beginPoint(e);
      // Both calls raise a DataError for a missing or unusable value, so gpxPoint may dereference
      // the two optionals unchecked.
      point_->latitude = coordinateAttribute(e, "lat", 90.0);
      point_->longitude = coordinateAttribute(e, "lon", 180.0);
    }
    return false;
  }

  void endGpx(const XmlElement& e, std::string_view text) {
    if (point_ && e.depth == point_->depth + 1) {
      if (e.name == "name") point_->name = trimmedXml(text);
      if (e.name == "desc") point_->description = trimmedXml(text);
      if (e.name == "cmt") point_->comment = trimmedXml(text);
      if (e.name == "sym") point_->symbol = trimmedXml(text);
      if (e.name == "type") point_->type = trimmedXml(text);
      // An empty <ele> leaves the elevation unset, while text that is no number raises a
      // DataError.
      if (e.name == "ele") point_->elevation = number(e, text);
      return;
    }
    if (point_ && e.depth == point_->depth) {
      GpsSourcePoint point = gpxPoint(*point_);
      point_.reset();
      // Points open only as <wpt> or <rtept>, so anything else here is a route point, and startGpx
      // has already added its route.
      if (e.name == "wpt") {
        document_.waypoints.push_back(std::move(point));
      } else {
        document_.routes.back().points.push_back(std::move(point));
      }
      return;
    }
    if (e.depth == 3 && inRoute_ && e.name == "name") {
      document_.routes.back().name = trimmedXml(text);
    }
    if (e.depth == 2 && e.name == "rte") inRoute_ = false;
  }

  // The name rule: a <name> that is a code is the identifier, and the <desc> the name, unless
  // the desc only repeats it (a point without an identifier, named by its name).
  static GpsSourcePoint gpxPoint(const Fields& f) {
    GpsSourcePoint point;
    point.line = f.line;
    point.latitude = *f.latitude;
    point.longitude = *f.longitude;
    point.elevationMetres = f.elevation;
    point.kind = kindOfSymbol(f.symbol);
    // The <type> counts only if the symbol names no kind: "Flag, Blue" with the type "Airport"
    // gives an airport.
    if (!point.kind) point.kind = kindOfSymbol(f.type);
    const bool repeated = upperAscii(f.description) == upperAscii(f.name);
    // <name> SFO with <desc> "San Francisco Intl" gives code SFO and the desc as name. With <desc>
    // "SFO" the code stays empty and the name is SFO. Without a <desc>, SFO is both code and name.
    if (!plainCode(f.name, kMaxCodeLength).empty() && !repeated) {
      point.code = f.name;
      point.name = usableAsName(f.description) ? f.description : f.name;
    } else {
      point.name = f.name.empty() ? f.description : f.name;
    }
    return point;
  }

  // A flight plan: a table of waypoints with their positions as elements, and one route that
  // names them by identifier, type and country code.
  bool startFlightPlan(const XmlElement& e) {
    // Asks for the text of every child; endFlightPlan picks out the names it knows.
    if (point_) return e.depth == point_->depth + 1;
    if (reference_) return e.depth == 4;
    if (e.depth == 2) {
      // Remembered because elements at depth 3 do not show their parent: a <waypoint> counts only
      // within the table, a <route-point> only within the route.
      section_ = std::string(e.name);
      if (e.name == "route") {
        if (routeSeen_) throwDataError(source_, e.line, "holds more than one <route>");
        routeSeen_ = true;
        document_.routes.emplace_back();
      }
      return false;
    }
    if (e.depth != 3) return false;
    if (section_ == "waypoint-table" && e.name == "waypoint") beginPoint(e);
    if (section_ == "route" && e.name == "route-point") {
      countPoint(e.line);
      // Only the key is kept for now, since the <route> may stand before the <waypoint-table> that
      // holds the positions.
      reference_ = Reference{e.line, {}, {}, {}};
    }
    return section_ == "route" && e.name == "route-name";
  }

  void endFlightPlan(const XmlElement& e, std::string_view text) {
    const std::string value(trimmedXml(text));
    if (point_ && e.depth == point_->depth + 1) {
      if (e.name == "identifier") point_->identifier = value;
      if (e.name == "type") point_->type = value;
      if (e.name == "country-code") point_->countryCode = value;
      if (e.name == "comment") point_->comment = value;
      if (e.name == "lat") point_->latitude = coordinate(e, text, 90.0);
      if (e.name == "lon") point_->longitude = coordinate(e, text, 180.0);
      return;
    }
    if (point_ && e.depth == point_->depth) {
      endTableWaypoint(*point_);
      point_.reset();
      return;
    }
    if (reference_ && e.depth == 4) {
      if (e.name == "waypoint-identifier") reference_->identifier = value;
      if (e.name == "waypoint-type") reference_->type = value;
      if (e.name == "waypoint-country-code") reference_->countryCode = value;
      return;
    }
    if (reference_ && e.depth == 3) {
      references_.push_back(*reference_);
      reference_.reset();
      return;
    }
    if (e.depth == 3 && section_ == "route" && e.name == "route-name") {
      document_.routes.back().name = value;
    }
    if (e.depth == 2) section_.clear();
  }

  void endTableWaypoint(const Fields& f) {
    // Positions are child elements here, so a missing one shows only once the <waypoint> closes.
    // If both are missing, the message names lat.
    if (!f.latitude || !f.longitude) {
      throwDataError(source_, f.line,
                     std::string("<waypoint> ") + quoted(f.identifier) + " has no <" +
                         (f.latitude ? "lon" : "lat") + ">");
    }
    GpsSourcePoint point;
    point.line = f.line;
    point.latitude = *f.latitude;
    point.longitude = *f.longitude;
    point.kind = kindOfSymbol(f.type);
    point.name = f.comment.empty() ? f.identifier : f.comment;
    point.code = f.identifier;
    // A user waypoint whose identifier is its comment's letters was named by its name.
    const bool userWaypoint = !point.kind || *point.kind == WaypointKind::kUserWaypoint;
    // The comment "San Francisco Bay" shortens to SANFRANCISCO, 12 characters; a user waypoint
    // with that identifier gets no code and keeps the comment as its name. Airports, VORs and NDBs
    // keep their identifier, as does a waypoint without a comment.
    if (userWaypoint && !f.comment.empty() &&
        garminIdentifier(f.comment) == upperAscii(f.identifier)) {
      point.code.clear();
    }
    // The route names a waypoint by these three: a second entry elsewhere would leave it
    // unknown which position the route flies to.
    const auto [found, added] =
        table_.emplace(std::tuple(f.identifier, f.type, f.countryCode), point);
    const GpsSourcePoint& first = found->second;
    // emplace leaves the first entry in place, so a repeat at the same position is dropped along
    // with its comment. Positions are compared exactly, without a tolerance.
    if (!added && (first.latitude != point.latitude || first.longitude != point.longitude)) {
      throwDataError(
          source_, f.line,
          "<waypoint> " + quoted(f.identifier) + " (" +
              (f.type.empty() ? std::string("no type") : f.type) +
              ") is in the <waypoint-table> twice with different positions: " + position(first) +
              " at line " + std::to_string(first.line) + ", " + position(point) + " here");
    }
  }

  // "lat 37.618889, lon -122.375", as the document would write it.
  static std::string position(const GpsSourcePoint& p) {
    const auto degrees = [](double value) {
      char text[32];
      std::snprintf(text, sizeof text, "%.6f", value);
      std::string shown = text;
      // The decimal point stops the loop, so zeros before it survive: "-122.375000" becomes
      // "-122.375", and "40.000000" becomes "40." and then "40".
      while (shown.back() == '0')
        shown.pop_back();
      if (shown.back() == '.') shown.pop_back();
      return shown;
    };
    return "lat " + degrees(p.latitude) + ", lon " + degrees(p.longitude);
  }

  void resolveFlightPlanRoute() {
    // A plan without a <route> gets an empty one. As a second <route> is refused, a flight plan
    // ends up with exactly one.
    if (document_.routes.empty()) document_.routes.emplace_back();
    for (const auto& [key, point] : table_)
      document_.waypoints.push_back(point);
    // The map yields its points in key order; sorting by line brings back the order of the
    // document.
    std::sort(document_.waypoints.begin(), document_.waypoints.end(),
              [](const GpsSourcePoint& a, const GpsSourcePoint& b) { return a.line < b.line; });
    for (const Reference& r : references_) {
      // All three parts must match the table's text exactly, case included; an absent type or
      // country code matches only an absent or empty one.
      const auto found = table_.find(std::tuple(r.identifier, r.type, r.countryCode));
      if (found == table_.end()) {
        throwDataError(source_, r.line,
                       "<route-point> names the waypoint " + quoted(r.identifier) + " (" +
                           (r.type.empty() ? std::string("no type") : r.type) +
                           "), which the <waypoint-table> does not hold");
      }
      // The point is copied, so a route may pass the same waypoint more than once.
      document_.routes.back().points.push_back(found->second);
    }
  }

  // Empty text means no value and is left to the caller; other text must be a decimal number or a
  // DataError is raised.
  std::optional<double> number(const XmlElement& e, std::string_view text) const {
    if (trimmedXml(text).empty()) return std::nullopt;
    const std::optional<double> value = decimalNumber(text);
    if (!value) {
      throwDataError(
          source_, e.line,
          "<" + std::string(e.name) + "> " + quoted(trimmedXml(text)) + " is not a decimal number");
    }
    return value;
  }

  double coordinate(const XmlElement& e, std::string_view text, double limit) const {
    const std::optional<double> value = number(e, text);
    if (!value) throwDataError(source_, e.line, "<" + std::string(e.name) + "> is empty");
    // The limits themselves are allowed: 90 passes as a latitude, 90.1 does not.
    if (std::fabs(*value) > limit) {
      throwDataError(source_, e.line,
                     "<" + std::string(e.name) + "> " + std::string(trimmedXml(text)) +
                         " is out of range (-" + std::to_string(static_cast<int>(limit)) + " to " +
                         std::to_string(static_cast<int>(limit)) + ")");
    }
    return *value;
  }

  double coordinateAttribute(const XmlElement& e, std::string_view name, double limit) const {
    for (const XmlAttribute& a : e.attributes) {
      // A lat or lon in a namespace belongs to another schema and does not count as the point's
      // position.
      if (a.name != name || !a.namespaceUri.empty()) continue;
      const std::optional<double> value = decimalNumber(a.value);
      const std::string what = "<" + std::string(e.name) + "> " + std::string(name) + " ";
      if (!value)
        throwDataError(source_, e.line, what + quoted(a.value) + " is not a decimal number");
      if (std::fabs(*value) > limit) {
        throwDataError(source_, e.line,
                       what + std::string(trimmedXml(a.value)) + " is out of range (-" +
                           std::to_string(static_cast<int>(limit)) + " to " +
                           std::to_string(static_cast<int>(limit)) + ")");
      }
      return *value;
    }
    throwDataError(source_, e.line, "<" + std::string(e.name) + "> has no " + std::string(name));
  }

  struct Reference {
    int line = 0;
    std::string identifier, type, countryCode;
  };

  std::string_view source_;
  GpsDocument document_;
  bool rootSeen_ = false;
  std::string namespace_;
  std::size_t points_ = 0;
  // Set from a point's start event to its end event; the methods above test it to know whether
  // they are inside one.
  std::optional<Fields> point_;
  bool inRoute_ = false;  // GPX: within an <rte>
  std::string section_;   // flight plan: the element at depth 2
  bool routeSeen_ = false;
  std::optional<Reference> reference_;  // flight plan: the route point being read
  std::vector<Reference> references_;
  // Keyed by identifier, type and country code as the document writes them, the three by which a
  // <route-point> names its waypoint.
  std::map<std::tuple<std::string, std::string, std::string>, GpsSourcePoint> table_;
};

}  // namespace

std::optional<WaypointKind> kindOfSymbol(std::string_view symbol) {
  const std::string s = upperAscii(trimmedXml(symbol));
  // Prefixes let variants through, such as VORTAC or VOR-DME for a VOR. The short INT is compared
  // whole, so that longer words beginning with it do not match.
  if (s.starts_with("AIRPORT")) return WaypointKind::kAirport;
  if (s.starts_with("VOR") || s == "VHF OMNI-RANGE") return WaypointKind::kVor;
  if (s.starts_with("NDB") || s == "NON-DIRECTIONAL BEACON") return WaypointKind::kNdb;
  if (s == "WAYPOINT" || s == "USER WAYPOINT" || s == "INT" || s == "INT-VRP" ||
      s == "INTERSECTION") {
    // Intersections count as user waypoints, WaypointKind having no value of their own for them.
    return WaypointKind::kUserWaypoint;
  }
  return std::nullopt;
}

GpsDocument readGpsDocument(std::span<const std::uint8_t> document, std::string_view source) {
  GpsDocumentReader reader(source);
  readXml(document, source, reader);
  // Has to follow readXml: a flight plan's route can be resolved only when the whole waypoint
  // table has been read.
  return reader.finish();
}

}  // namespace vx
