// METAR reports, the routine weather observations of airfields, in the plain text of the
// international code as the weather services publish them:
//
//   METAR KSFO 011756Z 28015G25KT 250V310 10SM FEW008 BKN200 18/09 A2992 RMK AO2 SLP132
//   LFPG 011800Z AUTO VRB03KT CAVOK M02/M05 Q1021 NOSIG
//
// Groups in their order: the report type (METAR or SPECI), COR, the station, the time
// DDHHMMZ, AUTO or COR, the wind (dddff, dddffGgg, VRBff, 00000 calm, in KT, MPS or KMH; then
// dddVddd), the visibility (CAVOK, metres, statute miles with fractions, minimum visibility),
// runway visual ranges, weather, clouds, temperature/dew point (M for minus), the altimeter
// (A in hundredths of an inch of mercury, Q in hectopascals). What follows the altimeter
// (recent weather, wind shear, runway states, the trend such as NOSIG, remarks after RMK) is
// not read; nor is the rest of a report after RMK or a trend anywhere.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/weather/field_weather.h"
#include "tools/vxdata/readers/fb_winds.h"

namespace vx {

struct MetarWind {
  bool calm = false;                 // 00000: no direction, speed 0
  bool variable = false;             // VRB: no direction
  std::optional<int> directionTrue;  // 0..360 as reported (360 is north)
  double speedKnots = 0;             // turned into knots from MPS and KMH
  std::optional<double> gustKnots;
  std::optional<int> variableFrom;  // dddVddd
  std::optional<int> variableTo;
};

struct MetarAltimeter {
  double setting = 0;  // inches of mercury or hectopascals
  weather::AltimeterUnit unit = weather::AltimeterUnit::kInchesOfMercury;
};

struct MetarReport {
  int line = 0;            // of the text, from 1, where the report begins
  std::string station;     // four letters and digits: "KSFO"
  DayTime time;            // of the observation, UTC
  bool automatic = false;  // AUTO
  bool corrected = false;  // COR
  bool missing = false;    // NIL: the report holds no observation
  std::optional<MetarWind> wind;
  bool cavok = false;
  std::optional<double> visibilityMetres;  // 10 km and more: 9999 or a statute P6SM as read
  std::vector<std::string> weather;        // as reported: "-RA", "BR"
  std::vector<std::string> clouds;         // as reported: "FEW008", "VV002", "SKC"
  std::optional<int> temperatureCelsius;
  std::optional<int> dewPointCelsius;
  std::optional<MetarAltimeter> altimeter;
};

// Every report of the text, in its order. Reports end at an "=" or at the end of a line; a
// line that begins with a blank goes on with the report above it (as bulletins wrap them).
// Blank lines and the date lines of the station files ("2024/05/01 17:56") are passed over.
// Raises a DataError naming `source` and the line for a TAF, a report whose station or time
// is missing, a group that is not where the code puts it or cannot be read, and for a text
// without a report.
std::vector<MetarReport> parseMetarText(std::string_view text, std::string_view source);

// The newest report of each station, by observation time (a day of the month well ahead of
// the newest day counts as the month before), in the order the stations first appear.
std::vector<MetarReport> latestReports(const std::vector<MetarReport>& reports);

}  // namespace vx
