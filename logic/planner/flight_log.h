// The flight log of every listed altitude: climb legs, the leg holding the top of climb,
// cruise legs, and the trip totals.
#pragma once

#include <array>

#include "logic/planner/aircraft_data.h"
#include "logic/planner/altitudes.h"
#include "logic/planner/route.h"
#include "logic/planner/winds_aloft.h"

namespace vx::planner {

inline constexpr float kClimbWindFactor = 0.6f;
inline constexpr float kTerminalSpeedLimit = 230.1553f;  // mph, 200 knots
inline constexpr float kTerminalDistance = 34.523f;      // statute miles, 30 nautical miles

// x rounded to 0.1 as the log rounds its fuel and distances: INT(10 x + 0.5) / 10.
float roundToTenth(float x);

// Heading degrees magnetic, ground speed mph, time seconds, fuel in the aircraft's unit.
struct LegLogEntry {
  float heading = 0;
  float groundSpeed = 0;
  float legTime = 0;
  float legFuel = 0;
};

// Per leg slot and altitude index. Slot L (1..16) is leg L; slot 0 gives heading and ground
// speed of the climb part of the top-of-climb leg.
struct LegLog {
  std::array<std::array<LegLogEntry, kAltitudeCount>, kLegSlots> entry{};

  LegLogEntry& at(int leg, int k) { return entry[leg][k]; }
  const LegLogEntry& at(int leg, int k) const { return entry[leg][k]; }
};

// For k = 5..lastListedAltitude: the leg log, climbDistance, climbPart, totalTime and
// totalFuel, and the wind of the climb part into slot 0 of the wind table. A leg that ends
// just when the climb does is flown wholly in the climb; the next leg then holds a climb part
// of no time. The first altitude not reached before the destination ends the list
// (lastListedAltitude := k - 1). An altitude whose performance is not available gets
// unflyable times and is left in the list.
void computeFlightLog(const PlannerRoute& route, const AircraftParameters& aircraft,
                      AltitudeTable& altitudes, WindTable& winds, LegLog& log);

}  // namespace vx::planner
