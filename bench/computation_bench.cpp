// The pure computations: the legs of a 17-waypoint trip (rhumb line), and the plan of a trip
// of 1, 4 and 16 legs with winds aloft (altitude performance and the flight log of every
// listed altitude), as the planner computes them after the pilot's A.
#include <benchmark/benchmark.h>

#include <string>

#include "logic/planner/altitudes.h"
#include "logic/planner/flight_log.h"
#include "logic/planner/winds_aloft.h"
#include "logic/trip/rhumb_line.h"

namespace vx::bench {
namespace {

void BM_TripLegs(benchmark::State& run) {
  NavaidTable navaids;
  TripTable trips;
  for (int w = 0; w < kWaypointsPerTrip; ++w) {
    NavaidRecord record;
    const std::string digits = std::to_string(w + 1);
    record.setName("WAYPOINT " + std::string(2 - digits.size(), '0') + digits);
    record.setLatitude(37.6f - 0.37f * static_cast<float>(w));
    record.setLongitude(122.4f - 0.29f * static_cast<float>(w % 5) * static_cast<float>(w));
    record.setVariation(static_cast<std::int16_t>(900 + 12 * w));
    navaids.openNavaidSlot(w + 1);
    navaids.setSlot(w + 1, record);
    trips.setWaypoint(0, w, w + 1);
  }
  LegTable legs{};
  for (auto _ : run) {
    computeAllLegs(trips, navaids, legs);
    benchmark::DoNotOptimize(legs);
  }
}
BENCHMARK(BM_TripLegs);

using namespace planner;

// A turbocharged single with a ceiling of 30000 ft, so that the IFR list runs long.
AircraftParameters turbocharged() {
  AircraftParameters a;
  a.cruiseSpeedSeaLevel = 190;
  a.cruiseFuelFlowSeaLevel = 17;
  a.cruiseBreakAltitude = 18000;
  a.cruiseSpeedAtBreak = 175;
  a.cruiseFuelFlowAtBreak = 16;
  a.climbSpeedSeaLevel = 125;
  a.climbRateSeaLevel = 1300;
  a.climbFuelFlowSeaLevel = 24;
  a.climbBreakAltitude = 18000;
  a.climbSpeedAtBreak = 120;
  a.climbRateAtBreak = 1000;
  a.climbFuelFlowAtBreak = 22;
  a.ceilingAltitude = 30000;
  a.speedAtCeiling = 130;
  a.fuelFlowAtCeiling = 14;
  a.usableFuel = 120;
  a.startTaxiFuel = 2;
  a.departureTemperature = 59;
  return a;
}

// True airspeed 1 % above indicated per 500 feet of density altitude.
AirspeedFactorTable factors() {
  AirspeedFactorTable table;
  for (int i = 0; i < kAirspeedFactorCount; ++i)
    table[i] = 1.0f + 0.01f * static_cast<float>(i - kAirspeedFactorOffset);
  return table;
}

PlannerRoute routeOf(int legs) {
  PlannerRoute route;
  route.waypointCount = static_cast<std::int16_t>(legs + 1);
  route.waypoint[0].elevation = 13;
  for (int w = 1; w <= legs; ++w) {
    route.waypoint[w].legCourse = static_cast<float>((137 + 41 * w) % 360);
    route.waypoint[w].legDistance = 40.0f + 7.0f * static_cast<float>(w % 5);
    route.waypoint[w].variation = 14.5f;
    route.waypoint[w].elevation = static_cast<float>(200 * (w % 4));
  }
  return route;
}

// Each iteration starts from the list and winds as the pilot left them, since the flight log
// writes into both.
void BM_PlanWithWinds(benchmark::State& run) {
  const int legs = static_cast<int>(run.range(0));
  const PlannerRoute route = routeOf(legs);
  const AircraftParameters aircraft = turbocharged();
  const AirspeedFactorTable factorTable = factors();
  const float deviation = temperatureDeviation(aircraft.departureTemperature, 13);
  AltitudeTable listed;
  buildAltitudeList(listed, computeDirectionDistances(route), false, deviation,
                    highestFieldElevation(route));
  WindTable entered;
  for (int leg = 1; leg <= legs; ++leg) {
    entered.at(leg, kFirstListedAltitude) = {270, 23};
    entered.at(leg, kFirstListedAltitude + 7) = {300, 52};
    fillLegWinds(entered, leg, listed);
  }
  int altitudes = 0;
  for (auto _ : run) {
    AltitudeTable table = listed;
    WindTable winds = entered;
    LegLog log;
    computeAltitudePerformance(table, aircraft, factorTable, route.waypoint[0].elevation, deviation,
                               false);
    computeFlightLog(route, aircraft, table, winds, log);
    benchmark::DoNotOptimize(log);
    altitudes = table.lastListedAltitude - kFirstListedAltitude + 1;
  }
  run.SetLabel(std::to_string(altitudes) + " altitudes");
}
BENCHMARK(BM_PlanWithWinds)->ArgName("legs")->Arg(1)->Arg(4)->Arg(16);

}  // namespace
}  // namespace vx::bench
