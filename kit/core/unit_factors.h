// The factors between units: the display units, by which statute miles and miles per hour are
// multiplied to be shown, printed or typed in, as the setup record keeps them; time, angle,
// the metric units of the data the tool reads and writes, the units weather reports come in,
// the temperature scales, and nautical miles of a degree of latitude for elevation data.
#pragma once

#include <numbers>

namespace vx {

// Statute miles (1), kilometres and nautical miles. The nautical factor is the stored one
// (5F 75 5E 80), one unit above the nearest single of 0.8689784.
inline constexpr float kStatuteMileFactor = 1.0f;
inline constexpr float kKilometreFactor = 1.6093473f;
inline constexpr float kNauticalMileFactor = 0.86897844f;

inline constexpr float kSecondsPerHour = 3600.0f;
inline constexpr float kSecondsPerMinute = 60.0f;

inline constexpr double kArcSecondsPerDegree = 3600.0;
inline constexpr double kArcMinutesPerDegree = 60.0;
inline constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
inline constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// The international foot and nautical mile.
inline constexpr double kMetresPerFoot = 0.3048;
inline constexpr double kFeetPerMetre = 1.0 / kMetresPerFoot;
inline constexpr double kKilometresPerFoot = 0.0003048;  // as written: 0.3048 / 1000 rounds apart
inline constexpr double kMetresPerNauticalMile = 1852.0;
inline constexpr double kKnotsPerMetrePerSecond = 3600.0 / kMetresPerNauticalMile;
inline constexpr double kKnotsPerKilometrePerHour = 1000.0 / kMetresPerNauticalMile;
// A nautical mile is a minute of arc of a great circle (1852 m on the mean earth).
inline constexpr double kNauticalMilesPerDegree = 60.0;
inline constexpr double kHectopascalsPerInchOfMercury = 33.8638866667;

// Degrees Fahrenheit from degrees Celsius: times the factor, plus the offset.
inline constexpr double kFahrenheitPerCelsius = 1.8;
inline constexpr double kFahrenheitAtZeroCelsius = 32.0;

}  // namespace vx
