// The weather of a field as the pilot works with it: pressure and density altitude in the
// standard atmosphere, and the wind's headwind and crosswind on a runway.
#pragma once

namespace vx::weather {

enum class AltimeterUnit { kInchesOfMercury, kHectopascals };

// The standard settings of the altimeter's subscale, at which it shows pressure altitude.
inline constexpr double kStandardSettingInHg = 29.92;
inline constexpr double kStandardSettingHpa = 1013.25;

// The field elevation plus the height in the standard atmosphere from the level of the
// altimeter setting to the level of the standard setting: what the altimeter shows on the
// field with the standard setting.
double pressureAltitudeFeet(double elevationFeet, double altimeterSetting, AltimeterUnit unit);

// The height in the standard atmosphere (troposphere, dry air) where the density is that of
// air at this pressure altitude and outside air temperature.
double densityAltitudeFeet(double pressureAltitudeFeet, double temperatureCelsius);

// The standard atmosphere's temperature at a pressure altitude, degrees Celsius.
double standardTemperatureCelsius(double pressureAltitudeFeet);

double fahrenheitOfCelsius(double celsius);

// A wind (where it blows from, degrees; any unit of speed) split along a runway heading in the
// same reference: headwind positive down the runway against the aircraft (negative is a
// tailwind), crosswind positive from the right.
struct RunwayComponents {
  double headwind = 0;
  double crosswind = 0;
};
RunwayComponents runwayComponents(double windFromDegrees, double windSpeed,
                                  double runwayHeadingDegrees);

}  // namespace vx::weather
