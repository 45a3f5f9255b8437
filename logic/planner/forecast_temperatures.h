// Temperatures aloft from a forecast (WINDS.TXT) for the legs of a trip, and the density
// altitudes they give each cruising altitude in place of the departure temperature's.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/planner/altitudes.h"
#include "logic/planner/route.h"
#include "logic/planner/winds_file.h"

namespace vx::planner {

// Said where the figures use them (the altitude screen's message line, vxdata plan).
inline constexpr std::string_view kForecastTemperaturesNote =
    "Density altitudes from forecast temperatures";
// The same after the terrain's line, where the whole note would not fit the row.
inline constexpr std::string_view kForecastTemperaturesBriefNote = "forecast temperatures";

struct TemperatureRow {
  float altitudeFeet = 0;
  double celsius = 0;
};

struct LegTemperatures {
  float legDistance = 0;             // statute miles: the leg's weight in the trip's mean
  std::vector<TemperatureRow> rows;  // altitudes rising
};

// Only the legs whose forecast gives temperatures.
struct TripTemperatures {
  std::vector<LegTemperatures> legs;
  bool empty() const { return legs.empty(); }
};

// The forecast's temperatures for the legs of the route (from waypoint L - 1 to waypoint L).
TripTemperatures tripTemperatures(const WindsForecast& forecast, const PlannerRoute& route);

// The mean over the legs, weighted by their distances, of each leg's temperature at the
// altitude: linear between its rows, nothing beyond them. Legs without a temperature there
// do not count; nothing when none has one. Degrees Celsius.
std::optional<double> forecastTemperature(const TripTemperatures& temperatures,
                                          double altitudeFeet);

// Each altitude with a forecast temperature gets the density altitude of its own deviation
// from the standard; the others keep theirs (from the departure temperature).
void applyForecastTemperatures(AltitudeTable& table, const TripTemperatures& temperatures);

// True when a listed altitude's density altitude comes from the forecast.
bool forecastTemperaturesUsed(const AltitudeTable& table);

// The altitude's deviation from the standard atmosphere in whole degrees Celsius: "ISA+7",
// "ISA-3", "ISA+0".
std::string isaDeviationText(const AltitudeRow& row);

}  // namespace vx::planner
