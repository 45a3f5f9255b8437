// Winds aloft per leg and altitude: the table, its spreading over the altitude list, the
// entry's altitude rule and the lines of the analysis table.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "logic/planner/altitudes.h"
#include "logic/planner/route.h"
#include "logic/planner/text_line.h"
#include "logic/planner/winds_file.h"

namespace vx::planner {

struct LegLog;

// Leg slots 0..16: slot 0 holds the wind of the climb part of the top-of-climb leg.
inline constexpr int kLegSlots = kMaxWaypointIndex + 1;
inline constexpr float kNoWindSpeed = -1.0f;

struct Wind {
  float direction = 0;  // degrees true, where the wind blows from
  float speed = 0;      // mph; below 0 no value (calm)
};

// A wind as entered for a leg, kept with its altitude so that a new altitude list can take it.
struct EnteredWind {
  float altitude = 0;  // feet
  Wind wind;
};

struct WindTable {
  std::array<std::array<Wind, kAltitudeCount>, kLegSlots> wind{};  // calm at start
  // Per leg the entries its winds were spread from, in the order they were made.
  std::array<std::vector<EnteredWind>, kLegSlots> entered{};

  Wind& at(int leg, int k) { return wind[leg][k]; }
  const Wind& at(int leg, int k) const { return wind[leg][k]; }
};

// Spreads the leg's entries (indices 5..23 with a speed of 0 or more) over indices 0..23, by
// altitude index: one entry is held (at index 5) or grows in proportion to the altitude
// (above it); two or more are joined by straight lines, directions the shorter way round,
// carried down to index 0 (speeds not below 0) and on above the highest entry (speeds
// unbounded there). Without entries nothing changes.
void fillLegWinds(WindTable& winds, int leg, const AltitudeTable& altitudes);

// The start of a new entry for a leg: no values at indices 5..23.
void clearLegWinds(WindTable& winds, int leg);
// Every leg with entries has them entered again on the altitude list as it now is and spread
// over it, so that a wind stays with its altitude when the list moves (VFR and IFR lists, a
// field that moves the list's start). Legs without entries keep their winds.
void reenterWinds(WindTable& winds, const AltitudeTable& altitudes);
// Indices 5..23 of the leg take the previous leg's winds.
void copyPreviousLegWinds(WindTable& winds, int leg);

// The index an entered altitude is kept at: the nearest listed altitude, halfway going to the
// lower one; altitudes above the list go to its top.
int nearestListedAltitude(const AltitudeTable& altitudes, float altitudeFeet);
// The highest altitude a wind may be entered for.
float highestEnterableAltitude(const AltitudeTable& altitudes, bool vfrFlight);

// A wind as the pilot types it: altitude in feet, direction in whole degrees true, speed in
// whole display units.
struct TypedWind {
  TypedWind() = default;
  TypedWind(float altitudeFeet, float directionTrue, float typedSpeed, float aboveLimit = 0)
      : altitude(altitudeFeet),
        direction(directionTrue),
        speed(typedSpeed),
        speedAboveLimit(aboveLimit) {}

  float altitude = 0;
  float direction = 0;
  float speed = 0;
  // For a forecast row: its speed when it is above kHighestTypedSpeed (speed then holds the
  // limit), else 0.
  float speedAboveLimit = 0;
  bool operator==(const TypedWind&) const = default;
};
inline constexpr float kHighestTypedDirection = 359;
inline constexpr float kHighestTypedSpeed = 249;

// A forecast speed in whole display units, before the entry's limit.
float forecastTypedSpeed(int speedKnots, float unitFactor);

// Puts a typed wind at the index of its altitude, its speed turned into mph.
void storeTypedWind(WindTable& winds, int leg, const AltitudeTable& altitudes,
                    const TypedWind& typed, float unitFactor);

// The rows of a forecast leg as the pilot would type them: only altitudes within the entry
// limits, the speed in whole display units (249 at most), and for each listed altitude only
// the row nearest to it (the lower of two as near), so that no row replaces a better one.
std::vector<TypedWind> forecastEntries(const ForecastLeg& leg, const AltitudeTable& altitudes,
                                       bool vfrFlight, float unitFactor);

// The rows of every leg of the route that the forecast holds (from waypoint L - 1 to waypoint
// L, in that order), by leg slot 1..16, as the winds entry takes them; a leg the forecast does
// not hold gets none.
std::array<std::vector<TypedWind>, kLegSlots> forecastTripWinds(const WindsForecast& forecast,
                                                                const PlannerRoute& route,
                                                                const AltitudeTable& altitudes,
                                                                bool vfrFlight, float unitFactor);

// A leg's winds as the entry leaves them when the rows were typed and Enter alone closed the
// leg: a new entry of the rows, spread over the altitudes. Without rows the leg stays as it was.
void enterTypedWinds(WindTable& winds, int leg, const AltitudeTable& altitudes,
                     std::span<const TypedWind> rows, float unitFactor);

// One line of the analysis table of a leg at altitude index k, speeds in display units.
TextLine windAnalysisLine(int leg, int k, const AltitudeTable& altitudes, const LegLog& log,
                          const WindTable& winds, float unitFactor);

}  // namespace vx::planner
