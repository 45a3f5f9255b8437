/*
 * Works out what to ask of the forecast filter for a trip. gfsBoxOf gives the area, gfsRunsToTry
 * the candidate runs and gfsForecastHours the hours of one run that bracket the flight;
 * gfsFilterQuery joins a run, an hour and the box into one query. Times are whole minutes and box
 * edges lie on the model's grid.
 */
#include "tools/vxdata/gfs_filter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace vx {
namespace {

using planner::kMinutesPerHour;
using planner::UtcMinute;

double floorToGrid(double degrees) {
  return std::floor(degrees / kGfsGridDegrees) * kGfsGridDegrees;
}
double ceilToGrid(double degrees) {
  return std::ceil(degrees / kGfsGridDegrees) * kGfsGridDegrees;
}

// Longitude into [-180, 180).
double wrapped(double longitude) {
  // fmod keeps the sign of its first operand, hence the correction: -190 gives -10, then 350, and
  // returns as 170.
  double l = std::fmod(longitude + 180.0, 360.0);
  if (l < 0) l += 360.0;
  return l - 180.0;
}

std::string degreesText(double degrees) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", degrees);
  return text;
}

// Plain division rounds toward zero; this rounds down, so a negative minute count still falls to
// the earlier run: -1 by 360 gives -1, not 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

}  // namespace

GfsBox gfsBoxOf(const std::vector<GeoPoint>& points) {
  double south = 90;
  double north = -90;
  for (const GeoPoint& p : points) {
    south = std::min(south, p.latitude);
    north = std::max(north, p.latitude);
  }
  GfsBox box;
  box.south = std::max(-90.0, floorToGrid(south - kGfsMarginDegrees));
  box.north = std::min(90.0, ceilToGrid(north + kGfsMarginDegrees));
  // The shortest span of longitude that holds every point: the circle less its widest gap.
  std::vector<double> longitudes;
  longitudes.reserve(points.size());
  for (const GeoPoint& p : points)
    longitudes.push_back(wrapped(p.longitudeEast));
  std::sort(longitudes.begin(), longitudes.end());
  // The first candidate is the gap across the 180th meridian, from the last longitude round to the
  // first. For -170 and 170 it is 20; the loop then finds 340, so the box starts at 170 and spans
  // 20 degrees.
  double gap = longitudes.front() + 360.0 - longitudes.back();
  double west = longitudes.front();
  for (std::size_t i = 1; i < longitudes.size(); ++i) {
    if (longitudes[i] - longitudes[i - 1] > gap) {
      gap = longitudes[i] - longitudes[i - 1];
      west = longitudes[i];
    }
  }
  const double span = 360.0 - gap;
  const double furthest = std::max(std::abs(box.south), std::abs(box.north));
  const double cosine = std::cos(furthest * std::numbers::pi / 180.0);
  // Meridians draw together away from the equator: at 60 degrees the margin doubles to 2 degrees.
  // The lower bound on the cosine avoids dividing by zero at a pole.
  const double margin = kGfsMarginDegrees / std::max(cosine, 1e-9);
  if (box.south <= -90.0 || box.north >= 90.0 || span + 2 * margin >= 360.0) {
    box.west = 0;
    // The last column is 359.75, since 360 would be column 0 again.
    box.east = 360.0 - kGfsGridDegrees;
    return box;
  }
  box.west = floorToGrid(west - margin);
  box.east = ceilToGrid(west + span + margin);
  // Moves both edges together, so the width is kept and west stays below east: -181.25 to -168.75
  // becomes 178.75 to 191.25.
  if (box.west < -180.0) {
    box.west += 360.0;
    box.east += 360.0;
  }
  if (box.east > 180.0 && box.west < 0) {
    // Both meridians inside: only a box over half the globe; take all of it.
    box.west = 0;
    box.east = 360.0 - kGfsGridDegrees;
  }
  return box;
}

std::vector<UtcMinute> gfsRunsToTry(UtcMinute now, UtcMinute flight) {
  const std::int64_t step = kGfsRunHours * kMinutesPerHour;
  // The earlier of the two times counts: at 13:30 for a flight at 20:00 the first run is 12:00,
  // followed by 06:00, 00:00 and 18:00 of the day before.
  const std::int64_t latest = floorDiv(std::min(now, flight).minutes, step) * step;
  std::vector<UtcMinute> runs;
  runs.reserve(kGfsRunsTried);
  for (int i = 0; i < kGfsRunsTried; ++i)
    runs.push_back(UtcMinute{latest - i * step});
  return runs;
}

std::optional<std::vector<int>> gfsForecastHours(UtcMinute run, UtcMinute flight) {
  const std::int64_t after = flight.minutes - run.minutes;
  if (after < 0 || after > std::int64_t{kGfsLastForecastHour} * kMinutesPerHour)
    return std::nullopt;
  // At exactly 120 hours the longer step applies already, and 120 is a multiple of it. A flight
  // 121.5 hours after the run gets hours 120 and 123.
  const std::int64_t step =
      (after < std::int64_t{kGfsHourlyUntil} * kMinutesPerHour ? 1 : kGfsLaterStepHours) *
      kMinutesPerHour;
  const std::int64_t before = after / step * step;
  std::vector<int> hours = {static_cast<int>(before / kMinutesPerHour)};
  // The last hour, 384, lies on the step, so no hour beyond it can be added.
  if (before != after) hours.push_back(static_cast<int>((before + step) / kMinutesPerHour));
  return hours;
}

std::string gfsFileName(UtcMinute run, int forecastHour) {
  const planner::CivilTime t = planner::civilTimeOf(run);
  char text[48];
  std::snprintf(text, sizeof text, "gfs.t%02dz.pgrb2.0p25.f%03d", t.hour, forecastHour);
  return text;
}

std::string gfsFilterQuery(UtcMinute run, int forecastHour, const GfsBox& box) {
  const planner::CivilTime t = planner::civilTimeOf(run);
  char directory[48];
  // Each "%%" prints one percent sign, so the slashes of the directory reach the service encoded
  // as %2F.
  std::snprintf(directory, sizeof directory, "%%2Fgfs.%04d%02d%02d%%2F%02d%%2Fatmos", t.year,
                t.month, t.day, t.hour);
  std::string query = "dir=" + std::string(directory) + "&file=" + gfsFileName(run, forecastHour);
  for (const char* variable : {"UGRD", "VGRD", "TMP", "HGT"})
    query += "&var_" + std::string(variable) + "=on";
  for (const int level : kGfsLevelsHpa)
    query += "&lev_" + std::to_string(level) + "_mb=on";
  query += "&subregion=&toplat=" + degreesText(box.north) + "&leftlon=" + degreesText(box.west) +
           "&rightlon=" + degreesText(box.east) + "&bottomlat=" + degreesText(box.south);
  return query;
}

}  // namespace vx
