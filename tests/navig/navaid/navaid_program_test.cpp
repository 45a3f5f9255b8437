// The commands as the pilot reaches them: the maintenance program on the test backend, with
// files in its working directory.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "logic/navaid/navaid_table.h"
#include "logic/trip/trip_table.h"
#include "navig/navig_program.h"
#include "tests/navig/navaid/command_fixture.h"

namespace vx {
namespace {

using testing::arc;
using testing::fullNavaid;
using testing::trimmed;

struct ProgramFixture : testing::Harness {
  explicit ProgramFixture(const std::vector<NavaidRecord>& entries)
      : testing::Harness(ProgramId::kNavig) {
    SetupRecord setup = testing::standardSetup('N');
    setup.setNavaidFileName("TEXAS");
    setup.setTripFileName("TRIPS");
    testing::writeSetupFile(dir, setup);
    const NavaidBytes header = encodeNavaidHeader(
        {kNavaidRecordLength, kMaxNavaids, static_cast<std::int16_t>(entries.size())});
    std::vector<std::uint8_t> image(header.begin(), header.end());
    for (const NavaidRecord& record : entries)
      image.insert(image.end(), record.bytes().begin(), record.bytes().end());
    dir.write("TEXAS.NAV", image);
    std::vector<std::uint8_t> trips;
    for (const TripRecordBytes& record : newTripFileRecords())
      trips.insert(trips.end(), record.begin(), record.end());
    dir.write("TRIPS.TRP", trips);
  }
  testing::Outcome start(const std::string& keys) {
    platform.type(keys);
    return runUntilIdle([&] { runNavigProgram(platform); });
  }
  NavaidTable savedTable() {
    NavaidTable table;
    decodeNavaidFile(dir.read("TEXAS.NAV"), table);
    return table;
  }
};

NavaidRecord sample(const char* name) {
  return fullNavaid(name, "", arc(30), arc(97), 480, 600, 9000, 0);
}

TEST(NavaidCommandsFromTheScreen, AddLocateAndDeleteThenLeave) {
  ProgramFixture f({sample("ALPHA"), sample("CHARLIE"), sample("ECHO")});
  // Add DELTA, locate ALPHA, delete it, and leave for the master menu.
  const testing::Outcome outcome = f.start("ADELTA\r*DLT\r32.8\r97.04\r6.5\r\r\r\rLALPHA\rDYX");
  EXPECT_EQ(outcome.started, "VXMMENU3");
  const NavaidTable saved = f.savedTable();
  ASSERT_EQ(saved.entryCount(), 3);
  EXPECT_EQ(trimmed(saved.slot(1).name()), "CHARLIE");
  EXPECT_EQ(saved.slot(2).identifier(), "*DLT");
  EXPECT_EQ(trimmed(saved.slot(3).name()), "ECHO");
}

TEST(NavaidCommandsFromTheScreen, MenuAndPageAfterAnAdd) {
  ProgramFixture f({sample("ALPHA"), sample("CHARLIE")});
  f.start("ABRAVO\r\r32.8\r97.04\r6.5\r\r\r\r");
  EXPECT_EQ(trimmed(f.row(5)), " BRAVO               32:48:00 N    97:02:24 W    6:30 W");
  EXPECT_EQ(f.row(19), std::string(80, '-'));
  EXPECT_EQ(trimmed(f.row(21)).substr(0, 24), "A=Add a new navaid entry");
  EXPECT_NE(f.row(24).find(" is   3/1279 full"), std::string::npos) << f.screen().dump();
}

TEST(NavaidCommandsFromTheScreen, EmptyFileStartsWithTheAddAndItsCancel) {
  ProgramFixture f({});
  f.start("ONLY\r\r\x1bY\x1b");
  EXPECT_EQ(f.at(1, 22, 36), "NAVIGATION AID SCREEN - RELEASE 3.10");
  EXPECT_EQ(trimmed(f.row(4)), "");
  EXPECT_EQ(f.row(19), std::string(80, '-'));
  EXPECT_NE(f.row(24).find(" is   0/1279 full"), std::string::npos) << f.screen().dump();
}

// Whether any cell of the data rows 4-18 stands in the block colours; {row, column} of the
// first, or {0, 0}.
std::pair<int, int> blockCellOnThePage(testing::Harness& f) {
  for (int r = 4; r <= 18; ++r) {
    for (int c = 1; c <= 80; ++c) {
      if (f.screen().cell(r, c).background == f.console.colors.blockBackground) return {r, c};
    }
  }
  return {0, 0};
}

TEST(NavaidCommandsFromTheScreen, TheSelectorStaysOnTheFirstRowAfterTheOnlyEntryIsDeleted) {
  // Delete the only entry, then Esc at the name of the add that follows.
  ProgramFixture f({sample("ONLY")});
  f.start("DY\x1b");
  EXPECT_NE(f.row(24).find(" is   0/1279 full"), std::string::npos) << f.screen().dump();
  EXPECT_EQ(blockCellOnThePage(f), std::make_pair(4, 1)) << f.screen().dump();
}

TEST(NavaidCommandsFromTheScreen, TheFileSizeCommandUnmarksTheCellOfAnEmptyFile) {
  // Without a first entry the command loop marks the empty cell on row 4.
  ProgramFixture before({});
  before.start("\x1b");
  EXPECT_EQ(blockCellOnThePage(before), std::make_pair(4, 1));

  ProgramFixture f({});
  f.start("\x1bS");
  EXPECT_EQ(trimmed(f.row(23)), "Enter the MAXIMUM number of navaid entries:");
  EXPECT_EQ(blockCellOnThePage(f), std::make_pair(0, 0)) << f.screen().dump();
}

}  // namespace
}  // namespace vx
