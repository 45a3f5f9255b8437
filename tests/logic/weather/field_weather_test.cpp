// Pressure and density altitude against the standard atmosphere's own profile, inverted here
// by bisection (not the closed forms of the library), and against its published table; the
// runway components against worked cases.
#include "logic/weather/field_weather.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace vx::weather {
namespace {

constexpr double kFeetPerMetre = 1 / 0.3048;
constexpr double kHpaPerInHg = 33.8638866667;

// The standard atmosphere below the tropopause, by height in metres: temperature in kelvin,
// pressure in hectopascals, density in kg/m3 (dry air, R = 287.053 J/kg/K).
double isaKelvin(double metres) {
  return 288.15 - 0.0065 * metres;
}
double isaPressure(double metres) {
  return 1013.25 * std::pow(isaKelvin(metres) / 288.15, 9.80665 / (287.053 * 0.0065));
}
double airDensity(double hectopascals, double kelvin) {
  return hectopascals * 100 / (287.053 * kelvin);
}

// The height in feet, from -15000 to 40000, where a quantity that falls with height has the
// value: bisection on the profile.
double heightOf(const std::function<double(double)>& profile, double value) {
  double low = -15000 / kFeetPerMetre;
  double high = 40000 / kFeetPerMetre;
  for (int i = 0; i < 200; ++i) {
    const double middle = (low + high) / 2;
    (profile(middle) > value ? low : high) = middle;
  }
  return (low + high) / 2 * kFeetPerMetre;
}

// An altimeter, its subscale set to `windowHpa`, shows the standard atmosphere's height of the
// pressure scaled so that the setting stands for 1013.25 hPa.
double altimeterReading(double pressureHpa, double windowHpa) {
  return heightOf(isaPressure, pressureHpa * 1013.25 / windowHpa);
}

// The field's pressure: the one at which the altimeter set to the field's setting shows the
// field elevation.
double fieldPressure(double elevationFeet, double settingHpa) {
  return settingHpa * isaPressure(elevationFeet / kFeetPerMetre) / 1013.25;
}

// The subscale's standard setting in hectopascals: 29.92 inHg, or 1013.25 hPa.
double standardWindow(AltimeterUnit unit) {
  return unit == AltimeterUnit::kHectopascals ? 1013.25 : 29.92 * kHpaPerInHg;
}

struct FieldCase {
  double elevationFeet;
  double setting;
  AltimeterUnit unit;
  double celsius;
};

TEST(DensityAltitude, LiesWithin50FeetOfTheStandardAtmosphereForFieldsHighAndLowHotAndCold) {
  const FieldCase cases[] = {
      {13, 29.92, AltimeterUnit::kInchesOfMercury, 18},  // the San Francisco example
      {0, 1013.25, AltimeterUnit::kHectopascals, 15},    // the standard day
      {0, 1013.25, AltimeterUnit::kHectopascals, 35},
      {5434, 30.12, AltimeterUnit::kInchesOfMercury, 33},  // Denver on a hot day
      {5434, 29.62, AltimeterUnit::kInchesOfMercury, -20},
      {7000, 1002, AltimeterUnit::kHectopascals, 25},
      {10000, 29.92, AltimeterUnit::kInchesOfMercury, 0},
      {-210, 1030, AltimeterUnit::kHectopascals, 45},      // Death Valley
      {2000, 28.50, AltimeterUnit::kInchesOfMercury, 10},  // a deep low
      {300, 31.00, AltimeterUnit::kInchesOfMercury, -35},  // an arctic high
  };
  for (const FieldCase& c : cases) {
    const double hpa = c.unit == AltimeterUnit::kHectopascals ? c.setting : c.setting * kHpaPerInHg;
    const double pressure = fieldPressure(c.elevationFeet, hpa);
    const double density = airDensity(pressure, c.celsius + 273.15);
    const double expected =
        heightOf([](double m) { return airDensity(isaPressure(m), isaKelvin(m)); }, density);
    const double pressureAltitude = pressureAltitudeFeet(c.elevationFeet, c.setting, c.unit);
    EXPECT_NEAR(densityAltitudeFeet(pressureAltitude, c.celsius), expected, 50)
        << c.elevationFeet << " ft, " << c.setting << ", " << c.celsius << " C";
    // Where pressure altitude and density altitude differ from the elevation by thousands
    // of feet, the formulas still agree with the profile to a few feet.
    EXPECT_NEAR(densityAltitudeFeet(pressureAltitude, c.celsius), expected, 5);
  }
}

TEST(PressureAltitude, IsWhatTheAltimeterShowsOnTheFieldAtTheStandardSetting) {
  const FieldCase cases[] = {
      {0, 1013.25, AltimeterUnit::kHectopascals, 0},
      {0, 1000, AltimeterUnit::kHectopascals, 0},
      {1000, 1000, AltimeterUnit::kHectopascals, 0},
      {5434, 30.12, AltimeterUnit::kInchesOfMercury, 0},
      {8000, 28.80, AltimeterUnit::kInchesOfMercury, 0},
      {-210, 1040, AltimeterUnit::kHectopascals, 0},
  };
  for (const FieldCase& c : cases) {
    const double hpa = c.unit == AltimeterUnit::kHectopascals ? c.setting : c.setting * kHpaPerInHg;
    const double expected =
        altimeterReading(fieldPressure(c.elevationFeet, hpa), standardWindow(c.unit));
    EXPECT_NEAR(pressureAltitudeFeet(c.elevationFeet, c.setting, c.unit), expected, 1)
        << c.elevationFeet << " ft, " << c.setting;
  }
}

TEST(PressureAltitude, MatchesThePublishedStandardAtmosphereTable) {
  // Heights of the standard pressure levels: 1000 hPa 111 m, 900 hPa 989 m, 850 hPa 1457 m.
  EXPECT_NEAR(pressureAltitudeFeet(0, 1000, AltimeterUnit::kHectopascals), 111 * kFeetPerMetre, 3);
  EXPECT_NEAR(pressureAltitudeFeet(0, 900, AltimeterUnit::kHectopascals), 989 * kFeetPerMetre, 3);
  EXPECT_NEAR(pressureAltitudeFeet(0, 850, AltimeterUnit::kHectopascals), 1457 * kFeetPerMetre, 3);
}

TEST(PressureAltitude, IsTheElevationAtTheStandardSettingOfEitherUnit) {
  for (const double elevation : {-210.0, 0.0, 13.0, 5434.0, 12999.0}) {
    EXPECT_DOUBLE_EQ(
        pressureAltitudeFeet(elevation, kStandardSettingInHg, AltimeterUnit::kInchesOfMercury),
        elevation);
    EXPECT_DOUBLE_EQ(
        pressureAltitudeFeet(elevation, kStandardSettingHpa, AltimeterUnit::kHectopascals),
        elevation);
  }
  // An inch above the standard lowers the pressure altitude by about a thousand feet.
  EXPECT_NEAR(pressureAltitudeFeet(0, 30.92, AltimeterUnit::kInchesOfMercury), -913, 2);
}

TEST(DensityAltitude, IsThePressureAltitudeAtTheStandardTemperature) {
  for (const double pa : {-1000.0, 0.0, 4000.0, 12000.0, 20000.0})
    EXPECT_NEAR(densityAltitudeFeet(pa, standardTemperatureCelsius(pa)), pa, 0.5) << pa;
  EXPECT_DOUBLE_EQ(standardTemperatureCelsius(0), 15);
  EXPECT_NEAR(standardTemperatureCelsius(10000), -4.812, 0.001);
}

TEST(DensityAltitude, RisesAboutHundredAndTwentyFeetPerDegreeAboveStandard) {
  // The pilots' rule of thumb near sea level: 118.8 ft per degree Celsius.
  const double perDegree = densityAltitudeFeet(0, 25) - densityAltitudeFeet(0, 24);
  EXPECT_NEAR(perDegree, 118.8, 6);
}

TEST(Temperature, FahrenheitOfCelsius) {
  EXPECT_DOUBLE_EQ(fahrenheitOfCelsius(0), 32);
  EXPECT_DOUBLE_EQ(fahrenheitOfCelsius(18), 64.4);
  EXPECT_DOUBLE_EQ(fahrenheitOfCelsius(-40), -40);
}

struct ComponentCase {
  double windFrom;
  double speed;
  double heading;
  double headwind;
  double crosswind;  // positive from the right
};

TEST(RunwayComponents, SplitTheWindAlongAndAcrossTheRunway) {
  const double half = 0.5;
  const double root3Half = std::sqrt(3.0) / 2;
  const ComponentCase cases[] = {
      {280, 15, 280, 15, 0},                       // straight down the runway
      {310, 20, 280, 20 * root3Half, 20 * half},   // 30 degrees from the right
      {250, 20, 280, 20 * root3Half, -20 * half},  // 30 degrees from the left
      {100, 15, 280, -15, 0},                      // a tailwind
      {10, 12, 280, 0, 12},                        // square from the right
      {10, 10, 360, 10 * std::cos(0.17453292519943295), 10 * std::sin(0.17453292519943295)},
      {350, 10, 10, 10 * std::cos(0.3490658503988659), -10 * std::sin(0.3490658503988659)},
      {200, 10, 20, -10, 0},  // across north: 180 degrees behind
      {0, 0, 90, 0, 0},
  };
  for (const ComponentCase& c : cases) {
    const RunwayComponents got = runwayComponents(c.windFrom, c.speed, c.heading);
    EXPECT_NEAR(got.headwind, c.headwind, 1e-9)
        << c.windFrom << "/" << c.speed << " on " << c.heading;
    EXPECT_NEAR(got.crosswind, c.crosswind, 1e-9)
        << c.windFrom << "/" << c.speed << " on " << c.heading;
  }
}

}  // namespace
}  // namespace vx::weather
