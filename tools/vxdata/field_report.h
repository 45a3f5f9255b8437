// A field's weather from its METAR as vxdata prints it: the station's navaid entry, the line
// of wind, temperature, dew point, altimeter, pressure and density altitude, and the runway
// components.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "logic/navaid/navaid_table.h"
#include "tools/vxdata/readers/metar_report.h"
#include "tools/vxdata/readers/runway_table.h"

namespace vx {

// The navaid entry of a METAR station: the one whose identifier without its type marker is the
// station's (KSFO), else for a station of K or P and three more the one whose identifier is
// those three (SFO: a file whose airports carry their local codes).
std::optional<NavaidRecord> stationNavaid(const NavaidTable& navaids, const std::string& station);

struct FieldWeather {
  std::optional<double> elevationFeet;  // none: not in the navaid file, or not known there
  bool inNavaidFile = false;
  std::optional<double> pressureAltitudeFeet;
  std::optional<double> densityAltitudeFeet;
};
FieldWeather fieldWeather(const MetarReport& report, const std::optional<NavaidRecord>& navaid);

// "KSFO: wind 280/15G25 kt, temperature 18 C, dew point 9 C, altimeter 29.92 inHg, pressure
// altitude 13 ft, density altitude 370 ft"; what the report or the navaid file lacks is said.
std::string fieldWeatherLine(const MetarReport& report, const FieldWeather& field);

// The parts of the line: "wind 280/15G25 kt varying 250-310" (or "wind calm", "wind VRB/03
// kt", "wind not reported"); "altimeter 29.92 inHg", "altimeter 1013 hPa".
std::string windText(const MetarReport& report);
std::string altimeterText(const std::optional<MetarAltimeter>& altimeter);

// One line per runway end: its true heading (from runways.csv, else from its number and the
// variation of the field's navaid entry) and the headwind and crosswind of the wind, and of the
// gusts where there are any.
std::vector<std::string> runwayComponentLines(const MetarReport& report,
                                              const std::vector<RunwayEnd>& ends,
                                              const std::optional<NavaidRecord>& navaid);

}  // namespace vx
