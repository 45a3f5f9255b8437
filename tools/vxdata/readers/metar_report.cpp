/*
 * Cuts a text into single weather reports, reads each word by word into a MetarReport, and can
 * reduce a list to the latest report of each station. parseMetarText gives every piece to a
 * ReportParser of its own, whose group methods share one position in the word list and have to run
 * in the order the groups stand in a report. A method that does not recognise the word leaves the
 * position alone, so optional groups may be absent, and altimeter(), the last, refuses a word that
 * nobody claimed. One unreadable report ends the whole parse with a data error.
 */
#include "tools/vxdata/readers/metar_report.h"

#include <algorithm>
#include <array>

#include "kit/core/unit_factors.h"
#include "tools/vxdata/readers/data_error.h"

namespace vx {
namespace {

constexpr double kMetresPerStatuteMile = 1609.344;
constexpr int kMinutesPerDay = 24 * 60;
// Two reports of a station more than this far apart by their days of the month lie in two
// months: the later day is of the month before.
constexpr int kHalfMonthMinutes = 15 * kMinutesPerDay;
// Beyond the lowest and highest sea-level pressures ever measured, with room to spare: a
// setting outside is a misread group, not weather.
constexpr double kLowestSettingHpa = 800;
constexpr double kHighestSettingHpa = 1100;

// isWeather compares these and the phenomena below with two characters at a time, so an entry of
// another length would never match.
constexpr std::array<std::string_view, 8> kDescriptors = {"MI", "PR", "BC", "DR",
                                                          "BL", "SH", "TS", "FZ"};
constexpr std::array<std::string_view, 22> kPhenomena = {
    "DZ", "RA", "SN", "SG", "IC", "PL", "GR", "GS", "UP", "BR", "FG",
    "FU", "VA", "DU", "SA", "HZ", "PY", "PO", "SQ", "FC", "SS", "DS"};
constexpr std::array<std::string_view, 4> kCloudAmounts = {"FEW", "SCT", "BKN", "OVC"};
// These stand as whole words, without the height that the amounts above must carry.
constexpr std::array<std::string_view, 4> kClearSky = {"SKC", "CLR", "NSC", "NCD"};
// Words after which the report holds no more observation: the trend and the remarks.
constexpr std::array<std::string_view, 5> kEndWords = {"RMK", "NOSIG", "BECMG", "TEMPO", "TREND"};

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isLetter(char c) {
  return c >= 'A' && c <= 'Z';
}

bool allDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
}

// Expects digits only and checks nothing; an empty text gives 0. The callers limit the length
// first, to four digits at most, so the int cannot overflow.
int number(std::string_view digits) {
  int value = 0;
  for (const char c : digits)
    value = value * 10 + (c - '0');
  return value;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view text, std::string_view suffix) {
  // The size is compared first, since the subtraction would wrap around for a text shorter than
  // the suffix.
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

template <std::size_t N>
bool oneOf(std::string_view text, const std::array<std::string_view, N>& words) {
  return std::find(words.begin(), words.end(), text) != words.end();
}

// Only printable ASCII of the input goes into a message, and not much of it.
std::string shown(std::string_view text) {
  std::string out;
  for (const char c : text.substr(0, 24))
    out.push_back(c >= ' ' && c <= '~' ? c : '?');
  return "\"" + out + (text.size() > 24 ? "...\"" : "\"");
}

// The words are views into `text`, which has to outlive them. Runs of blanks and tabs count as one
// separator, so no word is empty.
std::vector<std::string_view> wordsOf(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
      ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t')
      ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

bool isStation(std::string_view word) {
  return word.size() == 4 && isLetter(word[0]) &&
         std::all_of(word.begin() + 1, word.end(),
                     [](char c) { return isLetter(c) || isDigit(c); });
}

// "011756Z" gives day 1, 17:56. The month is not in the report, so day 31 is accepted whatever the
// month; newer() deals with the change of month.
std::optional<DayTime> timeOf(std::string_view word) {
  if (word.size() != 7 || word[6] != 'Z' || !allDigits(word.substr(0, 6))) return std::nullopt;
  const DayTime t{number(word.substr(0, 2)), number(word.substr(2, 2)), number(word.substr(4, 2))};
  if (t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59) return std::nullopt;
  return t;
}

// A TAF's period of validity, DDHH/DDHH, stands where a METAR has its wind.
bool isValidityPeriod(std::string_view word) {
  return word.size() == 9 && word[4] == '/' && allDigits(word.substr(0, 4)) &&
         allDigits(word.substr(5));
}

// "1/2", "3/4", "1/16": a fraction of a statute mile.
std::optional<double> fractionOf(std::string_view text) {
  const auto slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::string_view top = text.substr(0, slash);
  const std::string_view bottom = text.substr(slash + 1);
  // The lengths are tested before number() is called, and a zero denominator before the division.
  // A fraction of one or more, such as "4/4", is refused, because whole miles stand in a word of
  // their own.
  if (!allDigits(top) || !allDigits(bottom) || top.size() > 2 || bottom.size() > 2 ||
      number(bottom) == 0 || number(top) >= number(bottom))
    return std::nullopt;
  return static_cast<double>(number(top)) / number(bottom);
}

// Takes off an intensity sign or "VC", then one descriptor, then any number of phenomena, and
// accepts the word only if nothing is left. "+TSRA" loses "+", "TS" and "RA" and passes; "VCSH"
// passes on its descriptor alone; a bare "+" fails because no code was found.
bool isWeather(std::string_view word) {
  if (word == "//") return true;  // not observed by an automatic station
  std::string_view w = word;
  if (startsWith(w, "+") || startsWith(w, "-")) {
    w.remove_prefix(1);
  } else if (startsWith(w, "VC")) {
    w.remove_prefix(2);
  }
  bool any = false;
  if (w.size() >= 2 && oneOf(w.substr(0, 2), kDescriptors)) {
    w.remove_prefix(2);
    any = true;
  }
  while (w.size() >= 2 && oneOf(w.substr(0, 2), kPhenomena)) {
    w.remove_prefix(2);
    any = true;
  }
  return any && w.empty();
}

// Accepts a clear-sky word, a vertical visibility such as "VV002", or an amount with a
// three-character height and perhaps a cloud type: "BKN025CB" splits into "BKN", "025" and "CB".
// Slashes may stand for each part that was not observed, so "//////" is a cloud group too.
bool isCloud(std::string_view word) {
  if (oneOf(word, kClearSky)) return true;
  const auto height = [](std::string_view h) { return allDigits(h) || h == "///"; };
  if (startsWith(word, "VV")) return word.size() == 5 && height(word.substr(2));
  std::string_view amount = word.substr(0, 3);
  if (!oneOf(amount, kCloudAmounts) && amount != "///") return false;
  if (word.size() < 6 || !height(word.substr(3, 3))) return false;
  const std::string_view type = word.substr(6);
  return type.empty() || type == "CB" || type == "TCU" || type == "///";
}

// Reads one report, once: next_ only moves forward and report_ fills up as it goes. The words and
// the source are views, so the texts given to the constructor must outlive the parser.
class ReportParser {
 public:
  ReportParser(std::string_view source, int line, std::string_view text)
      : source_(source), words_(wordsOf(text)) {
    report_.line = line;
  }

  MetarReport parse() {
    // A forecast is recognised in three places, here, after a leading METAR or SPECI, and by its
    // validity period below, so that the message names the real cause and not some odd group.
    if (!words_.empty() && words_[0] == "TAF") tafRefused();
    if (at("METAR") || at("SPECI")) ++next_;
    if (!words_.empty() && next_ < words_.size() && words_[next_] == "TAF") tafRefused();
    if (at("COR")) {
      report_.corrected = true;
      ++next_;
    }
    if (next_ >= words_.size() || !isStation(words_[next_])) {
      fail("no METAR report: " +
           (next_ < words_.size() ? shown(words_[next_]) + " is not" : std::string("there is no")) +
           " a station identifier of four letters and digits");
    }
    report_.station = std::string(words_[next_++]);
    const std::optional<DayTime> time =
        next_ < words_.size() ? timeOf(words_[next_]) : std::nullopt;
    if (!time) {
      fail("the report of " + report_.station + " has no observation time DDHHMMZ" +
           (next_ < words_.size() ? " (" + shown(words_[next_]) + " stands there)" : ""));
    }
    report_.time = *time;
    ++next_;
    // This catches a forecast that comes without the word TAF; it has to run before wind(), which
    // would pass over the period as an absent wind.
    if (next_ < words_.size() && isValidityPeriod(words_[next_])) tafRefused();
    // The markers may come in any order and number. COR is accepted here as well as before the
    // station.
    while (at("AUTO") || at("COR") || at("NIL")) {
      if (at("AUTO")) report_.automatic = true;
      if (at("COR")) report_.corrected = true;
      if (at("NIL")) report_.missing = true;
      ++next_;
    }
    // A NIL report has no observation to read, so it is returned with just its station, time and
    // markers.
    if (report_.missing) return report_;
    wind();
    visibility();
    // Runway visual ranges are stepped over and not kept; left in place, they would stop the
    // weather and cloud loops from reaching their groups.
    while (more() && isRunwayVisualRange(words_[next_]))
      ++next_;
    // "//" is consumed but not stored, so the weather list holds only what was reported.
    for (; more() && isWeather(words_[next_]); ++next_)
      if (words_[next_] != "//") report_.weather.emplace_back(words_[next_]);
    while (more() && isCloud(words_[next_]))
      report_.clouds.emplace_back(words_[next_++]);
    temperatures();
    altimeter();
    return report_;
  }

 private:
  [[noreturn]] void fail(const std::string& reason) const {
    throwDataError(source_, report_.line, reason);
  }

  [[noreturn]] void tafRefused() const {
    fail("a TAF (a forecast), not a METAR report: only METAR observations are read");
  }

  // Callers must not have moved past the offending word, because the message quotes words_[next_].
  [[noreturn]] void notUnderstood(std::string_view expected) const {
    fail("the report of " + report_.station + " holds " + shown(words_[next_]) + ", which is not " +
         std::string(expected) +
         " in its place (wind, visibility, weather, clouds, "
         "temperature/dew point, altimeter)");
  }

  bool at(std::string_view word) const { return next_ < words_.size() && words_[next_] == word; }

  // A group of the observation follows: not the end, the trend or the remarks.
  bool more() const { return next_ < words_.size() && !oneOf(words_[next_], kEndWords); }

  // Matches "R27/1200" and "R27L/1200": a runway number and a slash somewhere after it.
  // altimeter() uses the same test for runway states.
  static bool isRunwayVisualRange(std::string_view word) {
    return word.size() >= 5 && word[0] == 'R' && isDigit(word[1]) && isDigit(word[2]) &&
           word.find('/') != std::string_view::npos;
  }

  // Works from the unit at the end back to the front: "24015G25KT" loses "KT", then splits into
  // direction "240", speed "15" and gust "25". Speeds are stored in knots, so "24005MPS" becomes
  // about 9.7.
  void wind() {
    if (!more()) return;
    std::string_view w = words_[next_];
    double toKnots = 1;
    std::string_view unit;
    for (const auto& [suffix, factor] : {std::pair<std::string_view, double>{"KT", 1.0},
                                         {"MPS", kKnotsPerMetrePerSecond},
                                         {"KMH", kKnotsPerKilometrePerHour}}) {
      if (endsWith(w, suffix)) {
        unit = suffix;
        toKnots = factor;
      }
    }
    if (unit.empty()) return;  // no wind group: it may be left out
    // The shortest wind is three characters of direction and two of speed before the unit; this
    // also makes the cuts below stay within the word.
    if (w.size() < 3 + 2 + unit.size()) notUnderstood("a wind");
    w.remove_suffix(unit.size());
    const std::string_view direction = w.substr(0, 3);
    std::string_view speed = w.substr(3);
    std::string_view gust;
    // The gust has to be cut off first, or the digit test on the speed would fail at the "G".
    if (const auto g = speed.find('G'); g != std::string_view::npos) {
      gust = speed.substr(g + 1);
      speed = speed.substr(0, g);
      if (gust.size() < 2 || gust.size() > 3 || !allDigits(gust)) notUnderstood("a wind");
    }
    // With no direction the group counts as not measured even if a speed is given: "/////KT" and
    // "///05KT" both leave report_.wind empty.
    if (direction == "///" && (speed == "//" || allDigits(speed))) {
      ++next_;  // the wind not measured
      variableRange();
      return;
    }
    const bool directionRead = allDigits(direction) && number(direction) <= 360;
    if ((!directionRead && direction != "VRB") || speed.size() < 2 || speed.size() > 3 ||
        !allDigits(speed))
      notUnderstood("a wind");
    MetarWind wind;
    wind.speedKnots = number(speed) * toKnots;
    if (!gust.empty()) wind.gustKnots = number(gust) * toKnots;
    if (direction == "VRB") {
      wind.variable = true;
    } else if (number(direction) == 0 && number(speed) == 0) {
      wind.calm = true;
    } else {
      wind.directionTrue = number(direction);
    }
    report_.wind = wind;
    ++next_;
    variableRange();
  }

  void variableRange() {
    if (!more()) return;
    const std::string_view w = words_[next_];
    // The length is tested before w[3] is read. A word of another shape belongs to a later group
    // and is left in place.
    if (w.size() != 7 || w[3] != 'V' || !allDigits(w.substr(0, 3)) || !allDigits(w.substr(4)))
      return;
    if (number(w.substr(0, 3)) > 360 || number(w.substr(4)) > 360) notUnderstood("a wind");
    // After an unmeasured wind there is nothing to attach the range to, but the word still has to
    // be consumed, or visibility() would meet it.
    if (report_.wind) {
      report_.wind->variableFrom = number(w.substr(0, 3));
      report_.wind->variableTo = number(w.substr(4));
    }
    ++next_;
  }

  // Stores metres, whichever unit the report uses. A word that is neither metres nor statute miles
  // is left for the next group, while one that ends in "SM" but cannot be read is an error.
  void visibility() {
    if (!more()) return;
    const std::string_view w = words_[next_];
    if (w == "CAVOK") {
      report_.cavok = true;
      report_.visibilityMetres = 10000;
      ++next_;
      return;
    }
    if (w == "////") {
      ++next_;
      return;
    }
    // Four digits are metres, as in "9999" or "9999NDV". The unit-less form is checked before the
    // miles, which always end in "SM".
    if (w.size() >= 4 && allDigits(w.substr(0, 4)) && (w.size() == 4 || w.substr(4) == "NDV")) {
      report_.visibilityMetres = number(w.substr(0, 4));
      ++next_;
      minimumVisibility();
      return;
    }
    // Statute miles: "10SM", "P6SM", "1/2SM", "M1/4SM", or a whole number then "1 1/2SM".
    double miles = 0;
    std::size_t group = next_;
    // A single digit counts as whole miles only when a fraction with "SM" follows: "1 1/2SM" gives
    // 1 + 0.5 = 1.5 miles, or about 2414 metres. The endsWith test must precede the size() - 2,
    // which would wrap for a shorter word.
    if (allDigits(w) && w.size() == 1 && group + 1 < words_.size() &&
        endsWith(words_[group + 1], "SM") &&
        fractionOf(words_[group + 1].substr(0, words_[group + 1].size() - 2))) {
      miles = number(w);
      ++group;
    }
    std::string_view sm = words_[group];
    if (!endsWith(sm, "SM")) return;  // no visibility group: optional
    sm.remove_suffix(2);
    // The marks for "more than" and "less than" are dropped, so "P6SM" is stored as 6 miles and
    // "M1/4SM" as a quarter.
    if (startsWith(sm, "P") || startsWith(sm, "M")) sm.remove_prefix(1);
    if (allDigits(sm) && sm.size() <= 2 && group == next_) {
      miles = number(sm);
    } else if (const std::optional<double> fraction = fractionOf(sm)) {
      miles += *fraction;
    } else {
      notUnderstood("a visibility");
    }
    report_.visibilityMetres = miles * kMetresPerStatuteMile;
    // Moves past both words when the whole miles stood apart, otherwise past one.
    next_ = group + 1;
  }

  // Steps over a second visibility with its direction, such as "1200NE", which is not stored; any
  // other word stays for the groups that follow.
  void minimumVisibility() {
    if (!more()) return;
    const std::string_view w = words_[next_];
    static constexpr std::array<std::string_view, 8> kDirections = {"N", "NE", "E", "SE",
                                                                    "S", "SW", "W", "NW"};
    if (w.size() >= 5 && allDigits(w.substr(0, 4)) && oneOf(w.substr(4), kDirections)) ++next_;
  }

  // Tells a missing value from a misread one: empty or "//" returns nothing with `read` true, a
  // malformed text returns nothing with `read` false. "M05" gives -5.
  static std::optional<int> celsius(std::string_view text, bool& read) {
    read = true;
    if (text.empty() || text == "//") return std::nullopt;
    const bool minus = startsWith(text, "M");
    if (minus) text.remove_prefix(1);
    if (text.size() != 2 || !allDigits(text)) {
      read = false;
      return std::nullopt;
    }
    return minus ? -number(text) : number(text);
  }

  void temperatures() {
    if (!more()) return;
    const std::string_view w = words_[next_];
    const auto slash = w.find('/');
    // The slash marks this group, but a setting not measured, "Q////" or "A////", has slashes too
    // and must be left to altimeter().
    if (slash == std::string_view::npos || startsWith(w, "A") || startsWith(w, "Q")) return;
    if (w == "/////") {
      ++next_;
      return;
    }
    bool temperatureRead = false;
    bool dewPointRead = false;
    const std::optional<int> t = celsius(w.substr(0, slash), temperatureRead);
    const std::optional<int> d = celsius(w.substr(slash + 1), dewPointRead);
    // The dew point may be missing, as in "12/", but an empty temperature, as in "/12", is
    // refused.
    if (!temperatureRead || !dewPointRead || w.substr(0, slash).empty())
      notUnderstood("the temperature and dew point");
    report_.temperatureCelsius = t;
    report_.dewPointCelsius = d;
    ++next_;
  }

  // Being the last group read, this also decides whether a leftover word is acceptable. Whatever
  // follows a setting is not looked at.
  void altimeter() {
    if (!more()) return;
    const std::string_view w = words_[next_];
    if (w.empty() || (w[0] != 'A' && w[0] != 'Q')) {
      // What the code puts after the altimeter: recent weather, wind shear, runway states,
      // the sea's state and colour states are not read. Anything else is out of place.
      const bool later = (startsWith(w, "RE") && w.size() >= 4) || startsWith(w, "WS") ||
                         (w[0] == 'W' && w.find('/') != std::string_view::npos) ||
                         isRunwayVisualRange(w);
      if (!later) notUnderstood("a group of the observation");
      return;
    }
    const std::string_view digits = w.substr(1);
    if (digits == "////") {
      ++next_;
      return;
    }
    if (digits.size() != 4 || !allDigits(digits)) notUnderstood("an altimeter setting");
    MetarAltimeter a;
    double hectopascals = 0;
    if (w[0] == 'A') {
      // The inches are written in hundredths: "A2992" is 29.92, about 1013 hPa. The setting keeps
      // the report's own unit, and hectopascals serves only the range check.
      a.setting = number(digits) / 100.0;
      a.unit = weather::AltimeterUnit::kInchesOfMercury;
      hectopascals = a.setting * kHectopascalsPerInchOfMercury;
    } else {
      a.setting = number(digits);
      a.unit = weather::AltimeterUnit::kHectopascals;
      hectopascals = a.setting;
    }
    // Checked in one unit for both kinds, so a slip such as "A1992", about 675 hPa, is refused
    // although it has four digits. The limits themselves are allowed.
    if (hectopascals < kLowestSettingHpa || hectopascals > kHighestSettingHpa)
      fail("the report of " + report_.station + " gives the altimeter setting " + shown(w) +
           ", outside any sea-level pressure (800 to 1100 hPa)");
    report_.altimeter = a;
    ++next_;
  }

  std::string_view source_;
  std::vector<std::string_view> words_;
  std::size_t next_ = 0;
  MetarReport report_;
};

// Looks only at the lengths and the places of the separators; the sizes are tested first, so the
// indexing stays inside the words.
bool isDateLine(std::string_view line) {
  // "2024/05/01 17:56", as the station files of the weather services begin.
  const std::vector<std::string_view> words = wordsOf(line);
  return words.size() == 2 && words[0].size() == 10 && words[0][4] == '/' && words[0][7] == '/' &&
         words[1].size() == 5 && words[1][2] == ':';
}

int minuteOfMonth(const DayTime& t) {
  return t.day * kMinutesPerDay + t.hour * 60 + t.minute;
}

// Compares across the end of a month: day 1 at 00:20 is minute 1460 and day 30 at 23:50 is minute
// 44630, a difference of -43170. That is below -21600, so the first counts as newer.
bool newer(const DayTime& a, const DayTime& b) {
  const int difference = minuteOfMonth(a) - minuteOfMonth(b);
  if (difference > kHalfMonthMinutes) return false;  // a is late in the month before
  if (difference < -kHalfMonthMinutes) return true;
  return difference > 0;
}

}  // namespace

// Collects the pieces first and parses them afterwards, because a report may run over several
// lines. A piece keeps the number of the line it began on, which is what error messages give.
std::vector<MetarReport> parseMetarText(std::string_view text, std::string_view source) {
  struct Piece {
    int line;
    std::string text;
  };
  std::vector<Piece> pieces;
  bool open = false;  // the last piece was not closed by "="
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A blank line or a date line ends an open report, so an indented line after it begins a new
    // one.
    if (wordsOf(line).empty()) {
      open = false;
      continue;
    }
    if (isDateLine(line)) {
      open = false;
      continue;
    }
    // A line that begins with a blank goes on with an open report; the parts after an "="
    // begin reports of their own.
    bool first = true;
    while (true) {
      const auto equals = line.find('=');
      const std::string_view part = line.substr(0, equals);
      const bool words = !wordsOf(part).empty();
      // Only the first part of a line can continue the report before it. With "LOWW 011750Z" on
      // one line and " 24008KT=" on the next, the second is appended to the same piece and the "="
      // closes it.
      if (first && open && (line[0] == ' ' || line[0] == '\t')) {
        pieces.back().text += " ";
        pieces.back().text += part;
      } else if (words) {
        pieces.push_back({lineNumber, std::string(part)});
      }
      first = false;
      // A part without "=" leaves its report open for an indented next line; the empty rest after
      // a final "=" does not.
      open = equals == std::string_view::npos && words;
      if (equals == std::string_view::npos) break;
      line = line.substr(equals + 1);
    }
  }
  std::vector<MetarReport> reports;
  reports.reserve(pieces.size());
  for (const Piece& piece : pieces)
    reports.push_back(ReportParser(source, piece.line, piece.text).parse());
  // A text with nothing but blank lines, date lines or "=" signs is an error, so a returned list
  // is never empty.
  if (reports.empty()) throwDataError(source, 0, "holds no METAR report");
  return reports;
}

// Stations keep the order of their first appearance, since a newer report replaces the older one
// in place. Of two reports with the same time, the first stays.
std::vector<MetarReport> latestReports(const std::vector<MetarReport>& reports) {
  std::vector<MetarReport> latest;
  for (const MetarReport& r : reports) {
    const auto same = std::find_if(latest.begin(), latest.end(),
                                   [&](const MetarReport& l) { return l.station == r.station; });
    if (same == latest.end()) {
      latest.push_back(r);
    } else if (newer(r.time, same->time)) {
      *same = r;
    }
  }
  return latest;
}

}  // namespace vx
