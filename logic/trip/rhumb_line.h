// Leg course and distance along the rhumb line (constant true course) for the current trip.
//
// Conventions: latitudes in degrees, north positive; longitudes in degrees, WEST positive;
// magnetic variation in whole minutes, west positive (magnetic = true + variation). Courses
// are magnetic degrees, normally 0 <= course < 360; distances are statute miles. A leg takes
// the mean of its two waypoints' variations and crosses the 180-degree meridian the short way.
#pragma once

#include <array>
#include <string>

#include "logic/navaid/navaid_record.h"
#include "logic/navaid/navaid_table.h"
#include "logic/trip/trip_table.h"

namespace vx {

inline constexpr double kStatuteMilesPerDegree = 69.046593;

struct Leg {
  float legCourse = 0.0f;    // magnetic, degrees
  float legDistance = 0.0f;  // statute miles, unrounded
  bool operator==(const Leg&) const = default;
};

// Per line of the current trip, the leg that ends at that line's waypoint; line 0 and empty
// lines hold 0 and 0.
using LegTable = std::array<Leg, kWaypointsPerTrip>;

// ln(tan(pi/4 + phi/2)) of a latitude phi in radians, infinite at a pole: the northing of the
// Mercator projection, along which a rhumb line is straight.
double mercatorLatitude(double phi);

// The leg from `from` to `to`. Along a parallel the course is 090 or 270, and a leg to the
// same position has distance 0 and course 090, each plus the mean variation. A waypoint at a
// pole gives the meridian course and its distance; a latitude or longitude that is not known
// gives 0 and 0.
Leg computeLeg(const NavaidRecord& from, const NavaidRecord& to);
// Fills line `line` (0..kMaxWaypointIndex) of the current trip: 0 and 0 for line 0, an empty
// line or one after an empty line.
void computeLeg(const TripTable& trips, const NavaidTable& navaids, int line, LegTable& legs);
void computeAllLegs(const TripTable& trips, const NavaidTable& navaids, LegTable& legs);

// Empties the trip and, when it is the current trip, its legs.
void clearTrip(TripTable& trips, LegTable& legs, int trip);

// Three digits, 000 to 359, rounded to the whole degree (359.5 shows 000); three blanks for a
// course below 0 or not below 360.5.
std::string formatCourse(float course);
// A leg in display units rounded to a tenth, as the trip page shows and totals it.
float roundedLegDistance(float legDistanceMiles, float unitFactor);

}  // namespace vx
