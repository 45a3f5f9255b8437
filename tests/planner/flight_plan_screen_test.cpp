/*
 * Runs the flight plan display on a planner state computed in memory and compares screen rows,
 * colours and printed lines with exact text. A test sets route, winds and parameters before
 * compute(), because the times, speeds and fuel on show come from there, then picks an altitude,
 * queues its keys and runs the display until it waits for another key or leaves. Row 1 is the
 * heading, row 2 the departure, and the \"(climb)\" line stands among the legs where the climb
 * ends. The printed form is reached with the keys O and Y and shows the same figures, with blanks
 * where the screen has asterisks.
 */
#include "planner/flight_plan_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "tests/planner/output_fixture.h"

namespace vx::planner::output_test {
namespace {

// The display of 1000 ft in kilometres (see the altitude screen's test for the figures in
// statute miles): legs of 30 and 60 mi show as 48.3 and 96.6 km, the climb of 3.0 mi as 4.8;
// speeds 90 and 150 mph as 145 and 241 km/h; the mean ground speed 144.9 / 2208 s = 236.
struct KilometreFixture : PlannerFixture {
  // The state is computed in miles first and the unit factor set afterwards, so the kilometres
  // come from the display alone. Altitude index 5 is 1000 ft here; index 7, used further down, is
  // 5000 ft.
  KilometreFixture() {
    compute();
    state.unitFactor = kKilometres;
    state.selectedAltitude = 5;
  }
  // Keys must be queued before this call; it returns when the display has used them up and waits,
  // or has ended.
  testing::Outcome showUntilIdle() {
    return runUntilIdle([&] { runFlightPlanDisplay(state); });
  }
};

const std::string kHeading =
    "-WAYPOINT NAME---ELEV.--DIST.---CRS--WDIR--WVEL---HDG----GS-------ETE-----FUEL-";
// Two columns of six characters, wind direction and wind speed. A calm leaves the direction blank
// and shows the speed as 0.
const std::string kCalm = "           0";

// Element r - 1 is screen row r. The climb takes 120 s at 90 mph, which is 3.0 mi, so 27 of the 30
// mi to Bowral are left: 43.5 km, flown at 150 mph in 10:48. The climb's fuel of 2.4 is 0.4 burnt
// plus 2.0 for start and taxi, and 2.4 + 1.8 + 4.0 gives the total of 8.2.
const std::vector<std::string> kKilometreLog = {
    kHeading,
    " SYDNEY      S      0",
    std::string(" (climb)             ") + "     4.8" + "   090" + kCalm + "   090" + "   145" +
        "    0:02:00" + "     2.4",
    std::string(" BOWRAL      B    700") + "    43.5" + "   090" + kCalm + "   090" + "   241" +
        "    0:10:48" + "     1.8",
    std::string(" CANBERRA    C       ") + "    96.6" + "   090" + kCalm + "   090" + "   241" +
        "    0:24:00" + "     4.0",
    std::string(" TRIP TOTALS           ") + " 144.9" + std::string(24, ' ') + "   236" + " " +
        "   0:36:48" + "     8.2",
    std::string(12, ' ') + "CRUISING TRUE AIRSPEED = 241.4 KM/HR AT  1000 FT. M.S.L.",
};

// The bytes 0x18 and 0x19 are the up and down arrows of the PC character set. The space after each
// one also ends the hex escape.
const std::string kMenu22 =
    "W=Winds aloft entry & analysis (first use the  \x18 \x19  keys to select a trip leg).";
const std::string kMenu23 =
    "V=toggle from VFR to IFR altitudes or vice versa (re-calcs flight log)   Q=Quit";
const std::string kMenu24 =
    "T=Trip screen  P=Performance   A=Altitude select   O=Output to printer   H=Help";

TEST(FlightPlanDisplay, ShowsTheLogInKilometresWithTheClimbLine) {
  KilometreFixture f;
  EXPECT_TRUE(f.showUntilIdle().waiting);
  for (int r = 1; r <= 7; ++r)
    EXPECT_EQ(f.trimmedRow(r), kKilometreLog[r - 1]) << "row " << r;
  EXPECT_EQ(f.trimmedRow(8), "");
  EXPECT_EQ(f.trimmedRow(22), kMenu22);
  EXPECT_EQ(f.trimmedRow(23), kMenu23);
  EXPECT_EQ(f.trimmedRow(24), kMenu24);
  EXPECT_EQ(f.foregroundAt(22, 1), kHighlight);
  EXPECT_EQ(f.foregroundAt(22, 48), kHighlight);  // the arrows
  EXPECT_EQ(f.foregroundAt(23, 74), kHighlight);  // Q
  EXPECT_EQ(f.trimmedRow(25), "");
  // Leg 1 is selected: it stands below the "(climb)" line.
  EXPECT_EQ(f.state.selectedLeg, 1);
  // The selection block covers columns 1 to 15, the name and identifier part of the row; column 16
  // and the climb line above keep the normal colour.
  for (int c = 1; c <= 15; ++c)
    EXPECT_EQ(f.foregroundAt(4, c), kBlockForeground) << c;
  EXPECT_EQ(f.foregroundAt(4, 16), kNormal);
  EXPECT_EQ(f.foregroundAt(3, 2), kNormal);
  EXPECT_EQ(f.screen().cursorColumn(), 80);
}

TEST(FlightPlanDisplay, AnAltitudeWithoutClimbHasAClimbLineOfNothingButTheStartFuel) {
  PlannerFixture f;
  // A field at 2500 ft with its standard temperature: 1000 ft is not above it. The planner
  // lists no such altitude; the display still shows one as it was computed.
  f.state.route = threeWaypointRoute(2500, 30, 60);
  // Standard temperature falls about 3.5 degrees F per 1000 ft from 59 at sea level, which gives
  // about 50 at 2500 ft.
  f.state.parameters.departureTemperature = 50;
  f.compute(kLowestKnownElevation);
  f.state.selectedAltitude = 5;
  ASSERT_FLOAT_EQ(f.state.altitudes.row[5].climbTime, 0);
  f.runUntilIdle([&] { runFlightPlanDisplay(f.state); });
  EXPECT_EQ(f.trimmedRow(2), " SYDNEY      S   2500");
  // The ground speed of 0 is shown as a number because a climb of no length is not a failure. The
  // 2.0 of start fuel still has to appear here, or the lines would not add up to the total: 2.0 +
  // 2.0 + 4.0 = 8.0.
  EXPECT_EQ(f.trimmedRow(3), std::string(" (climb)             ") + "     0.0" + "   090" + kCalm +
                                 "   090" + "     0" + "    0:00:00" + "     2.0");
  EXPECT_EQ(f.trimmedRow(4), std::string(" BOWRAL      B    700") + "    30.0" + "   090" + kCalm +
                                 "   090" + "   150" + "    0:12:00" + "     2.0");
  EXPECT_EQ(f.trimmedRow(6), std::string(" TRIP TOTALS           ") + "  90.0" +
                                 std::string(24, ' ') + "   150" + " " + "   0:36:00" + "     8.0");
  EXPECT_EQ(f.trimmedRow(25), "");
  EXPECT_FALSE(f.state.windDataSuspect);
}

TEST(FlightPlanDisplay, ALegThatCannotBeFlownShowsTheAsteriskTail) {
  PlannerFixture f;
  // The indices are leg and altitude. Wind from 000 blows straight across the course of 090, and
  // 110 mph is more than two thirds of the 150 mph cruise speed, so leg 2 has no heading or ground
  // speed.
  f.state.winds.at(2, 5) = Wind{0, 110};
  f.compute();
  f.state.selectedAltitude = 5;
  f.runUntilIdle([&] { runFlightPlanDisplay(f.state); });
  EXPECT_EQ(f.trimmedRow(5), std::string(" CANBERRA    C       ") + "    60.0" + "   090" +
                                 "   000   110" + "   ***   ***    *******   *****");
  // One leg that cannot be flown takes speed, time and fuel from the totals as well; the distance
  // of 90.0 does not depend on the wind and stays.
  EXPECT_EQ(f.trimmedRow(6), std::string(" TRIP TOTALS           ") + "  90.0" +
                                 std::string(24, ' ') + "   ***    *******   *****");
  // The alarm colour begins with the tail: column 45 still belongs to the wind speed, column 50 to
  // the heading.
  EXPECT_EQ(f.foregroundAt(5, 50), kAlarm);
  EXPECT_EQ(f.foregroundAt(5, 45), kNormal);
  EXPECT_EQ(f.foregroundAt(6, 60), kAlarm);
  EXPECT_EQ(f.at(25, 1, 35), "***** check for incorrect wind data");
}

TEST(FlightPlanDisplay, WindsOfTheLogLines) {
  struct Case {
    Wind wind;  // leg 2 at every altitude
    const char* shown;
  };
  const Case cases[] = {
      {{200, 0.4f}, "           0"},  // below 0.5: calm, no direction
      {{200, -1}, "           0"},
      {{270, 20}, "   270    20"},
  };
  for (const Case& c : cases) {
    PlannerFixture f;
    for (int k = 0; k < kAltitudeCount; ++k)
      f.state.winds.at(2, k) = c.wind;
    f.compute();
    f.state.selectedAltitude = 5;
    f.runUntilIdle([&] { runFlightPlanDisplay(f.state); });
    // Columns 36 to 47 hold direction and speed. For a speed under 0.5, negative ones included,
    // the stored direction of 200 must not show.
    EXPECT_EQ(f.at(5, 36, 12), c.shown) << c.wind.speed;
  }
}

// 5000 ft: the climb of 600 s ends 1 s before Bowral (15.05 mi); with 1.43 of start fuel the
// climb part burns 3.43, rounded 3.4, and the rest of the leg nothing worth a tenth.
TEST(FlightPlanDisplay, AClimbEndingJustBeforeAWaypointShowsEveryFigure) {
  // 600 s at 90 mph is 15.0 mi, which leaves 0.05 mi, shown as 0.1. At 150 mph that takes 1.2 s,
  // shown as 0:00:01. Such tiny figures must print as numbers and not be taken for a leg that
  // cannot be flown.
  PlannerFixture f;
  f.state.route = threeWaypointRoute(0, 15.05f, 30);
  f.state.parameters.startTaxiFuel = 1.43f;
  f.compute();
  f.state.selectedAltitude = 7;
  f.platform.type("OY");
  f.runUntilIdle([&] { runFlightPlanDisplay(f.state); });
  EXPECT_EQ(f.trimmedRow(3), std::string(" (climb)             ") + "    15.0" + "   090" + kCalm +
                                 "   090" + "    90" + "    0:10:00" + "     3.4");
  EXPECT_EQ(f.trimmedRow(4), std::string(" BOWRAL      B    700") + "     0.1" + "   090" + kCalm +
                                 "   090" + "   150" + "    0:00:01" + "     0.0");
  EXPECT_EQ(f.trimmedRow(25), "");
  const std::vector<std::string> lines = f.printedLines();
  ASSERT_GE(lines.size(), 25u);
  EXPECT_EQ(lines[11],
            "|BOWRAL        | 1750 |   0.1 | 090 | 000 |   0 | 090 | 150 | 0:00:01 |   0.0|");
  EXPECT_EQ(lines[23], "                     *** CLOSE FLIGHT PLAN ON ARRIVAL ***");
  // This is the line where the warning about an incomplete plan would stand.
  EXPECT_EQ(lines[24], "");
  EXPECT_FALSE(f.state.windDataSuspect);
}

// Bowral (15 mi on 010) is reached just as the climb to 5000 ft ends (600 s): the leg is
// flown wholly in the climb, and the "(climb)" line, of no time, stands before the leg to
// Canberra, whose course (100) and heading it has.
TEST(FlightPlanDisplay, AClimbEndingOnAWaypointStandsBeforeTheNextLeg) {
  // The leg is 15 mi, exactly what 600 s at 90 mph covers. Its fuel of 4.0 holds both the 2.0 of
  // the climb and the 2.0 for start and taxi, so the climb line after it has none left to show.
  PlannerFixture f;
  f.state.route = threeWaypointRoute(0, 15, 60);
  f.state.route.waypoint[1].legCourse = 10;
  f.state.route.waypoint[2].legCourse = 100;
  f.compute();
  f.state.selectedAltitude = 7;
  // One press of Down goes from leg 1 in row 3 to leg 2 in row 5, past the climb line in row 4.
  f.platform.press(KeyPress::extended(scan::kDown));
  f.runUntilIdle([&] { runFlightPlanDisplay(f.state); });
  EXPECT_EQ(f.trimmedRow(3), std::string(" BOWRAL      B    700") + "    15.0" + "   010" + kCalm +
                                 "   010" + "    90" + "    0:10:00" + "     4.0");
  EXPECT_EQ(f.trimmedRow(4), std::string(" (climb)             ") + "     0.0" + "   100" + kCalm +
                                 "   100" + "    90" + "    0:00:00" + "     0.0");
  EXPECT_EQ(f.trimmedRow(5), std::string(" CANBERRA    C       ") + "    60.0" + "   100" + kCalm +
                                 "   100" + "   150" + "    0:24:00" + "     4.0");
  EXPECT_EQ(f.trimmedRow(25), "");
  EXPECT_EQ(f.state.selectedLeg, 2);
  EXPECT_EQ(f.foregroundAt(5, 2), kBlockForeground);
  EXPECT_EQ(f.foregroundAt(4, 2), kNormal);
}

// A climb rate of 0 or less from 4000 ft of density altitude up: 5000 ft cannot be reached.
// Nothing of the log can be flown, but the cruise speed is known and shown.
struct NoClimbFixture : PlannerFixture {
  // With f the fraction of the way to the break altitude, the rate is 500 at f = 0, reaches 0 at f
  // = 0.25 and is -1500 at f = 1. The parameter must be changed before compute(), which marks the
  // altitude as not available.
  NoClimbFixture() {
    state.parameters.climbRateAtBreak = -1500;  // 500 - 2000 f ft/min
    compute();
    state.selectedAltitude = 7;
  }
};

TEST(FlightPlanDisplay, AnAltitudeWithoutAClimbShowsAsterisksAndItsCruiseSpeed) {
  NoClimbFixture f;
  ASSERT_FALSE(f.state.altitudes.row[7].available);
  f.runUntilIdle([&] { runFlightPlanDisplay(f.state); });
  EXPECT_EQ(f.trimmedRow(3), std::string(" (climb)             ") + "     0.0" + "   090" + kCalm +
                                 "   ***   ***    *******   *****");
  // The legs after the climb lose their figures too, since the cruise altitude is not reached. The
  // message in row 25 is the one used for impossible winds, although the air is calm here.
  for (int r = 4; r <= 5; ++r)
    EXPECT_TRUE(f.trimmedRow(r).ends_with("   ***   ***    *******   *****")) << f.row(r);
  EXPECT_EQ(f.trimmedRow(7),
            std::string(12, ' ') + "CRUISING TRUE AIRSPEED = 150.0 MPH AT  5000 FT. M.S.L.");
  EXPECT_EQ(f.at(25, 1, 35), "***** check for incorrect wind data");
}

// In the form a leg that cannot be flown keeps its distance, course and wind, while heading,
// ground speed, time and fuel are blank. The true airspeed of 150 in the departure block is still
// printed.
TEST(FlightPlanPrintout, AnAltitudeWithoutAClimbLeavesEveryLegBlank) {
  NoClimbFixture f;
  f.platform.type("OY");
  f.runUntilIdle([&] { runFlightPlanDisplay(f.state); });
  const std::vector<std::string> lines = f.printedLines();
  ASSERT_GE(lines.size(), 25u);
  EXPECT_EQ(lines[2],
            "|SYDNEY        |117.95|  5000 | 150 |    CLOCK |         |         |         |");
  EXPECT_EQ(lines[7],
            "|(climb)       |      |   0.0 | 090 | 000 |   0 |     |     |         |      |");
  EXPECT_EQ(lines[11],
            "|BOWRAL        | 1750 |  30.0 | 090 | 000 |   0 |     |     |         |      |");
  EXPECT_EQ(lines[15],
            "|CANBERRA      |      |  60.0 | 090 | 000 |   0 |     |     |         |      |");
  EXPECT_EQ(lines[24], "          *** WARNING: FLIGHT PLAN INCOMPLETE; CHECK WINDS ALOFT ***");
}

// A wind of 105 mph on leg 1 at 1000 ft: the climb at 90 mph flies 0.6 of it, more than two
// thirds of its airspeed, so the climb part has a ground speed of 0 and a time of its own. The
// screen shows the asterisk tail, and the form leaves the same cells blank.
TEST(FlightPlanPrintout, AClimbThatCannotBeFlownIsBlankAsTheScreenShowsAsterisks) {
  // The climb meets 0.6 x 105 = 63 mph across its course, and two thirds of its 90 mph is 60, so
  // it has no ground speed.
  PlannerFixture f;
  f.state.winds.at(1, 5) = Wind{0, 105};
  f.compute();
  f.state.selectedAltitude = 5;
  // A climb time above 0 sets this case apart from the climb of no length, which shows zeros and
  // raises no warning.
  ASSERT_GT(f.state.altitudes.row[5].climbTime, 0);
  f.platform.type("OY");
  f.runUntilIdle([&] { runFlightPlanDisplay(f.state); });
  EXPECT_EQ(f.trimmedRow(3), std::string(" (climb)             ") + "     0.0" + "   090" +
                                 "   000   105" + "   ***   ***    *******   *****");
  const std::vector<std::string> lines = f.printedLines();
  ASSERT_GE(lines.size(), 25u);
  EXPECT_EQ(lines[7],
            "|(climb)       |      |   0.0 | 090 | 000 | 105 |     |     |         |      |");
  EXPECT_EQ(lines[24], "          *** WARNING: FLIGHT PLAN INCOMPLETE; CHECK WINDS ALOFT ***");
}

// Leg 1 stands in row 3, the climb line in row 4 and leg 2 in row 5. The selection wraps, so Up
// from leg 1 lands on leg 2, and the digits 2 and 8 act as Down and Up. Row 4 must keep the normal
// colour after each sequence.
TEST(FlightPlanDisplay, TheSelectionSkipsTheClimbLine) {
  const KeyPress up = KeyPress::extended(scan::kUp);
  const KeyPress down = KeyPress::extended(scan::kDown);
  struct Case {
    std::vector<KeyPress> keys;
    int leg;
    int row;
  };
  // Leg 1 (5 mi) is flown wholly in the 600 s climb to 5000 ft; leg 2 holds the top of climb.
  const Case cases[] = {
      {{}, 1, 3},
      {{down}, 2, 5},
      {{down, up}, 1, 3},
      {{up}, 2, 5},
      {{up, up}, 1, 3},
      {{KeyPress::character('2'), KeyPress::character('8')}, 1, 3},
      {{KeyPress::character('8')}, 2, 5},
  };
  for (const Case& c : cases) {
    PlannerFixture f;
    f.state.route = threeWaypointRoute(0, 5, 60);
    f.compute();
    f.state.selectedAltitude = 7;
    for (KeyPress key : c.keys)
      f.platform.press(key);
    f.runUntilIdle([&] { runFlightPlanDisplay(f.state); });
    ASSERT_EQ(f.at(4, 1, 8), " (climb)");
    EXPECT_EQ(f.state.selectedLeg, c.leg) << c.keys.size();
    for (int r = 3; r <= 5; ++r)
      EXPECT_EQ(f.foregroundAt(r, 2), r == c.row ? kBlockForeground : kNormal)
          << "row " << r << " after " << c.keys.size() << " keys";
  }
}

// Letters count in either case, and an unknown key such as X is passed over. In \"2w\" the 2 first
// moves the selection to leg 2, which the wind screen then finds in selectedLeg.
TEST(FlightPlanDisplay, KeysThatLeadToAnotherScreen) {
  struct Case {
    const char* keys;
    PlannerScreen next;
    int leg;
  };
  const Case cases[] = {
      {"W", PlannerScreen::kWindAnalysis, 1}, {"2w", PlannerScreen::kWindAnalysis, 2},
      {"A", PlannerScreen::kAltitudes, 1},    {"a", PlannerScreen::kAltitudes, 1},
      {"P", PlannerScreen::kAircraft, 1},     {"Xp", PlannerScreen::kAircraft, 1},
  };
  for (const Case& c : cases) {
    KilometreFixture f;
    f.platform.type(c.keys);
    EXPECT_EQ(f.runScreen(runFlightPlanDisplay), c.next) << c.keys;
    EXPECT_EQ(f.state.selectedLeg, c.leg) << c.keys;
    EXPECT_EQ(f.trimmedRow(22), "") << c.keys;
    // With the climb line in row 3, leg n stands in row n + 3. Its selection block has to be taken
    // off before the display hands over to the next screen.
    EXPECT_EQ(f.foregroundAt(c.leg + 3, 2), kNormal) << c.keys;
  }
}

TEST(FlightPlanDisplay, VfrIfrToggleRebuildsTheListFromTheSameDistances) {
  KilometreFixture f;
  // Distances and deviation as they stand are used: westbound here, 10 degrees warmer.
  f.state.distances = DirectionDistances{0, 100};
  f.state.temperatureDeviation = 10;
  f.platform.type("V");
  EXPECT_EQ(f.runScreen(runFlightPlanDisplay), PlannerScreen::kAltitudes);
  EXPECT_TRUE(f.state.vfrFlight);
  // VFR westbound: 500, 2500, 4500 ft; 6500 lies above the 6000 ft ceiling.
  EXPECT_FLOAT_EQ(f.state.altitudes.row[5].altitude, 500);
  // The 10 degrees of deviation add 640 ft, so 500 ft becomes 1140 and the field at 0 ft becomes
  // 640.
  EXPECT_FLOAT_EQ(f.state.altitudes.row[5].densityAltitude, 1140);
  // Rows 5, 6 and 7 hold the three altitudes below the ceiling.
  EXPECT_EQ(f.state.altitudes.lastListedAltitude, 7);
  // Performance and log computed again: the climb to 1140 ft of density altitude is
  // (1140 - 640) / 500 fpm = 60 s.
  EXPECT_FLOAT_EQ(f.state.altitudes.row[5].climbTime, 60);
  EXPECT_GT(f.state.altitudes.row[5].totalTime, 0);
}

// Y ends the program, while N and Esc return to the log and its menu. Either way both files must
// keep their bytes and no further file may appear in the directory.
TEST(FlightPlanDisplay, QuitAsksAndEndsWithoutWritingAnything) {
  struct Case {
    const char* keys;
    bool ends;
  };
  for (const Case& c :
       {Case{"QY", true}, Case{"qy", true}, Case{"QN", false}, Case{"Q\x1b", false}}) {
    KilometreFixture f;
    testing::writeSetupFile(f.dir, f.state.setup);
    // The bytes are a mere fragment of a route file, compared as they stand, so a rewrite would
    // show.
    const std::vector<std::uint8_t> route = {'V', 'X', 'L', '3', 40, 0, 2, 0, 1, 2, 3};
    f.dir.write("SKYROUTE.NAV", route);
    const std::vector<std::uint8_t> setup = f.dir.read("VXSETUP3.CTL");
    f.state.aircraftDataChanged = true;  // even so, nothing is saved on the way out
    f.platform.type(c.keys);

    const testing::Outcome outcome = f.runUntilIdle([&] { runFlightPlanDisplay(f.state); });
    EXPECT_EQ(outcome.ended, c.ends) << c.keys;
    EXPECT_EQ(f.dir.read("VXSETUP3.CTL"), setup) << c.keys;
    EXPECT_EQ(f.dir.read("SKYROUTE.NAV"), route) << c.keys;
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(f.dir.path()))
      names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"SKYROUTE.NAV", "VXSETUP3.CTL"})) << c.keys;
    if (c.ends) {
      EXPECT_EQ(f.trimmedRow(1), "") << c.keys;
      // On the way out the screen is cleared and the colour set back to 7, and no other program is
      // started.
      EXPECT_EQ(f.screen().foreground(), 7);
      EXPECT_TRUE(f.platform.startedPrograms().empty());
    } else {
      EXPECT_EQ(f.trimmedRow(1), kHeading) << c.keys;
      EXPECT_EQ(f.trimmedRow(23), kMenu23) << c.keys;
    }
  }
}

// No answer is queued, so the run stops with the question on show. It takes the place of the menu
// line in row 23, and row 22 is blank meanwhile.
TEST(FlightPlanDisplay, QuitQuestionStandsOnRow23) {
  KilometreFixture f;
  f.platform.type("Q");
  f.showUntilIdle();
  EXPECT_EQ(f.trimmedRow(23), "Do you want to Quit and return to DOS (Y=Yes, N=No)?");
  EXPECT_EQ(f.trimmedRow(22), "");
}

// Going to the trip screen means starting another program, so the setup file is on disk beforehand
// and byte 14 of it must hold 'T' when VXNAVIG3 is started.
TEST(FlightPlanDisplay, TripScreenAfterAYes) {
  KilometreFixture f;
  testing::writeSetupFile(f.dir, f.state.setup);
  f.platform.type("TY");
  EXPECT_EQ(f.runUntilIdle([&] { runFlightPlanDisplay(f.state); }).started, "VXNAVIG3");
  EXPECT_EQ(f.dir.read("VXSETUP3.CTL")[14], 'T');
}

// The form of 1000 ft in kilometres; frequencies 9436 and 9438 (MHz x 80), 1750 kHz and 150
// (none); positions -33.5 / -151.25 with variation -2, 40.5 / 97.25 with 5, -35.3 / -149.125
// with -12.5.
const std::vector<std::string> kKilometreForm = {
    "|DEPARTURE     | FREQ.|  ALT. | TAS |          | DEPART. | ARRIVAL | ENROUTE |",
    "|--------------|------|-------|-----|----------|---------|---------|---------|",
    "|SYDNEY        |117.95|  1000 | 241 |    CLOCK |         |         |         |",
    "|SYD           |117.97|       |     |    TACH. |         |         |         |",
    "|" + std::string(76, '=') + "|",
    "|WAYPOINT NAME | FREQ.| DIST. | CRS |WDIR |WVEL | HDG |  GS |    ETE  |  FUEL|",
    "|==============|======|=======|=====|=====|=====|=====|=====|=========|======|",
    "|(climb)       |      |   4.8 | 090 | 000 |   0 | 090 | 145 | 0:02:00 |   2.4|",
    "|         est. |      |       |     |     |     |     |     |         |      |",
    "|       actual |      |       |     |     |     |     |     |         |      |",
    "|--------------|------|-------|-----|-----|-----|-----|-----|---------|------|",
    "|BOWRAL        | 1750 |  43.5 | 090 | 000 |   0 | 090 | 241 | 0:10:48 |   1.8|",
    "|BWL      est. |      |       |     |     |     |     |     |         |      |",
    "|       actual |      |       |     |     |     |     |     |         |      |",
    "|--------------|------|-------|-----|-----|-----|-----|-----|---------|------|",
    "|CANBERRA      |      |  96.6 | 090 | 000 |   0 | 090 | 241 | 0:24:00 |   4.0|",
    "|CB       est. |      |       |     |     |     |     |     |         |      |",
    "|       actual |      |       |     |     |     |     |     |         |      |",
    "|--------------|------|-------|-----|-----|-----|-----|-----|---------|------|",
    "|TRIP TOTALS   |      | 144.9 |     |     |     |     | 236 | 0:36:48 |   8.2|",
    "|         est. |      |       |     |     |     |     |     |         |      |",
    "|       actual |      |       |     |     |     |     |     |         |      |",
    "|--------------|------|-------|-----|-----|-----|-----|-----|---------|------|",
    "                     *** CLOSE FLIGHT PLAN ON ARRIVAL ***",
    "",
    "",
    "        N A M E-----IDENT.---LATITUDE-----LONGITUDE----MAG.VAR---ELEV.",
    "        SYDNEY      SYD     33:30:00 S   151:15:00 E    2:00 E      0",
    "        BOWRAL      BWL     40:30:00 N    97:15:00 W    5:00 W    700",
    "        CANBERRA    CB      35:18:00 S   149:07:30 E   12:30 E",
};

TEST(FlightPlanPrintout, TheBoxedFormAndTheWaypointTable) {
  KilometreFixture f;
  f.platform.type("OY");
  EXPECT_TRUE(f.showUntilIdle().waiting);
  expectLines(f.printedLines(), kKilometreForm);
  // The log stays on the screen; the menu comes back with leg 1 selected.
  EXPECT_EQ(f.trimmedRow(5), kKilometreLog[4]);
  EXPECT_EQ(f.trimmedRow(24), kMenu24);
  EXPECT_EQ(f.state.selectedLeg, 1);
  EXPECT_EQ(f.foregroundAt(4, 2), kBlockForeground);
}

// Esc counts as No. A missing LPT1.PRN shows that nothing was sent to the printer, and the menu
// line returns to row 22, where the question stood.
TEST(FlightPlanPrintout, AskedOnRow22AndNothingPrintedOnNo) {
  for (const char* keys : {"ON", "O\x1b"}) {
    KilometreFixture f;
    f.platform.type(keys);
    f.showUntilIdle();
    EXPECT_FALSE(f.dir.exists("LPT1.PRN")) << keys;
    EXPECT_EQ(f.trimmedRow(22), kMenu22) << keys;
  }
  KilometreFixture f;
  f.platform.type("O");
  f.showUntilIdle();
  EXPECT_EQ(f.trimmedRow(22), "Is the printer ready (Y=Yes, N=No)?");
}

TEST(FlightPlanPrintout, WhatCannotBeFlownIsLeftBlankWithTheWarning) {
  PlannerFixture f;
  f.state.winds.at(2, 5) = Wind{0, 110};
  f.compute();
  f.state.selectedAltitude = 5;
  f.platform.type("OY");
  f.runUntilIdle([&] { runFlightPlanDisplay(f.state); });
  const std::vector<std::string> lines = f.printedLines();
  ASSERT_GE(lines.size(), 25u);
  EXPECT_EQ(lines[15],
            "|CANBERRA      |      |  60.0 | 090 | 000 | 110 |     |     |         |      |");
  EXPECT_EQ(lines[19],
            "|TRIP TOTALS   |      |  90.0 |     |     |     |     |     |         |      |");
  EXPECT_EQ(lines[23], "                     *** CLOSE FLIGHT PLAN ON ARRIVAL ***");
  EXPECT_EQ(lines[24], "          *** WARNING: FLIGHT PLAN INCOMPLETE; CHECK WINDS ALOFT ***");
  EXPECT_EQ(lines[25], "");
}

TEST(FlightPlanPrintout, PrinterFaultEndsThePrinting) {
  KilometreFixture f;
  // The fifth write fails, and since each line is one write, exactly four lines of the form come
  // out.
  f.console.files().faults().add({FileOp::kWrite, "LPT1:", 5, ErrorCondition::kPrinterFault});
  f.platform.type("OY");
  EXPECT_TRUE(f.showUntilIdle().waiting);
  expectLines(f.printedLines(), {kKilometreForm.begin(), kKilometreForm.begin() + 4});
  EXPECT_EQ(f.trimmedRow(25), "Printer fault");
  EXPECT_EQ(f.trimmedRow(4), kKilometreLog[3]);
  EXPECT_EQ(f.trimmedRow(24), kMenu24);
}

// The planner's printouts share the listing's answer to a printer that is not ready: Enter
// tries again, Esc cancels and leaves the display as it was.
TEST(FlightPlanPrintout, APrinterThatIsNotReadyAsksToTryAgainOrCancel) {
  KilometreFixture f;
  // The last argument makes the fault come back at each opening; without it, as in the third part
  // of this test, it strikes once.
  f.console.files().faults().add({FileOp::kOpen, "LPT1:", 1, ErrorCondition::kNotReady, true});
  f.platform.type("OY");
  EXPECT_TRUE(f.showUntilIdle().waiting);
  EXPECT_EQ(f.trimmedRow(25), "Printer not ready.");
  EXPECT_EQ(f.trimmedRow(24), "Press Enter to try again, or Esc to cancel.");

  KilometreFixture cancelled;
  cancelled.console.files().faults().add(
      {FileOp::kOpen, "LPT1:", 1, ErrorCondition::kNotReady, true});
  // Enter tries again and meets the same fault, then Esc gives up. That makes two openings, and no
  // printer file is left.
  cancelled.platform.type("OY\r\x1b");
  EXPECT_TRUE(cancelled.showUntilIdle().waiting);
  EXPECT_FALSE(cancelled.dir.exists("LPT1.PRN"));
  EXPECT_EQ(cancelled.console.files().faults().count(FileOp::kOpen, "LPT1:"), 2);
  EXPECT_EQ(cancelled.trimmedRow(24), kMenu24);
  EXPECT_EQ(cancelled.trimmedRow(5), kKilometreLog[4]);

  KilometreFixture ready;
  ready.console.files().faults().add({FileOp::kOpen, "LPT1:", 1, ErrorCondition::kNotReady});
  // The single fault is used up by the first opening, so after Enter the whole form is printed
  // from its first line.
  ready.platform.type("OY\r");
  EXPECT_TRUE(ready.showUntilIdle().waiting);
  expectLines(ready.printedLines(), kKilometreForm);
  EXPECT_EQ(ready.trimmedRow(24), kMenu24);
}

}  // namespace
}  // namespace vx::planner::output_test
