// The wind triangle: the heading that holds a course against a wind, and the ground speed.
//
// Conventions: directions in degrees, all in the same reference (the planner passes magnetic
// courses and winds turned magnetic); the wind direction is where the wind blows FROM; speeds
// in any one unit (the planner uses statute miles per hour). Any finite angle is accepted;
// a solved heading comes back in 0 <= heading < 360.
#pragma once

namespace vx::planner {

struct WindSolution {
  float heading = 0;
  float groundSpeed = 0;
};

// A wind below 0.5 (a leg without wind data holds -1) or an airspeed below 0.5 counts as
// calm: heading = the course as given, ground speed = the airspeed. A wind of more than two
// thirds of the airspeed makes the leg unflyable: heading = the course, ground speed 0.
WindSolution solveWindTriangle(float courseDegrees, float trueAirspeed, float windFromDegrees,
                               float windSpeed);

}  // namespace vx::planner
