/*
 * Checks how SKYROUTE.NAV is read into a PlannerRoute, with good, damaged and absent files and
 * with drive faults. Each test builds a harness with its own directory, writes a file image there,
 * queues faults and key presses, and then lets readIn run the reader until it returns or waits for
 * a key. What counts afterwards is the optional result, the route and the text on the screen rows.
 * Faults and keys have to be in place before readIn, because the run does not pause for the test.
 */
#include "planner/flight_log_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "tests/planner/driver_fixtures.h"
#include "tests/support/row_text.h"

namespace vx::planner {
namespace {

using testing::trimmed;

using testing::Harness;
namespace fx = driver_fixtures;

// The result is set when readFlightLogFile returns. If the reader is still waiting for a key, or
// has ended the program, it stays empty, and that is how the tests tell a stop from an answer.
struct ReadRun {
  testing::Outcome outcome;
  std::optional<FlightLogFileResult> result;
  PlannerRoute route;
};

ReadRun readIn(Harness& h, const SetupRecord& setup) {
  ReadRun run;
  run.outcome =
      h.runUntilIdle([&] { run.result = readFlightLogFile(h.console, setup, run.route); });
  return run;
}

// Byte 4 of the header holds the record length. The image is taken by value, so the caller's copy
// keeps its own length.
std::vector<std::uint8_t> withRecordLength(std::vector<std::uint8_t> image, std::uint8_t length) {
  image[4] = length;
  return image;
}

// Each defect ends on the same stop screen: the run is waiting, yet no result came back. An empty
// file is gone afterwards, just as if it had not been there, while a file with contents stays on
// the disk however wrong it is.
TEST(ReadFlightLogFile, StopsOnAMissingOrDefectiveFile) {
  struct Case {
    const char* name;
    std::optional<std::vector<std::uint8_t>> contents;  // nothing: no file
    bool leftBehind;
  };
  std::vector<std::uint8_t> wrongMagic = fx::routeImage();
  // Each image differs from a good one in a single respect, so a failing case points to one check:
  // the fourth magic byte here, the waypoint count in byte 8 below.
  wrongMagic[3] = '2';
  std::vector<std::uint8_t> tooMany = fx::routeImage();
  tooMany[8] = 18;
  std::vector<std::uint8_t> cutShort = fx::routeImage();
  cutShort.resize(2 * kFlightLogRecordLength);  // header says 3 waypoints, one is there
  const Case cases[] = {
      {"missing", std::nullopt, false},
      {"empty", std::vector<std::uint8_t>{}, false},
      {"wrong magic", wrongMagic, true},
      {"record length 41", withRecordLength(fx::routeImage(), 41), true},
      {"18 waypoints", tooMany, true},
      {"records missing", cutShort, true},
  };
  for (const Case& c : cases) {
    Harness h(ProgramId::kPlanner);
    if (c.contents) h.dir.write("SKYROUTE.NAV", *c.contents);
    const ReadRun run = readIn(h, fx::plannerSetup());
    EXPECT_TRUE(run.outcome.waiting) << c.name;
    EXPECT_FALSE(run.result) << c.name;
    EXPECT_EQ(trimmed(h.row(25)), "File SKYROUTE.NAV missing or defective.") << c.name;
    EXPECT_EQ(h.screen().cell(25, 1).foreground, h.console.colors.messageForeground) << c.name;
    EXPECT_EQ(trimmed(h.row(12)),
              "Do NOT try to use this copy of the program.  If you can't fix the")
        << c.name;
    EXPECT_EQ(trimmed(h.row(14)), "Press the Esc key to return to DOS.") << c.name;
    EXPECT_EQ(h.dir.exists("SKYROUTE.NAV"), c.leftBehind) << c.name;
    EXPECT_GE(h.platform.beeps(), 1) << c.name;
  }
}

// The count in the header decides how much is read: 3 waypoints are loaded although a fourth
// record of 0xEE bytes follows them.
TEST(ReadFlightLogFile, LoadsTheWaypointsAndIgnoresLaterRecords) {
  Harness h(ProgramId::kPlanner);
  std::vector<std::uint8_t> image = fx::routeImage(5280);
  image.insert(image.end(), kFlightLogRecordLength, 0xEE);  // left from a longer trip
  image[6] = 0x7F;                                          // offset 6 is not looked at
  h.dir.write("SKYROUTE.NAV", image);
  const ReadRun run = readIn(h, fx::plannerSetup());
  ASSERT_EQ(run.result, FlightLogFileResult::kLoaded);
  ASSERT_EQ(run.route.waypointCount, 3);
  EXPECT_EQ(run.route.waypoint[0].nameAndIdent, "DENVER      DEN ");
  EXPECT_EQ(run.route.waypoint[2].nameAndIdent, "SIDNEY      SNY ");
  EXPECT_FLOAT_EQ(run.route.waypoint[0].elevation, 5280);
  // The file stores the variation in minutes and the route holds degrees: -300 / 60 = -5.
  EXPECT_FLOAT_EQ(run.route.waypoint[1].variation, -5);  // -300 minutes
  EXPECT_FLOAT_EQ(run.route.waypoint[1].legCourse, 85);
  EXPECT_FLOAT_EQ(run.route.waypoint[2].legDistance, 80);
  EXPECT_EQ(h.dir.read("SKYROUTE.NAV"), image) << "the planner never writes the file";
}

TEST(ReadFlightLogFile, LooksOnTheDataPath) {
  Harness h(ProgramId::kPlanner);
  std::filesystem::create_directory(h.dir / "VXDATA");
  h.dir.write("VXDATA/SKYROUTE.NAV", fx::routeImage(100));
  SetupRecord setup = fx::plannerSetup();
  // The path is 8 characters long and fills columns 41 to 48 exactly; the path start then names
  // column 41. The elevation of 100 marks this file as the one that was read.
  setup.setColumns(41, 48, "\\VXDATA\\");
  setup.setPathStart(static_cast<char>(41));
  const ReadRun run = readIn(h, setup);
  ASSERT_EQ(run.result, FlightLogFileResult::kLoaded);
  EXPECT_FLOAT_EQ(run.route.waypoint[0].elevation, 100);
  EXPECT_FALSE(h.dir.exists("SKYROUTE.NAV"));
}

// The nth call of the given operation fails once, so Enter repeats the reading with success and
// Esc gives kCancelled.
TEST(ReadFlightLogFile, DriveNotReadyOffersRetryOrCancel) {
  struct Case {
    FileOp op;
    int nth;
    const char* keys;
    std::optional<FlightLogFileResult> result;
  };
  const Case cases[] = {
      {FileOp::kOpen, 1, "\r", FlightLogFileResult::kLoaded},
      {FileOp::kOpen, 1, "\x1b", FlightLogFileResult::kCancelled},
      {FileOp::kLength, 1, "\x1b", FlightLogFileResult::kCancelled},
      {FileOp::kRead, 2, "\r", FlightLogFileResult::kLoaded},
      {FileOp::kRead, 3, "\x1b", FlightLogFileResult::kCancelled},
  };
  for (const Case& c : cases) {
    Harness h(ProgramId::kPlanner);
    h.dir.write("SKYROUTE.NAV", fx::routeImage());
    h.platform.files().faults().add({c.op, "SKYROUTE.NAV", c.nth, ErrorCondition::kNotReady});
    // The prompt as it stands before the answer.
    Harness shown(ProgramId::kPlanner);
    // This second harness gets the same fault but no keys, so it halts at the prompt, which the
    // answered run has already cleared from its screen.
    shown.dir.write("SKYROUTE.NAV", fx::routeImage());
    shown.platform.files().faults().add({c.op, "SKYROUTE.NAV", c.nth, ErrorCondition::kNotReady});
    readIn(shown, fx::plannerSetup());
    EXPECT_EQ(trimmed(shown.row(25)), "Disk drive not ready.") << c.keys;
    EXPECT_EQ(trimmed(shown.row(24)), "Press Enter to try again, or Esc to cancel.") << c.keys;

    h.platform.type(c.keys);
    const ReadRun run = readIn(h, fx::plannerSetup());
    EXPECT_EQ(run.result, c.result) << static_cast<int>(c.op) << " " << c.nth;
    // A retry after a failed second read must still give 3 waypoints, not the earlier ones counted
    // twice.
    if (c.result == FlightLogFileResult::kLoaded) {
      EXPECT_EQ(run.route.waypointCount, 3);
    }
    EXPECT_EQ(trimmed(h.row(24)), "") << "the prompt is cleared";
  }
}

// A refused opening is treated like a damaged file although the file is there and sound. A device
// error during a read is different: it ends the program with the abnormal-end report.
TEST(ReadFlightLogFile, RefusedOpeningIsADefectiveFile) {
  for (ErrorCondition condition :
       {ErrorCondition::kDiskFull, ErrorCondition::kTooManyFiles, ErrorCondition::kAccessDenied}) {
    Harness h(ProgramId::kPlanner);
    h.dir.write("SKYROUTE.NAV", fx::routeImage());
    h.platform.files().faults().add({FileOp::kOpen, "SKYROUTE.NAV", 1, condition});
    const ReadRun run = readIn(h, fx::plannerSetup());
    EXPECT_FALSE(run.result);
    EXPECT_EQ(trimmed(h.row(25)), "File SKYROUTE.NAV missing or defective.");
  }
  Harness other(ProgramId::kPlanner);
  other.dir.write("SKYROUTE.NAV", fx::routeImage());
  other.platform.files().faults().add(
      {FileOp::kRead, "SKYROUTE.NAV", 1, ErrorCondition::kDeviceIo});
  readIn(other, fx::plannerSetup());
  EXPECT_NE(other.row(20).find("PROGRAM VXLANNR3.10 ENDED ABNORMALLY"), std::string::npos)
      << other.screen().dump();
  EXPECT_NE(other.row(20).find("  57  AT LINE  6102."), std::string::npos) << other.row(20);
}

// Closing ends the reading: a drive that is not ready there gets the same retry or cancel
// instead of the abnormal-end report.
TEST(ReadFlightLogFile, DriveNotReadyAtTheCloseOffersRetryOrCancel) {
  // The records have been read by the time the close fails, yet Esc still yields kCancelled and
  // not kLoaded.
  for (const auto& [keys, result] : {std::pair{"\r", FlightLogFileResult::kLoaded},
                                     std::pair{"\x1b", FlightLogFileResult::kCancelled}}) {
    Harness h(ProgramId::kPlanner);
    h.dir.write("SKYROUTE.NAV", fx::routeImage());
    h.platform.files().faults().add({FileOp::kClose, "SKYROUTE.NAV", 1, ErrorCondition::kNotReady});
    Harness shown(ProgramId::kPlanner);
    shown.dir.write("SKYROUTE.NAV", fx::routeImage());
    shown.platform.files().faults().add(
        {FileOp::kClose, "SKYROUTE.NAV", 1, ErrorCondition::kNotReady});
    readIn(shown, fx::plannerSetup());
    EXPECT_EQ(trimmed(shown.row(25)), "Disk drive not ready.");
    EXPECT_EQ(trimmed(shown.row(24)), "Press Enter to try again, or Esc to cancel.");

    h.platform.type(keys);
    const ReadRun run = readIn(h, fx::plannerSetup());
    EXPECT_EQ(run.result, result);
    if (result == FlightLogFileResult::kLoaded) {
      EXPECT_EQ(run.route.waypointCount, 3);
    }
  }
}

}  // namespace
}  // namespace vx::planner
