// The winds-aloft text forecast (FB): per reporting station the wind, and mostly the
// temperature, at the levels of its FT line (3000, 6000, 9000, 12000, 18000, 24000, 30000,
// 34000 and 39000 ft), as the weather services publish it:
//
//   DATA BASED ON 011800Z
//   VALID 020000Z   FOR USE 2000-0300Z. TEMPS NEG ABV 24000
//   FT  3000    6000    9000   12000   18000   24000  30000  34000  39000
//   SFO 2812 2915+11 2920+05 2925-01 2735-14 2745-26 275241 276250 277159
//
// A group is DDff, DDff+TT or DDffTT (tens of degrees true, knots, degrees Celsius; the last
// form only above 24000 ft, where temperatures are below zero): 9900 is light and variable,
// and a direction plus 50 means 100 knots more (7315 is 230 degrees at 115 knots, 199 knots
// and more are written 99). A station leaves out the levels it lacks, those near or below its
// elevation, so its groups belong to the highest levels of the FT line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// A day of the month and a time of day, UTC: DDHHMMZ in the text.
struct DayTime {
  int day = 1;
  int hour = 0;
  int minute = 0;
  bool operator==(const DayTime&) const = default;
};

struct FbWind {
  int altitudeFeet = 0;
  bool lightAndVariable = false;  // no direction, under 5 knots: speed 0
  int directionTrue = 0;          // 0..359, where the wind blows from
  int speedKnots = 0;
  std::optional<int> temperatureCelsius;
  bool operator==(const FbWind&) const = default;
};

struct FbStation {
  std::string identifier;  // as the text gives it: "SFO"
  int line = 0;
  std::vector<FbWind> winds;  // the levels it has, rising
};

// One forecast of the text, from its DATA BASED ON line to the end of its stations.
struct FbForecast {
  int line = 0;  // of its VALID line
  DayTime basedOn;
  DayTime valid;
  // The FOR USE period, minutes of the day (UTC) it begins and ends; not every text gives it.
  std::optional<int> useFromMinute;
  std::optional<int> useToMinute;
  std::vector<int> levelsFeet;  // of the FT line
  std::vector<FbStation> stations;
};

// Every forecast of the text, in its order. Lines before a forecast's FT line that are not
// its DATA BASED ON and VALID lines (the bulletin's headings) are passed over; after it every
// line whose first word is three letters or digits is a station and must hold sound groups.
// Raises a DataError naming `source` and the line for a group or heading that cannot be read,
// and for a text without a forecast.
std::vector<FbForecast> parseFbText(std::string_view text, std::string_view source);

}  // namespace vx
