// The query of the global forecast model's filter service for a trip: the box around its
// waypoints, the wind components, temperature and geopotential height at the pressure levels
// from 1000 to 200 hPa, the model runs to try newest first, and the forecast hours around the
// time of the flight. Pure: it builds text and touches nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "logic/planner/forecast_time.h"

namespace vx {

inline constexpr int kGfsRunHours = 6;        // a run at 00, 06, 12 and 18 UTC
inline constexpr int kGfsRunsTried = 4;       // a day of runs, newest first
inline constexpr int kGfsHourlyUntil = 120;   // hourly forecasts up to here,
inline constexpr int kGfsLaterStepHours = 3;  // then every three hours
inline constexpr int kGfsLastForecastHour = 384;
inline constexpr double kGfsGridDegrees = 0.25;
// Beyond the waypoints on every side: room for the four grid points around each place.
inline constexpr double kGfsMarginDegrees = 1.0;
inline constexpr int kGfsLevelsHpa[] = {1000, 975, 950, 925, 900, 850, 800, 750, 700, 650,
                                        600,  550, 500, 450, 400, 350, 300, 250, 200};

struct GeoPoint {
  double latitude = 0;       // north positive
  double longitudeEast = 0;  // EAST positive, -180..180
};

// The box the filter cuts, in degrees on the model's 0.25-degree grid. west < east always: a
// box across the 180th meridian runs from west to east in 0..360 (170 to 190), one across the
// prime meridian in -180..180 (-10 to 10), and a box that reaches a pole takes every
// longitude, as every meridian meets there.
struct GfsBox {
  double south = 0;
  double north = 0;
  double west = 0;
  double east = 0;
};
// The box of the points (at least one) with the margin: kGfsMarginDegrees of latitude, and in
// longitude the same distance at the box's latitude furthest from the equator.
GfsBox gfsBoxOf(const std::vector<GeoPoint>& points);

// The runs to try for a flight at `flight`, the newest first: those at or before both `now`
// and the flight, kGfsRunsTried of them.
std::vector<planner::UtcMinute> gfsRunsToTry(planner::UtcMinute now, planner::UtcMinute flight);

// The forecast hours of `run` around `flight`: the one at or before it and the next (one hour
// alone when the flight is on it); nothing when the flight is before the run or after its last
// forecast hour.
std::optional<std::vector<int>> gfsForecastHours(planner::UtcMinute run, planner::UtcMinute flight);

// "gfs.t12z.pgrb2.0p25.f006", the file of the service's directory.
std::string gfsFileName(planner::UtcMinute run, int forecastHour);
// The filter's query (after the "?") for one forecast hour of a run.
std::string gfsFilterQuery(planner::UtcMinute run, int forecastHour, const GfsBox& box);

}  // namespace vx
