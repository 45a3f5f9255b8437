// Working directories for the planner's start-up and aircraft screen: a setup file with three
// aircraft (the third one blank) and a SKYROUTE.NAV of a few waypoints.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/core/record_fields.h"
#include "kit/setup.h"
#include "logic/planner/aircraft_data.h"
#include "logic/planner/route.h"
#include "tests/support/program_harness.h"

namespace vx::planner::driver_fixtures {

struct Row {
  const char* label;
  float minimum, maximum, a1, a2, a3;
};

// Aircraft 1 and 2 complete, aircraft 3 without a name and with values only where 0 is in
// range (row 19) and in the shared temperature.
inline const Row kRows[kPerformanceItemCount] = {
    {"CRUISE PERFORMANCE OF THE AIRCRAFT CHOSEN", 0, 0, 0, 0, 0},
    {" Cruise speed at sea level", 40, 450, 130, 161, 0},
    {" Cruise fuel flow at sea level", 1, 300, 9, 10.8f, 0},
    {" Cruise break altitude", 1000, 10000, 8000, 7500, 0},
    {" Cruise speed at break", 40, 450, 124, 154, 0},
    {" Cruise fuel flow at break", 1, 300, 8.6f, 10.3f, 0},
    {"CLIMB", 0, 0, 0, 0, 0},
    {" Climb speed at sea level", 40, 450, 85, 101, 0},
    {" Rate of climb at sea level", 150, 3000, 730, 1000, 0},
    {" Climb fuel flow at sea level", 1, 300, 10.5f, 15.5f, 0},
    {" Climb break altitude", 1000, 10000, 8000, 7500, 0},
    {" Climb speed at break", 40, 450, 81, 96, 0},
    {" Rate of climb at break", 150, 3000, 380, 600, 0},
    {" Climb fuel flow at break", 1, 300, 8, 12, 0},
    {" Ceiling", 10500, 30000, 14000, 17000, 0},
    {" Speed at ceiling", 40, 450, 80, 92, 0},
    {" Fuel flow at ceiling", 1, 300, 6.5f, 8.5f, 0},
    {"FUEL", 0, 0, 0, 0, 0},
    {" Usable fuel", 5, 2000, 40, 52, 0},
    {" Start and taxi fuel", 0, 100, 1.4f, 1.5f, 0},
    {" Departure temperature", -60, 130, 70, 70, 70},
};

inline std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

inline AircraftData sampleAircraft() {
  AircraftData data;
  for (int i = 0; i < kAirspeedFactorCount; ++i)
    data.airspeedFactor[i] = 1.0f + 0.01f * static_cast<float>(i - kAirspeedFactorOffset);
  data.name[0] = {padded("N4417T", 8), padded("TRAINER 160HP", 13)};
  data.name[1] = {padded("N2238R", 8), padded("COMPLEX", 13)};
  data.name[2] = {std::string(8, ' '), std::string(13, ' ')};
  for (int j = 0; j < kPerformanceItemCount; ++j) {
    const Row& r = kRows[j];
    data.item[j].label = padded(r.label, kLabelWidth);
    data.item[j].value = {r.minimum, r.maximum, r.a1, r.a2, r.a3};
  }
  return data;
}

// A whole setup file: record 0, the aircraft data, and in records 1 and 9 (density altitudes
// below -4500 and above 52000 feet, never looked up here) factor bytes that do not survive a
// decode and encode (exponent 0 with mantissa bits), so any rewrite of them shows.
inline std::vector<std::uint8_t> setupImage(const SetupRecord& setup,
                                            const AircraftData& data = sampleAircraft()) {
  std::vector<std::uint8_t> image(kSetupFileRecordCount * kSetupFileRecordLength, 0);
  encodeAircraftData(data, image);
  for (const std::size_t record : {1u, 9u}) {
    for (std::size_t i = 0; i < kSetupFileRecordLength; i += 4) {
      const std::size_t at = record * kSetupFileRecordLength + i;
      image[at] = 0x11;
      image[at + 1] = static_cast<std::uint8_t>(i);
      image[at + 2] = 0x33;
      image[at + 3] = 0;
    }
  }
  std::copy(setup.bytes().begin(), setup.bytes().end(), image.begin());
  return image;
}

inline SetupRecord plannerSetup(char letter = 'F', float unitFactor = 1.0f) {
  SetupRecord setup = testing::standardSetup(letter);
  setup.setUnitFactor(unitFactor);
  setup.setSelectedAircraft(3);  // aircraft 2
  return setup;
}

struct Stop {
  const char* name;
  const char* ident;
  float latitude, longitude;
  int elevation;
  float course, distance;
};

inline FlightLogWaypoint waypointOf(const Stop& s) {
  FlightLogWaypoint w;
  putText(w.navaid, 0, 12, s.name);
  putText(w.navaid, 12, 4, s.ident);
  putMbf(w.navaid, 16, s.latitude);
  putMbf(w.navaid, 20, s.longitude);
  putInt16(w.navaid, 24, -300);
  putInt16(w.navaid, 26, static_cast<std::int16_t>(s.elevation));
  putInt16(w.navaid, 28, 9436);
  putInt16(w.navaid, 30, 0);
  w.legCourse = s.course;
  w.legDistance = s.distance;
  return w;
}

// Three waypoints from a field at the given elevation: 120 miles east, then 80 north.
inline std::vector<std::uint8_t> routeImage(int departureElevation = 5280) {
  const Stop stops[] = {
      {"DENVER", "DEN", 39.86f, 104.67f, departureElevation, 0, 0},
      {"AKRON", "AKO", 40.17f, 103.22f, 4714, 85, 120},
      {"SIDNEY", "SNY", 41.10f, 102.98f, 4313, 10, 80},
  };
  std::vector<FlightLogWaypoint> waypoints;
  for (const Stop& s : stops)
    waypoints.push_back(waypointOf(s));
  std::vector<std::uint8_t> image;
  for (const FlightLogRecord& record : encodeFlightLog(waypoints))
    image.insert(image.end(), record.begin(), record.end());
  return image;
}

}  // namespace vx::planner::driver_fixtures
