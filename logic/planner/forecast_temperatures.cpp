/*
 * Turns the temperatures of a winds forecast into density altitudes for the altitude table.
 * tripTemperatures gathers the rows of each leg that has some, forecastTemperature interpolates
 * them at an altitude and averages the legs, and applyForecastTemperatures writes the outcome into
 * the table with a flag. forecastTemperaturesUsed reads that flag, so it tells something only once
 * the table has been filled.
 */
#include "logic/planner/forecast_temperatures.h"

#include <cmath>

#include "kit/core/unit_factors.h"

namespace vx::planner {
namespace {

constexpr double kTenthsPerDegree = 10.0;

std::optional<double> legTemperature(const LegTemperatures& leg, double altitudeFeet) {
  const std::vector<TemperatureRow>& rows = leg.rows;
  if (rows.empty() || altitudeFeet < rows.front().altitudeFeet ||
      altitudeFeet > rows.back().altitudeFeet)
    return std::nullopt;
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
    const TemperatureRow& low = rows[i];
    const TemperatureRow& high = rows[i + 1];
    if (altitudeFeet > high.altitudeFeet) continue;
    if (altitudeFeet == high.altitudeFeet) return high.celsius;
    // Here low <= altitude < high, so the divisor is above zero even if two rows share an
    // altitude. With 4 degrees at 6000 ft and -2 at 9000 ft, 7000 ft has a share of 1/3 and gives
    // 2.
    const double share = (altitudeFeet - low.altitudeFeet) / (high.altitudeFeet - low.altitudeFeet);
    return low.celsius + share * (high.celsius - low.celsius);
  }
  // Reached with a single row, when the altitude is exactly that row's.
  return rows.back().celsius;
}

}  // namespace

TripTemperatures tripTemperatures(const WindsForecast& forecast, const PlannerRoute& route) {
  TripTemperatures trip;
  for (int leg = 1; leg <= route.legCount(); ++leg) {
    const ForecastLeg* found =
        forecast.findLeg(forecastKey(route.waypoint[leg - 1]), forecastKey(route.waypoint[leg]));
    if (found == nullptr) continue;
    LegTemperatures temperatures{route.waypoint[leg].legDistance, {}};
    for (const ForecastWind& row : found->winds) {
      // A row without a temperature is left out, so interpolation spans the gap between its
      // neighbours.
      if (row.temperatureTenths) {
        temperatures.rows.push_back(
            {static_cast<float>(row.altitudeFeet), *row.temperatureTenths / kTenthsPerDegree});
      }
    }
    if (!temperatures.rows.empty()) trip.legs.push_back(std::move(temperatures));
  }
  return trip;
}

std::optional<double> forecastTemperature(const TripTemperatures& temperatures,
                                          double altitudeFeet) {
  double weighted = 0;
  double weights = 0;
  double sum = 0;
  int count = 0;
  for (const LegTemperatures& leg : temperatures.legs) {
    const std::optional<double> t = legTemperature(leg, altitudeFeet);
    if (!t) continue;
    const double weight = leg.legDistance > 0 ? leg.legDistance : 0.0;
    // 100 miles at 2 degrees and 300 miles at -2 give (200 - 600) / 400 = -1.
    weighted += weight * *t;
    weights += weight;
    sum += *t;
    ++count;
  }
  if (count == 0) return std::nullopt;
  // Legs of no length at all weigh nothing: then each counts alike.
  return weights > 0 ? weighted / weights : sum / count;
}

void applyForecastTemperatures(AltitudeTable& table, const TripTemperatures& temperatures) {
  if (temperatures.empty()) return;
  // Rows past the last listed altitude are filled too.
  for (AltitudeRow& row : table.row) {
    const std::optional<double> celsius = forecastTemperature(temperatures, row.altitude);
    if (!celsius) continue;
    const double fahrenheit = *celsius * kFahrenheitPerCelsius + kFahrenheitAtZeroCelsius;
    const auto deviation = static_cast<float>(fahrenheit - standardTemperature(row.altitude));
    row.densityAltitude = densityAltitude(row.altitude, deviation);
    row.forecastTemperature = true;
  }
}

bool forecastTemperaturesUsed(const AltitudeTable& table) {
  for (int k = kFirstListedAltitude; k <= table.lastListedAltitude; ++k)
    if (table.row[k].forecastTemperature) return true;
  return false;
}

std::string isaDeviationText(const AltitudeRow& row) {
  const double celsius = deviationOfDensityAltitude(row) / kFahrenheitPerCelsius;
  // The size is rounded apart from the sign: -2.5 gives ISA-3, and -0.4 gives ISA+0 rather than
  // ISA-0.
  const auto whole = static_cast<long>(std::floor(std::fabs(celsius) + 0.5));
  return std::string("ISA") + (celsius < 0 && whole > 0 ? "-" : "+") + std::to_string(whole);
}

}  // namespace vx::planner
