// The planner's whole way with the demo files: from VX3 through the master menu and the trip
// screen to the altitude table, the flight log, its printed form, and back to the trip screen.
// Every screen the pilot answered is kept as it stood when the key was read, so one journey
// can be looked at stage by stage.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "kit/core/unit_factors.h"
#include "tests/journey/demo_workdir.h"
#include "tests/journey/journey.h"
#include "tests/makers/grib_maker.h"
#include "tests/support/program_harness.h"
#include "tests/support/row_text.h"
#include "tools/vxdata/vxdata_command.h"

namespace vx::testing {
namespace {

// The pilot's keys, each at a wait of its own; type() tells the wait at which they start.
class Script {
 public:
  explicit Script(RecordingPlatform& platform) : platform_(platform) {}
  std::size_t type(std::string_view keys) {
    const std::size_t first = count_;
    platform_.type(keys);
    count_ += keys.size();
    return first;
  }

 private:
  RecordingPlatform& platform_;
  std::size_t count_ = 0;
};

// Columns count from 1.
std::string field(const std::string& row, int column, int width) {
  return row.substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(width));
}

double number(const std::string& text) {
  const std::string t = trimmedBothEnds(text);
  std::size_t used = 0;
  double value = 0;
  try {
    value = std::stod(t, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (t.empty() || used != t.size()) ADD_FAILURE() << "not a number: '" << text << "'";
  return value;
}

// "h:mm:ss" (the hours blank-padded) in seconds; -1 when it is no clock text.
int seconds(const std::string& clock) {
  int h = 0;
  int m = 0;
  int s = 0;
  char colon1 = 0;
  char colon2 = 0;
  std::istringstream in(clock);
  if (!(in >> h >> colon1 >> m >> colon2 >> s) || colon1 != ':' || colon2 != ':') {
    ADD_FAILURE() << "not a clock: '" << clock << "'";
    return -1;
  }
  return 3600 * h + 60 * m + s;
}

std::vector<std::string> readLines(const TempDir& dir, const std::string& name) {
  const std::vector<std::uint8_t> bytes = dir.read(name);
  std::vector<std::string> lines;
  std::string line;
  for (const std::uint8_t b : bytes) {
    if (b == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(b);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// One leg of the trip screen: the waypoint it ends at, its course and distance.
struct TripLeg {
  std::string waypoint;  // name and first identifier character, 13 characters
  std::string course;
  double distance = 0;
};

struct TripScreen {
  std::string departure;
  std::vector<TripLeg> legs;
  double total = 0;
};

TripScreen readTripScreen(const ScreenBuffer& screen) {
  TripScreen trip;
  const auto name13 = [&](const std::string& row) { return field(row, 2, 12) + field(row, 15, 1); };
  trip.departure = name13(screen.rowText(3));
  for (int row = 4; row <= 19 && trimmedBothEnds(screen.rowText(row)) != ""; ++row) {
    const std::string text = screen.rowText(row);
    trip.legs.push_back({name13(text), field(text, 56, 3), number(field(text, 62, 9))});
    trip.total = number(field(text, 71, 9));
  }
  return trip;
}

// One line of the altitude table.
struct AltitudeLine {
  int altitude = 0;
  double tas = 0;
  double fuel = 0;
  std::string climb;  // clock texts as shown
  std::string total;
  std::string endurance;
  std::string reserve;
  bool selected = false;
};

std::vector<AltitudeLine> readAltitudeTable(const ScreenBuffer& screen) {
  std::vector<AltitudeLine> lines;
  for (int row = 4; row <= 22 && trimmedBothEnds(screen.rowText(row)) != ""; ++row) {
    const std::string text = screen.rowText(row);
    AltitudeLine line;
    line.altitude = static_cast<int>(number(field(text, 1, 7)));
    line.tas = number(field(text, 11, 6));
    line.fuel = number(field(text, 17, 9));
    line.climb = field(text, 30, 8);
    line.total = field(text, 43, 8);
    line.endurance = field(text, 56, 8);
    line.reserve = field(text, 69, 8);
    // The selection stands at the altitude in colours of its own; the speed beside it never.
    const Cell& altitude = screen.cell(row, 1);
    const Cell& speed = screen.cell(row, 12);
    line.selected =
        altitude.foreground != speed.foreground || altitude.background != speed.background;
    lines.push_back(line);
  }
  return lines;
}

// One line of the flight log on the screen.
struct LogLine {
  std::string waypoint;  // 13 characters; "(climb)" for the climb line
  double distance = 0;
  std::string course;
  std::string windDirection;
  double windSpeed = 0;
  int time = 0;
  double fuel = 0;
};

struct FlightLog {
  std::string departure;
  std::vector<LogLine> lines;
  double totalDistance = 0;
  int totalTime = 0;
  double totalFuel = 0;
  std::string cruise;  // the cruising airspeed line
};

FlightLog readFlightLog(const ScreenBuffer& screen) {
  FlightLog log;
  log.departure = field(screen.rowText(2), 2, 13);
  int row = 3;
  for (; row <= 20; ++row) {
    const std::string text = screen.rowText(row);
    if (text.starts_with(" TRIP TOTALS")) break;
    const bool climb = text.starts_with(" (climb) ");
    log.lines.push_back({climb ? "(climb)" : field(text, 2, 13), number(field(text, 22, 8)),
                         field(text, 33, 3), field(text, 39, 3), number(field(text, 42, 6)),
                         seconds(field(text, 63, 8)), number(field(text, 71, 9))});
  }
  const std::string totals = screen.rowText(row);
  log.totalDistance = number(field(totals, 24, 6));
  log.totalTime = seconds(field(totals, 63, 8));
  log.totalFuel = number(field(totals, 71, 9));
  log.cruise = trimmedBothEnds(screen.rowText(row + 1));
  return log;
}

// The journey of the calm day: VX3, the menu's T, the trip screen's F, A and VFR on the
// aircraft screen, F on the altitude screen, the printed form, and T back to the trip screen.
struct CalmJourney {
  TempDir dir;
  RecordingPlatform platform{dir.str()};
  Journey toPlanner;   // up to the hand-over back to the maintenance program
  Journey backToTrip;  // the maintenance program started again
  char letterHandedOver = 0;
  std::size_t atTrip = 0, atAircraft = 0, atVfr = 0, atAltitudes = 0, atFlightPlan = 0,
              atPrinter = 0, atFlightPlanAgain = 0, atBack = 0;

  CalmJourney() {
    makeWorkingDirectory(dir);
    Script keys(platform);
    keys.type(introEnters());
    keys.type("T");  // master menu: the trip screen
    atTrip = keys.type("F");
    atAircraft = keys.type("A");
    atVfr = keys.type("Y");
    atAltitudes = keys.type("F");
    atFlightPlan = keys.type("O");
    atPrinter = keys.type("Y");
    atFlightPlanAgain = keys.type("T");
    atBack = keys.type("Y");
    toPlanner = runJourney(platform, "VX3", 4);
    letterHandedOver = static_cast<char>(dir.read("VXSETUP3.CTL").at(14));
    backToTrip = runJourney(platform, "VXNAVIG3", 1);
  }
  const ScreenBuffer& at(std::size_t wait) const { return platform.waits.at(wait); }
};

TEST(PlannerJourney, FromVx3ThroughTheAltitudeTableToTheFlightPlanAndBackToTheTrip) {
  CalmJourney j;
  ASSERT_EQ(j.toPlanner.programs,
            (std::vector<std::string>{"VX3", "VXMMENU3", "VXNAVIG3", "VXLANNR3"}));
  ASSERT_EQ(j.toPlanner.handedTo, "VXNAVIG3");
  ASSERT_GT(j.platform.waits.size(), j.atBack) << j.platform.screen().dump();

  // The first demo trip, as the trip screen shows it before F.
  const TripScreen trip = readTripScreen(j.at(j.atTrip));
  EXPECT_EQ(trip.departure, "SAN FRANCISCK");
  ASSERT_EQ(trip.legs.size(), 3u) << j.at(j.atTrip).dump();
  EXPECT_EQ(trip.legs[0].waypoint, "MONTEREY PENK");
  EXPECT_EQ(trip.legs[1].waypoint.substr(0, 9), "SAN LUIS ");
  EXPECT_EQ(trip.legs[2].waypoint.substr(0, 9), "SANTA BAR");

  const ScreenBuffer& aircraft = j.at(j.atAircraft);
  EXPECT_EQ(field(aircraft.rowText(24), 1, 14), "T=Trip screen ");
  EXPECT_NE(aircraft.rowText(1).find("ID: N4417T"), std::string::npos) << aircraft.dump();
  EXPECT_EQ(field(j.at(j.atVfr).rowText(23), 22, 22), "Do you wish to fly VFR");

  // The altitude table. All three legs run south-east (magnetic courses below 180): the VFR
  // altitudes of eastbound flight, 1500 feet and every 2000 above. The trainer's ceiling is
  // 14000 feet of density altitude; the day is standard (59 F at the 13-foot field, density
  // altitude 3 feet above the altitude), so 13500 is the last one below it.
  const ScreenBuffer& table = j.at(j.atAltitudes);
  for (const TripLeg& leg : trip.legs)
    EXPECT_LT(number(leg.course), 180) << leg.waypoint;
  EXPECT_EQ(field(table.rowText(2), 11, 7), " (MPH) ");
  const std::vector<AltitudeLine> altitudes = readAltitudeTable(table);
  std::vector<int> listed;
  listed.reserve(altitudes.size());
  for (const AltitudeLine& line : altitudes)
    listed.push_back(line.altitude);
  EXPECT_EQ(listed, (std::vector<int>{1500, 3500, 5500, 7500, 9500, 11500, 13500})) << table.dump();
  ASSERT_EQ(altitudes.size(), 7u);
  // At 1500 feet (density altitude 1503; 16 at the field): the climb line of the trainer from
  // 730 ft/min at sea level to 380 at 8000 gives 696.8 ft/min at the mean height of 759.5
  // feet, 1487 feet in 128 seconds; the cruise speed is 130 - 6 * 1503 / 8000 = 128.87 mph
  // indicated, times the airspeed factor 1.02231 at 1500 feet, 131.7 mph true; the fuel,
  // 40 less 1.4 for start and taxi and 0.36 for the climb, lasts 15423 seconds at 8.925 gph.
  EXPECT_DOUBLE_EQ(altitudes[0].tas, 131.7);
  EXPECT_EQ(altitudes[0].climb, " 0:02:08");
  EXPECT_EQ(altitudes[0].endurance, " 4:19:11");
  // At 13500 feet the climb crosses the break at 8000: 7984 feet at 554.6 ft/min, then 5503
  // at 251.6 ft/min, 2176 seconds in all.
  EXPECT_EQ(altitudes[6].climb, " 0:36:16");
  // Higher is a longer climb, each a whole time of its own.
  for (std::size_t i = 1; i < altitudes.size(); ++i)
    EXPECT_GT(seconds(altitudes[i].climb), seconds(altitudes[i - 1].climb)) << i;
  // Every reserve is what the endurance leaves after the trip.
  for (const AltitudeLine& line : altitudes)
    EXPECT_EQ(seconds(line.reserve), seconds(line.endurance) - seconds(line.total))
        << line.altitude;

  // The proposed altitude is the first of the shortest total time.
  const auto selected = std::find_if(altitudes.begin(), altitudes.end(),
                                     [](const AltitudeLine& l) { return l.selected; });
  ASSERT_NE(selected, altitudes.end()) << "no altitude selected";
  EXPECT_EQ(std::count_if(altitudes.begin(), altitudes.end(),
                          [](const AltitudeLine& l) { return l.selected; }),
            1);
  for (auto line = altitudes.begin(); line != altitudes.end(); ++line) {
    if (line < selected)
      EXPECT_GT(seconds(line->total), seconds(selected->total)) << line->altitude;
    else
      EXPECT_GE(seconds(line->total), seconds(selected->total)) << line->altitude;
  }

  // The flight log of that altitude: the trip's waypoints, courses and distances, with the
  // climb line splitting the leg of the top of climb.
  const ScreenBuffer& plan = j.at(j.atFlightPlan);
  const FlightLog log = readFlightLog(plan);
  EXPECT_EQ(log.departure, trip.departure);
  EXPECT_EQ(field(plan.rowText(2), 15, 7), "     13");  // the field elevation of KSFO
  std::vector<LogLine> legs;
  int climbLines = 0;
  double climbPart = 0;  // the climb line's part of the leg that follows it
  for (const LogLine& line : log.lines) {
    if (line.waypoint == "(climb)") {
      ++climbLines;
      climbPart = line.distance;
      continue;
    }
    legs.push_back(line);
    legs.back().distance += climbPart;
    climbPart = 0;
  }
  ASSERT_EQ(legs.size(), trip.legs.size()) << plan.dump();
  EXPECT_EQ(climbLines, 1) << plan.dump();
  for (std::size_t i = 0; i < legs.size(); ++i) {
    EXPECT_EQ(legs[i].waypoint, trip.legs[i].waypoint);
    EXPECT_EQ(legs[i].course, trip.legs[i].course) << legs[i].waypoint;
    EXPECT_NEAR(legs[i].distance, trip.legs[i].distance, 0.051) << legs[i].waypoint;
    EXPECT_EQ(trimmedBothEnds(legs[i].windDirection), "") << "calm: no wind direction";
  }
  // In calm air the legs after the one of the top of climb, flown wholly in cruise, take
  // their distance at the true airspeed.
  const auto climbLine = std::find_if(log.lines.begin(), log.lines.end(),
                                      [](const LogLine& l) { return l.waypoint == "(climb)"; });
  for (auto line = climbLine + std::min<std::ptrdiff_t>(2, log.lines.end() - climbLine);
       line < log.lines.end(); ++line) {
    EXPECT_NEAR(line->time, line->distance / selected->tas * 3600, 3) << line->waypoint;
  }
  // The totals add up, and are those of the altitude chosen.
  double distanceSum = 0;
  int timeSum = 0;
  double fuelSum = 0;
  for (const LogLine& line : log.lines) {
    distanceSum += line.distance;
    timeSum += line.time;
    fuelSum += line.fuel;
  }
  EXPECT_NEAR(log.totalDistance, trip.total, 0.051);
  EXPECT_NEAR(distanceSum, log.totalDistance, 0.051);
  EXPECT_EQ(timeSum, log.totalTime);
  EXPECT_NEAR(fuelSum, log.totalFuel, 0.05 * static_cast<double>(log.lines.size()) + 0.001);
  EXPECT_EQ(log.totalTime, seconds(selected->total));
  EXPECT_DOUBLE_EQ(log.totalFuel, selected->fuel);
  std::string altitude = std::to_string(selected->altitude);
  altitude.insert(0, 5 - altitude.size(), ' ');
  EXPECT_TRUE(log.cruise.ends_with(" AT " + altitude + " FT. M.S.L.")) << log.cruise;
  std::ostringstream tas;
  tas.setf(std::ios::fixed);
  tas.precision(1);
  tas << "CRUISING TRUE AIRSPEED = " << selected->tas << " MPH";
  EXPECT_TRUE(log.cruise.starts_with(tas.str())) << log.cruise;

  // The printed form: the legs in flight order with their distances, the totals, and the
  // waypoint table with the positions of the demo file.
  EXPECT_EQ(field(j.at(j.atPrinter).rowText(22), 1, 20), "Is the printer ready");
  const ScreenBuffer& printed = j.at(j.atFlightPlanAgain);
  EXPECT_EQ(field(printed.rowText(22), 1, 19), "W=Winds aloft entry") << printed.dump();
  EXPECT_EQ(readFlightLog(printed).totalTime, log.totalTime) << "the log stays on the screen";
  const std::vector<std::string> form = readLines(j.dir, "LPT1.PRN");
  ASSERT_FALSE(form.empty());
  EXPECT_EQ(form[0],
            "|DEPARTURE     | FREQ.|  ALT. | TAS |          | DEPART. | ARRIVAL | "
            "ENROUTE |");
  EXPECT_EQ(form[2].substr(0, 16), "|SAN FRANCISC  |");
  EXPECT_EQ(number(form[2].substr(23, 6)), selected->altitude);
  // Data lines: "|", 12 characters of name, "  |", the frequency, "|", the distance.
  std::vector<std::string> formLegs;
  double formDistance = 0;
  bool formTotals = false;
  for (const std::string& line : form) {
    if (line.size() < 69 || line[0] != '|' || line.substr(13, 3) != "  |") continue;
    const std::string name = line.substr(1, 12);
    if (name == "(climb)     ") formDistance += number(line.substr(23, 6));
    for (const TripLeg& leg : trip.legs) {
      if (name != leg.waypoint.substr(0, 12)) continue;
      formLegs.push_back(name);
      formDistance += number(line.substr(23, 6));
      EXPECT_EQ(line.substr(32, 3), leg.course) << line;
    }
    if (name == "TRIP TOTALS ") {
      formTotals = true;
      EXPECT_DOUBLE_EQ(number(line.substr(23, 6)), log.totalDistance) << line;
      EXPECT_EQ(seconds(line.substr(61, 8)), log.totalTime) << line;
    }
  }
  EXPECT_EQ(formLegs.size(), trip.legs.size());
  EXPECT_TRUE(formTotals);
  EXPECT_NEAR(formDistance, log.totalDistance, 0.051);
  const auto heading = std::find(form.begin(), form.end(),
                                 std::string(8, ' ') +
                                     "N A M E-----IDENT.---LATITUDE-----LONGITUDE----MAG.VAR---"
                                     "ELEV.");
  ASSERT_NE(heading, form.end()) << "no waypoint table";
  ASSERT_GE(form.end() - heading, 5);
  EXPECT_EQ(heading[1].substr(8, 16), "SAN FRANCISCKSFO");
  // 37.61900 N 122.37500 W, as the demo file holds them in whole seconds.
  EXPECT_EQ(heading[1].substr(27, 11), " 37:37:08 N");
  EXPECT_EQ(heading[1].substr(40, 12), " 122:22:30 W");
  EXPECT_EQ(heading[2].substr(8, 16), "MONTEREY PENKMRY");
  EXPECT_EQ(heading[4].substr(20, 4), "KSBA");
  const auto close = std::find(form.begin(), form.end(),
                               std::string(21, ' ') + "*** CLOSE FLIGHT PLAN ON ARRIVAL ***");
  EXPECT_LT(close, heading);

  // T and yes: the maintenance program comes back with the same trip on its trip screen.
  EXPECT_EQ(field(j.at(j.atBack).rowText(23), 1, 49),
            "Do you want to go back to the trip display screen");
  EXPECT_EQ(j.letterHandedOver, 'T');
  EXPECT_EQ(j.backToTrip.programs, std::vector<std::string>{"VXNAVIG3"});
  EXPECT_TRUE(j.backToTrip.waiting);
  const ScreenBuffer& back = j.platform.screen();
  EXPECT_EQ(trimmedBothEnds(back.rowText(1)), "TRIP DISPLAY SCREEN - RELEASE 3.10");
  for (int row = 1; row <= 19; ++row)
    EXPECT_EQ(back.rowText(row), j.at(j.atTrip).rowText(row)) << "row " << row;
  EXPECT_NE(back.rowText(25).find("trip  1 of"), std::string::npos) << back.dump();
}

// The altitude table, and in `plan` the flight log of the altitude proposed. Without a wind
// the computation starts with A; with one, with W and the same wind for every leg: entered
// at 1500 feet, the lowest listed altitude, so it holds at every altitude.
std::vector<AltitudeLine> plannedAltitudes(const std::string& direction, const std::string& speed,
                                           ScreenBuffer& plan) {
  TempDir dir;
  makeWorkingDirectory(dir);
  RecordingPlatform platform(dir.str());
  Script keys(platform);
  if (speed.empty()) {
    keys.type(introEnters() + "TFAY");
  } else {
    keys.type(introEnters() + "TFWY");
    keys.type("1500\r" + direction + "\r" + speed + "\r\r");  // leg 1, then no more altitudes
    keys.type("YY");  // legs 2 and 3: the winds of the leg before
  }
  const std::size_t atAltitudes = keys.type("F");
  const std::size_t atPlan = keys.type("Q");
  const Journey journey = runJourney(platform, "VX3");
  EXPECT_TRUE(journey.waiting);
  if (platform.waits.size() <= atPlan) {
    ADD_FAILURE() << platform.screen().dump();
    return {};
  }
  plan = platform.waits[atPlan];
  return readAltitudeTable(platform.waits[atAltitudes]);
}

TEST(PlannerJourney, AHeadwindEnteredForEveryLegLengthensEveryTotalTime) {
  ScreenBuffer calmPlan;
  const std::vector<AltitudeLine> calm = plannedAltitudes("", "", calmPlan);
  // The legs run some 130 to 150 degrees magnetic, 143 to 163 true with the 13 degrees of
  // east variation: a wind from 155 true meets them nearly head on.
  ScreenBuffer windyPlan;
  const std::vector<AltitudeLine> windy = plannedAltitudes("155", "30", windyPlan);
  ASSERT_EQ(calm.size(), 7u);
  ASSERT_EQ(windy.size(), calm.size());
  for (std::size_t i = 0; i < calm.size(); ++i) {
    EXPECT_EQ(windy[i].altitude, calm[i].altitude);
    EXPECT_EQ(windy[i].climb, calm[i].climb) << "the wind does not change the climb";
    EXPECT_GT(seconds(windy[i].total), seconds(calm[i].total)) << calm[i].altitude;
    EXPECT_GT(windy[i].fuel, calm[i].fuel) << calm[i].altitude;
  }
  // The flight log shows the wind on every leg, and the calm one none.
  const FlightLog windyLog = readFlightLog(windyPlan);
  const FlightLog calmLog = readFlightLog(calmPlan);
  ASSERT_FALSE(windyLog.lines.empty()) << windyPlan.dump();
  for (const LogLine& line : windyLog.lines) {
    EXPECT_EQ(line.windDirection, "155") << line.waypoint;
    EXPECT_EQ(line.windSpeed, 30) << line.waypoint;
  }
  for (const LogLine& line : calmLog.lines)
    EXPECT_EQ(line.windSpeed, 0) << line.waypoint;
  EXPECT_GT(windyLog.totalTime, calmLog.totalTime);
}

// A journey of the demo files from VX3, its keys typed first.
struct DemoRun {
  DemoRun() { makeWorkingDirectory(dir); }
  // Runs the programs until the keys are used up; true when the journey got to lastWait.
  bool runFromVx3(std::size_t lastWait) {
    EXPECT_TRUE(runJourney(platform, "VX3").waiting);
    EXPECT_GT(platform.waits.size(), lastWait) << platform.screen().dump();
    return platform.waits.size() > lastWait;
  }
  TempDir dir;
  RecordingPlatform platform{dir.str()};
  Script keys{platform};
};

// The data lines of the log on a printed form, the totals line last: "|", 12 characters of
// name, "  |", below the column heading.
std::vector<std::string> formDataLines(const std::vector<std::string>& form) {
  std::vector<std::string> lines;
  const auto heading = std::find_if(form.begin(), form.end(), [](const std::string& line) {
    return line.starts_with("|WAYPOINT NAME |");
  });
  for (auto line = heading; line != form.end(); ++line)
    if (line->size() == 78 && line->substr(13, 3) == "  |" && line != heading)
      lines.push_back(*line);
  return lines;
}

// Every line of the form's log shows its heading, ground speed, time and fuel.
void expectEveryFigurePrinted(const std::vector<std::string>& form) {
  const std::vector<std::string> lines = formDataLines(form);
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) {
    if (!line.starts_with("|TRIP TOTALS")) {
      EXPECT_NE(trimmedBothEnds(line.substr(50, 3)), "") << "no heading: " << line;
    }
    EXPECT_GT(number(line.substr(55, 4)), 0) << line;
    EXPECT_GE(seconds(line.substr(61, 8)), 0) << line;
    EXPECT_GE(number(line.substr(71, 6)), 0) << line;
  }
  for (const std::string& line : form)
    EXPECT_EQ(line.find("INCOMPLETE"), std::string::npos) << line;
}

// The third demo trip with the second aircraft at 16500 feet, VFR, calm: the climb of 34:09
// ends 0.2 miles before Santa Rosa, so little of that leg is left after the climb line that
// rounding the parts of the leg could take it below nothing.
TEST(PlannerJourney, ATopOfClimbJustBeforeAWaypointLeavesEveryFigureFlyable) {
  DemoRun run;
  Script& keys = run.keys;
  const RecordingPlatform& platform = run.platform;
  keys.type(introEnters() + "T33");                     // the third trip
  const std::size_t atTrip = keys.type("F3");           // the second aircraft
  const std::size_t atAircraft = keys.type("AY22222");  // VFR, 16500 ft
  const std::size_t atAltitudes = keys.type("F");
  const std::size_t atPlan = keys.type("O");
  const std::size_t atPrinter = keys.type("Y");
  const std::size_t atPrinted = keys.type("Q");
  ASSERT_TRUE(run.runFromVx3(atPrinted));

  EXPECT_EQ(field(platform.waits[atTrip].rowText(3), 1, 18), " OAKLAND METR KOAK")
      << platform.waits[atTrip].dump();
  EXPECT_NE(platform.waits[atAircraft].rowText(1).find("ID: N2238R"), std::string::npos)
      << platform.waits[atAircraft].dump();
  const std::vector<AltitudeLine> altitudes = readAltitudeTable(platform.waits[atAltitudes]);
  ASSERT_GE(altitudes.size(), 9u) << platform.waits[atAltitudes].dump();
  EXPECT_EQ(altitudes[8].altitude, 16500);
  EXPECT_TRUE(altitudes[8].selected);

  const ScreenBuffer& plan = platform.waits[atPlan];
  EXPECT_EQ(trimmedBothEnds(plan.rowText(25)), "") << plan.dump();
  for (int row = 1; row <= 21; ++row)
    EXPECT_EQ(plan.rowText(row).find('*'), std::string::npos) << plan.dump();
  const FlightLog log = readFlightLog(plan);
  ASSERT_GE(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[0].waypoint, "(climb)");
  EXPECT_EQ(log.lines[0].time, seconds(altitudes[8].climb));
  EXPECT_EQ(log.lines[1].waypoint, "SANTA ROSA SK");
  EXPECT_GE(log.lines[1].fuel, 0);
  double fuel = 0;
  for (const LogLine& line : log.lines)
    fuel += line.fuel;
  EXPECT_NEAR(fuel, log.totalFuel, 0.051);

  EXPECT_EQ(field(platform.waits[atPrinter].rowText(22), 1, 20), "Is the printer ready");
  EXPECT_EQ(trimmedBothEnds(platform.waits[atPrinted].rowText(25)), "");
  const std::vector<std::string> form = readLines(run.dir, "LPT1.PRN");
  expectEveryFigurePrinted(form);
  const std::vector<std::string> lines = formDataLines(form);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_TRUE(lines[0].starts_with("|(climb)     ")) << lines[0];
  EXPECT_TRUE(lines[1].starts_with("|SANTA ROSA S")) << lines[1];
}

// A trip from Lake Tahoe (6264 ft) down to Sacramento (27 ft), built on the trip screen:
// westbound under VFR the list would begin at 500 feet, more than a mile below the field.
TEST(PlannerJourney, FromAHighFieldOnlyAltitudesAboveItAreListedAndPrinted) {
  DemoRun run;
  Script& keys = run.keys;
  const RecordingPlatform& platform = run.platform;
  keys.type(introEnters() + "T");
  keys.type("BSOUTH LAKE\rY");  // a new trip; the name is not exact, the next one is offered
  keys.type("ASACRAMENTO\rY");
  const std::size_t atTrip = keys.type("FAY");
  const std::size_t atAltitudes = keys.type("F");
  const std::size_t atPlan = keys.type("OY");
  const std::size_t atPrinted = keys.type("Q");
  ASSERT_TRUE(run.runFromVx3(atPrinted));

  const TripScreen trip = readTripScreen(platform.waits[atTrip]);
  EXPECT_EQ(trip.departure, "SOUTH LAKE TK");
  ASSERT_EQ(trip.legs.size(), 1u) << platform.waits[atTrip].dump();
  EXPECT_EQ(trip.legs[0].waypoint, "SACRAMENTO  K");
  EXPECT_GE(number(trip.legs[0].course), 180) << "westbound";

  const std::vector<AltitudeLine> altitudes = readAltitudeTable(platform.waits[atAltitudes]);
  ASSERT_FALSE(altitudes.empty()) << platform.waits[atAltitudes].dump();
  EXPECT_EQ(altitudes[0].altitude, 6500);
  for (const AltitudeLine& line : altitudes) {
    EXPECT_GT(line.altitude, 6264);
    EXPECT_GT(seconds(line.climb), 0) << line.altitude;
  }
  const auto selected = std::find_if(altitudes.begin(), altitudes.end(),
                                     [](const AltitudeLine& l) { return l.selected; });
  ASSERT_NE(selected, altitudes.end());

  const FlightLog log = readFlightLog(platform.waits[atPlan]);
  EXPECT_EQ(log.departure, "SOUTH LAKE TK");
  ASSERT_FALSE(log.lines.empty());
  EXPECT_EQ(log.lines[0].waypoint, "(climb)");
  EXPECT_GT(log.lines[0].distance, 0);
  EXPECT_EQ(log.lines[0].time, seconds(selected->climb));

  const std::vector<std::string> form = readLines(run.dir, "LPT1.PRN");
  ASSERT_GE(form.size(), 3u);
  EXPECT_EQ(form[2].substr(0, 16), "|SOUTH LAKE T  |");
  EXPECT_EQ(number(form[2].substr(23, 6)), selected->altitude);
  expectEveryFigurePrinted(form);
  const std::vector<std::string> lines = formDataLines(form);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_TRUE(lines[0].starts_with("|(climb)     ")) << lines[0];
  EXPECT_GT(number(lines[0].substr(23, 6)), 0) << lines[0];
}

// --- Forecast winds ----------------------------------------------------------------------------

// A row of the winds entry as the screen shows it: altitude, direction and speed as typed.
struct EnteredRow {
  std::string altitude;
  std::string direction;
  std::string speed;
  bool operator==(const EnteredRow&) const = default;
};

// The rows of the leg whose altitude prompt holds the cursor, read upward from it (at the foot
// of the screen they stand two apart).
std::vector<EnteredRow> enteredRows(const ScreenBuffer& screen, int leg) {
  std::vector<EnteredRow> rows;
  for (int row = screen.cursorRow() - 1; row >= 1; --row) {
    const std::string text = screen.rowText(row);
    if (trimmedBothEnds(text).empty()) continue;
    if (trimmedBothEnds(field(text, 1, 2)) != std::to_string(leg) ||
        trimmedBothEnds(field(text, 38, 7)).empty())
      break;
    rows.insert(rows.begin(),
                {trimmedBothEnds(field(text, 38, 7)), trimmedBothEnds(field(text, 52, 7)),
                 trimmedBothEnds(field(text, 65, 7))});
  }
  return rows;
}

// California at a quarter of a degree, one forecast time: from the south-west, the east
// component stronger northward and upward.
void writeCaliforniaGrib(const std::string& path) {
  std::vector<GribMessage> messages;
  for (const long level : {1000, 925, 850, 700, 600, 500, 400, 300, 250, 200}) {
    GribMessage u;
    u.shortName = "u";
    u.levelHpa = level;
    u.stepHours = 6;
    u.byLatitude = [level](double lat) {
      return 4 + 0.3 * (lat - 34) + 0.01 * static_cast<double>(1000 - level);
    };
    messages.push_back(u);
    GribMessage v = u;
    v.shortName = "v";
    v.byLatitude = nullptr;
    v.byLongitude = [](double lon) { return 3 + 0.2 * (lon + 120); };
    messages.push_back(v);
  }
  writeGribMessages(path, {40, 236, 32, 244, 33, 33}, messages);
}

// The pilot's way from VX3 to the flight log with W and VFR, and the screens at the altitude
// prompt that closes each leg's entry.
struct WindsJourney {
  std::vector<ScreenBuffer> legPrompts;
  ScreenBuffer altitudes;
  ScreenBuffer plan;
};

WindsJourney flyWithWinds(const TempDir& dir, const std::vector<std::string>& legKeys) {
  RecordingPlatform platform(dir.str());
  Script keys(platform);
  keys.type(introEnters() + "TFWY");
  std::vector<std::size_t> atLegs;
  for (const std::string& leg : legKeys) {
    keys.type(leg);
    atLegs.push_back(keys.type("\r"));  // Enter alone: no more altitudes for this leg
  }
  const std::size_t atAltitudes = keys.type("F");
  const std::size_t atPlan = keys.type("Q");
  const Journey journey = runJourney(platform, "VX3");
  EXPECT_TRUE(journey.waiting);
  WindsJourney j;
  if (platform.waits.size() <= atPlan) {
    ADD_FAILURE() << platform.screen().dump();
    return j;
  }
  for (const std::size_t at : atLegs)
    j.legPrompts.push_back(platform.waits[at]);
  j.altitudes = platform.waits[atAltitudes];
  j.plan = platform.waits[atPlan];
  return j;
}

// WINDS.TXT of the first demo trip, from the California forecast, by vxdata winds.
void writeFirstTripForecast(const TempDir& dir) {
  const std::string grib = (dir / "cal.grib2").string();
  writeCaliforniaGrib(grib);
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(runVxdata({"winds", "--nav", (dir / "DEMO.NAV").string(), "--trips",
                       (dir / "DEMO.TRP").string(), "--trip", "1", "--grib", grib},
                      out, err, "2024-05-01T12:00:00Z"),
            0)
      << err.str();
  ASSERT_TRUE(dir.exists("WINDS.TXT")) << out.str();
}

TEST(PlannerJourney, ForecastWindsFromVxdataFlyAsTheSameWindsTypedByHand) {
  TempDir dir;
  makeWorkingDirectory(dir);
  ASSERT_NO_FATAL_FAILURE(writeFirstTripForecast(dir));

  // W enters every leg's forecast: Enter alone closes each, no question about the previous leg.
  const WindsJourney forecast = flyWithWinds(dir, {"", "", ""});
  ASSERT_EQ(forecast.legPrompts.size(), 3u);
  EXPECT_EQ(trimmedBothEnds(forecast.legPrompts[0].rowText(4)),
            "Forecast winds valid 2024-05-01T18:00Z from GRIB2 kwbc cal.grib2");
  std::vector<std::vector<EnteredRow>> rows;
  for (int leg = 1; leg <= 3; ++leg) {
    const ScreenBuffer& prompt = forecast.legPrompts[static_cast<std::size_t>(leg - 1)];
    rows.push_back(enteredRows(prompt, leg));
    EXPECT_EQ(trimmedBothEnds(prompt.rowText(24)).find("Do you wish"), std::string::npos) << leg;
    // VFR eastbound lists 1500 to 17500 ft: the rows nearest them, 2000 to 17000 ft.
    std::vector<std::string> altitudes;
    for (const EnteredRow& r : rows.back())
      altitudes.push_back(r.altitude);
    EXPECT_EQ(altitudes, (std::vector<std::string>{"2000", "3000", "5000", "7000", "9000", "11000",
                                                   "13000", "15000", "17000"}))
        << prompt.dump();
  }
  EXPECT_NE(rows[0], rows[2]) << "the legs have winds of their own";

  // The same rows typed by hand, without the file.
  std::filesystem::remove(dir / "WINDS.TXT");
  std::vector<std::string> typed;
  for (std::size_t leg = 0; leg < rows.size(); ++leg) {
    std::string keys = leg == 0 ? "" : "N";
    for (const EnteredRow& r : rows[leg])
      keys += r.altitude + "\r" + r.direction + "\r" + r.speed + "\r";
    typed.push_back(keys);
  }
  const WindsJourney byHand = flyWithWinds(dir, typed);
  ASSERT_EQ(byHand.legPrompts.size(), 3u);
  EXPECT_EQ(trimmedBothEnds(byHand.legPrompts[0].rowText(4)), "");
  for (int leg = 1; leg <= 3; ++leg)
    EXPECT_EQ(enteredRows(byHand.legPrompts[static_cast<std::size_t>(leg - 1)], leg),
              rows[static_cast<std::size_t>(leg - 1)])
        << leg;

  // The altitude table and the flight log, headings and ground speeds included, are the same.
  for (int row = 1; row <= 22; ++row) {
    EXPECT_EQ(forecast.altitudes.rowText(row), byHand.altitudes.rowText(row)) << "row " << row;
    EXPECT_EQ(forecast.plan.rowText(row), byHand.plan.rowText(row)) << "row " << row;
  }
  const FlightLog log = readFlightLog(forecast.plan);
  ASSERT_FALSE(log.lines.empty()) << forecast.plan.dump();
  for (const LogLine& line : log.lines)
    EXPECT_GT(line.windSpeed, 0) << line.waypoint;
  ScreenBuffer calmPlan;
  const std::vector<AltitudeLine> calm = plannedAltitudes("", "", calmPlan);
  EXPECT_NE(readFlightLog(calmPlan).totalTime, log.totalTime);
}

// --- vxdata plan ---------------------------------------------------------------------------

// The flight plan display of trip t with aircraft a (both from 1), as the pilot reaches it
// from VX3: PgDn to the trip and to the aircraft, A (or W, taking every leg's forecast of
// WINDS.TXT with Enter alone), the rule, then `altitudeKeys` on the altitude screen and F.
struct ScreenPlan {
  ScreenBuffer plan;
  std::vector<AltitudeLine> altitudes;
};

ScreenPlan planOnScreen(const TempDir& dir, int trip, int aircraft, bool vfr, int forecastLegs,
                        const std::string& altitudeKeys = "") {
  RecordingPlatform platform(dir.str());
  Script keys(platform);
  keys.type(introEnters() + "T" + std::string(static_cast<std::size_t>(trip - 1), '3') + "F" +
            std::string(static_cast<std::size_t>(aircraft - 1), '3'));
  keys.type(forecastLegs > 0 ? "W" : "A");
  keys.type(vfr ? "Y" : "N");
  keys.type(std::string(static_cast<std::size_t>(forecastLegs), '\r'));
  const std::size_t atAltitudes = keys.type(altitudeKeys + "F");
  const std::size_t atPlan = keys.type("Q");
  EXPECT_TRUE(runJourney(platform, "VX3").waiting);
  ScreenPlan shown;
  if (platform.waits.size() <= atPlan) {
    ADD_FAILURE() << platform.screen().dump();
    return shown;
  }
  shown.plan = platform.waits[atPlan];
  shown.altitudes = readAltitudeTable(platform.waits[atAltitudes]);
  return shown;
}

struct PlanRun {
  int status = 0;
  std::string out;
  std::string err;
  std::vector<std::string> log;  // the flight log as printed, between the first empty lines
};

PlanRun planWithVxdata(const TempDir& dir, int trip, int aircraft, bool vfr,
                       const std::vector<std::string>& more = {}) {
  std::vector<std::string> args = {"plan",
                                   "--nav",
                                   (dir / "DEMO.NAV").string(),
                                   "--trips",
                                   (dir / "DEMO.TRP").string(),
                                   "--trip",
                                   std::to_string(trip),
                                   "--setup",
                                   (dir / "VXSETUP3.CTL").string(),
                                   "--aircraft",
                                   std::to_string(aircraft),
                                   vfr ? "--vfr" : "--ifr",
                                   "--pdf",
                                   (dir / "plan.pdf").string()};
  args.insert(args.end(), more.begin(), more.end());
  std::ostringstream out;
  std::ostringstream err;
  PlanRun run;
  run.status = runVxdata(args, out, err, "2024-05-01T12:00:00Z");
  run.out = out.str();
  run.err = err.str();
  std::istringstream lines(run.out);
  std::string line;
  bool inLog = false;
  while (std::getline(lines, line)) {
    if (line.empty()) {
      if (inLog) break;
      inLog = true;
      continue;
    }
    if (inLog && !line.starts_with("*****")) run.log.push_back(line);
  }
  return run;
}

std::string withoutTrailingBlanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Every printed line is the display's row, from the heading to the cruising airspeed, and the
// display shows nothing more.
void expectTheDisplaysLog(const ScreenBuffer& plan, const PlanRun& run) {
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_GE(run.log.size(), 6u) << run.out;
  for (std::size_t i = 0; i < run.log.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    EXPECT_EQ(run.log[i], withoutTrailingBlanks(plan.rowText(row))) << "row " << row;
  }
  EXPECT_EQ(trimmedBothEnds(plan.rowText(static_cast<int>(run.log.size()) + 1)), "") << plan.dump();
  EXPECT_TRUE(run.log.back().find("CRUISING TRUE AIRSPEED") != std::string::npos) << run.out;
}

class PlanOfEveryDemoTrip : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(PlanOfEveryDemoTrip, VxdataPrintsTheFiguresOfThePlannersFlightPlanDisplay) {
  const auto [trip, aircraft] = GetParam();
  TempDir dir;
  makeWorkingDirectory(dir);
  const ScreenPlan shown = planOnScreen(dir, trip, aircraft, true, 0);
  const PlanRun run = planWithVxdata(dir, trip, aircraft, true);
  expectTheDisplaysLog(shown.plan, run);
  // The altitude it chose is the one the altitude screen proposed.
  const auto proposed = std::find_if(shown.altitudes.begin(), shown.altitudes.end(),
                                     [](const AltitudeLine& l) { return l.selected; });
  ASSERT_NE(proposed, shown.altitudes.end());
  EXPECT_NE(run.out.find(" " + std::to_string(proposed->altitude) + " ft is the fastest"),
            std::string::npos)
      << run.out;
  std::string listed;
  for (const AltitudeLine& line : shown.altitudes)
    listed += (listed.empty() ? "" : ", ") + std::to_string(line.altitude);
  EXPECT_NE(run.out.find("the altitude screen lists " + listed + " ft;"), std::string::npos)
      << run.out;
  EXPECT_TRUE(dir.exists("plan.pdf"));
}

INSTANTIATE_TEST_SUITE_P(DemoTripsAndAircraft, PlanOfEveryDemoTrip,
                         ::testing::Combine(::testing::Range(1, 4), ::testing::Range(1, 4)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& param) {
                           return "trip" + std::to_string(std::get<0>(param.param)) + "_aircraft" +
                                  std::to_string(std::get<1>(param.param));
                         });

// IFR, in nautical miles and knots, at the altitude below the fastest one: the figures are the
// display's all the same.
TEST(PlannerJourney, VxdataPlansAnIfrAltitudeOfThePilotsChoiceInKnotsAsTheDisplayShowsIt) {
  TempDir dir;
  makeWorkingDirectory(dir);
  std::vector<std::uint8_t> setup = dir.read("VXSETUP3.CTL");
  SetupRecord record;
  std::copy(setup.begin(), setup.begin() + 64, record.bytes().begin());
  record.setUnitFactor(kNauticalMileFactor);
  std::copy(record.bytes().begin(), record.bytes().end(), setup.begin());
  dir.write("VXSETUP3.CTL", setup);

  const ScreenPlan shown = planOnScreen(dir, 2, 2, false, 0, "8");  // Up: the altitude below
  const std::vector<AltitudeLine>& altitudes = shown.altitudes;
  const auto proposed = std::find_if(altitudes.begin(), altitudes.end(),
                                     [](const AltitudeLine& l) { return l.selected; });
  ASSERT_NE(proposed, altitudes.end());
  const int chosen = (proposed == altitudes.begin() ? altitudes.back() : proposed[-1]).altitude;
  const PlanRun run = planWithVxdata(dir, 2, 2, false, {"--altitude", std::to_string(chosen)});
  expectTheDisplaysLog(shown.plan, run);
  EXPECT_NE(run.log.back().find("KTS AT"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(" " + std::to_string(chosen) + " ft as asked"), std::string::npos)
      << run.out;
}

// The forecast of WINDS.TXT as W enters it for every leg.
TEST(PlannerJourney, VxdataPlanFliesTheForecastWindsAsTheWindsEntryEntersThem) {
  TempDir dir;
  makeWorkingDirectory(dir);
  ASSERT_NO_FATAL_FAILURE(writeFirstTripForecast(dir));
  const ScreenPlan shown = planOnScreen(dir, 1, 3, true, 3);
  const PlanRun run = planWithVxdata(dir, 1, 3, true, {"--winds", (dir / "WINDS.TXT").string()});
  expectTheDisplaysLog(shown.plan, run);
  const FlightLog log = readFlightLog(shown.plan);
  ASSERT_FALSE(log.lines.empty());
  for (const LogLine& line : log.lines)
    EXPECT_GT(line.windSpeed, 0) << line.waypoint;
  EXPECT_NE(run.out.find("Winds: GRIB2 kwbc cal.grib2, valid 2024-05-01T18:00Z"), std::string::npos)
      << run.out;
}

// From Lake Tahoe (6264 ft) down to Sacramento, a trip built on the trip screen: the planner's
// day is the standard one at the departure field, not at sea level, and vxdata's is the same.
TEST(PlannerJourney, VxdataPlansATripFromAHighFieldAsTheDisplayShowsIt) {
  DemoRun run;
  run.keys.type(introEnters() + "T");
  run.keys.type("BSOUTH LAKE\rY");
  run.keys.type("ASACRAMENTO\rY");
  const std::size_t atTrip = run.keys.type("FAY");
  run.keys.type("F");
  const std::size_t atPlan = run.keys.type("Q");
  ASSERT_TRUE(run.runFromVx3(atPlan));
  const std::string status = run.platform.waits[atTrip].rowText(25);
  const std::size_t at = status.find("trip ");
  ASSERT_NE(at, std::string::npos) << status;
  const int trip = static_cast<int>(number(status.substr(at + 5, 3)));
  const PlanRun plan = planWithVxdata(run.dir, trip, 1, true);
  expectTheDisplaysLog(run.platform.waits[atPlan], plan);
  EXPECT_NE(plan.out.find("SOUTH LAKE TK   6264"), std::string::npos) << plan.out;
}

}  // namespace
}  // namespace vx::testing
