/*
 * Runs the trip's computation as steps over one PlanComputation, which carries their shared state.
 * The aircraft parameters must be in it before listAltitudes, since the temperature deviation
 * comes from them. listAltitudes ends in relistAltitudes, and computeAllAltitudes works on the
 * altitudes and winds these leave.
 */
#include "logic/planner/plan_computation.h"

#include <cmath>

namespace vx::planner {

float plannerUnitFactor(float storedFactor) {
  return std::isfinite(storedFactor) && storedFactor > 0.0f ? storedFactor : 1.0f;
}

void listAltitudes(PlanComputation& plan, const PlannerRoute& route, bool vfrFlight) {
  plan.vfrFlight = vfrFlight;
  plan.temperatures = {};
  plan.distances = computeDirectionDistances(route);
  plan.temperatureDeviation =
      temperatureDeviation(plan.parameters.departureTemperature, route.waypoint[0].elevation);
  relistAltitudes(plan, route);
}

void relistAltitudes(PlanComputation& plan, const PlannerRoute& route) {
  buildAltitudeList(plan.altitudes, plan.distances, plan.vfrFlight, plan.temperatureDeviation,
                    highestFieldElevation(route), plan.minimumSafeAltitude);
  // After the new list is built, as the entries are placed by its altitudes.
  reenterWinds(plan.winds, plan.altitudes);
}

void computeAllAltitudes(PlanComputation& plan, const PlannerRoute& route,
                         const AirspeedFactorTable& factors) {
  // Before the performance, which depends on the density altitudes set here.
  applyForecastTemperatures(plan.altitudes, plan.temperatures);
  computeAltitudePerformance(plan.altitudes, plan.parameters, factors, route.waypoint[0].elevation,
                             plan.temperatureDeviation, plan.vfrFlight);
  computeFlightLog(route, plan.parameters, plan.altitudes, plan.winds, plan.log);
}

}  // namespace vx::planner
