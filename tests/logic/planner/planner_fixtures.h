// Aircraft, factor tables and routes shared by the planner tests.
#pragma once

#include <initializer_list>

#include "logic/planner/aircraft_data.h"
#include "logic/planner/route.h"

namespace vx::planner::fixtures {

// Factor 1 at every density altitude: true airspeed = indicated airspeed.
inline AirspeedFactorTable unitFactors() {
  AirspeedFactorTable t;
  t.fill(1.0f);
  return t;
}

// 1% per 500 feet of density altitude: F(0) = 1.00, F(2000) = 1.04, F(12000) = 1.24.
inline AirspeedFactorTable slopedFactors() {
  AirspeedFactorTable t;
  for (int i = 0; i < kAirspeedFactorCount; ++i)
    t[i] = 1.0f + 0.01f * static_cast<float>(i - 24);
  return t;
}

// Every line has a slope: cruise 150 -> 140 -> 100 mph, climb rate 1000 -> 600 -> 100 fpm.
inline AircraftParameters slopedAircraft() {
  AircraftParameters a;
  a.cruiseSpeedSeaLevel = 150;
  a.cruiseFuelFlowSeaLevel = 10;
  a.cruiseBreakAltitude = 8000;
  a.cruiseSpeedAtBreak = 140;
  a.cruiseFuelFlowAtBreak = 9;
  a.climbSpeedSeaLevel = 90;
  a.climbRateSeaLevel = 1000;
  a.climbFuelFlowSeaLevel = 15;
  a.climbBreakAltitude = 8000;
  a.climbSpeedAtBreak = 90;
  a.climbRateAtBreak = 600;
  a.climbFuelFlowAtBreak = 13;
  a.ceilingAltitude = 16000;
  a.speedAtCeiling = 100;
  a.fuelFlowAtCeiling = 8;
  a.usableFuel = 60;
  a.startTaxiFuel = 2;
  a.departureTemperature = 59;
  return a;
}

// Flat lines below the break: climb 90 mph at 500 fpm burning 12, cruise 150 mph burning 10.
inline AircraftParameters flatAircraft() {
  AircraftParameters a;
  a.cruiseSpeedSeaLevel = 150;
  a.cruiseFuelFlowSeaLevel = 10;
  a.cruiseBreakAltitude = 8000;
  a.cruiseSpeedAtBreak = 150;
  a.cruiseFuelFlowAtBreak = 10;
  a.climbSpeedSeaLevel = 90;
  a.climbRateSeaLevel = 500;
  a.climbFuelFlowSeaLevel = 12;
  a.climbBreakAltitude = 8000;
  a.climbSpeedAtBreak = 90;
  a.climbRateAtBreak = 500;
  a.climbFuelFlowAtBreak = 12;
  a.ceilingAltitude = 16000;
  a.speedAtCeiling = 90;
  a.fuelFlowAtCeiling = 10;
  a.usableFuel = 60;
  a.startTaxiFuel = 2;
  a.departureTemperature = 59;
  return a;
}

struct LegSpec {
  float course = 0;
  float distance = 0;
  float variation = 0;  // of the waypoint the leg ends at
};

// A route from a departure at the given elevation over the given legs.
inline PlannerRoute makeRoute(float departureElevation, std::initializer_list<LegSpec> legs) {
  PlannerRoute route;
  route.waypointCount = static_cast<std::int16_t>(legs.size() + 1);
  route.waypoint[0].elevation = departureElevation;
  int w = 1;
  for (const LegSpec& leg : legs) {
    route.waypoint[w].legCourse = leg.course;
    route.waypoint[w].legDistance = leg.distance;
    route.waypoint[w].variation = leg.variation;
    ++w;
  }
  return route;
}

// Sixteen legs of 10 statute miles on course 090: the longest trip there is.
inline PlannerRoute seventeenWaypointRoute() {
  PlannerRoute route;
  route.waypointCount = kMaxWaypoints;
  for (int w = 1; w < kMaxWaypoints; ++w) {
    route.waypoint[w].legCourse = 90;
    route.waypoint[w].legDistance = 10;
  }
  return route;
}

}  // namespace vx::planner::fixtures
