/*
 * Puts the standard temperature for the first waypoint's elevation into the caller's aircraft
 * data, then returns the checked unit factor and the aircraft column.
 */
#include "logic/planner/planner_start.h"

#include "logic/planner/plan_computation.h"

namespace vx::planner {

PlannerStart startPlanning(AircraftData& aircraft, const PlannerRoute& route,
                           float storedUnitFactor, std::int16_t selectedAircraft) {
  setDepartureTemperature(aircraft, standardDepartureTemperature(route.waypoint[0].elevation));
  return {plannerUnitFactor(storedUnitFactor), aircraftColumn(selectedAircraft)};
}

}  // namespace vx::planner
