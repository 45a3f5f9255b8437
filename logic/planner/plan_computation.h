// What the planner computes for one trip, aircraft and rule, and the steps in the order its
// screens take them: the altitude list, the winds per leg (winds_aloft.h), then the performance
// and the flight log of every listed altitude. The planner's screens and `vxdata plan` both run
// these steps, so both come to the same figures.
#pragma once

#include "logic/planner/aircraft_data.h"
#include "logic/planner/altitudes.h"
#include "logic/planner/flight_log.h"
#include "logic/planner/forecast_temperatures.h"
#include "logic/planner/route.h"
#include "logic/planner/winds_aloft.h"

namespace vx::planner {

struct PlanComputation {
  AircraftParameters parameters;  // of the aircraft the computation uses
  bool vfrFlight = true;
  DirectionDistances distances;
  float temperatureDeviation = 0.0f;
  // The trip's highest leg minimum over the terrain (TERRAIN.TXT), when it is known.
  float minimumSafeAltitude = kNoMinimumSafeAltitude;
  AltitudeTable altitudes;
  WindTable winds;
  LegLog log;
  // The forecast's temperatures, when the winds came from one that has them: each altitude
  // they reach flies its own density altitude.
  TripTemperatures temperatures;
};

// The setup record's unit factor as the planner uses it. The master menu stores one of three
// factors; anything else would turn every shown or typed speed into nonsense (or a division by
// zero), so it counts as statute miles.
float plannerUnitFactor(float storedFactor);

// The rule, the distances by direction, the departure temperature's deviation from the
// standard (from parameters) and the altitude list of the rule. A new computation: no forecast
// temperatures until the winds bring them.
void listAltitudes(PlanComputation& plan, const PlannerRoute& route, bool vfrFlight);
// The altitude list of the rule now set, with the distances and the deviation as they are; the
// winds entered so far go with their altitudes onto the new list.
void relistAltitudes(PlanComputation& plan, const PlannerRoute& route);
// The density altitudes of the forecast temperatures, then the performance of every listed
// altitude and its flight log.
void computeAllAltitudes(PlanComputation& plan, const PlannerRoute& route,
                         const AirspeedFactorTable& factors);

}  // namespace vx::planner
