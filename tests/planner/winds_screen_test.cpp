/*
 * Drives the entry of winds aloft and the analysis of one leg with scripted keys, then checks the
 * screen, the stored winds, the flight log and the printout. Entered altitudes go to an index of
 * the altitude list and are spread over the leg's other altitudes; the flight log is computed from
 * those winds, and the analysis shows it for the selected leg. The fixtures share one planner
 * state, so the altitude list must be computed before winds are entered, and winds set directly
 * must be in place before the log is computed. A WINDS.TXT in the working directory can supply
 * rows ahead of the typed ones.
 */
#include "planner/winds_screen.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "logic/planner/forecast_temperatures.h"
#include "logic/planner/plan_computation.h"
#include "tests/planner/output_fixture.h"

namespace vx::planner::output_test {
namespace {

// IFR eastbound: 1000, 3000, 5000 ... 27000, then 29000, 33000, 37000, 41000 and 45000 feet.
struct WindEntryFixture : PlannerFixture {
  // The entry matches typed altitudes against the altitude list, so the list has to exist before a
  // leg is entered.
  WindEntryFixture() { compute(); }
  // The entry of one leg, starting on the row given.
  testing::Outcome enter(int leg, int row, const char* keys) {
    // The keys are queued before the run because nothing can be typed while the screen function
    // has control.
    platform.type(keys);
    return run([&] {
      showWindEntryHeader(state);
      // enterLegWinds writes from the cursor's row onward. The header leaves the cursor on row 8,
      // so other starting rows have to be set after it.
      console.locate(row, 1);
      enterLegWinds(state, leg);
    });
  }
  // The index k counts altitudes in the list, not feet: 5 is 1000 ft, 6 is 3000 and so on to 18
  // for 27000, then 19 is 29000 and 23 is 45000.
  void expectWind(int leg, int k, float direction, float speed) {
    EXPECT_FLOAT_EQ(state.winds.at(leg, k).direction, direction) << "leg " << leg << " k " << k;
    EXPECT_FLOAT_EQ(state.winds.at(leg, k).speed, speed) << "leg " << leg << " k " << k;
  }
  // Fills the leg's whole range of indices, including those below 5 that the IFR list does not
  // use, so a copied or kept leg can be told from one that was spread.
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
    f.state.vfrFlight = c.vfr;
    // The flight rule has to be set before compute(), since the altitude list is built from it and
    // the header takes its limits from the list.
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
    EXPECT_EQ(f.screen().cursorRow(), 8);
  }
}

TEST(WindEntry, OneAltitudeIsWrittenBackAndSpreadOverTheList) {
  WindEntryFixture f;
  // Three fields make a row: altitude, direction, speed. The last Enter answers the next altitude
  // prompt with nothing and so ends the leg.
  f.enter(1, 8, "3000\r270\r30\r\r");
  EXPECT_EQ(f.at(8, 1, 2), " 1");
  // The 16-character name and identifier is cut to 13, which leaves one letter of the identifier.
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
  // The entry went to index 6. From there 30 mph scales by altitude: 30 * 1000 / 3000 = 10 at
  // index 5, 30 * 5000 / 3000 = 50 at index 7 and 70 at index 8.
  f.expectWind(1, 6, 270, 30);
  f.expectWind(1, 7, 270, 50);
  f.expectWind(1, 8, 270, 70);
}

TEST(WindEntry, SpeedsAreTypedInDisplayUnits) {
  WindEntryFixture f;
  f.state.unitFactor = kKilometres;
  f.enter(1, 8, "1000\r90\r100\r\r");
  EXPECT_EQ(f.at(8, 65, 7), "  100  ");
  // Winds are stored in mph whatever the display unit: 100 / 1.6093473 is about 62.1. An entry at
  // the lowest altitude is not scaled, so index 23 holds the same speed.
  f.expectWind(1, 5, 90, 100 / kKilometres);
  f.expectWind(1, 23, 90, 100 / kKilometres);
}

TEST(WindEntry, AnAltitudeGoesToTheNearestListedOneHalfwayToTheLower) {
  struct Case {
    const char* altitude;
    float speedAt5, speedAt6, speedAt7;  // 20 mph entered, spread from the index it went to
  };
  // The index an entry went to shows in the speeds: it holds the typed 20 there. 2001 goes to 3000
  // ft, giving 20 / 3 at 1000 ft and 100 / 3 at 5000 ft; 4001 goes to 5000 ft, giving 20 / 5 = 4
  // and 20 * 3 / 5 = 12 below it.
  const Case cases[] = {
      {"1000", 20, 20, 20},
      {"2000", 20, 20, 20},  // halfway between 1000 and 3000
      {"2001", 20.0f / 3, 20, 100.0f / 3},
      {"3999", 20.0f / 3, 20, 100.0f / 3},
      {"4000", 20.0f / 3, 20, 100.0f / 3},  // halfway between 3000 and 5000
      {"4001", 4, 12, 20},
  };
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
  f.enter(1, 8, "3000\r350\r30\r7000\r10\r50\r\r");
  EXPECT_EQ(f.at(9, 38, 7), "  7000 ");
  EXPECT_EQ(f.at(9, 52, 7), "  010  ");
  EXPECT_EQ(f.screen().cursorRow(), 10);
  // 30 at 350 and 50 at 010, two indices apart: 10 mph and 10 degrees (the shorter way) a step.
  f.expectWind(1, 5, 340, 20);
  // Index 7 lies midway between the entries: 350 + 10 is 360, stored as 0. Going the long way
  // round would give 180.
  f.expectWind(1, 7, 0, 40);
  // The line runs on past the highest entry with the same slope: 10 + 10 degrees and 50 + 10 mph
  // at 9000 ft.
  f.expectWind(1, 9, 20, 60);
}

TEST(WindEntry, AltitudesOutsideTheListAreRefused) {
  WindEntryFixture f;
  // A refused altitude stays in the field, so it is rubbed out with one backspace per digit before
  // the next try. 45000 shows that the upper limit itself is accepted.
  f.enter(1, 8, "500\r\b\b\b46000\r\b\b\b\b\b45000\r90\r20\r\r");
  EXPECT_EQ(f.platform.beeps(), 2);  // "Too big or too small", twice
  f.expectWind(1, 23, 90, 20);
}

TEST(WindEntry, DirectionAndSpeedMustBeEntered) {
  {
    WindEntryFixture f;
    f.platform.type("3000\r\r");
    // The message waits for a key, so this part runs until idle instead of to the end of the
    // entry.
    EXPECT_TRUE(f.runUntilIdle([&] { enterLegWinds(f.state, 1); }).waiting);
    EXPECT_EQ(f.trimmedRow(25), "Data must be entered.");
    EXPECT_EQ(f.foregroundAt(25, 1), kWarning);
  }
  WindEntryFixture f;
  // Direction and speed are each answered with two empty Enters and an Esc before the value, two
  // beeps per field. The literal is split after \x1b because a hex escape takes in all hex digits
  // that follow, so the 2 of 270 would become part of it.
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
    // One index differs from its neighbours, so spreading would show: a straight line through the
    // leg could not keep 120 at 35 among winds of 100 at 20.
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
    // The header is left out here. With no keys scripted the run stops at the question, before a
    // reply can clear row 24.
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
  // Esc counts as yes. After N the leg is entered normally, so those cases need an Enter to end it
  // at the empty altitude prompt.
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
      // Declining the copy and entering no altitude leaves leg 2 with the calm winds the state
      // started with.
      f.expectWind(2, 5, 0, 0);
    }
  }
}

TEST(WindEntry, AltitudesReachingRow23ScrollTheScreenTwoLines) {
  WindEntryFixture f;
  f.enter(1, 23, "3000\r270\r30\r5000\r280\r40\r\r");
  // Each finished row on row 23 scrolls two lines: the rows stand two apart.
  EXPECT_EQ(f.at(19, 38, 7), "  3000 ");
  // The 3000 ft row is finished on row 23, goes to 21, and is pushed to 19 when the 5000 ft row is
  // finished.
  EXPECT_EQ(f.at(19, 52, 7), "  270  ");
  EXPECT_EQ(f.trimmedRow(20), "");
  EXPECT_EQ(f.at(21, 38, 7), "  5000 ");
  EXPECT_EQ(f.at(21, 65, 7), "   40  ");
  EXPECT_EQ(f.trimmedRow(22), "");
  EXPECT_EQ(f.at(23, 1, 33), " 1    SYDNEY      S BOWRAL      B");
  EXPECT_EQ(f.screen().cursorRow(), 23);
  // Two finished rows scroll four lines in all, which takes this heading from row 6 to row 2.
  EXPECT_EQ(f.trimmedRow(2),
            "LEG---FROM----------TO------------(1000-45000)-----(0-359)------(0-249)");
  // From 270 at 30 on index 6 and 280 at 40 on index 7, the step is 10 degrees and 10 mph: down
  // one gives 260 at 20, up one 290 at 50.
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
    f.enter(2, 24, "N3000\r270\r30\r\r");
    // Begun on row 24, the finished row and the next prompt stand on 22 and 23, one apart and not
    // two as for a leg begun on row 23.
    EXPECT_EQ(f.at(22, 1, 33), " 2    BOWRAL      B CANBERRA    C");
    EXPECT_EQ(f.at(22, 38, 7), "  3000 ");
    EXPECT_EQ(f.at(23, 1, 2), " 2");
    EXPECT_EQ(f.screen().cursorRow(), 23);
  }
}

// W with a WINDS.TXT in the data directory (the working directory of the standard setup).
struct TripWindsFixture : WindEntryFixture {
  static WindsForecast forecastFor(std::vector<ForecastLeg> legs) {
    WindsForecast f;
    f.source = "GRIB2 kwbc gfs.t12z.pgrb2.0p25.f006";
    f.run = "2024-05-01T12:00Z";
    f.valid = "2024-05-01T18:00Z";
    f.trip = "1 of TRIPS.TRP";
    f.legs = std::move(legs);
    return f;
  }
  // Leg 1, Sydney to Bowral: 20 knots at 1000 ft from 270, 30 at 3000 from 280, 60 at
  // 39000 from 300.
  static ForecastLeg firstLeg() {
    // The leg names have to be the 13-character cut that the entry shows. Each row is feet,
    // degrees and knots; the entry turns knots into mph.
    return {"SYDNEY      S", "BOWRAL      B", {{1000, 270, 20}, {3000, 280, 30}, {39000, 300, 60}}};
  }
  void writeForecast(const WindsForecast& f) { dir.write("WINDS.TXT", encodeWindsFile(f)); }
  testing::Outcome enterTrip(const char* keys) {
    platform.type(keys);
    // enterTripWinds goes through the legs in turn and wants keys for them, so a short script ends
    // in a wait. That wait is what many of these tests look at.
    return runUntilIdle([&] { enterTripWinds(state); });
  }
};

TEST(ForecastWinds, ALegOfTheFileIsEnteredAsTypedAndMoreAltitudesAreAsked) {
  TripWindsFixture f;
  f.writeForecast(TripWindsFixture::forecastFor({TripWindsFixture::firstLeg()}));
  // No key yet: the forecast rows stand, and the altitude prompt waits on the row below.
  EXPECT_TRUE(f.enterTrip("").waiting);
  EXPECT_EQ(f.trimmedRow(4),
            "Forecast winds valid 2024-05-01T18:00Z from GRIB2 kwbc gfs.t12z.pgrb2.0p25.f006");
  EXPECT_EQ(f.foregroundAt(4, 1), kNormal);
  EXPECT_EQ(f.trimmedRow(6),
            "LEG---FROM----------TO------------(1000-45000)-----(0-359)------(0-249)");
  // 20 knots are 23.02 mph, 30 knots 34.52, 60 knots 69.05.
  EXPECT_EQ(f.row(8).substr(0, 72),
            " 1    SYDNEY      S BOWRAL      B      1000          270           23   ");
  EXPECT_EQ(f.at(9, 38, 34), "  3000          280           35  ");
  EXPECT_EQ(f.at(10, 38, 34), " 39000          300           69  ");
  EXPECT_EQ(f.at(11, 1, 33), " 1    SYDNEY      S BOWRAL      B");
  EXPECT_EQ(f.screen().cursorRow(), 11);
  EXPECT_EQ(f.trimmedRow(24), "") << "a leg with a forecast is not asked about the previous leg";

  // Enter alone ends the leg; leg 2 has no forecast and is asked for as today.
  TripWindsFixture g;
  g.writeForecast(TripWindsFixture::forecastFor({TripWindsFixture::firstLeg()}));
  EXPECT_TRUE(g.enterTrip("\r").waiting);
  EXPECT_EQ(g.trimmedRow(24),
            "Do you wish to use winds aloft from the previous leg (Y=Yes, N=No)?");
  // Leg 2 is written over row 11, where leg 1's unanswered altitude prompt stood.
  EXPECT_EQ(g.at(11, 1, 33), " 2    BOWRAL      B CANBERRA    C");
  // The winds are those the same rows typed by hand give.
  WindEntryFixture typed;
  // The rounded speeds 23, 35 and 69 are typed and the results compared exactly, so the forecast
  // must be entered as whole numbers; storing 23.02 or 34.52 would fail here.
  typed.enter(1, 8, "1000\r270\r23\r3000\r280\r35\r39000\r300\r69\r\r");
  for (int k = 0; k <= kLastAltitudeIndex; ++k) {
    EXPECT_EQ(g.state.winds.at(1, k).direction, typed.state.winds.at(1, k).direction) << k;
    EXPECT_EQ(g.state.winds.at(1, k).speed, typed.state.winds.at(1, k).speed) << k;
  }
}

// The entry takes speeds of 249 at most: a faster forecast wind is entered as 249 and the
// message line says so, in the pilot's units; the leg's other rows are as they were.
TEST(ForecastWinds, AForecastSpeedAboveTheEntrysLimitIsSaidNotCutSilently) {
  TripWindsFixture f;
  // 230 knots at 39000 ft are 264.7 mph.
  f.writeForecast(TripWindsFixture::forecastFor(
      {{"SYDNEY      S", "BOWRAL      B", {{1000, 270, 20}, {39000, 300, 230}}}}));
  EXPECT_TRUE(f.enterTrip("").waiting);
  EXPECT_EQ(f.at(9, 38, 34), " 39000          300          249  ");
  // The message gives 264.7 rounded to 265, while row 9 and the stored wind get 249.
  EXPECT_EQ(f.trimmedRow(25),
            "Leg 1: forecast wind 265 MPH at 39000 ft is above 249, entered as 249.");
  EXPECT_EQ(f.foregroundAt(25, 1), kWarning);
  f.expectWind(1, 5, 270, 23);

  // Within the limit nothing is said.
  TripWindsFixture g;
  g.writeForecast(TripWindsFixture::forecastFor({TripWindsFixture::firstLeg()}));
  EXPECT_TRUE(g.enterTrip("").waiting);
  EXPECT_EQ(g.trimmedRow(25), "");
}

TEST(ForecastWinds, ThePilotMayAddAltitudesAfterTheForecastRows) {
  TripWindsFixture f;
  f.writeForecast(TripWindsFixture::forecastFor({TripWindsFixture::firstLeg()}));
  // After the pilot's row, the first lone Enter ends leg 1, N declines the previous leg's winds
  // for leg 2, and the last Enter ends leg 2.
  f.enterTrip("5000\r200\r50\r\rN\r");
  EXPECT_EQ(f.at(11, 38, 34), "  5000          200           50  ");
  f.expectWind(1, 5, 270, 23);
  f.expectWind(1, 7, 200, 50);  // the pilot's own row, between the forecast's
  // 39000 ft lies halfway between 37000 and 41000, so it goes to the lower one, index 21.
  f.expectWind(1, 21, 300, 69);
}

TEST(ForecastWinds, OnlyTheLegsOfTheFileInTheirOrderAreEntered) {
  TripWindsFixture f;
  // The second leg in the file, and the first one turned round: leg 1 is typed by hand.
  ForecastLeg turned = TripWindsFixture::firstLeg();
  // With from and to exchanged the leg has the right names but the wrong direction, and it must
  // not be taken for leg 1.
  std::swap(turned.fromKey, turned.toKey);
  f.writeForecast(TripWindsFixture::forecastFor(
      {turned, {"BOWRAL      B", "CANBERRA    C", {{5000, 90, 10}}}}));
  // These keys cover leg 1 alone. Leg 2 gets its row from the file and then waits at the altitude
  // prompt on row 10.
  EXPECT_TRUE(f.enterTrip("3000\r10\r5\r\r").waiting);
  EXPECT_EQ(f.at(8, 38, 34), "  3000          010            5  ");
  EXPECT_EQ(f.at(9, 1, 72),
            " 2    BOWRAL      B CANBERRA    C      5000          090           12   ");
  EXPECT_EQ(f.trimmedRow(24), "");
  f.expectWind(1, 6, 10, 5);
  // 10 knots are 11.51 mph, entered as 12.
  f.expectWind(2, 7, 90, 12);
  EXPECT_EQ(f.screen().cursorRow(), 10);
}

// A file that is missing, made for another trip or defective leaves the entry as it is without
// one; a defective or unreadable file says so on row 4.
TEST(ForecastWinds, AFileThatCannotBeUsedChangesNothing) {
  TripWindsFixture reference;
  // This run has no WINDS.TXT. Its screen and winds are the standard each case below is held to,
  // using the same keys.
  reference.enterTrip("3000\r270\r30\r\rN\r");
  struct Case {
    const char* name;
    std::function<void(TripWindsFixture&)> prepare;
    const char* row4;
  };
  const Case cases[] = {
      {"another trip",
       [](TripWindsFixture& f) {
         f.writeForecast(
             TripWindsFixture::forecastFor({{"PERTH       P", "ALBANY      A", {{3000, 90, 10}}}}));
       },
       ""},
      {"defective",
       [](TripWindsFixture& f) {
         std::string text =
             encodeWindsFile(TripWindsFixture::forecastFor({TripWindsFixture::firstLeg()}));
         // The new text is as wide as the old, so the columns of the line stay in place and the
         // direction's range is what fails.
         text.replace(text.find("   280"), 6, "   999");
         f.dir.write("WINDS.TXT", text);
       },
       "WINDS.TXT not used: line 9: the direction is not 0 to 359"},
      {"no line end at all",
       [](TripWindsFixture& f) {
         // One unbroken line longer than the limit: the reader has to stop by size, since no line
         // end comes to stop it.
         f.dir.write("WINDS.TXT", std::string(kMaxWindsFileBytes + 5, 'x'));
       },
       "WINDS.TXT not used: the file is longer than 64 KB"},
      {"unreadable",
       [](TripWindsFixture& f) {
         f.writeForecast(TripWindsFixture::forecastFor({TripWindsFixture::firstLeg()}));
         f.platform.files().faults().add(
             {FileOp::kRead, "WINDS.TXT", 1, ErrorCondition::kDeviceIo});
       },
       "WINDS.TXT could not be read: enter the winds by hand."},
      // Neither holds the open nor gives bytes without end.
      {"a FIFO without a writer",
       [](TripWindsFixture& f) { ASSERT_EQ(::mkfifo((f.dir / "WINDS.TXT").c_str(), 0600), 0); },
       "WINDS.TXT could not be read: enter the winds by hand."},
      {"a device",
       [](TripWindsFixture& f) {
         std::filesystem::create_symlink("/dev/zero", f.dir / "WINDS.TXT");
       },
       "WINDS.TXT could not be read: enter the winds by hand."},
  };
  for (const Case& c : cases) {
    TripWindsFixture f;
    c.prepare(f);
    f.enterTrip("3000\r270\r30\r\rN\r");
    EXPECT_EQ(f.trimmedRow(4), c.row4) << c.name;
    // The colour is checked just where a message is expected; a trip that does not match leaves
    // row 4 empty.
    if (*c.row4 != '\0') {
      EXPECT_EQ(f.foregroundAt(4, 1), kHighlight) << c.name;
    }
    for (int r = 1; r <= 25; ++r) {
      if (r != 4) {
        EXPECT_EQ(f.row(r), reference.row(r)) << c.name << ", row " << r;
      }
    }
    for (int k = 0; k <= kLastAltitudeIndex; ++k)
      EXPECT_EQ(f.state.winds.at(1, k).speed, reference.state.winds.at(1, k).speed) << c.name;
  }
  EXPECT_EQ(reference.trimmedRow(4), "");
}

// Leg 2 cannot be flown at 5000 ft: 110 mph from the north against 150 mph of cruise.
struct AnalysisFixture : PlannerFixture {
  AnalysisFixture() {
    // The wind goes in before compute(), because the flight log reads the winds as it is computed.
    state.winds.at(2, 7) = Wind{0, 110};
    compute();
    state.selectedLeg = 2;
  }
};

// The rows keep their trailing blanks, as the printer gets them; comparisons with the screen trim
// both sides. A flyable row is 60 miles at 150 mph, 24 minutes, burning 10 an hour: 4.0.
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
  // Column 46 is the first star of the ground speed. The alarm colour is confined to what could
  // not be computed, so the wind speed at column 38 stays normal.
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
  f.state.selectedLeg = 1;
  f.runUntilIdle([&] { runWindAnalysis(f.state); });
  EXPECT_EQ(f.trimmedRow(1),
            "WINDS ALOFT ANALYSIS FOR LEG 1    FROM: SYDNEY      SYD    TO: BOWRAL      BWL");
  // The climb to 1000 ft takes 2 minutes at 500 fpm and covers 3 miles at 90 mph; the other 27
  // miles at 150 mph take 10.8, together 12:48. Fuel is 2 to start, 0.4 for the climb and 1.8 for
  // the cruise: 4.2.
  EXPECT_EQ(f.trimmedRow(5),
            "           1000     150     000      0.0     150     0:12:48      4.2");
  EXPECT_EQ(f.trimmedRow(6),
            "           3000     150     000      0.0     150     0:14:24      4.6");
  EXPECT_EQ(f.trimmedRow(7),
            "           5000     150     000      0.0     150     0:16:00      5.0");
  EXPECT_EQ(f.trimmedRow(25), "");
  // Leg 2 still has its unflyable altitude in this fixture, so the message and the flag depend on
  // the leg being shown.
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
    // An unknown key, Enter included, adds one beep and leaves the screen up for the F that
    // follows.
    EXPECT_EQ(f.platform.beeps(), 1 + c.beeps) << c.keys;  // the wind warning beeps too
  }
}

TEST(WindAnalysis, ChangeReentersTheLegAndRecomputesOnlyTheFlightLog) {
  PlannerFixture f;
  f.compute();
  f.state.selectedLeg = 2;
  // A marker value that no computation here would give: if the performance were computed again, it
  // would be overwritten.
  f.state.altitudes.row[5].endurance = 12345;  // the performance is not computed again
  // C opens the entry for leg 2, N declines leg 1's winds, and the lone Enter after the speed ends
  // the entry and brings the analysis back.
  f.platform.type("CN5000\r0\r110\r\r");
  EXPECT_TRUE(f.runUntilIdle([&] { runWindAnalysis(f.state); }).waiting);
  // One entry of 110 at 5000 ft scales to 110 / 5 = 22 at 1000 ft and 66 at 3000 ft, which leaves
  // both of those flyable.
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
  f.platform.type("OY");
  EXPECT_TRUE(f.runUntilIdle([&] { runWindAnalysis(f.state); }).waiting);
  std::vector<std::string> expected = kLeg2Analysis;
  expected.insert(expected.end(), 4, "");
  // The printed lines are compared untrimmed, trailing blanks included.
  expectLines(f.printedLines(), expected);
  EXPECT_EQ(f.trimmedRow(23),
            "Press C to change the winds aloft for this leg.        O=Output to the printer");
}

// With forecast temperatures the printed analysis gives each altitude's deviation from the
// standard after the fuel, at column 72; the screen keeps its layout.
TEST(WindAnalysisPrintout, ForecastTemperaturesAddEachAltitudesDeviation) {
  AnalysisFixture f;
  // 5 C above the standard 13 C at 1000 ft, 3 C below the standard 5 C at 5000 ft, on both legs.
  const std::vector<ForecastWind> rows = {{1000, 0, 0, 180}, {5000, 0, 0, 20}};
  WindsForecast forecast;
  forecast.legs = {{"SYDNEY      S", "BOWRAL      B", rows},
                   {"BOWRAL      B", "CANBERRA    C", rows}};
  f.state.temperatures = tripTemperatures(forecast, f.state.route);
  // The temperatures are set after the fixture has computed its results, so the altitudes are
  // computed again for them to take effect.
  computeAllAltitudes(f.state, f.state.route, f.state.aircraft.airspeedFactor);
  f.platform.type("OY");
  EXPECT_TRUE(f.runUntilIdle([&] { runWindAnalysis(f.state); }).waiting);
  const std::vector<std::string> printed = f.printedLines();
  ASSERT_EQ(printed.size(), 7u + 4u);
  // 3000 ft has no row of its own: halfway between 18 C and 2 C is 10 C, about 1 above the
  // standard 9 C.
  const char* deviations[] = {"ISA+5", "ISA+1", "ISA-3"};
  for (int i = 0; i < 3; ++i) {
    const std::string screenRow = f.trimmedRow(5 + i);
    EXPECT_EQ(screenRow.find("ISA"), std::string::npos) << screenRow;
    std::string expected = screenRow;
    // Padding to 71 characters puts the deviation at column 72 whatever the length of the trimmed
    // row.
    expected.resize(71, ' ');
    EXPECT_EQ(printed[static_cast<std::size_t>(4 + i)], expected + deviations[i]);
  }
  for (std::size_t r = 0; r < 3; ++r)
    EXPECT_EQ(printed[r], kLeg2Analysis[r]);
}

TEST(WindAnalysisPrintout, PrinterFaultEndsThePrinting) {
  AnalysisFixture f;
  // The fourth write fails. Each line is one write, so three lines get through, and neither the
  // rest of the table nor the empty lines follow.
  f.console.files().faults().add({FileOp::kWrite, "LPT1:", 4, ErrorCondition::kOutOfPaper});
  f.platform.type("oy");
  f.runUntilIdle([&] { runWindAnalysis(f.state); });
  expectLines(f.printedLines(), {kLeg2Analysis[0], kLeg2Analysis[1], kLeg2Analysis[2]});
  EXPECT_EQ(f.trimmedRow(25), "Printer fault");
  EXPECT_EQ(f.trimmedRow(5), PlannerFixture::trimmed(kLeg2Analysis[4]));
}

}  // namespace
}  // namespace vx::planner::output_test
