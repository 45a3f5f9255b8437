// The factors between units: the display units, by which statute miles and miles per hour are
// multiplied to be shown, printed or typed in, as the setup record keeps them; and the seconds
// of an hour and of a degree of arc.
#pragma once

namespace vx {

// Statute miles (1), kilometres and nautical miles. The nautical factor is the stored one
// (5F 75 5E 80), one unit above the nearest single of 0.8689784.
inline constexpr float kStatuteMileFactor = 1.0f;
inline constexpr float kKilometreFactor = 1.6093473f;
inline constexpr float kNauticalMileFactor = 0.86897844f;

inline constexpr float kSecondsPerHour = 3600.0f;
inline constexpr double kArcSecondsPerDegree = 3600.0;

inline constexpr double kKilometresPerFoot = 0.0003048;

}  // namespace vx
