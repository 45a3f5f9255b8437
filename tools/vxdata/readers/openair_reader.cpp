/*
 * Turns OpenAir text into a list of airspaces, one line at a time. readOpenAir gives the text to a
 * Reader, whose read() cuts it into lines and passes them to record(), which picks the action by
 * the leading command. The airspace being built collects its fields and boundary points until the
 * next AC or the end of the text, when close() checks and stores it. V lines set a centre and a
 * turn that later DA, DB and DC lines use, so they must come first. A failure throws with the
 * source and a line, and no partial list is returned.
 */
#include "tools/vxdata/readers/openair_reader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "kit/core/unit_factors.h"
#include "logic/airspace/boundary_arcs.h"
#include "tools/vxdata/readers/data_error.h"

namespace vx {

namespace {

using airspace::Airspace;
using airspace::GeoPosition;
using airspace::Reference;
using airspace::Turn;
using airspace::VerticalLimit;

// The cast to unsigned char matters: std::toupper is undefined for negative values, which bytes
// outside ASCII can give where char is signed.
std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The result is a view into the same characters, not a copy. It drops the "\r" of a CRLF line
// ending too, since std::isspace counts it as space.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}

// A number at the start of `text` ("12", "12.5"), consumed.
std::optional<double> leadingNumber(std::string_view& text) {
  std::size_t n = 0;
  // Only digits and dots are taken, so a sign or an exponent is not part of a number.
  while (n < text.size() && (std::isdigit(static_cast<unsigned char>(text[n])) || text[n] == '.'))
    ++n;
  if (n == 0) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + n, value);
  // A run such as "1.2.3" is scanned whole, but from_chars stops at the second dot, so it is
  // refused rather than read as 1.2. On failure `text` is left as it was.
  if (error != std::errc() || end != text.data() + n || !std::isfinite(value)) return std::nullopt;
  text.remove_prefix(n);
  return value;
}

std::string withoutSpaces(std::string_view text) {
  std::string out;
  for (const char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) out += c;
  return out;
}

// "39:29.9 N", "39:29:54N", "39 N": degrees, minutes and seconds with the hemisphere letter,
// consumed from `text`.
std::optional<double> coordinate(std::string_view& text, char positive, char negative,
                                 double limit) {
  text = trimmed(text);
  double value = 0;
  double unit = 1;
  // Each further part counts a sixtieth of the one before: 39:29:54 gives 39 + 29/60 + 54/3600 =
  // 39.4983, the same as 39:29.9. A part without a colon after it ends the loop.
  for (int part = 0; part < 3; ++part) {
    const std::optional<double> number = leadingNumber(text);
    if (!number) return std::nullopt;
    // Minutes and seconds must be below 60; the degrees are held only by `limit`, below.
    if (part > 0 && *number >= 60) return std::nullopt;
    value += *number / unit;
    unit *= 60;
    if (text.empty() || text.front() != ':') break;
    text.remove_prefix(1);
  }
  text = trimmed(text);
  if (text.empty()) return std::nullopt;
  const char hemisphere = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
  if (hemisphere != positive && hemisphere != negative) return std::nullopt;
  text.remove_prefix(1);
  // Checked on the sum, so 90:00:01 N fails although its degrees alone would pass. The value has
  // no sign yet, so one comparison serves both hemispheres.
  if (value > limit) return std::nullopt;
  return hemisphere == positive ? value : -value;
}

class Reader {
 public:
  explicit Reader(std::string_view source) : source_(source) {}

  // The list is moved out at the end, so a Reader serves for one text.
  std::vector<Airspace> read(std::string_view text) {
    std::size_t start = 0;
    // Without a further "\n" `end` becomes the text's size and `start` passes it, which ends the
    // loop. A text that ends in "\n" yields one more, empty line, which record() ignores.
    while (start <= text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      ++line_;
      record(trimmed(text.substr(start, end - start)));
      start = end + 1;
    }
    // No AC follows the last airspace, so it would be lost without this call.
    close();
    return std::move(airspaces_);
  }

 private:
  [[noreturn]] void fail(std::string_view reason) const { throwDataError(source_, line_, reason); }

  // coordinate() consumes what it reads, so the longitude starts where the latitude ended and the
  // order is fixed. It is not tried when the latitude failed, and text left over after both is an
  // error.
  GeoPosition position(std::string_view text) const {
    std::string_view rest = text;
    const std::optional<double> latitude = coordinate(rest, 'N', 'S', 90);
    const std::optional<double> longitude =
        latitude ? coordinate(rest, 'E', 'W', 180) : std::nullopt;
    if (!latitude || !longitude || !trimmed(rest).empty())
      fail("\"" + std::string(text) + "\" is not a position such as 39:29.9 N 119:46.1 W");
    return {*latitude, *longitude};
  }

  // The whole text must be one number without a sign: "-10" or "10 NM" fails. `what` completes the
  // message.
  double number(std::string_view text, std::string_view what) const {
    std::string_view rest = trimmed(text);
    const std::optional<double> value = leadingNumber(rest);
    if (!value || !trimmed(rest).empty())
      fail("\"" + std::string(text) + "\" is not " + std::string(what));
    return *value;
  }

  double radius(std::string_view text) const {
    const double r = number(text, "a radius in nautical miles");
    if (!(r > 0) || r > airspace::kMaxArcRadiusNm) {
      fail("a radius of " + std::string(trimmed(text)) + " NM is absurd (an arc or circle of " +
           "an airspace is larger than 0 and at most 500 NM)");
    }
    return r;
  }

  // Records that change the airspace come through here, so none can write to it before the first
  // AC has opened one.
  Airspace& current() {
    if (!open_) fail("a record before the first AC, which begins an airspace");
    return airspace_;
  }

  const GeoPosition& centre() const {
    if (!centre_) fail("an arc or circle without a centre (no V X= before it in this airspace)");
    return *centre_;
  }

  // The size is tested before the insert, so the stored boundary does not pass the limit even when
  // one arc brings many points.
  void add(const std::vector<GeoPosition>& points) {
    Airspace& a = current();
    if (a.boundary.size() + points.size() > kMaxBoundaryPoints)
      fail("the boundary has more than 100000 points: not an airspace of a published file");
    a.boundary.insert(a.boundary.end(), points.begin(), points.end());
  }

  void record(std::string_view line) {
    // A "*" marks a comment only at the start of the line; later in a line it stays part of the
    // value.
    if (line.empty() || line.front() == '*') return;
    const std::size_t space = line.find_first_of(" \t");
    const std::string command = upper(line.substr(0, space));
    const std::string_view rest =
        space == std::string_view::npos ? std::string_view() : trimmed(line.substr(space));
    if (command == "AC") {
      // The previous airspace is checked and stored before its fields are replaced below, so its
      // faults come to light only here, or at the end of the text.
      close();
      if (rest.empty()) fail("AC without a class");
      if (airspaces_.size() >= kMaxAirspaces)
        fail("more than 200000 airspaces: not an airspace file");
      open_ = true;
      airspace_ = Airspace();
      airspace_.airspaceClass = upper(rest);
      // close() reports problems at this line, the AC, because by then line_ is already further
      // on.
      airspace_.sourceLine = line_;
      // Centre and turn do not carry over from one airspace to the next: each needs its own V X=
      // before an arc or circle, and turns clockwise until a V D=- says otherwise.
      centre_.reset();
      turn_ = Turn::kClockwise;
    } else if (command == "AN") {
      current().name = std::string(rest);
    } else if (command == "AL") {
      current().floor = parseVerticalLimit(rest, source_, line_);
      // close() looks at this flag to tell whether an AL was read. A second AL in the same
      // airspace replaces the first.
      hasFloor_ = true;
    } else if (command == "AH") {
      current().ceiling = parseVerticalLimit(rest, source_, line_);
      hasCeiling_ = true;
    } else if (command == "DP") {
      add({position(rest)});
    } else if (command == "V") {
      variable(rest);
    } else if (command == "DA") {
      // For "10,270,290" the commas are at 2 and 6, which gives radius 10, start 270 and end 290.
      // A third comma would stay in the last piece and make number() fail.
      const std::size_t first = rest.find(',');
      const std::size_t second =
          first == std::string_view::npos ? first : rest.find(',', first + 1);
      if (second == std::string_view::npos)
        fail("DA needs a radius, a start and an end bearing: DA 10,270,290");
      const double r = radius(rest.substr(0, first));
      const double from = number(rest.substr(first + 1, second - first - 1), "a bearing");
      const double to = number(rest.substr(second + 1), "a bearing");
      add(airspace::arcPoints(centre(), r, from, to, turn_));
    } else if (command == "DB") {
      const std::size_t comma = rest.find(',');
      if (comma == std::string_view::npos) fail("DB needs two positions: DB start, end");
      const GeoPosition from = position(rest.substr(0, comma));
      const GeoPosition to = position(rest.substr(comma + 1));
      const GeoPosition& c = centre();
      // DB states no radius, so it is the distance from the centre to the start. A start on the
      // centre itself gives 0 and is refused.
      const double r = airspace::distanceNm(c, from);
      if (!(r > 0) || r > airspace::kMaxArcRadiusNm)
        fail("the arc's start lies " + std::to_string(r) + " NM from its centre: an absurd radius");
      add(airspace::arcBetween(c, from, to, turn_));
    } else if (command == "DC") {
      add(airspace::circlePoints(centre(), radius(rest)));
    } else if (command == "SP" || command == "SB" || command == "AT" || command == "AY" ||
               command == "AF" || command == "AG" || command == "AX" || command == "AA") {
      // Drawing styles, label positions and the newer extensions (type, frequency, station):
      // nothing the route check needs.
    } else {
      fail("\"" + std::string(line.substr(0, std::min<std::size_t>(line.size(), 20))) +
           "\" is not an OpenAir record (AC, AN, AL, AH, DP, V, DA, DB, DC)");
    }
  }

  void variable(std::string_view rest) {
    const std::size_t equals = rest.find('=');
    if (equals == std::string_view::npos) fail("V without a variable: V X=..., V D=+ or V D=-");
    const std::string name = upper(trimmed(rest.substr(0, equals)));
    // Without its spaces "D = +" reads the same as "D=+". X takes the raw text instead, as
    // position() deals with spaces itself.
    const std::string value = withoutSpaces(rest.substr(equals + 1));
    // Called only for its check: a V before the first AC fails here, even one whose variable is
    // not read.
    current();
    if (name == "X") {
      centre_ = position(rest.substr(equals + 1));
    } else if (name == "D") {
      if (value == "+")
        turn_ = Turn::kClockwise;
      else if (value == "-")
        turn_ = Turn::kCounterClockwise;
      else
        fail("V D= takes + (clockwise) or - (counter-clockwise)");
    } else if (name == "W" || name == "Z") {
      // An airway's width and a drawing zoom level: not read.
    } else {
      fail("V " + name + "= is not an OpenAir variable (X, D)");
    }
  }

  void close() {
    // Nothing is open at the first AC or at the end of a text without airspaces.
    if (!open_) return;
    open_ = false;
    const std::string name =
        airspace_.name.empty() ? "without a name" : "\"" + airspace_.name + "\"";
    const auto problem = [&](std::string_view reason) {
      throwDataError(source_, airspace_.sourceLine,
                     "the airspace " + name + " " + std::string(reason));
    };
    // A last point that repeats the first only closes the ring.
    std::vector<GeoPosition>& b = airspace_.boundary;
    // The comparison is exact and comes before the count: A, B, C, A keeps three points and
    // passes, while A, B, A is left with two and fails.
    if (b.size() > 1 && b.front().latitude == b.back().latitude &&
        b.front().longitude == b.back().longitude)
      b.pop_back();
    if (b.size() < 3) problem("has a boundary of fewer than three points");
    if (!hasFloor_ || !hasCeiling_) problem("has no floor (AL) or no ceiling (AH)");
    // The flags are not part of airspace_, so without this the next airspace would pass with the
    // limits of this one.
    hasFloor_ = hasCeiling_ = false;
    airspaces_.push_back(std::move(airspace_));
  }

  // A view, not a copy: the caller's string must outlive the Reader.
  std::string_view source_;
  int line_ = 0;
  bool open_ = false;
  bool hasFloor_ = false;
  bool hasCeiling_ = false;
  Airspace airspace_;
  std::optional<GeoPosition> centre_;
  Turn turn_ = Turn::kClockwise;
  std::vector<Airspace> airspaces_;
};

}  // namespace

VerticalLimit parseVerticalLimit(std::string_view text, std::string_view source, int line) {
  const std::string all = upper(trimmed(text));
  // Declared to return a VerticalLimit so that it can stand in a return statement, though it
  // throws.
  const auto bad = [&]() -> VerticalLimit {
    throwDataError(source, line,
                   "\"" + std::string(trimmed(text)) +
                       "\" is not a floor or ceiling (SFC, GND, UNL, FL65, 1500 ft AGL, "
                       "4500 ft MSL)");
  };
  if (all == "SFC" || all == "GND" || all == "0 AGL" || all == "0FT AGL" || all == "0 FT AGL")
    return {Reference::kSurface, 0};
  if (all == "UNL" || all == "UNLIM" || all == "UNLTD" || all == "UNLIMITED")
    return {Reference::kUnlimited, 0};
  std::string_view rest = all;
  // "FL65" and "FL 65" both give 65: the level is kept as written, not turned into feet. Anything
  // after the number is refused.
  if (rest.starts_with("FL")) {
    rest.remove_prefix(2);
    rest = trimmed(rest);
    const std::optional<double> level = leadingNumber(rest);
    if (!level || !trimmed(rest).empty() || *level > 999) return bad();
    return {Reference::kFlightLevel, *level};
  }
  const std::optional<double> value = leadingNumber(rest);
  // The cap applies to the number as written, before metres become feet.
  if (!value || *value > 100000) return bad();
  // The unit, then the reference, in any spacing: "1500FT AGL", "1500 ft", "300 m GND".
  std::string tail = withoutSpaces(rest);
  double feet = *value;
  // "FT" is tried before "F", or a "T" would stay behind. The "M" of "MSL" is not metres:
  // "4500MSL" keeps its feet, while "300 M MSL" loses one M and becomes about 984 ft.
  if (tail.starts_with("FT")) {
    tail.erase(0, 2);
  } else if (tail.starts_with("F")) {
    tail.erase(0, 1);
  } else if (tail.starts_with("M") && !tail.starts_with("MSL")) {
    tail.erase(0, 1);
    feet = *value / kMetresPerFoot;
  }
  // A bare number such as "3000" counts as feet above mean sea level.
  if (tail.empty() || tail == "MSL" || tail == "AMSL" || tail == "ALT")
    return {Reference::kMsl, feet};
  // Zero height above ground becomes the surface here too, for spellings the list at the top does
  // not hold, such as "0 M GND".
  if (tail == "AGL" || tail == "GND" || tail == "SFC" || tail == "AAL")
    return feet == 0 ? VerticalLimit{Reference::kSurface, 0} : VerticalLimit{Reference::kAgl, feet};
  return bad();
}

std::vector<Airspace> readOpenAir(std::string_view text, std::string_view source) {
  return Reader(source).read(text);
}

}  // namespace vx
