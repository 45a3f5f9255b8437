// Locate, delete and file size, driven by scripted keys on a table made for each test.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/platform/file_system.h"
#include "logic/navaid/navaid_table.h"
#include "navig/navaid/navaid_file.h"
#include "navig/navaid/navaid_screen.h"
#include "tests/navig/navaid/command_fixture.h"

namespace vx {
namespace {

using testing::CommandFixture;
using testing::navaid;
using testing::trimmed;

// Checks the locate, delete and file size commands by queueing keys first and running the command
// afterwards. A run ends either when the command returns, and its redraw level and the table are
// compared, or when the keys run out with a dialogue open, and that dialogue is read from the
// screen. The fixtures fill a table in memory in name order, and showPage sets the selected entry
// and column before the run. The file size tests mostly save that table to TEXAS.NAV as well and
// put faults on its deletion to see what is left on disk.
struct LocateFixture : CommandFixture {
  LocateFixture() {
    fill({navaid("ALBANY", "ALB"), navaid("DALLAS", "*DFW"), navaid("SAN ANGELO", "*SJT"),
          navaid("SAN ANTONIO", "*SAT"), navaid("SAN FRANCISC", "*SFO"), navaid("SFO HARBOR"),
          navaid("WACO")});
    showPage(2, 3);
  }
};

TEST(LocateNavaid, NameOrIdentifierSearch) {
  struct SearchCase {
    const char* typed;
    // Counted from 1. Text that sorts after every name gives the entry count plus 1, here 8, which
    // is not a valid entry number.
    int position;
    // True for an identifier that was found, or when the typed name equals the whole key: 12 bytes
    // of name and 4 of identifier. A matching beginning is not exact.
    bool exact;
  };
  // Fewer than 5 characters with a special one in front are looked up as an identifier. Anything
  // else is a name search for the first entry that does not sort before the text: SAM passes
  // ALBANY and DALLAS and stops at SAN ANGELO, 3. *SFOX is too long for an identifier, and as *
  // sorts before the letters it stops at 1.
  const SearchCase cases[] = {
      {"SAN", 3, false},                         // the first name that begins with it
      {"SAN ANT", 4, false}, {"SAM", 3, false},  // none begins with it: the first after it
      {"ZZZZZZ", 8, false},                      // after every entry
      {"WACO", 7, true},                         // the name without identifier
      {"DALLAS", 2, false},                      // DALLAS has an identifier, so all 16 bytes differ
      {"*SFO", 5, true},                         // identifier
      {"ALB", 1, false},  // a letter: a name search, not the identifier " ALB"
      {"SFO", 6, false},     {"*SFOX", 1, false},  // 5 characters: a name search
  };
  for (const SearchCase& c : cases) {
    LocateFixture f;
    f.platform.type(std::string(c.typed) + "\r");
    LocateResult result;
    const testing::Outcome outcome = f.run([&] { result = locateNavaid(f.state); });
    ASSERT_TRUE(outcome.ended);
    EXPECT_FALSE(result.cancelled) << c.typed;
    EXPECT_EQ(result.position, c.position) << c.typed;
    EXPECT_EQ(result.exact, c.exact) << c.typed;
  }
}

TEST(LocateNavaid, DialogueRows) {
  LocateFixture f;
  const testing::Outcome outcome = f.runUntilIdle([&] { locateNavaid(f.state); });
  EXPECT_TRUE(outcome.waiting);
  EXPECT_EQ(trimmed(f.row(21)),
            "Enter the name of a navigation aid:                If your entry is less than 5");
  EXPECT_EQ(f.row(22),
            "characters long, and it starts with a special character such as * or #, it will ");
  EXPECT_EQ(trimmed(f.row(23)),
            "be assumed to be an identifier.  Otherwise, just enter the first few characters");
  EXPECT_EQ(f.row(24),
            "of the name you want, and the program will probably locate it on the first try. ");
  // The block covers blanks of row 21 only.
  EXPECT_EQ(f.screen().cursorColumn(), 37);
  // The prompt takes columns 1-35 and the block 36-49: a blank, the 12 characters of a name and a
  // blank. The cursor therefore starts at 37, on the first character.
  EXPECT_EQ(f.screen().cell(21, 36).background, f.console.colors.blockBackground);
  EXPECT_EQ(f.screen().cell(21, 49).background, f.console.colors.blockBackground);
  EXPECT_EQ(f.at(21, 36, 14), std::string(14, ' '));
}

TEST(LocateNavaid, CancelledByEscNothingOrAnUnknownIdentifier) {
  struct CancelCase {
    const char* keys;
    const char* message;
    // The state of escPressed afterwards. An unknown identifier sets it although no Esc was typed,
    // while Enter on an empty entry cancels without setting it, so this flag alone does not tell
    // whether a search was cancelled.
    bool esc;
  };
  const CancelCase cases[] = {
      {"\x1b", "", true},
      {"\r", "", false},
      {"*SF\r", "Identifier *SF  not found.", true},
      {"#MA\r", "Identifier #MA  not found.", true},
  };
  for (const CancelCase& c : cases) {
    LocateFixture f;
    f.platform.type(c.keys);
    LocateResult result;
    f.run([&] { result = locateNavaid(f.state); });
    EXPECT_TRUE(result.cancelled) << c.keys;
    EXPECT_EQ(f.message(), c.message) << c.keys;
    EXPECT_EQ(f.console.escPressed, c.esc) << c.keys;
  }
}

TEST(LocateCommand, SelectsTheFoundEntry) {
  struct CommandCase {
    const char* typed;
    int current;
  };
  // ZZZZZZ gives position 8, past the table, and the command selects the last entry, 7. An unknown
  // identifier and Esc leave the selector on entry 2.
  const CommandCase cases[] = {
      {"SAN\r", 3}, {"ZZZZZZ\r", 7}, {"*SFO\r", 5}, {"SFO\r", 6}, {"*SF\r", 2}, {"\x1b", 2},
  };
  for (const CommandCase& c : cases) {
    LocateFixture f;
    f.platform.type(c.typed);
    // A cancelled search returns kMenu too, because the dialogue has already been written over the
    // menu rows.
    EXPECT_EQ(f.runToEnd(locateCommand), RedrawLevel::kMenu) << c.typed;
    EXPECT_EQ(f.state.selector.currentIndex, c.current) << c.typed;
    EXPECT_EQ(f.state.selector.currentColumn, 3) << c.typed;
  }
}

TEST(LocateCommand, FoundEntryStandsOnRow14WhereThePageAllows) {
  struct PageCase {
    const char* typed;
    int current;
    int top;
  };
  // The page starts 10 entries before the found one, which puts that on row 14, but never before
  // entry 1 or after 86, the last start that fills 15 rows from 100 entries. N0030 gives 20; N0005
  // would give -5 and gets 1; N0098 would give 88 and gets 86, so it stands on row 16.
  const PageCase cases[] = {
      {"N0030\r", 30, 20},
      {"N0005\r", 5, 1},
      {"N0098\r", 98, 86},
      {"ZZZ\r", 100, 86},
  };
  for (const PageCase& c : cases) {
    CommandFixture f;
    f.fillNumbered(100);
    f.showPage(50, 1);
    f.platform.type(c.typed);
    f.runToEnd(locateCommand);
    EXPECT_EQ(f.state.selector.currentIndex, c.current) << c.typed;
    EXPECT_EQ(f.state.selector.topIndex, c.top) << c.typed;
    EXPECT_EQ(f.at(4 + c.current - c.top, 2, 5), f.nameAt(c.current)) << c.typed;
  }
}

TEST(LocateAndDelete, NoEntries) {
  // No key is queued for either command: on an empty table both have to return with the message
  // before they ask anything.
  RedrawLevel (*const commands[])(NavigState&) = {locateCommand, deleteNavaid};
  for (auto command : commands) {
    CommandFixture f;
    EXPECT_EQ(f.runToEnd(command), RedrawLevel::kNothing);
    EXPECT_EQ(f.message(), "This file does not have any data.");
  }
}

// Four entries; trip 0 holds the first, the third and the fourth.
struct DeleteFixture : CommandFixture {
  // Waypoints are entry numbers counted from 1, here in the trip order DELTA, ALPHA, CHARLIE.
  // BRAVO is the only entry that no trip holds, so it alone can be deleted as the table stands.
  DeleteFixture() {
    fill({navaid("ALPHA"), navaid("BRAVO"), navaid("CHARLIE"), navaid("DELTA")});
    state.trips.setWaypoint(0, 0, 4);
    state.trips.setWaypoint(0, 1, 1);
    state.trips.setWaypoint(0, 2, 3);
  }
  // Turns the waypoint numbers into names through the current table, so lists taken before and
  // after a deletion agree only if the numbers were adjusted together with the entries.
  std::vector<std::string> tripNames() {
    std::vector<std::string> result;
    result.reserve(static_cast<std::size_t>(state.trips.tripLength(0)));
    for (int line = 0; line < state.trips.tripLength(0); ++line)
      result.push_back(nameAt(state.trips.waypoint(0, line)));
    return result;
  }
};

TEST(DeleteNavaid, RefusedForATripWaypoint) {
  DeleteFixture f;
  f.showPage(3, 1);
  EXPECT_EQ(f.runToEnd(deleteNavaid), RedrawLevel::kNothing);
  EXPECT_EQ(f.message(), "Cannot delete an existing trip waypoint!");
  EXPECT_EQ(f.state.navaids.entryCount(), 4);

  // Once no trip holds it, it can go.
  DeleteFixture g;
  // Entry number 0 stands for no waypoint, so this takes CHARLIE off the end of the trip.
  g.state.trips.setWaypoint(0, 2, 0);
  g.showPage(3, 1);
  g.platform.type("Y");
  EXPECT_EQ(g.runToEnd(deleteNavaid), RedrawLevel::kScreen);
  EXPECT_EQ(g.names(), (std::vector<std::string>{"ALPHA", "BRAVO", "DELTA"}));
}

TEST(DeleteNavaid, AsksFirst) {
  const char* answers[] = {"N", "\x1b"};
  for (const char* answer : answers) {
    DeleteFixture f;
    f.showPage(2, 1);
    f.platform.type(answer);
    EXPECT_EQ(f.runToEnd(deleteNavaid), RedrawLevel::kMenu);
    EXPECT_EQ(f.state.navaids.entryCount(), 4);
    EXPECT_FALSE(f.state.navaids.navaidDataChanged());
    const std::string question = "Do you wish to delete ALL data for this navigation aid";
    EXPECT_EQ(f.at(20, 1, question.size()), question);
  }
}

TEST(DeleteNavaid, TripsKeepTheirNavaidsAndTheSelectorStaysInTheTable) {
  struct DeleteCase {
    int current;
    std::vector<std::string> names;
    int newCurrent;
  };
  // Deleting BRAVO has to turn the trip 4, 1, 3 into 3, 1, 2. Deleting DELTA leaves three entries,
  // so the selector goes from 4 to 3.
  const DeleteCase cases[] = {
      {2, {"ALPHA", "CHARLIE", "DELTA"}, 2},
      {4, {"ALPHA", "BRAVO", "CHARLIE"}, 3},  // the last one: the new last is selected
  };
  for (const DeleteCase& c : cases) {
    DeleteFixture f;
    if (c.current == 4) f.state.trips.setWaypoint(0, 0, 2);  // free DELTA, keep BRAVO in use
    const std::vector<std::string> trip = f.tripNames();
    f.showPage(c.current, 1);
    f.platform.type("y");
    EXPECT_EQ(f.runToEnd(deleteNavaid), RedrawLevel::kScreen);
    EXPECT_EQ(f.names(), c.names);
    EXPECT_EQ(f.state.selector.currentIndex, c.newCurrent);
    // The entries after the deleted one move down a slot, and the slot freed at the end must be
    // blanked, not keep a copy of DELTA.
    EXPECT_EQ(f.slot(4), emptyNavaid());
    EXPECT_EQ(f.tripNames(), trip);
    // Renumbering does not count as a trip change: the trip file holds the keys of the navaids,
    // which stay the same when entry numbers shift.
    EXPECT_FALSE(f.state.trips.tripDataChanged());
    EXPECT_TRUE(f.state.navaids.navaidDataChanged());
  }
}

TEST(DeleteNavaid, DeletingTheOnlyEntryStartsTheAdd) {
  CommandFixture f;
  f.fill({navaid("ONLY")});
  f.showPage(1, 4);
  f.platform.type("Y");
  f.runUntilWaiting(deleteNavaid);
  EXPECT_EQ(f.state.navaids.entryCount(), 0);
  EXPECT_EQ(trimmed(f.row(4)), "");
  EXPECT_EQ(trimmed(f.row(20)), "Enter name of navigation aid (or other waypoint):");

  CommandFixture g;
  g.fill({navaid("ONLY")});
  g.showPage(1, 4);
  // Y confirms the deletion, NEW is the name, the empty entry skips the identifier, then come
  // latitude, longitude and variation, and three empty entries for the rest. The result is the
  // kMenu of the add, not the kScreen of other deletions.
  g.platform.type("YNEW\r\r32.8\r97.04\r6.5\r\r\r\r");
  EXPECT_EQ(g.runToEnd(deleteNavaid), RedrawLevel::kMenu);
  EXPECT_EQ(g.names(), (std::vector<std::string>{"NEW"}));
  EXPECT_EQ(g.state.selector.currentIndex, 1);
}

// A navaid file of `entries` entries written in full, read into the table.
struct SizeFixture : CommandFixture {
  explicit SizeFixture(int entries) {
    fillNumbered(entries);
    state.navaids.setNavaidDataChanged(true);
    run([&] { saveNavaidFile(state, true); });
    console.files().faults().clear();  // the faults of a test count from here
    showPage(1, 1);
  }
  // The file is a 32 byte header and one 32 byte record for each possible entry, so with the
  // maximum of 1279 it has 32 x 1280 = 40960 bytes.
  std::size_t fileBytes() { return dir.read("TEXAS.NAV").size(); }
};

TEST(SpecifyFileSize, LimitsFollowTheEntryCount) {
  struct LimitCase {
    int entries;
    const char* row22;
    const char* typed;
    const char* message;  // nullptr: accepted
  };
  // The lower limit is 31 or the entry count, whichever is greater, so the entries always fit in
  // the new file. The upper limit is kMaxNavaids. Both limits are accepted themselves.
  const LimitCase cases[] = {
      {20, "You can only enter a number between 31 and 1279 .", "30\r", "Too big or too small"},
      {20, "You can only enter a number between 31 and 1279 .", "1280\r", "Too big or too small"},
      {20, "You can only enter a number between 31 and 1279 .", "40.5\r", "Whole number only"},
      {20, "You can only enter a number between 31 and 1279 .", "31\r", nullptr},
      {20, "You can only enter a number between 31 and 1279 .", "1279\r", nullptr},
      {500, "You can only enter a number between 500 and 1279 .", "499\r", "Too big or too small"},
      {500, "You can only enter a number between 500 and 1279 .", "500\r", nullptr},
  };
  for (const LimitCase& c : cases) {
    SizeFixture f(c.entries);
    f.platform.type(c.typed);
    if (c.message != nullptr) {
      // A refused number leaves the prompt open, so the command does not return and the maximum is
      // still the old one.
      f.runUntilWaiting(specifyFileSize);
      EXPECT_EQ(trimmed(f.row(20)),
                "This function will delete and then re-write your NAVAID file.");
      EXPECT_EQ(trimmed(f.row(21)),
                "***WARNING*** PLEASE MAKE SURE YOUR NAVAID FILE IS BACKED UP!");
      EXPECT_EQ(trimmed(f.row(22)), c.row22);
      EXPECT_EQ(f.at(23, 1, 43), "Enter the MAXIMUM number of navaid entries:");
      EXPECT_EQ(f.message(), c.message) << c.typed;
      EXPECT_EQ(f.state.navaids.maxEntries(), kMaxNavaids);
    } else {
      EXPECT_EQ(f.runToEnd(specifyFileSize), RedrawLevel::kMenu);
      const int size = std::stoi(c.typed);
      EXPECT_EQ(f.state.navaids.maxEntries(), size) << c.typed;
      EXPECT_EQ(f.fileBytes(), static_cast<std::size_t>(32 * (size + 1))) << c.typed;
    }
  }
}

TEST(SpecifyFileSize, HundredEntriesMakeA3232ByteFileAndTheAddStopsThere) {
  SizeFixture f(99);
  f.platform.type("100\r");
  f.runToEnd(specifyFileSize);
  EXPECT_EQ(f.fileBytes(), 3232u);
  EXPECT_FALSE(f.state.navaids.navaidDataChanged());
  EXPECT_EQ(f.state.navaids.capacity(), 100);
  drawNavaidMenu(f.state);
  // Position 63 is column 64, the first one after the block that holds the file name.
  EXPECT_EQ(trimmed(f.row(24)).substr(63), " is  99/100 full");

  // The file holds the entries and empty records after them.
  const std::vector<std::uint8_t> image = f.dir.read("TEXAS.NAV");
  NavaidTable read;
  ASSERT_EQ(decodeNavaidFile(image, read), NavaidFileStatus::kLoaded);
  EXPECT_EQ(read.maxEntries(), 100);
  EXPECT_EQ(read.entryCount(), 99);
  const NavaidBytes empty = emptyNavaid().bytes();
  // With 99 entries, record 100 is both the first unused one and the last in the file.
  EXPECT_TRUE(std::equal(image.end() - 32, image.end(), empty.begin()));

  f.platform.type("ZULU\r\r32.8\r97.04\r6.5\r\r\r\r");
  f.runToEnd(addNavaid);
  EXPECT_EQ(f.state.navaids.entryCount(), 100);
  EXPECT_EQ(f.runToEnd(addNavaid), RedrawLevel::kNothing);
  EXPECT_EQ(f.message(), "Sorry, file area is full.");
}

TEST(SpecifyFileSize, EscOrNothingChangesNothing) {
  const char* cases[] = {"\x1b", "\r", "50\b\b\x1b"};
  for (const char* keys : cases) {
    SizeFixture f(20);
    f.platform.type(keys);
    EXPECT_EQ(f.runToEnd(specifyFileSize), RedrawLevel::kMenu);
    EXPECT_EQ(f.state.navaids.maxEntries(), kMaxNavaids) << keys;
    EXPECT_EQ(f.fileBytes(), 32u * 1280) << keys;
    // The count takes in every deletion tried, whether it failed or not, so 0 shows that the
    // command gave up before touching the file.
    EXPECT_EQ(f.console.files().faults().count(FileOp::kDelete, "TEXAS.NAV"), 0) << keys;
  }
}

TEST(SpecifyFileSize, NotReadyWhenDeletingOffersRetryOrCancel) {
  SizeFixture f(20);
  // The 1 puts the fault on the first deletion only, so a second try goes through.
  f.console.files().faults().add({FileOp::kDelete, "TEXAS.NAV", 1, ErrorCondition::kNotReady});
  f.platform.type("100\r");
  f.runUntilWaiting(specifyFileSize);
  EXPECT_EQ(f.message(), "Disk drive not ready.");
  EXPECT_EQ(trimmed(f.row(24)), "Press Enter to try again, or Esc to cancel.");

  // Enter tries the deletion again and the file is written at its new size.
  SizeFixture g(20);
  g.console.files().faults().add({FileOp::kDelete, "TEXAS.NAV", 1, ErrorCondition::kNotReady});
  g.platform.type("100\r\r");
  EXPECT_EQ(g.runToEnd(specifyFileSize), RedrawLevel::kMenu);
  EXPECT_EQ(g.console.files().faults().count(FileOp::kDelete, "TEXAS.NAV"), 2);
  EXPECT_EQ(g.fileBytes(), 3232u);

  // Esc ends the command with the file and the table as they were.
  SizeFixture h(20);
  h.console.files().faults().add({FileOp::kDelete, "TEXAS.NAV", 1, ErrorCondition::kNotReady});
  h.platform.type("100\r\x1b");
  EXPECT_EQ(h.runToEnd(specifyFileSize), RedrawLevel::kMenu);
  // The new maximum must not stay in the table after a cancelled deletion, or the table and the
  // file on disk would disagree about the size.
  EXPECT_EQ(h.state.navaids.maxEntries(), kMaxNavaids);
  EXPECT_EQ(h.fileBytes(), 32u * 1280);
}

TEST(SpecifyFileSize, WriteProtectedStopsTheProgramWithTheFileKept) {
  SizeFixture f(20);
  f.console.files().faults().add(
      {FileOp::kDelete, "TEXAS.NAV", 1, ErrorCondition::kWriteProtected});
  f.platform.type("100\r");
  // The command does not return from this error but waits on the closing screen, so there is no
  // redraw level to compare.
  const testing::Outcome outcome = f.runUntilIdle([&] { specifyFileSize(f.state); });
  EXPECT_TRUE(outcome.waiting);  // for the Esc that ends the program
  EXPECT_EQ(f.message(), "Disk write protected-don't use original!");
  EXPECT_EQ(trimmed(f.row(14)), "Press the Esc key to return to DOS.");
  EXPECT_EQ(trimmed(f.row(4)), "");  // the screen was cleared
  EXPECT_EQ(f.fileBytes(), 32u * 1280);
}

TEST(SpecifyFileSize, OtherDeletionFailuresEndAbnormally) {
  SizeFixture f(20);
  f.console.files().faults().add({FileOp::kDelete, "TEXAS.NAV", 1, ErrorCondition::kDeviceIo});
  f.platform.type("100\r");
  const testing::Outcome outcome = f.runUntilIdle([&] { specifyFileSize(f.state); });
  EXPECT_TRUE(outcome.waiting);  // for the Esc that ends the program
  const std::string screen = f.screen().dump();
  EXPECT_NE(screen.find("VXNAVIG3.10 ENDED ABNORMALLY"), std::string::npos) << screen;
  EXPECT_NE(screen.find("57  AT LINE  4402."), std::string::npos) << screen;
  EXPECT_EQ(f.fileBytes(), 32u * 1280);
}

TEST(SpecifyFileSize, AbsentFileIsWrittenInFull) {
  // This fixture saves no file, so there is nothing to delete. That must not end in an error, and
  // the new file gets 32 x 41 = 1312 bytes.
  CommandFixture f;
  f.fillNumbered(20);
  f.showPage();
  f.platform.type("40\r");
  f.runToEnd(specifyFileSize);
  EXPECT_EQ(f.dir.read("TEXAS.NAV").size(), 32u * 41);
}

}  // namespace
}  // namespace vx
