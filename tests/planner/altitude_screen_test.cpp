/*
 * Checks the altitude table, its colours, message line, keys and printout by running
 * runAltitudeScreen on a prepared state. The fixture's trip yields three altitudes, held at
 * indices 5 to 7 of the altitude rows and shown on screen rows 4 to 6. Tests either change the
 * inputs and compute, or overwrite computed figures directly when only the display matters. Keys
 * are queued before the screen runs, and the checks read what is left on the screen, in the state,
 * in the files or on the printer.
 */
#include "planner/altitude_screen.h"

#include <gtest/gtest.h>

#include <cmath>

#include "logic/planner/forecast_temperatures.h"
#include "logic/planner/plan_computation.h"
#include "tests/planner/output_fixture.h"

namespace vx::planner::output_test {
namespace {

// The three altitudes of the trip (30 and 60 statute miles on course 090, calm), worked out:
// 1000 ft: climb 1000 / 500 fpm = 120 s; leg 1 holds the top of climb after 3.0 mi (fuel
//   12 * 120 / 3600 + 2 = 2.4), its 27 mi of cruise take 648 s (1.8); leg 2 1440 s (4.0);
//   total 2208 s, 8.2; endurance 120 + INT((60 - 0.4 - 2) / 10 * 3600 + 0.5) = 20856 s.
// 3000 ft: climb 360 s (9.0 mi, 3.2); cruise 504 s (1.4); total 2304 s, 8.6; endurance
//   360 + 20448 = 20808 s.
// 5000 ft: climb 600 s (15.0 mi, 4.0); cruise 360 s (1.0); total 2400 s, 9.0; endurance
//   600 + 20160 = 20760 s.
const std::vector<std::string> kTableLines = {
    "CRUISING  TRUE A/S   FUEL   CLIMB TIME   TOTAL TIME    ENDURANCE     RESERVE ",
    "ALTITUDE   (MPH)     BURN   (HH:MM:SS)   (HH:MM:SS)   (HH:MM:SS)   (HH:MM:SS)",
    std::string(77, '-'),
    "   1000    150.0      8.2     0:02:00      0:36:48      5:47:36      5:10:48",
    "   3000    150.0      8.6     0:06:00      0:38:24      5:46:48      5:08:24",
    "   5000    150.0      9.0     0:10:00      0:40:00      5:46:00      5:06:00",
};

// Has its figures computed on construction. A test that needs other winds or climb values before
// the computation starts from PlannerFixture and calls compute() itself; one that changes the
// state later has to call computeAllAltitudes or patch the rows.
struct AltitudeScreenFixture : PlannerFixture {
  AltitudeScreenFixture() { compute(); }
  // For runs in which the screen is still waiting for a key at the end. Tests that expect it to
  // return use runScreen instead.
  testing::Outcome showUntilIdle() {
    return runUntilIdle([&] { runAltitudeScreen(state); });
  }
};

TEST(AltitudeScreen, ShowsTheTableAndTheMenuWithTheBestAltitudeSelected) {
  AltitudeScreenFixture f;
  EXPECT_TRUE(f.showUntilIdle().waiting);
  for (int r = 1; r <= 6; ++r)
    EXPECT_EQ(f.trimmedRow(r), PlannerFixture::trimmed(kTableLines[r - 1])) << "row " << r;
  EXPECT_EQ(f.trimmedRow(7), "");
  // The four time columns start at 30, 43, 56 and 69 and are 8 wide, so a one-digit hour has a
  // blank before it.
  EXPECT_EQ(f.at(4, 30, 8), " 0:02:00");
  EXPECT_EQ(f.at(4, 43, 8), " 0:36:48");
  EXPECT_EQ(f.at(4, 56, 8), " 5:47:36");
  EXPECT_EQ(f.at(4, 69, 8), " 5:10:48");
  EXPECT_EQ(f.foregroundAt(3, 40), kHighlight);
  EXPECT_EQ(f.trimmedRow(23),
            "Use the  \x18 \x19  keys to select the cruising altitude at which you want to fly.");
  EXPECT_EQ(f.trimmedRow(24),
            "T=Trip screen   P=Performance   F=Flight plan   O=Output to printer   H=Help");
  EXPECT_EQ(f.foregroundAt(23, 10), kHighlight);
  EXPECT_EQ(f.foregroundAt(24, 1), kHighlight);
  EXPECT_EQ(f.foregroundAt(24, 2), kNormal);
  // The shortest total time is the lowest altitude: its altitude stands in the block colours.
  EXPECT_EQ(f.state.selectedAltitude, 5);
  // Column 4 is the first digit of the altitude, which serves as the sample cell for the selection
  // throughout these tests.
  EXPECT_EQ(f.foregroundAt(4, 4), kBlockForeground);
  EXPECT_EQ(f.foregroundAt(5, 4), kNormal);
  EXPECT_EQ(f.trimmedRow(25), "");
  EXPECT_EQ(f.screen().cursorRow(), 24);
  // The menu text is 76 characters long, so the cursor stands right behind it.
  EXPECT_EQ(f.screen().cursorColumn(), 77);
}

// Forecast temperatures change the figures and say so on the message line, in the normal
// colours; the wind-data warning, when there is one, holds the line instead.
TEST(AltitudeScreen, DensityAltitudesFromForecastTemperaturesAreSaid) {
  AltitudeScreenFixture f;
  // 20 C above the standard on both legs: every density altitude 2304 ft higher, so 5000 ft
  // lies above the 6000 ft ceiling and the climbs take longer.
  std::vector<ForecastWind> rows;
  // The last field is in tenths of a degree Celsius. At 5000 ft it is (15 - 10 + 20) * 10 = 250,
  // or 25.0 C where the standard is 5 C. Rounding keeps a product just below a whole number from
  // losing a tenth.
  for (int altitude = 0; altitude <= 10000; altitude += 1000)
    rows.push_back(
        {altitude, 0, 0, static_cast<int>(std::lround((15 - 0.002 * altitude + 20) * 10))});
  WindsForecast forecast;
  forecast.legs = {{"SYDNEY      S", "BOWRAL      B", rows},
                   {"BOWRAL      B", "CANBERRA    C", rows}};
  f.state.temperatures = tripTemperatures(forecast, f.state.route);
  // The fixture computed its figures without a forecast, so they must be worked out again. 20 C
  // are 36 F, and at 64 ft per degree F that gives the 2304 ft: 3000 ft becomes 5304 and stays
  // listed, while 5000 ft becomes 7304 and drops out.
  computeAllAltitudes(f.state, f.state.route, f.state.aircraft.airspeedFactor);
  EXPECT_TRUE(f.showUntilIdle().waiting);
  EXPECT_EQ(f.trimmedRow(25), "Density altitudes from forecast temperatures");
  EXPECT_EQ(f.foregroundAt(25, 1), kNormal);
  EXPECT_EQ(f.trimmedRow(4).substr(0, 7), "   1000");
  EXPECT_NE(f.trimmedRow(4), PlannerFixture::trimmed(kTableLines[3])) << "the climb is longer";
  EXPECT_EQ(f.trimmedRow(5).substr(0, 7), "   3000");
  EXPECT_EQ(f.trimmedRow(6), "") << "5000 ft flies above the ceiling";
  // The note is information and not an alarm, so it comes without the beep that goes with the wind
  // warning.
  EXPECT_EQ(f.platform.beeps(), 0);

  // Winds that cannot be flown: the warning.
  AltitudeScreenFixture g;
  // Sets leg 1 at every altitude index. 140 mph is above 100, two thirds of the 150 mph cruise, so
  // no altitude escapes the limit.
  for (int k = 0; k < kAltitudeCount; ++k)
    g.state.winds.at(1, k) = Wind{270, 140};
  g.state.temperatures = f.state.temperatures;
  computeAllAltitudes(g.state, g.state.route, g.state.aircraft.airspeedFactor);
  EXPECT_TRUE(g.showUntilIdle().waiting);
  // The forecast temperatures are in use here too, yet the row holds the warning alone.
  EXPECT_EQ(g.trimmedRow(25), "***** check for incorrect wind data");
}

// The terrain's line comes first on the message line, the notes of the figures after it, all
// within the row and none cut; a TERRAIN.TXT that is not used is said in the highlight colour.
TEST(AltitudeScreen, TheTerrainLineComesFirstOnTheMessageLine) {
  struct Case {
    bool temperatures;
    bool minimum;  // else a file for another trip
    std::string row25;
    int colour;
  };
  const std::string minimum = "Terrain: minimum safe altitude 11900 ft (leg 2)";
  const std::string other =
      "TERRAIN.TXT is for another trip: the altitudes are not raised above it";
  // The terrain line has 47 characters and the whole note 44, too many for 80 columns; "; forecast
  // temperatures" adds 23 and makes 70. The line about another trip has 70 already, so even the
  // brief form would need 93 and is left out.
  for (const Case& c : {
           Case{false, true, minimum, kNormal},
           Case{false, false, other, kHighlight},
           // The whole note does not fit after the terrain's line: its brief form does, or
           // nothing of it; a note is never cut.
           Case{true, true, minimum + "; forecast temperatures", kNormal},
           Case{true, false, other, kHighlight},
       }) {
    AltitudeScreenFixture f;
    if (c.minimum) {
      // The terrain result is put straight into the state, so no TERRAIN.TXT has to exist for this
      // test.
      f.state.terrain.route.minimumFeet = 11900;
      f.state.terrain.route.leg = 2;
    } else {
      f.state.terrain.route.notice = other;
    }
    if (c.temperatures) {
      std::vector<ForecastWind> rows;
      // 15.0 C at every altitude. The values do not matter here; a forecast merely has to be in
      // use for its note to be due.
      for (int altitude = 0; altitude <= 10000; altitude += 1000)
        rows.push_back({altitude, 0, 0, 150});
      WindsForecast forecast;
      forecast.legs = {{"SYDNEY      S", "BOWRAL      B", rows},
                       {"BOWRAL      B", "CANBERRA    C", rows}};
      f.state.temperatures = tripTemperatures(forecast, f.state.route);
      computeAllAltitudes(f.state, f.state.route, f.state.aircraft.airspeedFactor);
    }
    EXPECT_TRUE(f.showUntilIdle().waiting);
    EXPECT_EQ(f.trimmedRow(25), c.row25);
    EXPECT_EQ(f.foregroundAt(25, 1), c.colour) << c.row25;
    if (c.temperatures && c.minimum) {
      // The ';' follows in column 48 and a blank in 49, so the note's first letter is in column
      // 50.
      const int note = static_cast<int>(minimum.size()) + 3;
      EXPECT_EQ(f.foregroundAt(25, note), kNormal) << "the notes after it in the normal colours";
    }
  }
}

TEST(AltitudeScreen, UnitsOfTheSpeedHeading) {
  struct Case {
    float unitFactor;
    const char* heading;
    const char* firstLine;
  };
  const Case cases[] = {
      {1.0f, "ALTITUDE   (MPH)     BURN", "   1000    150.0"},
      {kKilometres, "ALTITUDE  (KM/HR)    BURN", "   1000    241.4"},
      {0.8689784f, "ALTITUDE   (KTS)     BURN", "   1000    130.3"},
  };
  for (const Case& c : cases) {
    AltitudeScreenFixture f;
    // Set after the figures were computed: the speeds stay in mph in the state and are converted
    // when shown. 150 mph gives 150 * 1.6093 = 241.4 km/hr or 150 * 0.86898 = 130.3 knots.
    f.state.unitFactor = c.unitFactor;
    f.showUntilIdle();
    EXPECT_EQ(f.at(2, 1, 25), c.heading) << c.unitFactor;
    EXPECT_EQ(f.at(4, 1, 16), c.firstLine) << c.unitFactor;
  }
}

TEST(AltitudeScreen, AnAltitudeThatCannotBeFlownShowsAsterisksAndTheWindWarning) {
  PlannerFixture f;
  // 110 mph is more than two thirds of the 150 mph cruise: leg 2 cannot be flown at 5000 ft.
  f.state.winds.at(2, 7) = Wind{0, 110};
  f.compute();
  f.runUntilIdle([&] { runAltitudeScreen(f.state); });
  // The wind was set for one altitude only, so the figures for 1000 ft must be the usual ones.
  EXPECT_EQ(f.trimmedRow(4), PlannerFixture::trimmed(kTableLines[3]));
  EXPECT_EQ(f.trimmedRow(6),
            "   5000    150.0   ******     0:10:00     ********      5:46:00     ********");
  EXPECT_EQ(f.foregroundAt(6, 20), kAlarm);
  EXPECT_EQ(f.foregroundAt(6, 43), kAlarm);
  EXPECT_EQ(f.foregroundAt(6, 69), kAlarm);
  // Climb time and endurance do not depend on finishing leg 2, so they keep their numbers and the
  // normal colour beside the asterisks.
  EXPECT_EQ(f.foregroundAt(6, 32), kNormal);
  EXPECT_EQ(f.at(25, 1, 35), "***** check for incorrect wind data");
  EXPECT_EQ(f.foregroundAt(25, 1), kWarning);
  EXPECT_TRUE(f.state.windDataSuspect);
  // One beep for the warning, though three fields of the line are in the alarm colour.
  EXPECT_EQ(f.platform.beeps(), 1);
  EXPECT_EQ(f.state.selectedAltitude, 5);
}

TEST(AltitudeScreen, AnAltitudeWithoutAClimbShowsItsCruiseSpeedAndAsterisks) {
  PlannerFixture f;
  f.state.parameters.climbRateAtBreak = -1500;  // no climb from 4000 ft of density altitude up
  // With no climb possible at 5000 ft, everything built on the climb is unknown: fuel, times,
  // endurance and reserve. The cruise speed stands on its own and is still shown.
  f.compute();
  f.runUntilIdle([&] { runAltitudeScreen(f.state); });
  EXPECT_EQ(f.trimmedRow(6),
            "   5000    150.0   ******    ********     ********     ********     ********");
  EXPECT_EQ(f.foregroundAt(6, 12), kNormal);
  EXPECT_EQ(f.foregroundAt(6, 32), kAlarm);
  // Its cruise cannot be worked out either when the cruise line divides by nothing.
  f.state.altitudes.row[7].cruiseAvailable = false;
  f.runUntilIdle([&] { runAltitudeScreen(f.state); });
  EXPECT_EQ(f.at(6, 1, 16), "   5000     ****");
  EXPECT_EQ(f.foregroundAt(6, 13), kAlarm);
}

// The limits are 30 minutes (1800 s) for VFR and 45 minutes (2700 s) otherwise. Exactly the limit
// is still normal; one second less gets the warning colour. At 360000 s, which is 100 hours, the
// text replaces the digits, and a negative reserve carries its sign in the column of the leading
// blank.
TEST(AltitudeScreen, ReserveBelowTheRuleIsShownInTheMessageColour) {
  struct Case {
    bool vfr;
    float reserve;
    const char* shown;
    int color;
  };
  const Case cases[] = {
      {true, 1800, " 0:30:00", kNormal},    {true, 1799, " 0:29:59", kWarning},
      {false, 2700, " 0:45:00", kNormal},   {false, 2699, " 0:44:59", kWarning},
      {false, 360000, ">100 hrs", kNormal}, {true, -600, "-0:10:00", kWarning},
  };
  for (const Case& c : cases) {
    AltitudeScreenFixture f;
    f.state.vfrFlight = c.vfr;
    AltitudeRow& row = f.state.altitudes.row[5];
    // The screen shows the reserve as endurance less total time, so adding the wanted reserve to
    // the total time gives exactly that figure.
    row.endurance = row.totalTime + c.reserve;
    f.showUntilIdle();
    EXPECT_EQ(f.at(4, 69, 8), c.shown) << c.reserve;
    EXPECT_EQ(f.foregroundAt(4, 72), c.color) << c.reserve;
    // Row 5 shows the next altitude, which was not touched: the colour is chosen for each line on
    // its own.
    EXPECT_EQ(f.foregroundAt(5, 72), kNormal) << c.reserve;
  }
}

TEST(AltitudeScreen, EnduranceBeyondAHundredHoursAndNotKnown) {
  AltitudeScreenFixture f;
  // The reserve is 400000 - 2208 = 397792 s, still above the 360000 s of 100 hours, so both
  // columns show the text.
  f.state.altitudes.row[5].endurance = 400000;
  // A reserve cannot be formed without an endurance, so this one flag must put asterisks in both
  // columns.
  f.state.altitudes.row[6].enduranceAvailable = false;
  f.showUntilIdle();
  EXPECT_EQ(f.at(4, 56, 8), ">100 hrs");
  EXPECT_EQ(f.at(4, 69, 8), ">100 hrs");
  EXPECT_EQ(f.at(5, 56, 8), "********");
  EXPECT_EQ(f.at(5, 69, 8), "********");
  EXPECT_EQ(f.foregroundAt(5, 56), kAlarm);
}

TEST(AltitudeScreen, TheArrowsMoveTheSelectionRoundTheList) {
  const KeyPress up = KeyPress::extended(scan::kUp);
  const KeyPress down = KeyPress::extended(scan::kDown);
  const KeyPress eight = KeyPress::character('8');
  const KeyPress two = KeyPress::character('2');
  struct Case {
    std::vector<KeyPress> keys;
    int selected;
  };
  // Total times 3000, 2000, 2000 s: the first of the two fastest, 3000 ft, is proposed.
  const Case cases[] = {
      {{}, 6},       {{down}, 7},  {{down, down}, 5}, {{up}, 5},
      {{up, up}, 7}, {{eight}, 5}, {{two}, 7},        {{two, two, eight}, 7},
  };
  for (const Case& c : cases) {
    AltitudeScreenFixture f;
    // Making the middle altitude the proposal leaves room to move both ways. From index 6, two
    // downs pass 7 and wrap to 5; two, two, eight goes 7, 5 and back to 7.
    f.state.altitudes.row[5].totalTime = 3000;
    f.state.altitudes.row[6].totalTime = 2000;
    f.state.altitudes.row[7].totalTime = 2000;
    for (KeyPress key : c.keys)
      f.platform.press(key);
    f.showUntilIdle();
    EXPECT_EQ(f.state.selectedAltitude, c.selected) << c.keys.size();
    // Checks all three lines after each sequence, so that a line left in the block colours by an
    // earlier move is found.
    for (int k = 5; k <= 7; ++k) {
      const int row = k - 1;
      EXPECT_EQ(f.foregroundAt(row, 4), k == c.selected ? kBlockForeground : kNormal)
          << "altitude index " << k << " after " << c.keys.size() << " keys";
      // Moving the selection redraws the altitude in other colours, and its text must come out
      // unchanged.
      EXPECT_EQ(f.at(row, 1, 8), kTableLines[row - 1].substr(0, 8));
    }
  }
}

TEST(AltitudeScreen, KeysThatLeadToAnotherScreen) {
  struct Case {
    const char* keys;
    PlannerScreen next;
    int beeps;
  };
  // An unknown key beeps and is dropped, and the next key still works: "XF" gives one beep and
  // then the flight plan. Esc is treated the same way and does not leave the screen.
  const Case cases[] = {
      {"F", PlannerScreen::kFlightPlan, 0},
      {"f", PlannerScreen::kFlightPlan, 0},
      {"P", PlannerScreen::kAircraft, 0},
      {"p", PlannerScreen::kAircraft, 0},
      {"XF", PlannerScreen::kFlightPlan, 1},
      {"\x1b"
       "P",
       PlannerScreen::kAircraft, 1},
  };
  for (const Case& c : cases) {
    AltitudeScreenFixture f;
    f.platform.type(c.keys);
    EXPECT_EQ(f.runScreen(runAltitudeScreen), c.next) << c.keys;
    EXPECT_EQ(f.platform.beeps(), c.beeps) << c.keys;
    // The selection is shown in the normal colours and the menu cleared on the way out.
    EXPECT_EQ(f.foregroundAt(4, 4), kNormal) << c.keys;
    EXPECT_EQ(f.trimmedRow(24), "") << c.keys;
  }
}

TEST(AltitudeScreen, NoListedAltitudeRefusesTheFlightPlan) {
  AltitudeScreenFixture f;
  // The list starts at index 5, so a last index of 4 means that it is empty.
  f.state.altitudes.lastListedAltitude = 4;
  f.platform.type("F");
  f.platform.press(KeyPress::extended(scan::kDown));
  f.platform.type("P");
  EXPECT_EQ(f.runScreen(runAltitudeScreen), PlannerScreen::kAircraft);
  // One beep for F, which has no altitude to plan with, and one for the arrow, which has nothing
  // to move to. P still leads out, so the pilot can change the aircraft's values.
  EXPECT_EQ(f.platform.beeps(), 2);
  EXPECT_EQ(f.trimmedRow(4), "");
}

TEST(AltitudeScreen, BackToTheTripScreenAsksFirst) {
  {
    AltitudeScreenFixture f;
    // After No the menu is back, the table still has its selection, and no program has been
    // started.
    f.platform.type("TN");
    EXPECT_TRUE(f.showUntilIdle().waiting);
    EXPECT_TRUE(f.platform.startedPrograms().empty());
    EXPECT_EQ(f.trimmedRow(24),
              "T=Trip screen   P=Performance   F=Flight plan   O=Output to printer   H=Help");
    EXPECT_EQ(f.foregroundAt(4, 4), kBlockForeground);
  }
  {
    AltitudeScreenFixture f;
    testing::writeSetupFile(f.dir, f.state.setup);
    f.platform.type("T");
    f.runUntilIdle([&] { runAltitudeScreen(f.state); });
    EXPECT_EQ(f.trimmedRow(23), "Do you want to go back to the trip display screen (Y=Yes, N=No)?");
  }
  {
    AltitudeScreenFixture f;
    // The hand-over leaves its letter in byte 14 of this file, where the last check reads it, so
    // the file is put in place first.
    testing::writeSetupFile(f.dir, f.state.setup);
    f.platform.type("ty");
    const testing::Outcome outcome = f.runUntilIdle([&] { runAltitudeScreen(f.state); });
    EXPECT_EQ(outcome.started, "VXNAVIG3");
    EXPECT_EQ(f.dir.read("VXSETUP3.CTL")[14], 'T');
  }
}

// The message goes to row 25 while the table and the menu stay, because there is no help page to
// cover them.
TEST(AltitudeScreen, HelpWithoutItsFileKeepsTheScreen) {
  AltitudeScreenFixture f;
  f.platform.type("H");
  f.showUntilIdle();
  EXPECT_EQ(f.trimmedRow(25), "Help screen not available.");
  EXPECT_EQ(f.trimmedRow(4), PlannerFixture::trimmed(kTableLines[3]));
  EXPECT_EQ(f.trimmedRow(24),
            "T=Trip screen   P=Performance   F=Flight plan   O=Output to printer   H=Help");
}

TEST(AltitudeScreen, HelpShownDrawsTheScreenAgain) {
  AltitudeScreenFixture f;
  f.dir.write("VXALSEL3.HLP", std::string("Choosing the altitude\r\n"));
  // Esc closes the help page. Its text had been on row 1, so the table's first heading there shows
  // that the screen was drawn again.
  f.platform.type("H\x1b");
  f.showUntilIdle();
  EXPECT_EQ(f.trimmedRow(1), PlannerFixture::trimmed(kTableLines[0]));
  EXPECT_EQ(f.trimmedRow(6), PlannerFixture::trimmed(kTableLines[5]));
  EXPECT_EQ(f.foregroundAt(4, 4), kBlockForeground);
}

TEST(AltitudeTablePrintout, PrintsTheTableAndFourEmptyLines) {
  AltitudeScreenFixture f;
  // O asks whether the printer is ready and Y confirms it.
  f.platform.type("OY");
  EXPECT_TRUE(f.showUntilIdle().waiting);
  std::vector<std::string> expected = kTableLines;
  // The four empty lines come after the last altitude and are part of the printout, so they are
  // compared as well.
  expected.insert(expected.end(), 4, "");
  expectLines(f.printedLines(), expected);
  // The screen keeps its table and shows the menu again.
  EXPECT_EQ(f.trimmedRow(4), PlannerFixture::trimmed(kTableLines[3]));
  EXPECT_EQ(f.trimmedRow(24),
            "T=Trip screen   P=Performance   F=Flight plan   O=Output to printer   H=Help");
}

TEST(AltitudeTablePrintout, NotReadyPrintsNothing) {
  for (const char* keys : {"ON", "O\x1b"}) {
    AltitudeScreenFixture f;
    f.platform.type(keys);
    f.showUntilIdle();
    // Checks for the file that receives the printout: with N or Esc it must not even be created,
    // which is stricter than finding it empty.
    EXPECT_FALSE(f.dir.exists("LPT1.PRN")) << keys;
  }
}

TEST(AltitudeTablePrintout, PrinterFaultEndsThePrinting) {
  const ErrorCondition conditions[] = {
      ErrorCondition::kPrinterFault, ErrorCondition::kPrinterTimeout, ErrorCondition::kOutOfPaper};
  for (ErrorCondition condition : conditions) {
    AltitudeScreenFixture f;
    // The fault strikes the third write. Each table line is one write, so the two heading lines
    // get through and the ruled line fails.
    f.console.files().faults().add({FileOp::kWrite, "LPT1:", 3, condition});
    f.platform.type("OY");
    EXPECT_TRUE(f.showUntilIdle().waiting);
    // Nothing follows the failed line, neither the altitudes nor the four empty lines: printing is
    // given up and not resumed.
    expectLines(f.printedLines(), {kTableLines[0], kTableLines[1]});
    EXPECT_EQ(f.trimmedRow(25), "Printer fault");
    EXPECT_EQ(f.foregroundAt(25, 1), kWarning);
    EXPECT_EQ(f.trimmedRow(5), PlannerFixture::trimmed(kTableLines[4]));
  }
}

TEST(AltitudeTablePrintout, TheAsterisksArePrintedWithTheWarningOnTheScreen) {
  PlannerFixture f;
  f.state.winds.at(2, 7) = Wind{0, 110};
  f.compute();
  f.platform.type("OY");
  f.runUntilIdle([&] { runAltitudeScreen(f.state); });
  const std::vector<std::string> lines = f.printedLines();
  // Stops the test here if too little was printed, since lines[5] would otherwise reach beyond the
  // vector.
  ASSERT_GE(lines.size(), 6u);
  // Three heading lines come first, so index 5 is the third altitude, 5000 ft. The paper gets the
  // same asterisks as the screen.
  EXPECT_EQ(lines[5],
            "   5000    150.0   ******     0:10:00     ********      5:46:00     ********");
  EXPECT_EQ(f.at(25, 1, 35), "***** check for incorrect wind data");
}

}  // namespace
}  // namespace vx::planner::output_test
