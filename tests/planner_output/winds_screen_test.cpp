/*
 * Types keys into the winds aloft entry and the wind analysis of one leg, then compares the screen
 * cells, stored winds, beeps and printed lines that result. Keys are queued before the screen code
 * starts; run serves an entry that comes to its end, runUntilIdle one that is left waiting for a
 * key. Both halves meet in state.winds, which the entry fills by leg and altitude index and which
 * compute turns into the flight log behind the analysis table. A wind set by hand for the table
 * must therefore be in place before compute runs.
 */
#include "planner/winds_screen.h"

#include <gtest/gtest.h>

#include "tests/planner_output/output_fixture.h"

namespace vx::planner::output_test {
namespace {

// IFR eastbound: 1000, 3000, 5000 ... 27000, then 29000, 33000, 37000, 41000 and 45000 feet.
struct WindEntryFixture : PlannerFixture {
  // The plan is computed before a test touches it; tests that set winds or the display unit by
  // hand do so afterwards.
  WindEntryFixture() { compute(); }
  // The entry of one leg, starting on the row given.
  testing::Outcome enter(int leg, int row, const char* keys) {
    // The keys answer altitude, direction and speed in turn, and Enter at an empty altitude prompt
    // ends the leg, so a script closes with a lone Enter. From leg 2 on, the answer about the
    // previous leg's winds comes first.
    platform.type(keys);
    return run([&] {
      // The header goes first because it leaves the cursor on row 8; locate then moves the entry
      // to the row under test, such as 23 to force scrolling.
      showWindEntryHeader(state);
      console.locate(row, 1);
      enterLegWinds(state, leg);
    });
  }
  // k is the index in the altitude list: 5 is 1000 feet, 6 is 3000, 7 is 5000 and so on by 2000 to
  // 18 for 27000; 19 is 29000, and 23 is the last, 45000.
  void expectWind(int leg, int k, float direction, float speed) {
    EXPECT_FLOAT_EQ(state.winds.at(leg, k).direction, direction) << "leg " << leg << " k " << k;
    EXPECT_FLOAT_EQ(state.winds.at(leg, k).speed, speed) << "leg " << leg << " k " << k;
  }
  // Fills the leg at every index, so a later check at k 5 or k 23 shows whether the whole leg was
  // kept or copied.
  void setLegWinds(int leg, Wind wind) {
    for (int k = 0; k < kAltitudeCount; ++k)
      state.winds.at(leg, k) = wind;
  }
};

TEST(WindEntryHeader, InstructionsAndTheLimitsOfTheAltitudes) {
  struct Case {
    bool vfr;
    const char* row6;
  };
  const Case cases[] = {
      {false, "LEG---FROM----------TO------------(1000-45000)-----(0-359)------(0-249)"},
      {true, "LEG---FROM----------TO------------(1500-18000)-----(0-359)------(0-249)"},
  };
  for (const Case& c : cases) {
    PlannerFixture f;
    // The flight rules must be set before compute, because the altitude limits printed in row 6
    // follow them. A new fixture for each case keeps the first list out of the second.
    f.state.vfrFlight = c.vfr;
    f.compute();
    f.run([&] { showWindEntryHeader(f.state); });
    EXPECT_EQ(f.trimmedRow(1),
              "For best results, enter winds aloft for two or more different altitudes.");
    EXPECT_EQ(f.trimmedRow(2),
              "When finished entering winds aloft for a particular leg, press the ENTER");
    EXPECT_EQ(f.trimmedRow(3), "key by itself in response to the prompt in the ALTITUDE column.");
    EXPECT_EQ(f.trimmedRow(4), "");
    EXPECT_EQ(f.trimmedRow(5),
              "                                    ALTITUDE      WIND DIR.    WIND VEL.");
    EXPECT_EQ(f.trimmedRow(6), c.row6);
    EXPECT_EQ(f.trimmedRow(7), "");
    // Row 8 is the first row below the header, which is why the tests of leg 1 start there.
    EXPECT_EQ(f.screen().cursorRow(), 8);
  }
}

TEST(WindEntry, OneAltitudeIsWrittenBackAndSpreadOverTheList) {
  WindEntryFixture f;
  f.enter(1, 8, "3000\r270\r30\r\r");
  EXPECT_EQ(f.at(8, 1, 2), " 1");
  EXPECT_EQ(f.at(8, 7, 13), "SYDNEY      S");
  EXPECT_EQ(f.at(8, 21, 13), "BOWRAL      B");
  EXPECT_EQ(f.at(8, 38, 7), "  3000 ");
  EXPECT_EQ(f.at(8, 52, 7), "  270  ");
  EXPECT_EQ(f.at(8, 65, 7), "   30  ");
  // The next altitude's prompt stays as the current row, for the next leg to write over.
  EXPECT_EQ(f.at(9, 1, 33), " 1    SYDNEY      S BOWRAL      B");
  EXPECT_EQ(f.screen().cursorRow(), 9);
  EXPECT_EQ(f.trimmedRow(24), "");  // leg 1 is not asked about a previous leg
  // One entry above the lowest altitude: the speed grows in proportion to the altitude.
  f.expectWind(1, 5, 270, 10);
  f.expectWind(1, 6, 270, 30);
  f.expectWind(1, 7, 270, 50);
  f.expectWind(1, 8, 270, 70);
}

TEST(WindEntry, SpeedsAreTypedInDisplayUnits) {
  WindEntryFixture f;
  f.state.unitFactor = kKilometres;
  // 1000 feet is the lowest listed altitude, so the speed doesn't grow with height and k 5 and k
  // 23 hold the same value. The screen keeps the typed 100, while the stored speed is divided by
  // the unit factor.
  f.enter(1, 8, "1000\r90\r100\r\r");
  EXPECT_EQ(f.at(8, 65, 7), "  100  ");
  f.expectWind(1, 5, 90, 100 / kKilometres);
  f.expectWind(1, 23, 90, 100 / kKilometres);
}

TEST(WindEntry, AnAltitudeGoesToTheNearestListedOneHalfwayToTheLower) {
  struct Case {
    const char* altitude;
    float speedAt5, speedAt6, speedAt7;  // 20 mph entered, spread from the index it went to
  };
  const Case cases[] = {
      {"1000", 20, 20, 20},
      {"2000", 20, 20, 20},  // halfway between 1000 and 3000
      {"2001", 20.0f / 3, 20, 100.0f / 3},
      {"3999", 20.0f / 3, 20, 100.0f / 3},
      {"4000", 20.0f / 3, 20, 100.0f / 3},  // halfway between 3000 and 5000
      {"4001", 4, 12, 20},
  };
  // The speed at k 5 to 7 reveals the index chosen. For 4001 feet it is k 7, so 20 mph at 5000
  // feet gives 20 * 1000 / 5000 = 4 at k 5 and 20 * 3000 / 5000 = 12 at k 6.
  for (const Case& c : cases) {
    WindEntryFixture f;
    f.enter(1, 8, (std::string(c.altitude) + "\r90\r20\r\r").c_str());
    EXPECT_FLOAT_EQ(f.state.winds.at(1, 5).speed, c.speedAt5) << c.altitude;
    EXPECT_FLOAT_EQ(f.state.winds.at(1, 6).speed, c.speedAt6) << c.altitude;
    EXPECT_FLOAT_EQ(f.state.winds.at(1, 7).speed, c.speedAt7) << c.altitude;
  }
}

TEST(WindEntry, TwoAltitudesJoinedByAStraightLine) {
  WindEntryFixture f;
  // 3000 and 7000 feet are k 6 and k 8. The line passes through north between them, giving 0
  // degrees at k 7, and runs on beyond both entries: 340 degrees at k 5 and 20 at k 9.
  f.enter(1, 8, "3000\r350\r30\r7000\r10\r50\r\r");
  EXPECT_EQ(f.at(9, 38, 7), "  7000 ");
  EXPECT_EQ(f.at(9, 52, 7), "  010  ");
  EXPECT_EQ(f.screen().cursorRow(), 10);
  // 30 at 350 and 50 at 010, two indices apart: 10 mph and 10 degrees (the shorter way) a step.
  f.expectWind(1, 5, 340, 20);
  f.expectWind(1, 7, 0, 40);
  f.expectWind(1, 9, 20, 60);
}

TEST(WindEntry, AltitudesOutsideTheListAreRefused) {
  WindEntryFixture f;
  // A refused altitude stays in its field, so the backspaces remove it, three for 500 and five for
  // 46000, before the next one is typed. The upper limit itself, 45000, is accepted and lands on k
  // 23.
  f.enter(1, 8, "500\r\b\b\b46000\r\b\b\b\b\b45000\r90\r20\r\r");
  EXPECT_EQ(f.platform.beeps(), 2);  // "Too big or too small", twice
  f.expectWind(1, 23, 90, 20);
}

TEST(WindEntry, DirectionAndSpeedMustBeEntered) {
  {
    WindEntryFixture f;
    f.platform.type("3000\r\r");
    // The second Enter meets an empty direction field, so the entry must still be waiting, with
    // the message on row 25.
    EXPECT_TRUE(f.runUntilIdle([&] { enterLegWinds(f.state, 1); }).waiting);
    EXPECT_EQ(f.trimmedRow(25), "Data must be entered.");
    EXPECT_EQ(f.foregroundAt(25, 1), kWarning);
  }
  WindEntryFixture f;
  // Direction and speed each get an Enter and an Escape while still empty, which makes the four
  // beeps. The numbers typed afterwards are taken as usual.
  f.enter(1, 8,
          "3000\r\r\x1b"
          "270\r\r\x1b"
          "30\r\r");
  EXPECT_EQ(f.platform.beeps(), 4);
  f.expectWind(1, 6, 270, 30);
  EXPECT_EQ(f.at(8, 52, 7), "  270  ");
}

TEST(WindEntry, EnterAloneKeepsTheLegsWinds) {
  for (const char* keys : {"\r", "\x1b"}) {
    WindEntryFixture f;
    f.setLegWinds(1, Wind{100, 20});
    // One index differs from the rest of the leg, so that any spreading would show as a changed
    // value. Escape at the altitude prompt must end the leg just as Enter does.
    f.state.winds.at(1, 9) = Wind{120, 35};
    f.enter(1, 8, keys);
    f.expectWind(1, 5, 100, 20);
    f.expectWind(1, 9, 120, 35);  // no spreading ran
    EXPECT_EQ(f.at(8, 38, 7), "       ");
    EXPECT_EQ(f.screen().cursorRow(), 9);
  }
}

TEST(WindEntry, TheNextLegAsksForThePreviousLegsWinds) {
  {
    WindEntryFixture f;
    f.platform.type("");
    f.runUntilIdle([&] {
      f.console.locate(9, 1);
      enterLegWinds(f.state, 2);
    });
    EXPECT_EQ(f.trimmedRow(24),
              "Do you wish to use winds aloft from the previous leg (Y=Yes, N=No)?");
    EXPECT_EQ(f.at(9, 1, 33), " 2    BOWRAL      B CANBERRA    C");
  }
  struct Case {
    const char* keys;
    bool copied;
  };
  // Y and Escape both copy the winds and need no Enter. After N the altitude prompt opens, and the
  // Enter that follows ends the leg with nothing entered, so leg 2 keeps its zero winds.
  for (const Case& c : {Case{"Y", true}, Case{"y", true}, Case{"\x1b", true}, Case{"N\r", false},
                        Case{"n\r", false}}) {
    WindEntryFixture f;
    f.setLegWinds(1, Wind{200, 40});
    f.enter(2, 9, c.keys);
    EXPECT_EQ(f.trimmedRow(24), "") << c.keys;
    EXPECT_EQ(f.screen().cursorRow(), 10) << c.keys;
    if (c.copied) {
      EXPECT_EQ(f.at(9, 38, 30), "winds same as for previous leg") << c.keys;
      f.expectWind(2, 5, 200, 40);
      f.expectWind(2, 23, 200, 40);
    } else {
      EXPECT_EQ(f.at(9, 38, 30), std::string(30, ' ')) << c.keys;
      f.expectWind(2, 5, 0, 0);
    }
  }
}

TEST(WindEntry, AltitudesReachingRow23ScrollTheScreenTwoLines) {
  WindEntryFixture f;
  // Two finished rows scroll four lines in all: the 3000 row moves from 23 to 21 and then 19, the
  // 5000 row from 23 to 21, and the last header line from row 6 to row 2.
  f.enter(1, 23, "3000\r270\r30\r5000\r280\r40\r\r");
  // Each finished row on row 23 scrolls two lines: the rows stand two apart.
  EXPECT_EQ(f.at(19, 38, 7), "  3000 ");
  EXPECT_EQ(f.at(19, 52, 7), "  270  ");
  EXPECT_EQ(f.trimmedRow(20), "");
  EXPECT_EQ(f.at(21, 38, 7), "  5000 ");
  EXPECT_EQ(f.at(21, 65, 7), "   40  ");
  EXPECT_EQ(f.trimmedRow(22), "");
  EXPECT_EQ(f.at(23, 1, 33), " 1    SYDNEY      S BOWRAL      B");
  EXPECT_EQ(f.screen().cursorRow(), 23);
  EXPECT_EQ(f.trimmedRow(2),
            "LEG---FROM----------TO------------(1000-45000)-----(0-359)------(0-249)");
  f.expectWind(1, 5, 260, 20);
  f.expectWind(1, 8, 290, 50);
}

TEST(WindEntry, ALegPastRow24ScrollsOneLine) {
  {
    WindEntryFixture f;
    f.setLegWinds(1, Wind{200, 40});
    f.enter(2, 24, "Y");
    // The leg on row 24 keeps its names after the question there, then moves up one row.
    EXPECT_EQ(f.at(23, 1, 33), " 2    BOWRAL      B CANBERRA    C");
    EXPECT_EQ(f.at(23, 38, 30), "winds same as for previous leg");
    EXPECT_EQ(f.trimmedRow(24), "");
    EXPECT_EQ(f.screen().cursorRow(), 24);
  }
  {
    WindEntryFixture f;
    // The finished altitude scrolls two lines, from row 24 to 22, and the next prompt then stands
    // on row 23 instead of 24.
    f.enter(2, 24, "N3000\r270\r30\r\r");
    EXPECT_EQ(f.at(22, 1, 33), " 2    BOWRAL      B CANBERRA    C");
    EXPECT_EQ(f.at(22, 38, 7), "  3000 ");
    EXPECT_EQ(f.at(23, 1, 2), " 2");
    EXPECT_EQ(f.screen().cursorRow(), 23);
  }
}

// Leg 2 cannot be flown at 5000 ft: 110 mph from the north against 150 mph of cruise.
struct AnalysisFixture : PlannerFixture {
  AnalysisFixture() {
    // The wind goes in before compute so that the flight log already holds the unflyable leg; k 7
    // is 5000 feet.
    state.winds.at(2, 7) = Wind{0, 110};
    compute();
    state.selectedLeg = 2;
  }
};

// Element r - 1 is screen row r, and the printout uses the same lines. In still air the 60 miles
// at 150 mph take 60 / 150 = 0.4 hours, shown as 0:24:00.
const std::vector<std::string> kLeg2Analysis = {
    "WINDS ALOFT ANALYSIS FOR LEG 2    FROM: BOWRAL      BWL    TO: CANBERRA    CB  ",
    "",
    "-----------ALT.-----TAS----WDIR-----WVEL------GS--------ETE------FUEL----------",
    "",
    "           1000     150     000      0.0     150     0:24:00      4.0",
    "           3000     150     000      0.0     150     0:24:00      4.0",
    "           5000     150     000    110.0     ***    ********   ******",
};

TEST(WindAnalysis, ShowsEveryAltitudeOfTheLegWithTheMenu) {
  AnalysisFixture f;
  EXPECT_TRUE(f.runUntilIdle([&] { runWindAnalysis(f.state); }).waiting);
  for (int r = 1; r <= 7; ++r)
    EXPECT_EQ(f.trimmedRow(r), PlannerFixture::trimmed(kLeg2Analysis[r - 1])) << "row " << r;
  EXPECT_EQ(f.foregroundAt(1, 35), kHighlight);  // "FROM:"
  EXPECT_EQ(f.foregroundAt(1, 45), kNormal);
  EXPECT_EQ(f.foregroundAt(1, 62), kHighlight);  // "TO:"
  // Column 46 is the first star of the ground speed and column 38 lies in the wind speed 110.0, so
  // the alarm colour must not cover the whole row.
  EXPECT_EQ(f.foregroundAt(7, 46), kAlarm);
  EXPECT_EQ(f.foregroundAt(7, 38), kNormal);
  EXPECT_EQ(f.trimmedRow(23),
            "Press C to change the winds aloft for this leg.        O=Output to the printer");
  EXPECT_EQ(f.trimmedRow(24),
            "Press F to go back to the flight plan display.           H=Help screen display");
  EXPECT_EQ(f.foregroundAt(23, 7), kHighlight);
  EXPECT_EQ(f.at(25, 1, 35), "***** check for incorrect wind data");
  EXPECT_EQ(f.screen().cursorColumn(), 79);
}

TEST(WindAnalysis, ALegThatCanBeFlownRaisesNoWarning) {
  AnalysisFixture f;
  // Leg 2 still has its 110 mph wind, so this also proves that the warning looks at the selected
  // leg alone.
  f.state.selectedLeg = 1;
  f.runUntilIdle([&] { runWindAnalysis(f.state); });
  EXPECT_EQ(f.trimmedRow(1),
            "WINDS ALOFT ANALYSIS FOR LEG 1    FROM: SYDNEY      SYD    TO: BOWRAL      BWL");
  EXPECT_EQ(f.trimmedRow(5),
            "           1000     150     000      0.0     150     0:12:48      4.2");
  EXPECT_EQ(f.trimmedRow(6),
            "           3000     150     000      0.0     150     0:14:24      4.6");
  EXPECT_EQ(f.trimmedRow(7),
            "           5000     150     000      0.0     150     0:16:00      5.0");
  EXPECT_EQ(f.trimmedRow(25), "");
  EXPECT_FALSE(f.state.windDataSuspect);
}

TEST(WindAnalysis, KeysOfTheAnalysis) {
  struct Case {
    const char* keys;
    int beeps;
  };
  for (const Case& c : {Case{"F", 0}, Case{"f", 0}, Case{"xF", 1}, Case{"\rf", 1}}) {
    AnalysisFixture f;
    f.platform.type(c.keys);
    EXPECT_EQ(f.runScreen(runWindAnalysis), PlannerScreen::kFlightPlan) << c.keys;
    EXPECT_EQ(f.platform.beeps(), 1 + c.beeps) << c.keys;  // the wind warning beeps too
  }
}

TEST(WindAnalysis, ChangeReentersTheLegAndRecomputesOnlyTheFlightLog) {
  PlannerFixture f;
  f.compute();
  f.state.selectedLeg = 2;
  // Written after compute, this odd value would be lost if the performance were worked out again.
  f.state.altitudes.row[5].endurance = 12345;  // the performance is not computed again
  // C starts the change, N declines the previous leg's winds, and the rest enters 110 mph from 0
  // degrees at 5000 feet. Spread in proportion, that gives 110 * 1000 / 5000 = 22 mph at k 5.
  f.platform.type("CN5000\r0\r110\r\r");
  EXPECT_TRUE(f.runUntilIdle([&] { runWindAnalysis(f.state); }).waiting);
  EXPECT_FLOAT_EQ(f.state.winds.at(2, 5).speed, 22);
  EXPECT_FLOAT_EQ(f.state.log.at(2, 7).legTime, kUnflyableTime);
  EXPECT_LT(f.state.log.at(2, 6).legTime, kUnflyableTime);
  EXPECT_FLOAT_EQ(f.state.altitudes.row[5].endurance, 12345);
  EXPECT_EQ(f.trimmedRow(1), PlannerFixture::trimmed(kLeg2Analysis[0]));
  EXPECT_EQ(f.trimmedRow(7), PlannerFixture::trimmed(kLeg2Analysis[6]));
  // 1000 ft: 22 mph from 000 true, -12.5 magnetic, 102.5 degrees off the course: wind
  // correction asin(22 sin 102.5 / 150) = 8.23 degrees, ground speed 153.22 mph,
  // INT(60 / 153.22 * 3600 + 0.5) = 1410 s, fuel 3.9.
  EXPECT_EQ(f.trimmedRow(5),
            "           1000     150     000     22.0     153     0:23:30      3.9");
}

TEST(WindAnalysisPrintout, PrintsTheTableAndFourEmptyLines) {
  AnalysisFixture f;
  // O asks for the printout and Y confirms it; afterwards the menu must be back and waiting for a
  // key.
  f.platform.type("OY");
  EXPECT_TRUE(f.runUntilIdle([&] { runWindAnalysis(f.state); }).waiting);
  std::vector<std::string> expected = kLeg2Analysis;
  expected.insert(expected.end(), 4, "");
  expectLines(f.printedLines(), expected);
  EXPECT_EQ(f.trimmedRow(23),
            "Press C to change the winds aloft for this leg.        O=Output to the printer");
}

TEST(WindAnalysisPrintout, PrinterFaultEndsThePrinting) {
  AnalysisFixture f;
  // The fault strikes at the fourth write, so three lines reach the printer. The table stays on
  // the screen with the message below it.
  f.console.files().faults().add({FileOp::kWrite, "LPT1:", 4, ErrorCondition::kOutOfPaper});
  f.platform.type("oy");
  f.runUntilIdle([&] { runWindAnalysis(f.state); });
  expectLines(f.printedLines(), {kLeg2Analysis[0], kLeg2Analysis[1], kLeg2Analysis[2]});
  EXPECT_EQ(f.trimmedRow(25), "Printer fault");
  EXPECT_EQ(f.trimmedRow(5), PlannerFixture::trimmed(kLeg2Analysis[4]));
}

}  // namespace
}  // namespace vx::planner::output_test
