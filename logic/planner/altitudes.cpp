/*
 * Builds the list of cruising altitudes for a trip and works out what the chosen aircraft can do
 * at each of them. buildAltitudeList has to run first, because computeAltitudePerformance reads
 * the altitudes and density altitudes it stores in the shared AltitudeTable. Climb and cruise are
 * interpolated along straight lines from sea level to a break altitude and from there to the
 * ceiling, all in density altitude. reserveTime and bestAltitude then judge the rows by totalTime,
 * which must be filled in before they are called.
 */
#include "logic/planner/altitudes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "kit/core/unit_factors.h"

namespace vx::planner {
namespace {

constexpr float kFeetPerDegreeDeviation = 64.0f;  // density altitude per degree F
// The upper climb line ends at this rate: the aircraft data has no climb rate of its own for the
// ceiling.
constexpr float kCeilingClimbRate = 100.0f;       // feet per minute

// The first altitude of the list; the 4000-foot steps start above 27000..29000 feet.
constexpr float kSeedAltitude = -10000.0f;
constexpr float kLowerStep = 2000.0f;
constexpr float kUpperStep = 4000.0f;
constexpr float kLowerStepsEnd = 27000.0f;
constexpr float kUpperStepsStart = 29000.0f;
// The highest elevation a navaid record holds (a 16-bit integer of feet).
constexpr float kHighestFieldElevation = std::numeric_limits<std::int16_t>::max();

// Left at its zeros, this also stands for "no climb needed" at an altitude not above the
// departure.
struct Climb {
  float time = 0;  // seconds
  float tas = 0;
  float fuelFlow = 0;
};

// With factorInTable false the fuel flow is still valid, but tas is 0 and means nothing.
struct Cruise {
  float tas = 0;
  float fuelFlow = 0;
  bool factorInTable = true;
};

bool finite(float x) {
  return std::isfinite(x);
}

// From density altitude d0 to d; nothing when a line cannot be evaluated or a rate is not
// above 0.
std::optional<Climb> computeClimb(const AircraftParameters& p, const AirspeedFactorTable& factors,
                                  float d0, float d) {
  // Rate, speed and fuel flow are taken at the middle of the climb, which on a straight line is
  // their mean over height. The three cases are a climb wholly below the break, wholly above it,
  // and across it.
  const float breakAltitude = p.climbBreakAltitude;
  const float upperSpan = p.ceilingAltitude - breakAltitude;
  Climb climb;
  if (d <= breakAltitude) {
    if (breakAltitude == 0) return std::nullopt;
    // Example: break 10000, rates 1000 at sea level and 500 at the break, climb from 0 to 8000.
    // The middle 4000 gives f = 0.4 and a rate of 800, so 10 minutes or 600 seconds.
    const float mid = (d0 + d) / 2;
    const float f = mid / breakAltitude;
    const float rate = p.climbRateSeaLevel - (p.climbRateSeaLevel - p.climbRateAtBreak) * f;
    // Written this way, NaN is refused along with zero and negative rates, before the division.
    if (!(rate > 0)) return std::nullopt;
    climb.time = std::floor((d - d0) / rate * kSecondsPerMinute + 0.5f);
    climb.tas = (p.climbSpeedSeaLevel - (p.climbSpeedSeaLevel - p.climbSpeedAtBreak) * f) *
                airspeedFactor(factors, mid);
    climb.fuelFlow =
        p.climbFuelFlowSeaLevel - (p.climbFuelFlowSeaLevel - p.climbFuelFlowAtBreak) * f;
  } else if (breakAltitude <= d0) {
    if (upperSpan == 0) return std::nullopt;
    const float mid = (d0 + d) / 2;
    // r runs from 1 at the break down to 0 at the ceiling. Example: break 10000, ceiling 20000 and
    // middle 15000 give 0.5; with 500 at the break the rate is 100 + 400 * 0.5 = 300.
    const float r = (p.ceilingAltitude - mid) / upperSpan;
    const float rate = kCeilingClimbRate + (p.climbRateAtBreak - kCeilingClimbRate) * r;
    if (!(rate > 0)) return std::nullopt;
    climb.time = std::floor((d - d0) / rate * kSecondsPerMinute + 0.5f);
    climb.tas = (p.speedAtCeiling + (p.climbSpeedAtBreak - p.speedAtCeiling) * r) *
                airspeedFactor(factors, mid);
    climb.fuelFlow = p.fuelFlowAtCeiling + (p.climbFuelFlowAtBreak - p.fuelFlowAtCeiling) * r;
  } else {
    // Across the break: the lower and the upper line, each for its own part, weighted by time.
    if (breakAltitude == 0 || upperSpan == 0) return std::nullopt;
    // Example with the same aircraft, from 0 to 14000: the lower part has its middle at 5000 and a
    // rate of 750, so 13.33 minutes. The upper part has its middle at 12000, g2 = 0.2 and a rate
    // of 420, so 9.52 minutes. Together that is 1371 seconds.
    const float mid1 = (d0 + breakAltitude) / 2;
    const float f1 = mid1 / breakAltitude;
    const float rate1 = p.climbRateSeaLevel - (p.climbRateSeaLevel - p.climbRateAtBreak) * f1;
    const float mid2 = (breakAltitude + d) / 2;
    // Counts the other way from r above: 0 at the break, 1 at the ceiling.
    const float g2 = (mid2 - breakAltitude) / upperSpan;
    const float rate2 = p.climbRateAtBreak - (p.climbRateAtBreak - kCeilingClimbRate) * g2;
    if (!(rate1 > 0) || !(rate2 > 0)) return std::nullopt;
    const float t1 = (breakAltitude - d0) / rate1;  // minutes
    const float t2 = (d - breakAltitude) / rate2;
    const float tas1 = (p.climbSpeedSeaLevel - (p.climbSpeedSeaLevel - p.climbSpeedAtBreak) * f1) *
                       airspeedFactor(factors, mid1);
    const float tas2 = (p.climbSpeedAtBreak - (p.climbSpeedAtBreak - p.speedAtCeiling) * g2) *
                       airspeedFactor(factors, mid2);
    const float q1 =
        p.climbFuelFlowSeaLevel - (p.climbFuelFlowSeaLevel - p.climbFuelFlowAtBreak) * f1;
    const float q2 = p.climbFuelFlowAtBreak - (p.climbFuelFlowAtBreak - p.fuelFlowAtCeiling) * g2;
    const float total = t1 + t2;
    if (!(total > 0)) return std::nullopt;
    climb.time = std::floor(total * kSecondsPerMinute + 0.5f);
    // Weighted by time, not by height, so that flow times total time gives the fuel of both parts,
    // and speed times total time their distance.
    climb.fuelFlow = (q1 * t1 + q2 * t2) / total;
    climb.tas = (tas1 * t1 + tas2 * t2) / total;
  }
  // Catches what the divisor tests let through, such as an overflow or a NaN in the aircraft data.
  if (!finite(climb.time) || !finite(climb.tas) || !finite(climb.fuelFlow)) return std::nullopt;
  return climb;
}

// Example below the break: 150 mph at sea level, 130 at a break of 8000, density altitude 6000:
// 150 - 20 * 6000 / 8000 = 135 mph indicated, then multiplied by the airspeed factor. Returns
// nothing only when a line cannot be evaluated; a missing factor is reported through
// factorInTable.
std::optional<Cruise> computeCruise(const AircraftParameters& p, const AirspeedFactorTable& factors,
                                    float d) {
  const float breakAltitude = p.cruiseBreakAltitude;
  Cruise cruise;
  float indicated = 0;
  if (d > breakAltitude) {
    const float span = p.ceilingAltitude - breakAltitude;
    if (span == 0) return std::nullopt;
    // 0 at the break and 1 at the ceiling, where the ceiling's speed and fuel flow apply to cruise
    // as they do to climb.
    const float r3 = (d - breakAltitude) / span;
    cruise.fuelFlow =
        p.cruiseFuelFlowAtBreak - (p.cruiseFuelFlowAtBreak - p.fuelFlowAtCeiling) * r3;
    indicated = p.cruiseSpeedAtBreak - (p.cruiseSpeedAtBreak - p.speedAtCeiling) * r3;
  } else {
    if (breakAltitude == 0) return std::nullopt;
    cruise.fuelFlow = p.cruiseFuelFlowSeaLevel -
                      (p.cruiseFuelFlowSeaLevel - p.cruiseFuelFlowAtBreak) * d / breakAltitude;
    indicated =
        p.cruiseSpeedSeaLevel - (p.cruiseSpeedSeaLevel - p.cruiseSpeedAtBreak) * d / breakAltitude;
  }
  // Asked separately because airspeedFactor returns 0 outside the table, which would otherwise
  // pass for a speed of 0.
  cruise.factorInTable = airspeedFactorIndex(d).has_value();
  cruise.tas = cruise.factorInTable ? indicated * airspeedFactor(factors, d) : 0.0f;
  if (!finite(cruise.tas) || !finite(cruise.fuelFlow)) return std::nullopt;
  return cruise;
}

// The cruise does not depend on the climb: it is kept as computed.
void markNotAvailable(AltitudeRow& row) {
  row.available = false;
  // The smallest time that timeFlyable refuses.
  row.climbTime = kUnflyableTime;
  row.climbTas = 0;
  row.climbFuelFlow = 0;
  row.enduranceAvailable = false;
  row.endurance = 0;
}

// The next altitude of the list above a.
float nextListAltitude(float a, bool westbound, bool vfrFlight) {
  // Eastbound IFR runs 25000, 27000, 29000, 33000; westbound 26000, 28000, 31000, 35000. Under VFR
  // the 500-foot offset ends here: 27500 is followed by 30000 eastbound, 28500 by 32000 westbound.
  if (a < kLowerStepsEnd) return a + kLowerStep;
  if (a >= kUpperStepsStart) return a + kUpperStep;
  return kUpperStepsStart + (westbound ? 2000.0f : 0.0f) + (vfrFlight ? 1000.0f : 0.0f);
}

}  // namespace

DirectionDistances computeDirectionDistances(const PlannerRoute& route) {
  DirectionDistances d;
  // Leg n is stored with the waypoint of index n, so waypoint 0 contributes nothing.
  for (int leg = 1; leg <= route.legCount(); ++leg) {
    const RouteWaypoint& w = route.waypoint[leg];
    // Rounded before the comparison: 179.5 becomes 180 and counts as westbound, while 359.6
    // becomes 360, then 0, and counts as eastbound.
    float course = std::floor(w.legCourse + 0.5f);
    if (course == 360) course = 0;
    (course < 180 ? d.eastboundDistance : d.westboundDistance) += w.legDistance;
  }
  return d;
}

// Example: 80 degrees at 1000 feet gives 80 + 3.6 - 59 = 24.6 degrees above standard, which
// densityAltitude turns into 1574.4 feet more than the altitude.
float temperatureDeviation(float departureTemperature, float departureElevationFeet) {
  return departureTemperature + kStandardLapseRatePerFoot * departureElevationFeet -
         kStandardSeaLevelTemperature;
}

float densityAltitude(float altitudeFeet, float deviation) {
  return altitudeFeet + kFeetPerDegreeDeviation * deviation;
}

double standardTemperature(double altitudeFeet) {
  return kStandardSeaLevelTemperature -
         static_cast<double>(kStandardLapseRatePerFoot) * altitudeFeet;
}

// Inverts densityAltitude from the row's own values, so it also holds where the row does not use
// the departure's deviation.
float deviationOfDensityAltitude(const AltitudeRow& row) {
  return (row.densityAltitude - row.altitude) / kFeetPerDegreeDeviation;
}

float highestFieldElevation(const PlannerRoute& route) {
  float highest = kLowestKnownElevation;
  // Without a waypoint the index waypointCount - 1 would be -1. With a single one, both pointers
  // name the same waypoint.
  if (route.waypointCount < 1) return highest;
  for (const RouteWaypoint* w : {&route.waypoint[0], &route.waypoint[route.waypointCount - 1]})
    if (elevationKnown(w->elevation)) highest = std::max(highest, w->elevation);
  return highest;
}

void buildAltitudeList(AltitudeTable& table, const DirectionDistances& distances, bool vfrFlight,
                       float deviation, float fieldElevationFeet, float minimumSafeAltitudeFeet) {
  // Both flags are false for equal distances, which is why neither may be replaced by the negation
  // of the other.
  const bool eastbound = distances.eastboundDistance > distances.westboundDistance;
  const bool westbound = distances.westboundDistance > distances.eastboundDistance;
  const float vfrOffset = vfrFlight ? 500.0f : 0.0f;
  // The seed lies so low that index 5 starts between 0 and 1500 feet. Example: eastbound VFR
  // starts at -8500, and five steps of 2000 lead to 1500.
  table.row[0].altitude = kSeedAltitude + (eastbound ? 1000.0f : 0.0f) + vfrOffset;
  for (int k = 1; k < kAltitudeCount; ++k)
    table.row[k].altitude = nextListAltitude(table.row[k - 1].altitude, westbound, vfrFlight);
  // No field lies higher than a navaid record's elevation can: the shifting always ends.
  const float field = std::min(fieldElevationFeet, kHighestFieldElevation);
  // The cap keeps the loop finite for any minimum, however large.
  const float minimum = std::min(minimumSafeAltitudeFeet, kHighestMinimumSafeAltitude);
  // The field must be exceeded, whereas the minimum may be met exactly. Example: eastbound VFR
  // with a field at 1500 moves index 5 from 1500 to 3500.
  while (table.row[kFirstListedAltitude].altitude <= field ||
         table.row[kFirstListedAltitude].altitude < minimum) {
    // Moves upward through the table, so each altitude is read before it is overwritten. The last
    // row is then recomputed from its new neighbour.
    for (int k = 0; k < kLastAltitudeIndex; ++k)
      table.row[k].altitude = table.row[k + 1].altitude;
    table.row[kLastAltitudeIndex].altitude =
        nextListAltitude(table.row[kLastAltitudeIndex - 1].altitude, westbound, vfrFlight);
  }
  // Done after the shifting, which moves only the altitudes. The forecast flag is cleared because
  // this density altitude rests on the deviation passed in.
  for (AltitudeRow& row : table.row) {
    row.densityAltitude = densityAltitude(row.altitude, deviation);
    row.forecastTemperature = false;
  }
}

void computeAltitudePerformance(AltitudeTable& table, const AircraftParameters& aircraft,
                                const AirspeedFactorTable& factors, float departureElevationFeet,
                                float deviation, bool vfrFlight) {
  // The climb starts at the field's density altitude, since the aircraft's lines are drawn over
  // density altitude.
  const float d0 = densityAltitude(departureElevationFeet, deviation);
  table.lastListedAltitude = kLastAltitudeIndex;
  for (int k = 0; k < kAltitudeCount; ++k) {
    AltitudeRow& row = table.row[k];
    const float d = row.densityAltitude;
    if (d > aircraft.ceilingAltitude || (vfrFlight && row.altitude >= kVfrAltitudeLimit)) {
      // Rows from k on keep their previous contents, so readers must stop at lastListedAltitude.
      // It can fall below 5, even to -1 when the first row already fails.
      table.lastListedAltitude = k - 1;
      return;
    }
    row.available = true;
    row.enduranceAvailable = true;
    row.endurance = 0;

    // The empty Climb stays in force for an altitude not above the departure and gives a climb
    // time of 0.
    std::optional<Climb> climb = Climb{};
    if (departureElevationFeet < row.altitude) climb = computeClimb(aircraft, factors, d0, d);
    const std::optional<Cruise> cruise = computeCruise(aircraft, factors, d);
    // Stored before the climb is judged, because markNotAvailable leaves the cruise values in
    // place.
    row.cruiseAvailable = cruise && cruise->factorInTable;
    row.cruiseTas = cruise ? cruise->tas : 0.0f;
    row.cruiseFuelFlow = cruise ? cruise->fuelFlow : 0.0f;
    if (!climb || !cruise) {
      markNotAvailable(row);
      continue;
    }
    row.climbTime = climb->time;
    row.climbTas = climb->tas;
    row.climbFuelFlow = climb->fuelFlow;

    // The fuel flow is a divisor below, so zero, negative and NaN flows end here. The climb stays
    // valid and only the endurance is missing.
    if (!cruise->factorInTable || !(cruise->fuelFlow > 0)) {
      row.enduranceAvailable = false;
      continue;
    }
    // Example: 12 per hour for 600 seconds burns 2. From 50 usable with 1.5 for start and taxi,
    // 46.5 remain; at 10 per hour that is 16740 seconds, and with the climb the endurance is
    // 17340.
    const float climbFuel = row.climbFuelFlow * row.climbTime / kSecondsPerHour;
    const float cruiseFuel = aircraft.usableFuel - climbFuel - aircraft.startTaxiFuel;
    const float endurance =
        row.climbTime + std::floor(cruiseFuel / row.cruiseFuelFlow * kSecondsPerHour + 0.5f);
    if (finite(endurance))
      row.endurance = endurance;
    else
      row.enduranceAvailable = false;
  }
}

bool timeFlyable(float seconds) {
  // NaN fails both comparisons and so counts as not flyable.
  return seconds >= 0 && seconds < kUnflyableTime;
}

std::optional<float> reserveTime(const AltitudeRow& row) {
  if (!row.available || !row.enduranceAvailable || !timeFlyable(row.totalTime)) return std::nullopt;
  // Negative when the trip outlasts the fuel; reserveLow reports that as low as well.
  return row.endurance - row.totalTime;
}

bool reserveLow(float reserveSeconds, bool vfrFlight) {
  // A reserve of exactly the limit is not low: 1800 seconds pass under VFR, 1799 do not.
  return reserveSeconds < (vfrFlight ? kVfrReserve : kIfrReserve);
}

int bestAltitude(const AltitudeTable& table) {
  int best = -1;
  for (int k = kFirstListedAltitude; k <= table.lastListedAltitude; ++k) {
    const AltitudeRow& row = table.row[k];
    if (!row.available) continue;
    // The strict comparison keeps the lower altitude when two times are equal.
    if (best < 0 || row.totalTime < table.row[best].totalTime) best = k;
  }
  // Index 5 is returned even when nothing can be chosen, so the result alone does not prove that
  // the row is available or listed.
  return best < 0 ? kFirstListedAltitude : best;
}

}  // namespace vx::planner
