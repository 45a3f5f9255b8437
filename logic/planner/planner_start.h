// The planner's start-up steps once the route is read, shared by the planner program and
// `vxdata plan`: the display unit, the aircraft the setup record selects, the departure
// temperature.
#pragma once

#include <cstdint>

#include "logic/planner/aircraft_data.h"
#include "logic/planner/route.h"

namespace vx::planner {

struct PlannerStart {
  float unitFactor = 1.0f;  // as plannerUnitFactor gives it
  int aircraftColumn = kFirstAircraftColumn;
};

// From the setup record's stored unit factor and selected aircraft; sets every aircraft's
// departure temperature to the standard one at the route's departure field.
PlannerStart startPlanning(AircraftData& aircraft, const PlannerRoute& route,
                           float storedUnitFactor, std::int16_t selectedAircraft);

}  // namespace vx::planner
