/*
 * Turns the text of winds-aloft bulletins into forecasts, one per VALID line, each with its levels
 * and stations. A Parser goes through the text once and picks a handler by the first words of each
 * line. The lines must come in the order DATA BASED ON, VALID, FT, stations: the time is held
 * until a VALID line uses it up, the FT line fills the newest forecast, and station lines are read
 * against its levels. Other lines outside the stations are passed over, and the first fault ends
 * the parse with a DataError.
 */
#include "tools/vxdata/readers/fb_winds.h"

#include <cctype>

#include "tools/vxdata/readers/data_error.h"

namespace vx {
namespace {

constexpr int kHighestLevelFeet = 60000;
constexpr int kSignedTemperaturesUpToFeet = 24000;  // above, temperatures are all below zero
constexpr int kLightAndVariableCode = 99;
constexpr int kHundredKnotsCode = 50;  // added to the direction for 100 knots and more
constexpr std::size_t kStationLength = 3;

std::vector<std::string_view> wordsOf(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
      ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t')
      ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

bool allDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Checks nothing itself: the callers pass at most five characters already known to be digits, so
// the value fits an int.
int number(std::string_view digits) {
  int value = 0;
  for (const char c : digits)
    value = value * 10 + (c - '0');
  return value;
}

// Only printable ASCII of the input goes into a message.
std::string shown(std::string_view text) {
  std::string out;
  // The cut at 20 characters keeps a long word from swelling the message.
  for (const char c : text.substr(0, 20))
    out.push_back(c >= ' ' && c <= '~' ? c : '?');
  return out;
}

class Parser {
 public:
  explicit Parser(std::string_view source) : source_(source) {}

  std::vector<FbForecast> parse(std::string_view text) {
    int n = 0;
    while (!text.empty()) {
      ++n;
      // A last line without a line end gives npos: the line then takes all that is left and the
      // text becomes empty, which ends the loop.
      const std::size_t end = text.find('\n');
      std::string_view line = text.substr(0, end);
      text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      readLine(line, n);
    }
    if (forecasts_.empty())
      fail(0, "holds no winds-aloft forecast (no DATA BASED ON, VALID and FT lines)");
    // readValidLine makes this check when another VALID line follows; here it is made for the last
    // forecast, which has none after it.
    if (forecasts_.back().levelsFeet.empty())
      fail(forecasts_.back().line, "the VALID line has no FT line after it");
    return std::move(forecasts_);
  }

 private:
  [[noreturn]] void fail(int line, const std::string& reason) const {
    throwDataError(source_, line, reason);
  }

  void readLine(std::string_view line, int n) {
    const std::vector<std::string_view> words = wordsOf(line);
    if (words.empty()) return;
    if (words.size() >= 3 && words[0] == "DATA" && words[1] == "BASED" && words[2] == "ON") {
      if (words.size() < 4) fail(n, "DATA BASED ON needs its time, such as 011800Z");
      basedOn_ = dayTime(words[3], n);
      basedOnWord_ = std::string(words[3]);
      inStations_ = false;
    } else if (words[0] == "VALID") {
      readValidLine(words, n);
    } else if (words[0] == "FT") {
      readLevels(words, n);
    } else if (inStations_) {
      readStation(words, n);
    }
  }

  // The text gives days of the month only: a difference of more than half a month is the
  // turn of a month (DATA BASED ON 311800Z, VALID 010600Z is 12 hours on), as the command reads
  // the times against the date of the run.
  static bool validBeforeBasedOn(const DayTime& basedOn, const DayTime& valid) {
    constexpr int kMinutesPerDay = 24 * 60;
    constexpr int kHalfMonth = 15 * kMinutesPerDay;
    constexpr int kMonth = 31 * kMinutesPerDay;
    const auto minutes = [](const DayTime& t) {
      return t.day * kMinutesPerDay + t.hour * 60 + t.minute;
    };
    // For 311800Z and 010600Z this is 1800 - 45720 = -43920 minutes, below minus half a month, so
    // adding 44640 gives 720: 12 hours ahead, not before.
    int ahead = minutes(valid) - minutes(basedOn);
    if (ahead > kHalfMonth) ahead -= kMonth;
    if (ahead < -kHalfMonth) ahead += kMonth;
    return ahead < 0;
  }

  DayTime dayTime(std::string_view word, int n) const {
    // The length is tested first, so the fixed positions read after it lie within the word.
    if (word.size() != 7 || !allDigits(word.substr(0, 6)) || word[6] != 'Z')
      fail(n, "\"" + shown(word) + "\" is not a time such as 011800Z (day, hours, minutes)");
    const DayTime t{number(word.substr(0, 2)), number(word.substr(2, 2)),
                    number(word.substr(4, 2))};
    if (t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59)
      fail(n, "\"" + shown(word) + "\" is not a day of the month and a time of day");
    return t;
  }

  // HHMM as minutes of the day.
  int minuteOfDay(std::string_view hhmm, int n) const {
    const int hours = number(hhmm.substr(0, 2));
    const int minutes = number(hhmm.substr(2, 2));
    if (hours > 24 || minutes > 59 || (hours == 24 && minutes > 0))
      fail(n, "the FOR USE period holds a time of day that does not exist");
    // 2400 is accepted as the end of the day, and the remainder turns its 1440 into 0, the same as
    // 0000.
    return (hours * 60 + minutes) % (24 * 60);
  }

  void readValidLine(const std::vector<std::string_view>& words, int n) {
    if (words.size() < 2) fail(n, "VALID needs its time, such as 020000Z");
    if (!basedOn_) fail(n, "the VALID line has no DATA BASED ON line before it");
    // The line reported is that of the earlier VALID line, the one left without levels.
    if (!forecasts_.empty() && forecasts_.back().levelsFeet.empty())
      fail(forecasts_.back().line, "the VALID line has no FT line after it");
    FbForecast forecast;
    forecast.line = n;
    forecast.basedOn = *basedOn_;
    forecast.valid = dayTime(words[1], n);
    if (validBeforeBasedOn(forecast.basedOn, forecast.valid)) {
      fail(n, "the VALID time " + shown(words[1]) + " lies before its DATA BASED ON time " +
                  basedOnWord_);
    }
    // The period is optional: a line of only VALID and its time never enters the loop.
    for (std::size_t i = 2; i + 2 < words.size(); ++i) {
      if (words[i] != "FOR" || words[i + 1] != "USE") continue;
      std::string_view period = words[i + 2];
      if (period.ends_with('.')) period.remove_suffix(1);
      if (period.size() != 10 || !allDigits(period.substr(0, 4)) || period[4] != '-' ||
          !allDigits(period.substr(5, 4)) || period[9] != 'Z') {
        fail(n, "\"" + shown(words[i + 2]) + "\" is not a FOR USE period such as 2000-0300Z");
      }
      // 2000-0300Z gives 1200 and 180. An end below the start is not refused, since a period may
      // run past midnight.
      forecast.useFromMinute = minuteOfDay(period.substr(0, 4), n);
      forecast.useToMinute = minuteOfDay(period.substr(5, 4), n);
    }
    forecasts_.push_back(std::move(forecast));
    // The time serves one forecast only, so the next VALID line needs a DATA BASED ON line of its
    // own.
    basedOn_.reset();
    inStations_ = false;
  }

  void readLevels(const std::vector<std::string_view>& words, int n) {
    if (forecasts_.empty() || !forecasts_.back().levelsFeet.empty())
      fail(n, "the FT line has no VALID line before it");
    std::vector<int>& levels = forecasts_.back().levelsFeet;
    for (std::size_t i = 1; i < words.size(); ++i) {
      // A word that is not a number, or is too long for a level, becomes -1 and so fails the range
      // test below with the same message.
      const int feet = allDigits(words[i]) && words[i].size() <= 5 ? number(words[i]) : -1;
      if (feet < 1 || feet > kHighestLevelFeet || (!levels.empty() && feet <= levels.back()))
        fail(n, "the FT line must list rising levels in feet, such as 3000 6000 9000");
      levels.push_back(feet);
    }
    if (levels.empty()) fail(n, "the FT line lists no level");
    inStations_ = true;
  }

  void readStation(const std::vector<std::string_view>& words, int n) {
    // Another bulletin's heading, or its end, closes the stations.
    if (words[0].size() != kStationLength) {
      // From here on, lines without a keyword are ignored until an FT line opens the stations
      // again.
      inStations_ = false;
      return;
    }
    if (words.size() == 1) return;  // a station without winds, or "000" before a heading
    for (const char c : words[0]) {
      if (!std::isupper(static_cast<unsigned char>(c)) &&
          !std::isdigit(static_cast<unsigned char>(c)))
        fail(n, "\"" + shown(words[0]) + "\" is not a station identifier");
    }
    const std::vector<int>& levels = forecasts_.back().levelsFeet;
    const std::size_t groups = words.size() - 1;
    if (groups > levels.size()) {
      fail(n, std::to_string(groups) + " groups for the " + std::to_string(levels.size()) +
                  " levels of the FT line");
    }
    FbStation station{std::string(words[0]), n, {}};
    // Groups are matched from the highest level down, so a short line lacks its lowest levels:
    // with 3000 6000 9000 and two groups, first is 1 and they belong to 6000 and 9000. The check
    // above keeps this subtraction from going below zero.
    const std::size_t first = levels.size() - groups;
    for (std::size_t g = 0; g < groups; ++g)
      station.winds.push_back(group(words[g + 1], levels[first + g], n));
    forecasts_.back().stations.push_back(std::move(station));
  }

  // The length of the word decides its form: four digits have no temperature, seven characters
  // carry a signed one, and six digits one that is below zero. At 30000 ft, 731960 is direction 73
  // - 50 = 23, so 230 degrees, 19 + 100 = 119 knots and -60 degrees Celsius.
  FbWind group(std::string_view word, int altitude, int n) const {
    const std::string bad = "\"" + shown(word) + "\" at " + std::to_string(altitude) + " ft ";
    FbWind wind{altitude, false, 0, 0, std::nullopt};
    if (word.size() == 7 && allDigits(word.substr(0, 4)) && (word[4] == '+' || word[4] == '-') &&
        allDigits(word.substr(5, 2))) {
      const int t = number(word.substr(5, 2));
      wind.temperatureCelsius = word[4] == '-' ? -t : t;
    } else if (word.size() == 6 && allDigits(word)) {
      // 24000 ft itself still needs the sign; the six-digit form is taken only above it.
      if (altitude <= kSignedTemperaturesUpToFeet)
        fail(n, bad + "needs the sign of its temperature (DDff+TT or DDff-TT)");
      wind.temperatureCelsius = -number(word.substr(4, 2));
    } else if (!(word.size() == 4 && allDigits(word))) {
      fail(n, bad + "is not a wind group (DDff, DDff+TT or DDffTT)");
    }
    int direction = number(word.substr(0, 2));
    int speed = number(word.substr(2, 2));
    // This must come before the hundred-knots test, which would turn 99 into 49 and have it
    // refused as a direction. The temperature is already set, so 9900+05 keeps its 5 degrees.
    if (direction == kLightAndVariableCode) {
      if (speed != 0) fail(n, bad + "is not a wind: 99 is only light and variable, 9900");
      wind.lightAndVariable = true;
      return wind;
    }
    if (direction > kHundredKnotsCode) {
      direction -= kHundredKnotsCode;
      speed += 100;
    }
    if (direction < 1 || direction > 36)
      fail(n, bad + "has no direction: the first two digits must be 01 to 36 or 51 to 86");
    // The remainder makes north 0 rather than 360: 36 gives 0, 35 gives 350.
    wind.directionTrue = direction * 10 % 360;
    wind.speedKnots = speed;
    return wind;
  }

  std::string_view source_;
  std::vector<FbForecast> forecasts_;
  // Set by a DATA BASED ON line and emptied by the VALID line that uses it.
  std::optional<DayTime> basedOn_;
  std::string basedOnWord_;  // as the text gives it, for a message
  bool inStations_ = false;
};

}  // namespace

// Each call needs a new Parser, because parse moves the forecasts out of it.
std::vector<FbForecast> parseFbText(std::string_view text, std::string_view source) {
  return Parser(source).parse(text);
}

}  // namespace vx
