#include "logic/planner/flight_log.h"

#include <algorithm>
#include <cmath>

#include "kit/core/unit_factors.h"
#include "logic/planner/wind_triangle.h"

namespace vx::planner {
namespace {

constexpr float kSlowestGroundSpeed = 0.5f;

// Whole seconds to fly a distance; a time that is not even finite cannot be flown.
float flightSeconds(float distance, float groundSpeed) {
  const float t = std::floor(distance / groundSpeed * kSecondsPerHour + 0.5f);
  return std::isfinite(t) ? t : kUnflyableTime;
}

float fuelFor(float fuelFlow, float seconds) {
  return fuelFlow * seconds / kSecondsPerHour;
}

// Without a climb to fly, no part of the trip can be flown: the climb part too is unflyable.
void markUnflyable(AltitudeTable& altitudes, WindTable& winds, LegLog& log, int legCount, int k) {
  for (int leg = 0; leg <= legCount; ++leg)
    log.at(leg, k) = LegLogEntry{0, 0, kUnflyableTime, 0};
  winds.at(0, k) = winds.at(1, k);
  AltitudeRow& row = altitudes.row[k];
  row.climbDistance = 0;
  row.climbPart = ClimbPart{1, kUnflyableTime, 0, 0};
  row.totalTime = kUnflyableTime;
  row.totalFuel = 0;
}

class AltitudeLog {
 public:
  AltitudeLog(const PlannerRoute& route, const AircraftParameters& aircraft, AltitudeRow& row,
              WindTable& winds, LegLog& log, int k)
      : route_(route), aircraft_(aircraft), row_(row), winds_(winds), log_(log), k_(k) {}

  // False when the altitude is not reached before the destination.
  bool compute() {
    const int last = route_.legCount();
    const float tripDistance = route_.tripDistance();
    float tas = row_.climbTas;
    float pendingStartFuel = aircraft_.startTaxiFuel;
    int leg = 0;

    // Legs flown wholly in the climb, with the climb's share of the wind.
    WindSolution climb;
    for (;;) {
      ++leg;
      climb = solveWindTriangle(course(leg), tas, magneticWind(leg),
                                kClimbWindFactor * winds_.at(leg, k_).speed);
      if (!(row_.climbTime > 0)) break;
      const float legTime = climb.groundSpeed < kSlowestGroundSpeed
                                ? kUnflyableTime
                                : flightSeconds(distance(leg), climb.groundSpeed);
      if (t_ + legTime > row_.climbTime) break;
      addLeg(leg, climb, legTime,
             roundToTenth(fuelFor(row_.climbFuelFlow, legTime) + pendingStartFuel));
      pendingStartFuel = 0;
      if (leg == last) return finish();
    }

    // The leg holding the top of climb: its climb part, then its cruise part.
    log_.at(0, k_).heading = climb.heading;
    log_.at(0, k_).groundSpeed = climb.groundSpeed;
    winds_.at(0, k_) = winds_.at(leg, k_);
    const float climbPartTime = row_.climbTime - t_;
    const float climbPartFuel =
        roundToTenth(fuelFor(row_.climbFuelFlow, climbPartTime) + pendingStartFuel);
    // Rounded to 0.1 the climb can come out a little beyond a waypoint it does not reach:
    // it then ends there, leaving the cruise part no distance rather than a negative one.
    const float climbPartDistance =
        climb.groundSpeed > kSlowestGroundSpeed
            ? std::min(std::floor(climbPartTime * climb.groundSpeed / 360 + 0.5f) / 10,
                       distance(leg))
            : 0.0f;
    row_.climbDistance = s_ + climbPartDistance;
    row_.climbPart = ClimbPart{leg, climbPartTime, climbPartDistance, climbPartFuel};

    tas = row_.cruiseTas;
    if (tripDistance - s_ < kTerminalDistance && tas > kTerminalSpeedLimit)
      tas = kTerminalSpeedLimit;
    const WindSolution cruise =
        solveWindTriangle(course(leg), tas, magneticWind(leg), winds_.at(leg, k_).speed);
    const float cruisePartTime =
        cruise.groundSpeed > kSlowestGroundSpeed
            ? flightSeconds(distance(leg) - climbPartDistance, cruise.groundSpeed)
            : kUnflyableTime;
    addLeg(leg, cruise, cruisePartTime + climbPartTime,
           climbPartFuel + roundToTenth(fuelFor(row_.cruiseFuelFlow, cruisePartTime)));

    // Cruise legs; near the destination a fast aircraft slows to the terminal speed limit.
    while (leg < last) {
      if (tripDistance - s_ < kTerminalDistance && tas > kTerminalSpeedLimit)
        tas = kTerminalSpeedLimit;
      ++leg;
      const WindSolution solution =
          solveWindTriangle(course(leg), tas, magneticWind(leg), winds_.at(leg, k_).speed);
      const float legTime = solution.groundSpeed > kSlowestGroundSpeed
                                ? flightSeconds(distance(leg), solution.groundSpeed)
                                : kUnflyableTime;
      addLeg(leg, solution, legTime, roundToTenth(fuelFor(row_.cruiseFuelFlow, legTime)));
    }
    return finish();
  }

 private:
  float course(int leg) const { return route_.waypoint[leg].legCourse; }
  float distance(int leg) const { return route_.waypoint[leg].legDistance; }
  // The entered wind is true; the waypoint's west-positive variation turns it magnetic.
  float magneticWind(int leg) const {
    return winds_.at(leg, k_).direction + route_.waypoint[leg].variation;
  }

  void addLeg(int leg, const WindSolution& solution, float legTime, float legFuel) {
    log_.at(leg, k_) = LegLogEntry{solution.heading, solution.groundSpeed, legTime, legFuel};
    s_ += distance(leg);
    t_ += legTime;
    u_ += legFuel;
  }

  bool finish() {
    row_.totalTime = t_;
    row_.totalFuel = u_;
    return row_.climbTime < t_;
  }

  const PlannerRoute& route_;
  const AircraftParameters& aircraft_;
  AltitudeRow& row_;
  WindTable& winds_;
  LegLog& log_;
  int k_;
  float s_ = 0;  // distance so far
  float t_ = 0;  // time so far
  float u_ = 0;  // fuel so far
};

}  // namespace

float roundToTenth(float x) {
  return std::floor(10 * x + 0.5f) / 10;
}

void computeFlightLog(const PlannerRoute& route, const AircraftParameters& aircraft,
                      AltitudeTable& altitudes, WindTable& winds, LegLog& log) {
  if (route.legCount() < 1) return;
  const int lastAtStart = altitudes.lastListedAltitude;
  for (int k = kFirstListedAltitude; k <= lastAtStart; ++k) {
    AltitudeRow& row = altitudes.row[k];
    if (!row.available) {
      markUnflyable(altitudes, winds, log, route.legCount(), k);
      continue;
    }
    if (!AltitudeLog(route, aircraft, row, winds, log, k).compute()) {
      altitudes.lastListedAltitude = k - 1;
      return;
    }
  }
}

}  // namespace vx::planner
