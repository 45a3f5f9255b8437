// Cruising altitudes: the hemispheric lists, density altitudes, and per altitude the climb,
// cruise and endurance of the chosen aircraft.
#pragma once

#include <array>
#include <optional>

#include "logic/planner/aircraft_data.h"
#include "logic/planner/route.h"

namespace vx::planner {

inline constexpr int kAltitudeCount = 24;
inline constexpr int kLastAltitudeIndex = kAltitudeCount - 1;
// Indices below this only seed the list.
inline constexpr int kFirstListedAltitude = 5;
inline constexpr float kVfrAltitudeLimit = 18000.0f;  // feet
inline constexpr float kVfrReserve = 1800.0f;         // seconds
inline constexpr float kIfrReserve = 2700.0f;         // seconds
// Times of this many seconds or more cannot be flown (and are shown as asterisks).
inline constexpr float kUnflyableTime = 360000.0f;

// The part of the top-of-climb leg that is flown climbing, as the flight log splits it.
struct ClimbPart {
  int leg = 1;         // the leg holding the top of climb
  float time = 0;      // seconds
  float distance = 0;  // statute miles, never beyond the leg's end
  float fuel = 0;      // rounded to 0.1, the start and taxi fuel included when still pending
};

// Feet, statute miles, mph, seconds; fuel in the aircraft data's unit, flows per hour.
struct AltitudeRow {
  float altitude = 0;
  float densityAltitude = 0;
  // Set when the density altitude comes from the forecast's temperature at this altitude
  // rather than from the departure temperature.
  bool forecastTemperature = false;
  // False when the aircraft's lines cannot be evaluated here (a zero divisor, a climb rate
  // of 0 or less). The times then hold kUnflyableTime; of the rest only the cruise counts,
  // when it is available.
  bool available = true;
  float climbTime = 0;  // 0 when the altitude is not above the departure elevation
  float climbTas = 0;
  float climbFuelFlow = 0;
  // False when the cruise lines cannot be evaluated here or the cruise factor lies outside
  // the table: there is no cruise speed to show.
  bool cruiseAvailable = true;
  float cruiseTas = 0;
  float cruiseFuelFlow = 0;
  // False when the cruise factor lies outside the table or the cruise fuel flow is not
  // above 0.
  bool enduranceAvailable = true;
  float endurance = 0;
  float climbDistance = 0;  // from the departure point to the top of climb
  ClimbPart climbPart;
  float totalTime = 0;
  float totalFuel = 0;  // start and taxi included
};

struct AltitudeTable {
  std::array<AltitudeRow, kAltitudeCount> row{};
  // Indices kFirstListedAltitude..lastListedAltitude may be chosen; below 5, none.
  int lastListedAltitude = kLastAltitudeIndex;
};

// Statute miles flown on easterly (rounded course below 180) and westerly courses.
struct DirectionDistances {
  float eastboundDistance = 0;
  float westboundDistance = 0;
};

DirectionDistances computeDirectionDistances(const PlannerRoute& route);

// Departure temperature minus the standard temperature at the departure elevation, degrees
// Fahrenheit.
float temperatureDeviation(float departureTemperature, float departureElevationFeet);
float densityAltitude(float altitudeFeet, float temperatureDeviation);
// The standard temperature at an altitude, degrees Fahrenheit.
double standardTemperature(double altitudeFeet);
// The deviation from the standard temperature that a density altitude stands for, degrees F.
float deviationOfDensityAltitude(const AltitudeRow& row);

// The highest of the departure and the destination elevation, feet; an elevation that is
// not known counts as kLowestKnownElevation.
float highestFieldElevation(const PlannerRoute& route);

// No minimum safe altitude is known for the trip.
inline constexpr float kNoMinimumSafeAltitude = -100000.0f;
// The highest minimum the list is moved up to: far above every ceiling.
inline constexpr float kHighestMinimumSafeAltitude = 60000.0f;

// Fills altitude and densityAltitude of every index. Equal distances give the westbound
// altitudes below 29000 feet and the eastbound ones from there up. The list is moved up by
// whole steps until its lowest listed altitude (index 5) lies above fieldElevationFeet, so
// that no cruising altitude lies at or below the departure or the destination, and at or
// above the trip's minimum safe altitude over the terrain, when one is known.
void buildAltitudeList(AltitudeTable& table, const DirectionDistances& distances, bool vfrFlight,
                       float temperatureDeviation, float fieldElevationFeet,
                       float minimumSafeAltitudeFeet = kNoMinimumSafeAltitude);

// Climb, cruise and endurance for indices 0.. until the list ends: above the ceiling, or at
// kVfrAltitudeLimit under VFR (lastListedAltitude is then the index below).
void computeAltitudePerformance(AltitudeTable& table, const AircraftParameters& aircraft,
                                const AirspeedFactorTable& factors, float departureElevationFeet,
                                float temperatureDeviation, bool vfrFlight);

// 0 <= seconds < kUnflyableTime.
bool timeFlyable(float seconds);

// Endurance minus total time; nothing when the total time cannot be flown or the endurance
// is not known.
std::optional<float> reserveTime(const AltitudeRow& row);
// Below the reserve the rules ask for: shown as a warning.
bool reserveLow(float reserveSeconds, bool vfrFlight);

// The listed altitude with the shortest total time (the first of equal ones); index 5 when
// none of them is available.
int bestAltitude(const AltitudeTable& table);

}  // namespace vx::planner
