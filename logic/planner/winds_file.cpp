/*
 * Turns a winds forecast into text lines and back, all in memory. Reading is one loop in decode:
 * header lines fill fields, a LEG line opens a leg, and a wind row joins the leg opened last, so
 * what a line may be depends on those before it. The first fault found is thrown from whatever
 * depth and becomes a line number and reason in decodeWindsFile, so a partly read forecast never
 * gets out. Legs are looked up by keys compared byte for byte, padding included.
 */
#include "logic/planner/winds_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>

#include "logic/planner/keyed_text.h"

#include "logic/planner/forecast_time.h"

namespace vx::planner {
namespace {

constexpr std::size_t kMaxLineLength = 200;
constexpr int kHighestDirection = 359;
// The leading # makes decode pass over the heading as a comment.
constexpr std::string_view kRowHeading = "# ALTITUDE (FT)  DIRECTION (TRUE)  SPEED (KT)";
constexpr std::string_view kTemperatureHeading = "  TEMPERATURE (C)";
constexpr std::string_view kEnd = "END";
// A name's position here is also its index in decode's fields, so the order must agree with the
// four constants below.
constexpr std::array<std::string_view, 4> kHeaderNames = {"SOURCE", "RUN", "VALID", "TRIP"};
constexpr std::size_t kSourceField = 0;
constexpr std::size_t kRunField = 1;
constexpr std::size_t kValidField = 2;
constexpr std::size_t kTripField = 3;

using Fault = KeyedTextFault;

// The whole numbers of a row, separated by blanks.
std::vector<int> rowNumbers(std::string_view text, int line) {
  std::vector<int> numbers;
  text = withoutBlanksAndTabs(text);
  while (!text.empty()) {
    std::size_t end = 0;
    while (end < text.size() && !isBlankOrTab(text[end]))
      ++end;
    const std::string_view item = text.substr(0, end);
    int value = 0;
    const auto [stop, error] = std::from_chars(item.data(), item.data() + item.size(), value);
    // from_chars stops at the first character it cannot use, so "12x" parses as 12 and only the
    // stop test refuses it; a number too big for an int comes back as an error. The minus test
    // lets windRow check upper limits alone.
    if (error != std::errc() || stop != item.data() + item.size() || item.front() == '-')
      throw Fault{line, "\"" + printableText(item, kMaxHeaderText) + "\" is not a whole number"};
    numbers.push_back(value);
    text = withoutBlanksAndTabs(text.substr(end));
  }
  return numbers;
}

// A temperature such as "-21.6", "5.0" or "+7": a sign, whole degrees and at most one decimal.
int temperatureTenths(std::string_view item, int line) {
  const std::string bad =
      "\"" + printableText(item, kMaxHeaderText) + "\" is not a temperature such as -21.6";
  bool negative = false;
  if (!item.empty() && (item.front() == '-' || item.front() == '+')) {
    negative = item.front() == '-';
    item.remove_prefix(1);
  }
  const std::size_t point = item.find('.');
  const std::string_view whole = item.substr(0, point);
  const std::string_view tenth = point == std::string_view::npos ? "" : item.substr(point + 1);
  const auto digits = [](std::string_view d) {
    return std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // At least one digit must stand before the point and exactly one after it, so ".5" and "5." are
  // refused. At most three whole digits keep the value below 10000 tenths, far from overflow.
  if (whole.empty() || whole.size() > 3 || !digits(whole) ||
      (point != std::string_view::npos && (tenth.size() != 1 || !digits(tenth))))
    throw Fault{line, bad};
  int value = 0;
  for (const char c : whole)
    value = value * 10 + (c - '0');
  // "-21.6" gives 21, then 21 * 10 + 6 = 216, then -216; "+7" has no tenth and gives 70.
  value = value * 10 + (tenth.empty() ? 0 : tenth.front() - '0');
  value = negative ? -value : value;
  if (value < kLowestForecastTemperature || value > kHighestForecastTemperature)
    throw Fault{line, "the temperature is not -99.9 to 60.0 C"};
  return value;
}

// Altitude, direction and speed, and the temperature where the forecast gives one.
ForecastWind windRow(std::string_view text, int line) {
  text = withoutBlanksAndTabs(text);
  std::optional<int> temperature;
  std::size_t items = 0;
  for (std::size_t i = 0; i < text.size();) {
    while (i < text.size() && isBlankOrTab(text[i]))
      ++i;
    std::size_t end = i;
    while (end < text.size() && !isBlankOrTab(text[end]))
      ++end;
    // The fourth item is read as a temperature and cut off, so that rowNumbers sees only the whole
    // numbers. With a fifth item the text stays uncut and the row is refused below.
    if (end > i && ++items == 4) {
      temperature = temperatureTenths(text.substr(i, end - i), line);
      if (!withoutBlanksAndTabs(text.substr(end)).empty()) break;
      text = text.substr(0, i);
    }
    i = end;
  }
  const std::vector<int> n = rowNumbers(text, line);
  if (n.size() != 3)
    throw Fault{line, "a wind row is altitude, direction and speed, and a temperature"};
  if (n[0] > kMaxForecastAltitude) throw Fault{line, "the altitude is above 60000 ft"};
  if (n[1] > kHighestDirection) throw Fault{line, "the direction is not 0 to 359"};
  if (n[2] > kMaxForecastSpeed) throw Fault{line, "the speed is above 500 kt"};
  return {n[0], n[1], n[2], temperature};
}

// Parses the time only to check it: the text itself is returned, not the parsed value.
std::string headerTime(std::string_view value, int line, std::string_view name) {
  value = withoutBlanksAndTabs(value);
  if (!parseUtcMinute(value))
    throw Fault{line, std::string(name) + " is not a time such as 2024-05-01T18:00Z"};
  return std::string(value);
}

WindsForecast decode(std::string_view text) {
  if (text.size() > kMaxWindsFileBytes) throw Fault{0, "the file is longer than 64 KB"};
  const std::vector<std::string_view> lines = linesOf(text);
  if (lines.empty() || withoutBlanksAndTabs(lines[0]) != kWindsFileMagic)
    throw Fault{1, "the first line is not \"VXW3 WINDS ALOFT\""};

  WindsForecast forecast;
  // The header lines, in the order of kHeaderNames.
  std::array<std::optional<std::string>, 4> fields;
  std::set<std::pair<std::string, std::string>> seenLegs;
  bool ended = false;
  // A leg without rows is noticed only at the next LEG or at the end, so the message needs the
  // leg's own line.
  int legLine = 0;  // where the last LEG began

  for (std::size_t i = 1; i < lines.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    const std::string_view raw = lines[i];
    // Length and characters are checked ahead of the comment test, so comment lines must meet
    // these rules too.
    if (raw.size() > kMaxLineLength) throw Fault{n, "the line is longer than 200 characters"};
    for (const char c : raw) {
      if (!printableAscii(static_cast<unsigned char>(c)) && c != '\t')
        throw Fault{n, "the line holds a character that is not printable ASCII"};
    }
    const std::string_view line = withoutBlanksAndTabs(raw);
    if (line.empty() || line.front() == '#') continue;
    // Blank and comment lines were passed over just above, so they may follow END; anything else,
    // a second END included, may not.
    if (ended) throw Fault{n, "text after END"};
    if (line == kEnd) {
      ended = true;
      continue;
    }

    bool header = false;
    for (std::size_t f = 0; f < kHeaderNames.size(); ++f) {
      if (!startsWord(line, kHeaderNames[f])) continue;
      if (!forecast.legs.empty())
        throw Fault{n, std::string(kHeaderNames[f]) + " after the first LEG"};
      if (fields[f].has_value()) throw Fault{n, std::string(kHeaderNames[f]) + " is given twice"};
      const std::string_view value = line.substr(kHeaderNames[f].size());
      fields[f] = (f == kRunField || f == kValidField)
                      ? headerTime(value, n, kHeaderNames[f])
                      : headerText(value, n, kHeaderNames[f], kMaxHeaderText);
      header = true;
    }
    if (header) continue;

    if (startsWord(line, "LEG")) {
      // The header lines may come in any order, but all four must be there before a leg is added.
      // The dereferences after the loop rely on this.
      for (std::size_t f = 0; f < kHeaderNames.size(); ++f) {
        if (!fields[f].has_value())
          throw Fault{n, "the header has no " + std::string(kHeaderNames[f]) + " line"};
      }
      if (!forecast.legs.empty() && forecast.legs.back().winds.empty())
        throw Fault{legLine, "a leg without wind rows"};
      if (static_cast<int>(forecast.legs.size()) == kMaxForecastLegs)
        throw Fault{n, "more than 16 legs"};
      std::string_view rest = line.substr(3);
      ForecastLeg leg;
      leg.fromKey = takeQuotedKey(rest, n, kForecastKeyLength);
      leg.toKey = takeQuotedKey(rest, n, kForecastKeyLength);
      if (!withoutBlanksAndTabs(rest).empty()) throw Fault{n, "a LEG line holds two keys only"};
      // The pair is ordered: A to B and B to A are two legs. A repeated pair would be out of
      // findLeg's reach, as it returns the first match.
      if (!seenLegs.insert({leg.fromKey, leg.toKey}).second)
        throw Fault{n, "the same leg is given twice"};
      forecast.legs.push_back(std::move(leg));
      legLine = n;
      continue;
    }

    if (forecast.legs.empty()) throw Fault{n, "a line that is neither a header line nor a LEG"};
    ForecastLeg& leg = forecast.legs.back();
    const ForecastWind wind = windRow(line, n);
    // Equal altitudes are refused as well: after 3000 the next row needs 3001 or more.
    if (!leg.winds.empty() && wind.altitudeFeet <= leg.winds.back().altitudeFeet)
      throw Fault{n, "the altitudes of a leg must rise from row to row"};
    if (static_cast<int>(leg.winds.size()) == kMaxForecastRows)
      throw Fault{n, "more than 99 rows for a leg"};
    leg.winds.push_back(wind);
  }

  // A text cut short between two rows would otherwise pass as whole. The last leg has no LEG line
  // after it to check its rows, so that is done here too.
  if (!ended) throw Fault{0, "the file ends without its END line"};
  if (forecast.legs.empty()) throw Fault{0, "the file holds no leg"};
  if (forecast.legs.back().winds.empty()) throw Fault{legLine, "a leg without wind rows"};
  forecast.source = *fields[kSourceField];
  forecast.run = *fields[kRunField];
  forecast.valid = *fields[kValidField];
  forecast.trip = *fields[kTripField];
  return forecast;
}

}  // namespace

// The pointer leads into legs, so it holds only while the forecast lives and that vector is
// unchanged.
const ForecastLeg* WindsForecast::findLeg(std::string_view fromKey, std::string_view toKey) const {
  for (const ForecastLeg& leg : legs) {
    if (leg.fromKey == fromKey && leg.toKey == toKey) return &leg;
  }
  return nullptr;
}

// A longer name is cut and a shorter one filled up with blanks, so that the key always has the
// full length.
std::string forecastKey(const RouteWaypoint& waypoint) {
  std::string key = waypoint.nameAndIdent.substr(0, kForecastKeyLength);
  key.resize(kForecastKeyLength, ' ');
  return key;
}

std::string forecastKey(const NavaidRecord& navaid) {
  const WaypointKey key = navaid.waypointKey();
  return {key.begin(), key.end()};
}

// The limits are checked on reading only. For a text that decode accepts, the caller must supply
// rising altitudes, rows for each leg, and run and valid times that parseUtcMinute takes.
std::string encodeWindsFile(const WindsForecast& forecast) {
  std::string text = std::string(kWindsFileMagic) + "\n";
  text += "SOURCE " + printableText(forecast.source, kMaxHeaderText) + "\n";
  text += "RUN " + printableText(forecast.run, kMaxHeaderText) + "\n";
  text += "VALID " + printableText(forecast.valid, kMaxHeaderText) + "\n";
  text += "TRIP " + printableText(forecast.trip, kMaxHeaderText) + "\n";
  const bool temperatures = std::any_of(forecast.legs.begin(), forecast.legs.end(), [](auto& leg) {
    return std::any_of(leg.winds.begin(), leg.winds.end(),
                       [](const ForecastWind& w) { return w.temperatureTenths.has_value(); });
  });
  text += std::string(kRowHeading) + (temperatures ? std::string(kTemperatureHeading) : "") + "\n";
  for (const ForecastLeg& leg : forecast.legs) {
    text += "LEG " + quotedKey(leg.fromKey) + " " + quotedKey(leg.toKey) + "\n";
    for (const ForecastWind& w : leg.winds) {
      char row[64];
      // The widths only line up the columns; the blanks in the format keep the items apart even
      // when a number is wider.
      std::snprintf(row, sizeof row, "%7d %5d %5d", w.altitudeFeet, w.directionTrue, w.speedKnots);
      text += row;
      if (w.temperatureTenths) {
        const int t = *w.temperatureTenths;
        // The sign is written separately because -5 / 10 is 0 and would lose it: -5 gives "-0.5"
        // and -216 gives "-21.6".
        const std::string degrees = (t < 0 ? "-" : "") + std::to_string(std::abs(t) / 10) + "." +
                                    std::to_string(std::abs(t) % 10);
        std::snprintf(row, sizeof row, " %6s", degrees.c_str());
        text += row;
      }
      text += "\n";
    }
  }
  return text + std::string(kEnd) + "\n";
}

// Only a Fault becomes a result; another exception, such as a failed allocation, goes on to the
// caller.
WindsFileRead decodeWindsFile(std::string_view text) {
  try {
    return {decode(text), 0, ""};
  } catch (const Fault& fault) {
    return {std::nullopt, fault.line, fault.reason};
  }
}

}  // namespace vx::planner
