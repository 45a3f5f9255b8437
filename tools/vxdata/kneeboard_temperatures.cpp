/*
 * Turns altitude-table rows into text, either one sentence over the listed rows or one header line
 * for a single row. Both round heights through the same helper and return nullopt when there is no
 * forecast to report.
 */
#include "tools/vxdata/kneeboard_temperatures.h"

#include <cmath>

#include "logic/planner/forecast_temperatures.h"

namespace vx {
namespace {

std::string feet(float value) {
  // Halves round up, below zero too: 4139.5 gives 4140, -2.5 gives -2.
  return std::to_string(static_cast<long>(std::floor(value + 0.5f)));
}

}  // namespace

std::optional<std::string> temperaturesLine(const planner::AltitudeTable& table) {
  if (!planner::forecastTemperaturesUsed(table)) return std::nullopt;
  std::string line = std::string(planner::kForecastTemperaturesNote) + ":";
  const char* separator = " ";
  // The last index is inclusive. Rows without a forecast stay in the list, marked "departure".
  for (int k = planner::kFirstListedAltitude; k <= table.lastListedAltitude; ++k) {
    const planner::AltitudeRow& row = table.row[k];
    line += separator + feet(row.altitude) + " ft " + planner::isaDeviationText(row) + " (" +
            feet(row.densityAltitude) + " ft" + (row.forecastTemperature ? "" : ", departure") +
            ")";
    separator = ", ";
  }
  return line + ".";
}

std::optional<std::string> temperatureFact(const planner::AltitudeRow& row) {
  if (!row.forecastTemperature) return std::nullopt;
  return "FORECAST TEMPERATURE " + planner::isaDeviationText(row) + ", DENSITY ALTITUDE " +
         feet(row.densityAltitude) + " FT";
}

}  // namespace vx
