// The maintenance program's start: the start letter, the navaid file and the trip file loaded,
// converted or made new, and the first screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/core/record_fields.h"
#include "navig/navaid/navaid_file.h"
#include "navig/trip/trip_file.h"
#include "tests/navig/navaid/navig_fixture.h"

namespace vx {
namespace {

using testing::keyOf;
using testing::NavigFixture;
using testing::numberedNavaids;
using testing::StateFixture;
using testing::trimmed;

constexpr const char* kNavaidHeading = "NAVIGATION AID SCREEN - RELEASE 3.10";

std::int16_t int16At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  return getInt16(std::span<const std::uint8_t>(bytes), offset);
}

TEST(StartUp, AnAtLetterGoesToTheStartProgramTouchingNoDataFile) {
  NavigFixture f('@');
  const auto outcome = f.start();
  EXPECT_EQ(outcome.started, "VX3");
  EXPECT_FALSE(f.dir.exists("TEXAS.NAV"));
  EXPECT_FALSE(f.dir.exists("TRIPS.TRP"));
}

TEST(StartUp, AnEmptyNavaidFileGoesStraightIntoAdding) {
  NavigFixture f;
  f.writeNavaids({});
  f.writeTrips();
  f.start();
  EXPECT_EQ(f.at(1, 22, 36), kNavaidHeading);
  EXPECT_EQ(f.row(3), std::string(80, '-'));
  EXPECT_EQ(trimmed(f.row(20)), "Enter name of navigation aid (or other waypoint):");
  EXPECT_EQ(trimmed(f.row(19)), "") << "the separator and the menu come after the add";
  EXPECT_EQ(trimmed(f.row(21)), "");
}

TEST(StartUp, WithNoEntriesEveryMovementKeySaysSo) {
  for (const char* keys : {"2", "8", "4", "6", "3", "9", "7", "1", "~D", "~E"}) {
    NavigFixture f;
    f.writeNavaids({});
    f.writeTrips();
    f.start(std::string("\x1b") + keys);  // Esc ends the add at its name
    EXPECT_EQ(trimmed(f.row(25)), "This file does not have any data.") << keys;
    EXPECT_EQ(f.row(19), std::string(80, '-')) << keys;
    EXPECT_EQ(f.at(24, 1, 44), "Press appropriate key for required function:") << keys;
    EXPECT_EQ(f.at(24, 53, 27), " TEXAS     is   0/1279 full") << keys;
  }
}

TEST(StartUp, NoNavaidFileAsksForANewOneAndLeavesNoFileOnNo) {
  for (const char* answer : {"n", "N", "\x1b"}) {
    NavigFixture f;
    f.writeTrips();
    const auto outcome = f.start(answer);
    EXPECT_EQ(outcome.started, "VXMMENU3") << answer;
    EXPECT_EQ(f.storedSetup().handOverLetter(), 'S') << answer;
    EXPECT_FALSE(f.dir.exists("TEXAS.NAV")) << answer;
  }
  NavigFixture asked;
  asked.start();
  EXPECT_EQ(trimmed(asked.row(22)), "Do you wish to start a NEW navaid file (Y=Yes, N=No)?");
  EXPECT_EQ(trimmed(asked.row(25)), "Navaid file not found.");
  EXPECT_FALSE(asked.dir.exists("TEXAS.NAV")) << "no empty file is left behind";
}

TEST(StartUp, YesWritesAFullNewNavaidFileThenAsksForTheTripFile) {
  NavigFixture f;
  f.start("y");
  const auto bytes = f.dir.read("TEXAS.NAV");
  ASSERT_EQ(bytes.size(), 1280u * 32u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "VXN3");
  EXPECT_EQ(int16At(bytes, 4), 32);
  EXPECT_EQ(int16At(bytes, 6), 1279);
  EXPECT_EQ(int16At(bytes, 8), 0);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 10, bytes.begin() + 32),
            std::vector<std::uint8_t>(22, 0));
  const NavaidBytes empty = emptyNavaid().bytes();
  for (std::size_t r = 1; r < 1280; ++r) {
    ASSERT_TRUE(std::equal(empty.begin(), empty.end(), bytes.begin() + 32 * r)) << r;
  }
  EXPECT_EQ(trimmed(f.row(22)), "Do you wish to start a NEW trip file (Y=Yes, N=No)?");
  EXPECT_EQ(trimmed(f.row(25)), "Trip file not found.");
}

TEST(StartUp, NoTripFileOnNoLeavesForTheMasterMenuWithoutAFile) {
  for (const char* answer : {"n", "\x1b"}) {
    NavigFixture f;
    f.writeNavaids(numberedNavaids(2));
    const auto outcome = f.start(answer);
    EXPECT_EQ(outcome.started, "VXMMENU3");
    EXPECT_FALSE(f.dir.exists("TRIPS.TRP"));
  }
  NavigFixture empty;
  empty.writeNavaids(numberedNavaids(2));
  empty.dir.write("TRIPS.TRP", std::vector<std::uint8_t>{});
  empty.start();
  EXPECT_EQ(trimmed(empty.row(25)), "Trip file not found.");
  EXPECT_EQ(trimmed(empty.row(22)), "Do you wish to start a NEW trip file (Y=Yes, N=No)?");
  EXPECT_FALSE(empty.dir.exists("TRIPS.TRP")) << "the empty file is deleted";
}

TEST(StartUp, YesWritesANewTripFileAndShowsTheNavaids) {
  NavigFixture f;
  f.writeNavaids(numberedNavaids(2));
  f.start("y");
  const auto bytes = f.dir.read("TRIPS.TRP");
  ASSERT_EQ(bytes.size(), 8192u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "VXT3");
  EXPECT_EQ(int16At(bytes, 4), 256);
  EXPECT_EQ(int16At(bytes, 6), 30);
  EXPECT_EQ(int16At(bytes, 8), 30);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 10, bytes.end()),
            std::vector<std::uint8_t>(8192 - 10, 0));
  EXPECT_EQ(f.at(1, 22, 36), kNavaidHeading);
  EXPECT_EQ(f.at(4, 2, 5), "N0001");
  EXPECT_FALSE(f.dir.exists("TRIPS.TR$"));
}

// An earlier-layout record: name, MBF longitude, latitude, variation in degrees, elevation,
// frequency.
std::vector<std::uint8_t> earlierRecord(const std::string& name, float variationDegrees,
                                        float frequency) {
  std::vector<std::uint8_t> record(32, 0);
  putText(record, 0, 12, name);
  putMbf(record, 12, 97.25f);
  putMbf(record, 16, 30.5f);
  putMbf(record, 20, variationDegrees);
  putMbf(record, 24, 600.0f);
  putMbf(record, 28, frequency);
  return record;
}

TEST(StartUp, AnEarlierLayoutFileIsRewrittenInFullAtOnce) {
  NavigFixture f;
  std::vector<std::uint8_t> image(32, 0);
  putMbf(image, 16, 2.0f);
  for (const auto& record :
       {earlierRecord("ALPHA", 8.0f, 108.05f), earlierRecord("BRAVO", -15.5f, 350.0f)}) {
    image.insert(image.end(), record.begin(), record.end());
  }
  f.dir.write("TEXAS.NAV", image);
  f.writeTrips();
  f.start();
  const auto bytes = f.dir.read("TEXAS.NAV");
  ASSERT_EQ(bytes.size(), 1280u * 32u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "VXN3");
  EXPECT_EQ(int16At(bytes, 6), 1279);
  EXPECT_EQ(int16At(bytes, 8), 2);
  EXPECT_EQ(std::string(bytes.begin() + 32, bytes.begin() + 48), "ALPHA           ");
  EXPECT_EQ(int16At(bytes, 32 + 28), 8644);
  EXPECT_EQ(std::string(bytes.begin() + 64, bytes.begin() + 76), "BRAVO       ");
  EXPECT_EQ(int16At(bytes, 64 + 24), -930);
  EXPECT_EQ(int16At(bytes, 64 + 28), 350);
  EXPECT_EQ(f.at(4, 2, 5), "ALPHA");
  EXPECT_EQ(f.at(5, 2, 5), "BRAVO");
}

TEST(StartUp, NavaidFilesThatCannotBeUsedEndTheProgram) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> image;
  };
  auto tooLong = testing::navaidFileImage(numberedNavaids(1), 1279, 1279);
  tooLong.push_back(0);
  auto tooShort = testing::navaidFileImage(numberedNavaids(5), 31);
  tooShort.resize(3 * std::size_t{kNavaidRecordLength});
  const Case cases[] = {
      {"count above the maximum", testing::navaidFileImage(numberedNavaids(5), 3)},
      {"one byte above 1280 records", tooLong},
      {"a count of 5 over 2 records", tooShort},
  };
  for (const Case& c : cases) {
    NavigFixture f;
    f.dir.write("TEXAS.NAV", c.image);
    f.writeTrips();
    const auto waiting = f.start();
    EXPECT_TRUE(waiting.waiting) << c.what;
    EXPECT_EQ(trimmed(f.row(25)), "Navaid file cannot be used.") << c.what;
    EXPECT_EQ(trimmed(f.row(14)), "Press the Esc key to return to DOS.") << c.what;
    EXPECT_EQ(trimmed(f.row(22)), "") << c.what << ": the screen was cleared";
    NavigFixture ends;
    ends.dir.write("TEXAS.NAV", c.image);
    ends.writeTrips();
    const testing::Outcome ended = ends.start("\x1b");
    EXPECT_TRUE(ended.ended) << c.what;
    EXPECT_EQ(ended.status, 1) << c.what << ": a stop after a written error";
    EXPECT_EQ(ends.dir.read("TEXAS.NAV"), c.image) << c.what;
  }
  NavigFixture limit;
  limit.writeNavaids(numberedNavaids(5), 5);
  limit.writeTrips();
  limit.start();
  EXPECT_EQ(limit.at(4, 2, 5), "N0001") << "a count equal to the maximum is accepted";
  NavigFixture full;
  full.writeNavaids(numberedNavaids(1), 1279, 1279);
  full.writeTrips();
  full.start();
  EXPECT_EQ(full.at(4, 2, 5), "N0001") << "exactly 1280 records are accepted";
}

TEST(StartUp, NavaidFileNotReadyRetriesOrLeavesForTheMasterMenu) {
  for (FileOp op : {FileOp::kOpen, FileOp::kRead, FileOp::kLength}) {
    NavigFixture f;
    f.writeNavaids(numberedNavaids(2));
    f.writeTrips();
    f.platform.files().faults().add({op, "TEXAS.NAV", 1, ErrorCondition::kNotReady});
    f.start();
    EXPECT_EQ(trimmed(f.row(25)), "Disk drive not ready.");
    EXPECT_EQ(trimmed(f.row(24)), "Press Enter to try again, or Esc to cancel.");
    EXPECT_EQ(trimmed(f.row(22)), "");

    NavigFixture cancelled;
    cancelled.writeNavaids(numberedNavaids(2));
    cancelled.writeTrips();
    cancelled.platform.files().faults().add({op, "TEXAS.NAV", 1, ErrorCondition::kNotReady});
    EXPECT_EQ(cancelled.start("\x1b").started, "VXMMENU3");
    EXPECT_EQ(cancelled.storedSetup().handOverLetter(), 'S');

    NavigFixture retried;
    retried.writeNavaids(numberedNavaids(2));
    retried.writeTrips();
    retried.platform.files().faults().add({op, "TEXAS.NAV", 1, ErrorCondition::kNotReady});
    retried.start("\r");
    EXPECT_EQ(retried.at(4, 2, 5), "N0001");
  }
}

TEST(StartUp, AnOpenThatFailsForAFullOrProtectedDiskIsANavaidFileNotFound) {
  for (ErrorCondition condition : {ErrorCondition::kDiskFull, ErrorCondition::kTooManyFiles,
                                   ErrorCondition::kWriteProtected}) {
    NavigFixture f;
    f.writeNavaids(numberedNavaids(2));
    f.writeTrips();
    f.platform.files().faults().add({FileOp::kOpen, "TEXAS.NAV", 1, condition});
    f.start();
    EXPECT_EQ(trimmed(f.row(25)), "Navaid file not found.");
    EXPECT_EQ(trimmed(f.row(22)), "Do you wish to start a NEW navaid file (Y=Yes, N=No)?");
  }
}

TEST(StartUp, TripFilesThatCannotBeUsedEndTheProgram) {
  auto limit = testing::tripFileImage({{keyOf("N0001")}});
  limit.resize(32768, 0);
  auto tooLong = limit;
  tooLong.push_back(0);
  auto badMagic = testing::tripFileImage({});
  badMagic[3] = '2';
  auto badLast = testing::tripFileImage({}, 30);
  badLast[6] = 31;
  for (const auto& image : {tooLong, badMagic, badLast}) {
    NavigFixture f;
    f.writeNavaids(numberedNavaids(2));
    f.dir.write("TRIPS.TRP", image);
    f.start();
    EXPECT_EQ(trimmed(f.row(25)), "Trip file cannot be used.");
    EXPECT_EQ(trimmed(f.row(14)), "Press the Esc key to return to DOS.");
    EXPECT_EQ(trimmed(f.row(1)), "");
  }
  NavigFixture read;
  read.writeNavaids(numberedNavaids(2));
  read.dir.write("TRIPS.TRP", limit);
  read.start();
  EXPECT_EQ(read.at(1, 22, 36), kNavaidHeading) << "a file of 32768 bytes is read";
}

TEST(StartUp, TripFileNotReadyRetriesOrLeavesForTheMasterMenu) {
  NavigFixture cancelled;
  cancelled.writeNavaids(numberedNavaids(2));
  cancelled.writeTrips();
  cancelled.platform.files().faults().add(
      {FileOp::kRead, "TRIPS.TRP", 1, ErrorCondition::kNotReady});
  EXPECT_EQ(cancelled.start("\x1b").started, "VXMMENU3");
  NavigFixture retried;
  retried.writeNavaids(numberedNavaids(2));
  retried.writeTrips();
  retried.platform.files().faults().add({FileOp::kOpen, "TRIPS.TRP", 1, ErrorCondition::kNotReady});
  retried.start("\r");
  EXPECT_EQ(retried.at(4, 2, 5), "N0001");
}

struct MissingWaypointFixture : NavigFixture {
  MissingWaypointFixture() {
    writeNavaids(numberedNavaids(3));
    dir.write("TRIPS.TRP", testing::tripFileImage({{keyOf("N0001"), keyOf("GHOST"), keyOf("N0002")},
                                                   {keyOf("N0003")}}));
  }
};

TEST(StartUp, AMissingWaypointAsksWhetherToGoOn) {
  MissingWaypointFixture f;
  f.start();
  EXPECT_EQ(trimmed(f.row(25)), "Waypoint missing from navaid file");
  EXPECT_EQ(f.row(22),
            "Possibly the wrong file is being used.  Do you wish to continue (Y=Yes, "
            "N=No)?  ");
  EXPECT_EQ(trimmed(f.row(23)),
            "WARNING: If you continue, any trip which contains the waypoint GHOST");
  EXPECT_EQ(f.at(23, 64, 12), "GHOST       ");
  EXPECT_EQ(f.row(24),
            "may be deleted completely. Press Esc or N to end the program, or Y to "
            "continue. ");
  const ScreenBuffer& s = f.screen();
  for (int column : {34, 41, 66}) {
    EXPECT_EQ(s.cell(24, column).foreground, 15) << column;
  }
  EXPECT_EQ(s.cell(24, 33).foreground, 7);
  EXPECT_EQ(s.cell(24, 37).foreground, 7);
  EXPECT_EQ(f.screen().cursorRow(), 22);
  EXPECT_EQ(f.screen().cursorColumn(), 79);
}

TEST(StartUp, GoingOnPastAMissingWaypointLeavesTheFileAsItWas) {
  MissingWaypointFixture f;
  const auto trips = f.dir.read("TRIPS.TRP");
  const auto outcome = f.start("yx");
  EXPECT_EQ(outcome.started, "VXMMENU3");
  EXPECT_EQ(f.dir.read("TRIPS.TRP"), trips);
  for (const char* answer : {"n", "N", "\x1b"}) {
    MissingWaypointFixture ends;
    const auto end = ends.start(answer);
    EXPECT_TRUE(end.ended) << answer;
    EXPECT_TRUE(end.started.empty()) << answer;
    EXPECT_EQ(trimmed(ends.row(22)), "") << answer << ": the program ended at once";
  }
}

TEST(TripLoad, AMissingWaypointEmptiesItsWholeTripOnlyWithOneQuestion) {
  StateFixture f;
  f.writeNavaids(numberedNavaids(3));
  f.dir.write("TRIPS.TRP", testing::tripFileImage({{keyOf("N0001"), keyOf("GHOST"), keyOf("SPOOK")},
                                                   {keyOf("N0003"), keyOf("N0002")},
                                                   {keyOf("PHANTOM")}},
                                                  kMaxTripIndex, 1, 1));
  LoadResult result = LoadResult::kCancelled;
  f.platform.type("yy");
  const auto outcome = f.runUntilIdle([&] {
    loadNavaidFile(f.state);
    result = loadTripFile(f.state);
  });
  EXPECT_TRUE(outcome.ended) << "two questions, one per trip";
  EXPECT_EQ(result, LoadResult::kLoaded);
  EXPECT_TRUE(f.state.trips.isEmptyTrip(0));
  EXPECT_TRUE(f.state.trips.isEmptyTrip(2));
  EXPECT_EQ(f.state.trips.waypoint(1, 0), 3);
  EXPECT_EQ(f.state.trips.waypoint(1, 1), 2);
  EXPECT_EQ(f.state.trips.currentTrip(), 1);
  EXPECT_EQ(f.state.trips.selectedLine(), 1);
  EXPECT_FALSE(f.state.trips.tripDataChanged());
}

TEST(StartUp, FromTheTripScreenAnEmptyNavaidFileShowsTheMenuNotTheAdd) {
  // Going straight into the add belongs to a start in navaid mode only.
  NavigFixture f('T');
  f.writeNavaids({});
  f.writeTrips();
  f.start("N");
  EXPECT_EQ(f.at(1, 22, 36), kNavaidHeading);
  EXPECT_EQ(f.row(19), std::string(80, '-')) << f.screen().dump();
  EXPECT_EQ(f.at(21, 1, 24), "A=Add a new navaid entry");
  EXPECT_EQ(f.at(24, 1, 44), "Press appropriate key for required function:");
  EXPECT_EQ(f.screen().cursorRow(), 24);
  EXPECT_EQ(f.screen().cursorColumn(), 45);
}

}  // namespace
}  // namespace vx
