#include "logic/planner/forecast_temperatures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/core/unit_factors.h"
#include "logic/planner/log_text.h"
#include "logic/planner/plan_computation.h"
#include "planner_fixtures.h"

namespace vx::planner {
namespace {

// The standard temperature in degrees Celsius: 15 at sea level, 2 degrees less per 1000 ft.
double standardCelsius(double altitudeFeet) {
  return 15.0 - 0.002 * altitudeFeet;
}

int tenths(double celsius) {
  return static_cast<int>(std::lround(celsius * 10));
}

// A leg of the route between waypoints named by their numbers, with the rows given.
ForecastLeg legOf(const PlannerRoute& route, int leg, std::vector<ForecastWind> rows) {
  return {forecastKey(route.waypoint[leg - 1]), forecastKey(route.waypoint[leg]), std::move(rows)};
}

PlannerRoute namedRoute(float departureElevation, std::initializer_list<fixtures::LegSpec> legs,
                        const std::string& names = "WAYPOINT ") {
  PlannerRoute route = fixtures::makeRoute(departureElevation, legs);
  for (int w = 0; w < route.waypointCount; ++w) {
    std::string name = names + std::to_string(w);
    name.resize(16, ' ');
    route.waypoint[w].nameAndIdent = name;
  }
  return route;
}

// Rows every 1000 ft from 1000 to 20000 ft at the standard temperature plus `deviation` (C),
// with a wind of the given speed.
std::vector<ForecastWind> rowsAt(double deviation, int knots = 0) {
  std::vector<ForecastWind> rows;
  for (int altitude = 1000; altitude <= 20000; altitude += 1000)
    rows.push_back({altitude, 270, knots, tenths(standardCelsius(altitude) + deviation)});
  return rows;
}

TEST(ForecastTemperatures, EachLegsTemperatureIsInterpolatedAndWeightedByItsDistance) {
  const PlannerRoute route = namedRoute(0, {{90, 100}, {90, 300}, {90, 50}});
  WindsForecast forecast;
  // Leg 1: 10 C at 2000 ft, 0 C at 6000 ft, a row without one between them; leg 2: 20 C at
  // 2000 and 4000 ft; leg 3: none at all.
  forecast.legs.push_back(legOf(route, 1, {{2000, 0, 0, 100}, {4000, 0, 0}, {6000, 0, 0, 0}}));
  forecast.legs.push_back(legOf(route, 2, {{2000, 0, 0, 200}, {4000, 0, 0, 200}}));
  forecast.legs.push_back(legOf(route, 3, {{2000, 0, 0}, {4000, 0, 0}}));
  const TripTemperatures trip = tripTemperatures(forecast, route);
  ASSERT_EQ(trip.legs.size(), 2u) << "the leg without temperatures is left out";

  struct Case {
    double altitude;
    std::optional<double> celsius;
    const char* why;
  };
  const Case cases[] = {
      {2000, (100 * 10.0 + 300 * 20.0) / 400, "both legs, by distance"},
      {3000, (100 * 7.5 + 300 * 20.0) / 400, "leg 1 across its row without a temperature"},
      {4000, (100 * 5.0 + 300 * 20.0) / 400, "leg 2 at its top row"},
      {5000, 2.5, "above leg 2's rows: leg 1 alone"},
      {6000, 0.0, "leg 1's top row"},
      {1999, std::nullopt, "below every leg's rows: never carried down"},
      {6001, std::nullopt, "above every leg's rows: never carried up"},
  };
  for (const Case& c : cases) {
    const std::optional<double> t = forecastTemperature(trip, c.altitude);
    ASSERT_EQ(t.has_value(), c.celsius.has_value()) << c.why;
    if (t) {
      EXPECT_NEAR(*t, *c.celsius, 1e-9) << c.why;
    }
  }

  // Legs of no length at all count alike.
  const PlannerRoute nowhere = namedRoute(0, {{90, 0}, {90, 0}}, "NOWHERE ");
  WindsForecast same;
  same.legs.push_back(legOf(nowhere, 1, {{2000, 0, 0, 100}}));
  same.legs.push_back(legOf(nowhere, 2, {{2000, 0, 0, 200}}));
  EXPECT_NEAR(*forecastTemperature(tripTemperatures(same, nowhere), 2000), 15.0, 1e-9);
  // A forecast of other legs gives the route nothing.
  EXPECT_TRUE(tripTemperatures(forecast, nowhere).empty());
}

TEST(ForecastTemperatures, EachAltitudeFliesTheDensityAltitudeOfItsOwnDeviation) {
  const PlannerRoute route = namedRoute(0, {{90, 100}});
  WindsForecast forecast;
  // +7 C from 1000 to 6000 ft, then falling to standard at 12000 ft (an inversion's top).
  std::vector<ForecastWind> rows;
  for (int altitude = 1000; altitude <= 6000; altitude += 1000)
    rows.push_back({altitude, 0, 0, tenths(standardCelsius(altitude) + 7)});
  rows.push_back({12000, 0, 0, tenths(standardCelsius(12000))});
  forecast.legs.push_back(legOf(route, 1, rows));

  AltitudeTable table;
  const float departureDeviation = 5;  // degrees F, for the altitudes without a forecast
  buildAltitudeList(table, {100, 0}, false, departureDeviation, kLowestKnownElevation);
  applyForecastTemperatures(table, tripTemperatures(forecast, route));
  for (int k = 0; k < kAltitudeCount; ++k) {
    const AltitudeRow& row = table.row[k];
    const double a = row.altitude;
    double deviationF = 0;
    if (a < 1000 || a > 12000) {
      EXPECT_FALSE(row.forecastTemperature) << a;
      deviationF = departureDeviation;
    } else {
      EXPECT_TRUE(row.forecastTemperature) << a;
      deviationF = 1.8 * (a <= 6000 ? 7.0 : 7.0 * (12000 - a) / 6000);
    }
    EXPECT_NEAR(row.densityAltitude, a + 64 * deviationF, 0.01) << a;
  }
  // IFR eastbound: 1000, 3000, ... ft; 9000 ft lies halfway down the inversion's top.
  EXPECT_EQ(table.row[kFirstListedAltitude + 4].altitude, 9000);
  EXPECT_EQ(isaDeviationText(table.row[kFirstListedAltitude + 4]), "ISA+4");  // 3.5 rounds up
  EXPECT_EQ(isaDeviationText(table.row[kFirstListedAltitude]), "ISA+7");
  EXPECT_TRUE(forecastTemperaturesUsed(table));
}

TEST(ForecastTemperatures, DeviationsAreWholeDegreesCelsiusWithTheirSign) {
  struct Case {
    float deviationF;
    const char* text;
  };
  for (const Case& c :
       {Case{12.6f, "ISA+7"}, Case{-5.4f, "ISA-3"}, Case{0, "ISA+0"}, Case{-0.7f, "ISA+0"},
        Case{-0.9f, "ISA-1"}, Case{36, "ISA+20"}, Case{-45, "ISA-25"}}) {
    AltitudeRow row;
    row.altitude = 5500;
    row.densityAltitude = densityAltitude(row.altitude, c.deviationF);
    EXPECT_EQ(isaDeviationText(row), c.text) << c.deviationF;
  }
}

// The figures of a plan computed as the planner does: the list, the winds, the temperatures
// when asked for, every altitude's performance and log.
struct Computed {
  PlanComputation plan;
  std::vector<std::string> display;  // every listed altitude's flight log, line by line
};

Computed compute(const PlannerRoute& route, const AircraftParameters& aircraft, bool vfr,
                 const WindsForecast& forecast, bool withTemperatures) {
  Computed c;
  c.plan.parameters = aircraft;
  listAltitudes(c.plan, route, vfr);
  const auto rows =
      forecastTripWinds(forecast, route, c.plan.altitudes, c.plan.vfrFlight, kNauticalMileFactor);
  for (int leg = 1; leg <= route.legCount(); ++leg)
    enterTypedWinds(c.plan.winds, leg, c.plan.altitudes, rows[leg], kNauticalMileFactor);
  if (withTemperatures) c.plan.temperatures = tripTemperatures(forecast, route);
  computeAllAltitudes(c.plan, route, fixtures::slopedFactors());
  for (int k = kFirstListedAltitude; k <= c.plan.altitudes.lastListedAltitude; ++k) {
    const AltitudeRow& row = c.plan.altitudes.row[k];
    const LogLines view = flightLogLines(route, row, c.plan.log, c.plan.winds, k, 1.0f);
    for (const TextLine& line : flightLogDisplay(route, row, view, 1.0f))
      c.display.push_back(line.text());
  }
  return c;
}

TEST(ForecastTemperatures, AForecastAtStandardFliesTheSameLogAsTheStandardDeparture) {
  // Departures whose standard temperature is a whole degree F, as the planner sets it.
  for (const float elevation : {0.0f, 2500.0f}) {
    const PlannerRoute route = namedRoute(elevation, {{80, 60}, {100, 90}, {250, 40}});
    WindsForecast forecast;
    for (int leg = 1; leg <= route.legCount(); ++leg)
      forecast.legs.push_back(legOf(route, leg, rowsAt(0, 10 * leg)));
    AircraftParameters aircraft = fixtures::slopedAircraft();
    aircraft.departureTemperature = standardDepartureTemperature(elevation);
    for (const bool vfr : {true, false}) {
      const Computed standard = compute(route, aircraft, vfr, forecast, true);
      const Computed today = compute(route, aircraft, vfr, forecast, false);
      ASSERT_TRUE(forecastTemperaturesUsed(standard.plan.altitudes));
      ASSERT_GE(standard.plan.altitudes.lastListedAltitude, kFirstListedAltitude + 3);
      EXPECT_EQ(standard.display, today.display) << elevation << (vfr ? " VFR" : " IFR");
      for (int k = 0; k < kAltitudeCount; ++k) {
        EXPECT_EQ(standard.plan.altitudes.row[k].densityAltitude,
                  today.plan.altitudes.row[k].densityAltitude)
            << k;
        EXPECT_EQ(standard.plan.altitudes.row[k].totalTime, today.plan.altitudes.row[k].totalTime)
            << k;
      }
    }
  }
}

TEST(ForecastTemperatures, AWarmForecastMovesTheCruiseButNotTheClimbsStart) {
  const PlannerRoute route = namedRoute(0, {{80, 150}});
  WindsForecast forecast;
  forecast.legs.push_back(legOf(route, 1, rowsAt(20)));
  AircraftParameters aircraft = fixtures::slopedAircraft();
  aircraft.departureTemperature = standardDepartureTemperature(0);
  const Computed warm = compute(route, aircraft, false, forecast, true);

  // The same list with each density altitude 20 C (36 F, 2304 ft) up, from a departure at its
  // standard density altitude of 0 ft.
  AltitudeTable expected;
  buildAltitudeList(expected, computeDirectionDistances(route), false, 0, 0);
  for (AltitudeRow& row : expected.row)
    if (row.altitude >= 1000 && row.altitude <= 20000) row.densityAltitude = row.altitude + 2304;
  computeAltitudePerformance(expected, aircraft, fixtures::slopedFactors(), 0, 0, false);
  ASSERT_EQ(warm.plan.altitudes.lastListedAltitude, expected.lastListedAltitude);
  for (int k = kFirstListedAltitude; k <= expected.lastListedAltitude; ++k) {
    const AltitudeRow& row = warm.plan.altitudes.row[k];
    EXPECT_FLOAT_EQ(row.densityAltitude, row.altitude + 2304) << row.altitude;
    EXPECT_FLOAT_EQ(row.climbTime, expected.row[k].climbTime) << row.altitude;
    EXPECT_FLOAT_EQ(row.cruiseTas, expected.row[k].cruiseTas) << row.altitude;
  }
}

TEST(ForecastTemperatures, ANewComputationStartsWithoutTheLastForecastsTemperatures) {
  const PlannerRoute route = namedRoute(0, {{80, 150}});
  WindsForecast forecast;
  forecast.legs.push_back(legOf(route, 1, rowsAt(20)));
  PlanComputation plan;
  plan.parameters = fixtures::slopedAircraft();
  listAltitudes(plan, route, true);
  plan.temperatures = tripTemperatures(forecast, route);
  computeAllAltitudes(plan, route, fixtures::slopedFactors());
  ASSERT_TRUE(forecastTemperaturesUsed(plan.altitudes));
  // V keeps them (the same computation); a new one from the aircraft screen does not.
  plan.vfrFlight = false;
  relistAltitudes(plan, route);
  computeAllAltitudes(plan, route, fixtures::slopedFactors());
  EXPECT_TRUE(forecastTemperaturesUsed(plan.altitudes));
  listAltitudes(plan, route, true);
  computeAllAltitudes(plan, route, fixtures::slopedFactors());
  EXPECT_FALSE(forecastTemperaturesUsed(plan.altitudes));
}

// V moves the altitude list; a wind entered for an altitude stays with that altitude, not with
// its place in the list. The departure at 1200 ft moves the IFR list up one step (3000, 5000,
// 7000 ft) but not the VFR one (1500, 3500, 5500 ft).
TEST(ForecastTemperatures, OnVTheWindsGoWithTheirAltitudes) {
  const PlannerRoute route = namedRoute(1200, {{80, 150}});
  PlanComputation plan;
  plan.parameters = fixtures::slopedAircraft();
  listAltitudes(plan, route, true);
  ASSERT_EQ(plan.altitudes.row[kFirstListedAltitude].altitude, 1500);
  const std::vector<TypedWind> typed = {{1500, 270, 10}, {5500, 270, 50}};
  enterTypedWinds(plan.winds, 1, plan.altitudes, typed, 1.0f);
  EXPECT_EQ(plan.winds.at(1, kFirstListedAltitude + 2).speed, 50);

  plan.vfrFlight = false;
  relistAltitudes(plan, route);
  const AltitudeTable& ifr = plan.altitudes;
  ASSERT_EQ(ifr.row[kFirstListedAltitude].altitude, 3000);
  ASSERT_EQ(ifr.row[kFirstListedAltitude + 1].altitude, 5000);
  // 5500 ft's wind stands at 5000 ft, the IFR altitude nearest it; 1500 ft's at the lowest.
  EXPECT_EQ(plan.winds.at(1, kFirstListedAltitude + 1).speed, 50);
  EXPECT_EQ(plan.winds.at(1, kFirstListedAltitude).speed, 10);
  // Exactly as if the same winds had been typed on the IFR list.
  WindTable typedOnIfr;
  enterTypedWinds(typedOnIfr, 1, ifr, typed, 1.0f);
  for (int k = 0; k < kAltitudeCount; ++k)
    EXPECT_EQ(plan.winds.at(1, k).speed, typedOnIfr.at(1, k).speed) << k;

  // And back: the VFR list gets its own winds again.
  plan.vfrFlight = true;
  relistAltitudes(plan, route);
  EXPECT_EQ(plan.winds.at(1, kFirstListedAltitude).speed, 10);
  EXPECT_EQ(plan.winds.at(1, kFirstListedAltitude + 2).speed, 50);

  // A wind typed again for the same listed altitude replaces the first one on every list: on
  // the IFR list 3500 ft and 2000 ft are both 3000 ft's, so 2000 ft's wind replaces 3500 ft's,
  // and VFR 3500 ft does not get the replaced wind back.
  PlanComputation again;
  again.parameters = fixtures::slopedAircraft();
  listAltitudes(again, route, false);
  clearLegWinds(again.winds, 1);
  storeTypedWind(again.winds, 1, again.altitudes, TypedWind{3500, 180, 70}, 1.0f);
  storeTypedWind(again.winds, 1, again.altitudes, TypedWind{2000, 90, 30}, 1.0f);
  fillLegWinds(again.winds, 1, again.altitudes);
  EXPECT_EQ(again.winds.entered[1].size(), 1u);
  again.vfrFlight = true;
  relistAltitudes(again, route);
  EXPECT_EQ(again.winds.at(1, kFirstListedAltitude).speed, 30);
  EXPECT_EQ(again.winds.at(1, kFirstListedAltitude + 1).speed, 30) << "3500 ft's wind is gone";
}

}  // namespace
}  // namespace vx::planner
