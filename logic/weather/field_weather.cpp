#include "logic/weather/field_weather.h"

#include <cmath>
#include <numbers>

#include "kit/core/unit_factors.h"

namespace vx::weather {
namespace {

// The standard atmosphere below the tropopause: 15 C and 1013.25 hPa at sea level, 6.5 C per
// kilometre.
constexpr double kSeaLevelKelvin = 288.15;
constexpr double kCelsiusZeroKelvin = 273.15;
constexpr double kLapseKelvinPerMetre = 0.0065;
// g M / (R L): the exponent of pressure against the temperature ratio.
constexpr double kPressureExponent = 5.25588;
// The height at which the linear temperature of the troposphere would reach 0 K, feet.
constexpr double kScaleHeightFeet = kSeaLevelKelvin / kLapseKelvinPerMetre * kFeetPerMetre;

double radians(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}

}  // namespace

double pressureAltitudeFeet(double elevationFeet, double altimeterSetting, AltimeterUnit unit) {
  const double standard =
      unit == AltimeterUnit::kInchesOfMercury ? kStandardSettingInHg : kStandardSettingHpa;
  // The setting is the field's pressure carried down to sea level through the standard
  // atmosphere; the field lies at its elevation above the setting's level, on a scale that
  // shrinks with the ratio of the two pressures' temperatures.
  const double ratio = std::pow(altimeterSetting / standard, 1.0 / kPressureExponent);
  return kScaleHeightFeet * (1.0 - ratio) + elevationFeet * ratio;
}

double densityAltitudeFeet(double pressureAltitudeFeet, double temperatureCelsius) {
  const double temperatureRatio = 1.0 - pressureAltitudeFeet / kScaleHeightFeet;
  const double pressureRatio = std::pow(temperatureRatio, kPressureExponent);
  const double densityRatio =
      pressureRatio * kSeaLevelKelvin / (temperatureCelsius + kCelsiusZeroKelvin);
  return kScaleHeightFeet * (1.0 - std::pow(densityRatio, 1.0 / (kPressureExponent - 1.0)));
}

double standardTemperatureCelsius(double pressureAltitudeFeet) {
  return kSeaLevelKelvin - kCelsiusZeroKelvin -
         kLapseKelvinPerMetre * pressureAltitudeFeet / kFeetPerMetre;
}

double fahrenheitOfCelsius(double celsius) {
  return celsius * 9.0 / 5.0 + 32.0;
}

RunwayComponents runwayComponents(double windFromDegrees, double windSpeed,
                                  double runwayHeadingDegrees) {
  const double angle = radians(windFromDegrees - runwayHeadingDegrees);
  return {windSpeed * std::cos(angle), windSpeed * std::sin(angle)};
}

}  // namespace vx::weather
