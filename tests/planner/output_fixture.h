// A planner state computed from a small trip and aircraft, for driving the output screens.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "planner/planner_screens.h"
#include "planner/planner_state.h"
#include "tests/logic/planner/planner_fixtures.h"
#include "tests/support/program_harness.h"
#include "tests/support/row_text.h"

namespace vx::planner::output_test {

inline constexpr float kKilometres = 1.6093473f;

// Colours of the default roles: normal 7, highlight 15, message 28 (blinking), so the alarm
// colour (the message colour without blinking) is 12; blocks 0 on 7.
inline constexpr int kNormal = 7;
inline constexpr int kHighlight = 15;
inline constexpr int kWarning = 28;
inline constexpr int kAlarm = 12;
inline constexpr int kBlockForeground = 0;

// The flat aircraft (climb 90 mph at 500 fpm burning 12, cruise 150 mph burning 10, 60 usable,
// start fuel 2) with its ceiling at 6000 feet: three IFR eastbound altitudes, 1000, 3000 and
// 5000 feet.
inline AircraftParameters lowCeilingAircraft() {
  AircraftParameters a = fixtures::flatAircraft();
  a.ceilingAltitude = 6000;
  return a;
}

struct WaypointSpec {
  const char* nameAndIdent;  // 16 characters
  float elevation;
  float frequency1;
  float frequency2;
  float latitude;
  float longitude;
  float variation;
};

// SYDNEY -> BOWRAL -> CANBERRA, with the given leg lengths on course 090.
inline PlannerRoute threeWaypointRoute(float departureElevation, float leg1, float leg2) {
  PlannerRoute route = fixtures::makeRoute(departureElevation, {{90, leg1}, {90, leg2}});
  const WaypointSpec specs[] = {
      {"SYDNEY      SYD ", departureElevation, 9436, 9438, -33.5f, -151.25f, -2},
      {"BOWRAL      BWL ", 700, 1750, 150, 40.5f, 97.25f, 5},
      {"CANBERRA    CB  ", -9900, 0, 0, -35.3f, -149.125f, -12.5f},
  };
  for (int w = 0; w < 3; ++w) {
    RouteWaypoint& p = route.waypoint[w];
    p.nameAndIdent = specs[w].nameAndIdent;
    p.elevation = specs[w].elevation;
    p.frequency1 = specs[w].frequency1;
    p.frequency2 = specs[w].frequency2;
    p.latitude = specs[w].latitude;
    p.longitude = specs[w].longitude;
    p.variation = specs[w].variation;
  }
  return route;
}

struct PlannerFixture : testing::Harness {
  PlannerFixture() : Harness(ProgramId::kPlanner) {
    state.route = threeWaypointRoute(0, 30, 60);
    state.parameters = lowCeilingAircraft();
    state.aircraft.airspeedFactor = fixtures::unitFactors();
    state.setup = testing::standardSetup('@');
    state.vfrFlight = false;
  }

  // The altitude list, the performance and the flight log, as the aircraft screen does.
  void compute() { compute(highestFieldElevation(state.route)); }
  // The same with the list above fieldElevation instead of the route's fields.
  void compute(float fieldElevation) {
    state.distances = computeDirectionDistances(state.route);
    state.temperatureDeviation = temperatureDeviation(state.parameters.departureTemperature,
                                                      state.route.waypoint[0].elevation);
    buildAltitudeList(state.altitudes, state.distances, state.vfrFlight, state.temperatureDeviation,
                      fieldElevation);
    computeAltitudePerformance(state.altitudes, state.parameters, state.aircraft.airspeedFactor,
                               state.route.waypoint[0].elevation, state.temperatureDeviation,
                               state.vfrFlight);
    computeFlightLog(state.route, state.parameters, state.altitudes, state.winds, state.log);
  }

  // Runs a screen to its end and gives the screen it leads to.
  PlannerScreen runScreen(PlannerScreen (*screenFunction)(PlannerState&)) {
    PlannerScreen next = PlannerScreen::kAircraft;
    const testing::Outcome outcome = run([&] { next = screenFunction(state); });
    EXPECT_TRUE(outcome.ended);
    return next;
  }

  std::string trimmedRow(int r) { return trimmed(row(r)); }
  int foregroundAt(int r, int c) { return screen().cell(r, c).foreground; }

  // The printer's output, one entry per line (without CR LF).
  std::vector<std::string> printedLines() {
    std::vector<std::string> lines;
    if (!dir.exists("LPT1.PRN")) return lines;
    const std::vector<std::uint8_t> bytes = dir.read("LPT1.PRN");
    std::string text(bytes.begin(), bytes.end());
    std::size_t start = 0;
    while (start < text.size()) {
      const std::size_t end = text.find("\r\n", start);
      if (end == std::string::npos) {
        lines.push_back(text.substr(start) + "<no line end>");
        break;
      }
      lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }

  static std::string trimmed(std::string_view text) { return testing::trimmed(text); }

  PlannerState state{console, entry};
};

// Compares line by line, naming the first line that differs.
inline void expectLines(const std::vector<std::string>& actual,
                        const std::vector<std::string>& expected) {
  for (std::size_t i = 0; i < expected.size() && i < actual.size(); ++i)
    EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;
  EXPECT_EQ(actual.size(), expected.size());
}

}  // namespace vx::planner::output_test
