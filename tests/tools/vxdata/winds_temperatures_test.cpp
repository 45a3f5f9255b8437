// Temperatures aloft from GRIB2 files that eccodes writes here (the standard atmosphere, 20
// degrees C above it, an inversion): vxdata winds writes them into WINDS.TXT, and the plan
// computed with them (the planner's steps, and vxdata plan) flies each altitude at the density
// altitude of its own deviation.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>

#include "logic/planner/forecast_temperatures.h"
#include "logic/planner/plan_computation.h"
#include "logic/planner/winds_file.h"
#include "logic/trip/rhumb_line.h"
#include "tests/logic/planner/planner_fixtures.h"
#include "tests/makers/grib_maker.h"
#include "tools/vxdata/readers/grib_winds.h"
#include "vxdata_fixtures.h"

namespace vx {
namespace {

constexpr long kLevels[] = {1000, 925, 850, 700, 600, 500, 400, 300, 250, 200};

double standardCelsius(double feet) {
  return 15.0 - 0.002 * feet;
}

// A level's height in the file: the standard atmosphere's to 100 ft, so that a level's row in
// WINDS.TXT stands at the level's own height.
double levelFeet(long level) {
  return std::round(standardAtmosphereFeet(static_cast<double>(level)) / 100) * 100;
}

// Deviations from the standard at the levels, degrees C: linear between them in height.
using LevelDeviation = std::function<double(long level)>;

double deviationAt(const LevelDeviation& deviation, double feet) {
  for (std::size_t i = 0; i + 1 < std::size(kLevels); ++i) {
    const double low = levelFeet(kLevels[i]);
    const double high = levelFeet(kLevels[i + 1]);
    if (feet < low || feet > high) continue;
    return deviation(kLevels[i]) +
           (feet - low) / (high - low) * (deviation(kLevels[i + 1]) - deviation(kLevels[i]));
  }
  ADD_FAILURE() << feet << " ft is outside the levels";
  return 0;
}

// Three places eastbound in southern California and Arizona, every field at sea level.
struct TemperatureTrip {
  testing::ScratchDirectory dir;
  std::string nav = dir.file("T.NAV");
  std::string trips = dir.file("T.TRP");
  std::string setup = dir.file("VXSETUP3.CTL");
  std::string grib = dir.file("t.grib2");
  std::string winds = dir.file("WINDS.TXT");
  std::vector<NavaidRecord> records;

  TemperatureTrip() {
    records = {testing::navaid("WEST", "WST", 34.0f, 118.0f),
               testing::navaid("MIDDLE", "MID", 34.6f, 116.2f),
               testing::navaid("EAST", "EST", 35.1f, 114.6f)};
    for (NavaidRecord& r : records)
      r.setElevation(0);
    const NavaidTable table = testing::tableOf(records);
    testing::writeFile(nav, testing::navaidFileBytes(table));
    testing::writeFile(trips, testing::tripFileBytes(table, {{"WEST", "MIDDLE", "EAST"}}));
    std::filesystem::copy_file(std::filesystem::path(VX_SHARE_DIR) / "VXSETUP3.CTL", setup);
  }

  // A wind from the west at 10 m/s, the heights of levelFeet and the temperatures given.
  void writeGrib(const LevelDeviation& deviation) const {
    std::vector<testing::GribMessage> messages;
    for (const long level : kLevels) {
      const double feet = levelFeet(level);
      const std::vector<std::pair<const char*, double>> fields = {
          {"u", 10.0},
          {"v", 0.0},
          {"gh", feet * 0.3048},
          {"t", 273.15 + standardCelsius(feet) + deviation(level)}};
      for (const auto& [name, value] : fields) {
        testing::GribMessage m;
        m.shortName = name;
        m.levelHpa = level;
        m.byLatitude = [v = value](double) { return v; };
        messages.push_back(m);
      }
    }
    std::filesystem::remove(grib);
    testing::writeGribMessages(grib, {40, 236, 30, 250, 15, 11}, messages);
  }

  planner::WindsForecast forecastFor(const LevelDeviation& deviation) const {
    writeGrib(deviation);
    const testing::RunResult run =
        testing::runTool({"winds", "--nav", nav, "--trips", trips, "--trip", "1", "--grib", grib});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("temperatures at every level."), std::string::npos) << run.out;
    const planner::WindsFileRead read = planner::decodeWindsFile(testing::readText(winds));
    EXPECT_TRUE(read.forecast) << read.reason;
    return read.forecast.value_or(planner::WindsForecast{});
  }

  planner::PlannerRoute route() const {
    planner::PlannerRoute r;
    r.waypointCount = static_cast<std::int16_t>(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
      const auto& bytes = records[i].nameAndIdentifier();
      r.waypoint[i].nameAndIdent.assign(bytes.begin(), bytes.end());
      r.waypoint[i].elevation = 0;
      if (i > 0) {
        const Leg leg = computeLeg(records[i - 1], records[i]);
        r.waypoint[i].legCourse = leg.legCourse;
        r.waypoint[i].legDistance = leg.legDistance;
      }
    }
    return r;
  }

  testing::RunResult plan(const std::string& windsFile,
                          const std::vector<std::string>& more) const {
    std::vector<std::string> args = {
        "plan",    "--nav", nav,     "--trips",         trips,     "--trip", "1",
        "--setup", setup,   "--pdf", dir.file("p.pdf"), "--winds", windsFile};
    args.insert(args.end(), more.begin(), more.end());
    return testing::runTool(args);
  }
};

// The planner's steps with the forecast, for the fixtures' sloped aircraft under IFR.
planner::PlanComputation computed(const planner::PlannerRoute& route,
                                  const planner::WindsForecast& forecast) {
  planner::PlanComputation plan;
  plan.parameters = planner::fixtures::slopedAircraft();
  plan.parameters.departureTemperature = planner::standardDepartureTemperature(0);
  planner::listAltitudes(plan, route, false);
  const auto rows = planner::forecastTripWinds(forecast, route, plan.altitudes, false, 1.0f);
  for (int leg = 1; leg <= route.legCount(); ++leg)
    planner::enterTypedWinds(plan.winds, leg, plan.altitudes, rows[leg], 1.0f);
  plan.temperatures = planner::tripTemperatures(forecast, route);
  planner::computeAllAltitudes(plan, route, planner::fixtures::slopedFactors());
  return plan;
}

std::string withoutLine(const std::string& text, const std::string& start) {
  std::istringstream in(text);
  std::string out;
  std::string line;
  while (std::getline(in, line))
    if (!line.starts_with(start)) out += line + "\n";
  return out;
}

TEST(WindsTemperatures, AtStandardTheRowsAreStandardAndThePlanIsTodays) {
  TemperatureTrip trip;
  const planner::WindsForecast forecast = trip.forecastFor([](long) { return 0.0; });
  ASSERT_EQ(forecast.legs.size(), 2u);
  for (const planner::ForecastLeg& leg : forecast.legs) {
    ASSERT_FALSE(leg.winds.empty());
    for (const planner::ForecastWind& row : leg.winds) {
      ASSERT_TRUE(row.temperatureTenths) << row.altitudeFeet;
      EXPECT_EQ(*row.temperatureTenths, std::lround(standardCelsius(row.altitudeFeet) * 10))
          << row.altitudeFeet;
    }
  }

  // The same winds without their temperatures are today's plan: the reports agree line for
  // line but for the one that names the forecast temperatures, under either rule and at every
  // altitude tried.
  planner::WindsForecast bare = forecast;
  for (planner::ForecastLeg& leg : bare.legs)
    for (planner::ForecastWind& row : leg.winds)
      row.temperatureTenths.reset();
  const std::string bareFile = trip.dir.file("BARE.TXT");
  testing::writeFile(bareFile, planner::encodeWindsFile(bare));
  for (const std::vector<std::string>& more :
       std::vector<std::vector<std::string>>{{"--vfr"},
                                             {"--ifr"},
                                             {"--vfr", "--altitude", "9500"},
                                             {"--ifr", "--altitude", "5000"}}) {
    const testing::RunResult withTemperatures = trip.plan(trip.winds, more);
    const testing::RunResult today = trip.plan(bareFile, more);
    ASSERT_EQ(withTemperatures.status, 0) << withTemperatures.err;
    ASSERT_EQ(today.status, 0) << today.err;
    EXPECT_NE(withTemperatures.out.find(planner::kForecastTemperaturesNote), std::string::npos);
    EXPECT_EQ(today.out.find(planner::kForecastTemperaturesNote), std::string::npos);
    EXPECT_EQ(withoutLine(withTemperatures.out, "Density altitudes from"), today.out)
        << more.back();
  }
}

TEST(WindsTemperatures, TwentyAboveStandardFliesTheSpecFormulaAndTheFactorTable) {
  TemperatureTrip trip;
  const planner::WindsForecast forecast = trip.forecastFor([](long) { return 20.0; });
  const planner::PlannerRoute route = trip.route();
  const planner::PlanComputation plan = computed(route, forecast);
  const planner::AircraftParameters& p = plan.parameters;
  const planner::AirspeedFactorTable factors = planner::fixtures::slopedFactors();
  ASSERT_GE(plan.altitudes.lastListedAltitude, planner::kFirstListedAltitude + 4);
  for (int k = planner::kFirstListedAltitude; k <= plan.altitudes.lastListedAltitude; ++k) {
    const planner::AltitudeRow& row = plan.altitudes.row[k];
    // 20 C are 36 F: 64 ft each.
    const double d = row.altitude + 64 * 36.0;
    EXPECT_TRUE(row.forecastTemperature) << row.altitude;
    EXPECT_NEAR(row.densityAltitude, d, 0.01) << row.altitude;
    const double factor = factors[static_cast<std::size_t>(std::lround(d / 500) + 24)];
    double tas = 0;
    double flow = 0;
    if (d <= p.cruiseBreakAltitude) {
      tas = p.cruiseSpeedSeaLevel -
            (p.cruiseSpeedSeaLevel - p.cruiseSpeedAtBreak) * d / p.cruiseBreakAltitude;
      flow = p.cruiseFuelFlowSeaLevel -
             (p.cruiseFuelFlowSeaLevel - p.cruiseFuelFlowAtBreak) * d / p.cruiseBreakAltitude;
    } else {
      const double r = (d - p.cruiseBreakAltitude) / (p.ceilingAltitude - p.cruiseBreakAltitude);
      tas = p.cruiseSpeedAtBreak - (p.cruiseSpeedAtBreak - p.speedAtCeiling) * r;
      flow = p.cruiseFuelFlowAtBreak - (p.cruiseFuelFlowAtBreak - p.fuelFlowAtCeiling) * r;
    }
    EXPECT_NEAR(row.cruiseTas, tas * factor, 1e-3) << row.altitude;
    EXPECT_NEAR(row.cruiseFuelFlow, flow, 1e-4) << row.altitude;
    EXPECT_EQ(planner::isaDeviationText(row), "ISA+20");
  }

  // vxdata plan says the same of each listed altitude, and its kneeboard of the one flown.
  const testing::RunResult run = trip.plan(trip.winds, {"--ifr", "--altitude", "5000"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Density altitudes from forecast temperatures: 1000 ft ISA+20 (3304 ft), "
                         "3000 ft ISA+20 (5304 ft), 5000 ft ISA+20 (7304 ft)"),
            std::string::npos)
      << run.out;
  if (!testing::requireProgram("pdftotext")) return;
  const testing::CommandResult page =
      testing::runCommand("pdftotext -layout '" + trip.dir.file("p.pdf") + "' -");
  EXPECT_NE(page.output.find("FORECAST TEMPERATURE ISA+20, DENSITY ALTITUDE 7304 FT"),
            std::string::npos)
      << page.output;
}

TEST(WindsTemperatures, AnInversionGivesEachAltitudeItsOwnDeviation) {
  // Standard at 1000 and 925 hPa, 12 C warmer at 850 hPa (4800 ft: 17.4 C above the 10 C of
  // 2500 ft), 4 C at 700 hPa, standard again from 600 hPa up.
  const LevelDeviation inversion = [](long level) {
    return level == 850 ? 12.0 : (level == 700 ? 4.0 : 0.0);
  };
  TemperatureTrip trip;
  const planner::WindsForecast forecast = trip.forecastFor(inversion);
  const planner::PlannerRoute route = trip.route();
  const planner::PlanComputation plan = computed(route, forecast);
  int warmer = 0;
  for (int k = planner::kFirstListedAltitude; k <= plan.altitudes.lastListedAltitude; ++k) {
    const planner::AltitudeRow& row = plan.altitudes.row[k];
    const double deviation = deviationAt(inversion, row.altitude);
    // The file keeps tenths of a degree: 0.05 C are 5.8 ft.
    EXPECT_NEAR(row.densityAltitude, row.altitude + 64 * 1.8 * deviation, 6.0) << row.altitude;
    if (deviation > 1) ++warmer;
  }
  EXPECT_GE(warmer, 3) << "the inversion's altitudes 3000 to 11000 ft";
  // 5000 ft lies just above 850 hPa: 12 - 8 * 200 / 5100 C.
  EXPECT_EQ(planner::isaDeviationText(plan.altitudes.row[planner::kFirstListedAltitude + 2]),
            "ISA+12");
  EXPECT_EQ(planner::isaDeviationText(plan.altitudes.row[planner::kFirstListedAltitude + 7]),
            "ISA+0");
}

}  // namespace
}  // namespace vx
