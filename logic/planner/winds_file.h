// WINDS.TXT: a forecast's winds aloft for the legs of a trip, written by `vxdata winds` into
// the data directory and entered by the planner's winds entry. A small text file, encoded and
// decoded here whole, without file access.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/core/data_file_names.h"
#include "logic/planner/route.h"

namespace vx::planner {

using vx::kWindsFileName;
inline constexpr std::string_view kWindsFileMagic = "VXW3 WINDS ALOFT";
inline constexpr std::size_t kMaxWindsFileBytes = 65536;
// The navaid key by which trips name a waypoint: the name and the identifier's first byte.
inline constexpr std::size_t kForecastKeyLength = kWaypointKeyLength;
inline constexpr std::size_t kMaxHeaderText = 60;
inline constexpr int kMaxForecastLegs = kMaxWaypointIndex;
inline constexpr int kMaxForecastRows = 99;
inline constexpr int kMaxForecastAltitude = 60000;  // feet
inline constexpr int kMaxForecastSpeed = 500;       // knots
// Temperatures aloft in tenths of a degree Celsius, the file's precision.
inline constexpr int kLowestForecastTemperature = -999;
inline constexpr int kHighestForecastTemperature = 600;

struct ForecastWind {
  ForecastWind() = default;
  ForecastWind(int altitude, int direction, int speed,
               std::optional<int> temperature = std::nullopt)
      : altitudeFeet(altitude),
        directionTrue(direction),
        speedKnots(speed),
        temperatureTenths(temperature) {}

  int altitudeFeet = 0;   // above mean sea level
  int directionTrue = 0;  // 0..359, where the wind blows from
  int speedKnots = 0;
  // Tenths of a degree Celsius; a row may go without (the older files have none).
  std::optional<int> temperatureTenths;
  bool operator==(const ForecastWind&) const = default;
};

struct ForecastLeg {
  std::string fromKey;  // kForecastKeyLength bytes each
  std::string toKey;
  std::vector<ForecastWind> winds;  // altitudes rising
  bool operator==(const ForecastLeg&) const = default;
};

struct WindsForecast {
  std::string source;  // which forecast: "GRIB2 kwbc gfs.t12z.pgrb2.0p25.f006"
  std::string run;     // the model run or the data time, as formatUtcMinute writes it
  std::string valid;   // the time the winds are for, the same way
  std::string trip;    // the trip it was made for: "1 of DEMO.TRP"
  std::vector<ForecastLeg> legs;
  bool operator==(const WindsForecast&) const = default;

  // The leg from one waypoint to the other (in that order), or nothing.
  const ForecastLeg* findLeg(std::string_view fromKey, std::string_view toKey) const;
};

// The key of a waypoint of the route, as the trip file names it.
std::string forecastKey(const RouteWaypoint& waypoint);
// The same key of a navaid, as a trip's legs are named when their winds are written.
std::string forecastKey(const NavaidRecord& navaid);

// The file's text. Header texts become printable ASCII ("?" for anything else) cut to
// kMaxHeaderText; keys are quoted, with \xHH for bytes that are not printable ASCII and for
// the quote and the backslash.
std::string encodeWindsFile(const WindsForecast& forecast);

struct WindsFileRead {
  std::optional<WindsForecast> forecast;  // when the file is sound
  int line = 0;                           // else the line at fault (0: the file as a whole)
  std::string reason;
};
// Checks the whole text: a file with any fault gives no forecast at all.
WindsFileRead decodeWindsFile(std::string_view text);

}  // namespace vx::planner
