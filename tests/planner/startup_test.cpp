/*
 * Starts the planner in a working directory with a prepared setup file and flight log, and checks
 * where it ends up: handing over to another program, stopped at a message, or waiting on the
 * aircraft screen. A PlannerRun writes both files when it is made, so a test that needs other
 * contents overwrites or removes them before start(). Keys are scripted before start() as well,
 * because the run ends as soon as a key is wanted that was not scripted.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/planner/planner_run.h"

namespace vx::planner {
namespace {

namespace fx = driver_fixtures;

TEST(PlannerStart, AnUnhandedStartGoesToTheStartProgramWithoutWriting) {
  PlannerRun p('@');
  const testing::Outcome outcome = p.start();
  EXPECT_EQ(outcome.started, "VX3");
  EXPECT_EQ(trimmed(p.row(23)), "One moment please, loading program ...");
  // The letter '@' stands for no hand-over. The whole image is compared, so even rewriting the
  // letter on this path would fail.
  EXPECT_EQ(p.dir.read("VXSETUP3.CTL"), p.setupFile);
}

TEST(PlannerStart, RefusesASetupFileWithout31RecordsFollowing) {
  PlannerRun p;
  std::vector<std::uint8_t> image = p.setupFile;
  // Byte 8 holds the count of records that follow; 30 is one short.
  image[8] = 30;
  p.dir.write("VXSETUP3.CTL", image);
  const testing::Outcome outcome = p.start();
  EXPECT_TRUE(outcome.waiting);
  EXPECT_EQ(trimmed(p.row(25)), "File VXSETUP3.CTL missing or defective.");
  EXPECT_EQ(p.dir.read("VXSETUP3.CTL"), image);
}

TEST(PlannerStart, WritesTheLetterAtOnceAndStopsOnAMissingOrDefectiveFlightLog) {
  struct Case {
    const char* name;
    std::optional<std::vector<std::uint8_t>> route;
    bool left;
  };
  std::vector<std::uint8_t> defective = fx::routeImage();
  defective[0] = 'X';
  for (const Case& c :
       {Case{"missing", std::nullopt, false}, Case{"empty", std::vector<std::uint8_t>{}, false},
        Case{"defective", defective, true}}) {
    PlannerRun p;
    std::filesystem::remove(p.dir / "SKYROUTE.NAV");
    if (c.route) p.dir.write("SKYROUTE.NAV", *c.route);
    const testing::Outcome outcome = p.start();
    EXPECT_TRUE(outcome.waiting) << c.name;
    EXPECT_EQ(trimmed(p.row(25)), "File SKYROUTE.NAV missing or defective.") << c.name;
    EXPECT_EQ(trimmed(p.row(14)), "Press the Esc key to return to DOS.") << c.name;
    // Content that fails the check stays on disk, while an empty file is gone afterwards and a
    // missing one does not come back as a new empty file.
    EXPECT_EQ(p.dir.exists("SKYROUTE.NAV"), c.left) << c.name;
    // The 'F' is replaced before the flight log is accepted, so a failed start does not leave the
    // hand-over in force.
    EXPECT_EQ(p.setupOnDisk().handOverLetter(), '@') << c.name;
  }
}

TEST(PlannerStart, CancelAtTheNotReadyPromptReturnsToTheTripScreen) {
  PlannerRun p;
  p.platform.files().faults().add({FileOp::kOpen, "SKYROUTE.NAV", 1, ErrorCondition::kNotReady});
  p.platform.type("\x1b");
  const testing::Outcome outcome = p.start();
  EXPECT_EQ(outcome.started, "VXNAVIG3");
  EXPECT_EQ(p.setupOnDisk().handOverLetter(), 'T');
  EXPECT_EQ(trimmed(p.row(23)), "One moment please, loading program ...");
  std::vector<std::uint8_t> expected = p.setupFile;
  // Byte 14 is the hand-over letter.
  expected[14] = 'T';
  EXPECT_EQ(p.dir.read("VXSETUP3.CTL"), expected) << "nothing else of the file changes";
}

TEST(PlannerStart, ShowsTheAircraftOfTheSetupRecordInItsScheme) {
  struct Case {
    std::int16_t selectedAircraft;
    const char* box;
    const char* identifier;
  };
  // The stored number is one above the box shown: 2 to 4 give boxes 1 to 3. The out-of-range 7 and
  // 0 fall back to box 1.
  for (const Case& c : {Case{2, " 1 of 3", "N4417T  "}, Case{3, " 2 of 3", "N2238R  "},
                        Case{4, " 3 of 3", "        "}, Case{7, " 1 of 3", "N4417T  "},
                        Case{0, " 1 of 3", "N4417T  "}}) {
    PlannerRun p;
    SetupRecord setup = p.setup;
    setup.setSelectedAircraft(c.selectedAircraft);
    setup.setColorSchemeDigit('2');
    p.dir.write("VXSETUP3.CTL", fx::setupImage(setup));
    const testing::Outcome outcome = p.start();
    EXPECT_TRUE(outcome.waiting);
    EXPECT_EQ(p.at(25, 65, 15), std::string("Aircraft") + c.box) << c.selectedAircraft;
    EXPECT_EQ(p.at(1, 50, 8), c.identifier) << c.selectedAircraft;
    EXPECT_EQ(p.screen().cell(2, 20).background, 1) << "white on blue";
    EXPECT_EQ(p.screen().cell(22, 1).foreground, 14) << "the rule in the highlight colour";
    const SetupRecord onDisk = p.setupOnDisk();
    EXPECT_EQ(onDisk.handOverLetter(), '@');
    EXPECT_EQ(onDisk.selectedAircraft(), c.selectedAircraft) << "not written at the start";
  }
}

TEST(PlannerStart, TheDepartureTemperatureIsTheStandardOneForAllThree) {
  struct Case {
    int elevation;
    const char* shown;
  };
  // INT(59 - 0.0036 e + 0.5): 5280 ft gives 40, sea level 59, 10000 ft 23, -200 ft 60.
  for (const Case& c :
       {Case{5280, " 40 "}, Case{0, " 59 "}, Case{10000, " 23 "}, Case{-200, " 60 "}}) {
    // Zero, one or two PgDn presses reach the three aircraft. For 5280 ft each shows 59 - 19.008 +
    // 0.5 = 40.492, cut to 40.
    for (int pages = 0; pages < 3; ++pages) {
      PlannerRun p;
      p.dir.write("SKYROUTE.NAV", fx::routeImage(c.elevation));
      for (int i = 0; i < pages; ++i)
        p.pgDn();
      p.start();
      EXPECT_EQ(p.at(21, 59, 4), c.shown) << c.elevation << " aircraft" << p.at(25, 73, 2);
    }
  }
}

}  // namespace
}  // namespace vx::planner
