// The navaid screen driven by keys through the whole program: paging, scrolling, the column
// selector, the row-24 status block, the field texts, X and T.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "navig/navaid/navaid_file.h"
#include "navig/navaid/navaid_screen.h"
#include "tests/navig/navaid/navig_fixture.h"

namespace vx {
namespace {

using testing::NavigFixture;
using testing::numberedNavaids;
using testing::sampleNavaid;
using testing::StateFixture;
using testing::trimmed;

// Drives the navaid screen with queued keys and compares screen cells, the message on row 25 and
// the files left on disk. Most tests write a navaid file and a trip file, start the whole program
// with a key string and look at the screen as it stands when the keys run out; the files have to
// be written before the start. The save tests run runNavaidMode instead, on a table already
// changed in memory, so that they can set the changed flags and file faults themselves.
constexpr const char* kAtBeginning = "Selector block is at beginning of data.";
constexpr const char* kAtEnd = "Selector block is at end of data.";

struct PageCase {
  int count;
  // A digit and a tilde with a letter are two ways to give the same move: 8 or ~U up, 2 or ~D
  // down, 4 or ~L left, 6 or ~R right, 7 or ~H first entry, 1 or ~E last entry, 9 or ~P page back,
  // 3 or ~N page forward.
  std::string keys;
  int firstShown;  // the entry on row 4
  int lastShown;   // the entry on row 18 (or the last row drawn)
  int selected;
  // Set only when the last key could not move the selector; a move that is cut short by the end of
  // the data gives no message.
  const char* message;
};

TEST(NavaidPaging, RowsSelectorAndMessagesAfterTheKeys) {
  const std::string up15(15, '8');
  const std::string down15(15, '2');
  // A page has 15 rows and a page key moves it by 14, so one line stays in view, but never past
  // the first or last full page. With 30 entries the first 3 shows 15-29 and selects 29, the
  // second would start at 29 and is held at 16-30, and the third cannot move and reports the end.
  const std::vector<PageCase> cases = {
      {15, "8", 1, 15, 1, kAtBeginning},
      {15, "~U", 1, 15, 1, kAtBeginning},
      {15, "1", 1, 15, 15, ""},
      {15, "12", 1, 15, 15, kAtEnd},
      {15, "3", 1, 15, 15, ""},
      {15, "~N~N", 1, 15, 15, kAtEnd},
      {15, "~D~D", 1, 15, 3, ""},
      {15, "9", 1, 15, 1, kAtBeginning},
      {15, "29", 1, 15, 1, ""},
      {15, "7", 1, 15, 1, kAtBeginning},
      {15, "1~H", 1, 15, 1, ""},
      {15, down15, 1, 15, 15, kAtEnd},
      {16, "1", 2, 16, 16, ""},
      {16, "~E~E", 2, 16, 16, kAtEnd},
      {16, down15, 2, 16, 16, ""},
      {16, down15 + "2", 2, 16, 16, kAtEnd},
      {16, "1" + up15, 1, 15, 1, ""},
      {16, "1" + up15 + "~U", 1, 15, 1, kAtBeginning},
      {30, "3", 15, 29, 29, ""},
      {30, "33", 16, 30, 30, ""},
      {30, "333", 16, 30, 30, kAtEnd},
      {30, "~N~N~N", 16, 30, 30, kAtEnd},
      {30, "1", 16, 30, 30, ""},
      {30, "17", 1, 15, 1, ""},
      {30, "19", 2, 16, 2, ""},
      {30, "1~P~P", 1, 15, 1, ""},
      {30, "1999", 1, 15, 1, kAtBeginning},
      {30, "1" + up15, 15, 29, 15, ""},
      {30, "32", 16, 30, 30, ""},
      {30, "3" + down15, 16, 30, 30, kAtEnd},
  };
  for (const PageCase& c : cases) {
    NavigFixture f;
    f.writeNavaids(numberedNavaids(c.count));
    f.writeTrips();
    f.start(c.keys);
    const std::string label = std::to_string(c.count) + " entries, keys " + c.keys;
    for (int r = 4; r <= 18; ++r) {
      const int entry = c.firstShown + r - 4;
      EXPECT_EQ(f.at(r, 2, 5), entry <= c.lastShown ? testing::navaidName(entry) : "     ")
          << label << ", row " << r;
    }
    // Entry 29 on a page that starts with 15 stands on row 4 + 29 - 15 = 18.
    EXPECT_EQ(f.selectorCell(), std::make_pair(4 + c.selected - c.firstShown, 1)) << label;
    EXPECT_EQ(trimmed(f.row(25)), c.message) << label;
  }
}

TEST(NavaidPaging, AScrollDrawsOnlyTheNewLineInTheNormalColours) {
  NavigFixture f;
  f.writeNavaids(numberedNavaids(16));
  f.writeTrips();
  // Fourteen steps bring the selector to row 18; the fifteenth scrolls the page by one line.
  f.start(std::string(15, '2'));
  EXPECT_EQ(f.at(17, 2, 5), "N0015");
  EXPECT_EQ(f.at(18, 2, 5), "N0016");
  // The name cell under the selector covers columns 1-19, so normal colours are expected from
  // column 20 on. A new line filled in the selector's colours would show up here.
  for (int c = 20; c <= 80; ++c) {
    EXPECT_EQ(f.screen().cell(18, c).background, 0) << "column " << c;
  }
  EXPECT_EQ(f.screen().cell(18, 1).background, 7) << "the selector on the new line";
  EXPECT_EQ(f.screen().cell(17, 1).background, 0) << "the old selector cell went normal";
  EXPECT_EQ(f.row(19), std::string(80, '-')) << "the separator is not scrolled";
  EXPECT_EQ(f.row(3), std::string(80, '-'));
}

TEST(NavaidSelector, TheColumnWrapsBothWays) {
  struct Case {
    std::string keys;
    int column;
  };
  // The seven columns start at 1, 21, 34, 48, 58, 65 and 73, so six steps right reach 73 and the
  // seventh wraps to 1. In 42 the step down keeps the column.
  for (const Case& c : {Case{"4", 73}, Case{"~L", 73}, Case{"44", 65}, Case{"46", 1}, Case{"6", 21},
                        Case{"~R~R", 34}, Case{"666", 48}, Case{"6666", 58}, Case{"666666", 73},
                        Case{"6666666", 1}, Case{"42", 73}}) {
    NavigFixture f;
    f.writeNavaids(numberedNavaids(3));
    f.writeTrips();
    f.start(c.keys);
    const int row = c.keys == "42" ? 5 : 4;
    EXPECT_EQ(f.selectorCell(), std::make_pair(row, c.column)) << c.keys;
  }
}

TEST(NavaidScreen, HeadingSeparatorAndMenuToTheColumn) {
  NavigFixture f;
  f.writeNavaids(numberedNavaids(3), 100);
  f.writeTrips();
  f.start();
  EXPECT_EQ(f.row(1),
            std::string(21, ' ') + "NAVIGATION AID SCREEN - RELEASE 3.10" + std::string(23, ' '));
  EXPECT_EQ(trimmed(f.row(2)),
            " N A M E     IDENT.   LATITUDE     LONGITUDE    MAG.VAR   ELEV.  FREQ.1  FREQ.2");
  EXPECT_EQ(f.row(3), std::string(80, '-'));
  EXPECT_EQ(f.row(19), std::string(80, '-'));
  EXPECT_EQ(f.screen().cell(19, 1).foreground, 15);
  EXPECT_EQ(f.screen().cell(3, 1).foreground, 7);
  // The codes 1b, 1a, 18 and 19 are text here, the left, right, up and down arrows of the DOS
  // character set. The 1b is not the Esc key it is in the key strings.
  EXPECT_EQ(f.row(20),
            "Use the  \x1b \x1a \x18 \x19  PgUp PgDn Home End  keys to select item for "
            "change or delete. ");
  EXPECT_EQ(f.screen().cell(20, 10).foreground, 15);
  EXPECT_EQ(f.screen().cell(20, 36).foreground, 15);
  EXPECT_EQ(f.screen().cell(20, 39).foreground, 7);
  EXPECT_EQ(trimmed(f.row(21)),
            "A=Add a new navaid entry   C=Change selected data item    L=Locate a navig. aid");
  EXPECT_EQ(trimmed(f.row(22)),
            "D=Delete selected navaid   T=show Trip display screens    H=Help screen display");
  EXPECT_EQ(trimmed(f.row(23)),
            "O=Output to the printer    S=Specify maximum file size    X=eXit to Master Menu");
  // The columns of the letters A, C and L. The key letter is bright and the = after it is normal.
  for (int column : {1, 28, 59}) {
    EXPECT_EQ(f.screen().cell(21, column).foreground, 15) << column;
    EXPECT_EQ(f.screen().cell(21, column + 1).foreground, 7) << column;
  }
  EXPECT_EQ(f.row(24), "Press appropriate key for required function:" + std::string(9, ' ') +
                           " TEXAS     is   3/100 full ");
  EXPECT_EQ(f.screen().cursorRow(), 24);
  EXPECT_EQ(f.screen().cursorColumn(), 45);
  // The stored setup holds @ while the program runs; leaving with X changes it to S.
  EXPECT_EQ(f.storedSetup().handOverLetter(), '@');
}

TEST(NavaidScreen, TheStatusBlockMovesLeftAbove999AndEndsAtColumn79) {
  struct Case {
    int count;
    int maxEntries;
    int startColumn;
    const char* text;
  };
  // The block starts 80 columns less its length, so that it ends at 79: 26 characters start at 54,
  // 28 at 52. The last case has a maximum of 2000 in its file, which is shown as the 1279 that the
  // table can hold.
  for (const Case& c : {Case{5, 100, 54, " TEXAS     is   5/100 full"},
                        Case{999, 999, 54, " TEXAS     is 999/999 full"},
                        Case{5, 1279, 53, " TEXAS     is   5/1279 full"},
                        Case{999, 1000, 53, " TEXAS     is 999/1000 full"},
                        Case{1000, 1279, 52, " TEXAS     is 1000/1279 full"},
                        Case{5, 2000, 53, " TEXAS     is   5/1279 full"}}) {
    NavigFixture f;
    f.writeNavaids(numberedNavaids(c.count), c.maxEntries);
    f.writeTrips();
    f.start();
    const std::string text = c.text;
    EXPECT_EQ(f.at(24, c.startColumn, text.size()), text) << text;
    EXPECT_EQ(c.startColumn + static_cast<int>(text.size()) - 1, 79) << text;
    EXPECT_EQ(f.at(24, 45, static_cast<std::size_t>(c.startColumn - 45)),
              std::string(static_cast<std::size_t>(c.startColumn - 45), ' '))
        << text;
    // The block colours cover ten columns, a blank, 8 for the file name and a blank. The count
    // after them is in normal colours.
    const ScreenBuffer& s = f.screen();
    EXPECT_EQ(s.cell(24, c.startColumn).background, 7) << text;
    EXPECT_EQ(s.cell(24, c.startColumn + 9).background, 7) << text;
    EXPECT_EQ(s.cell(24, c.startColumn + 10).background, 0) << text;
    EXPECT_EQ(s.cell(24, c.startColumn - 1).background, 0) << text;
  }
}

TEST(NavaidScreen, ALineWithEveryField) {
  NavigFixture f;
  f.writeNavaids({sampleNavaid("AUSTIN", "*AUS")});
  f.writeTrips();
  f.start("6");  // the selector off the first column
  // Each field brings its own blanks and one more blank separates it from the next, except between
  // the two frequencies, which touch. The second frequency is not set and stays blank.
  EXPECT_EQ(f.row(4), std::string(" AUSTIN       *AUS ") + " " + " 30:30:00 N " + " " +
                          "  97:15:00 W " + " " + "  8:00 W " + " " + "  600 " + " " + " 112.50 " +
                          "        ");
}

TEST(NavaidScreen, FieldTexts) {
  struct Case {
    const char* what;
    void (*change)(NavaidRecord&);
    int column;
    const char* text;
  };
  // Positions are in degrees, north and west positive. 135428 / 3600 is 37:37:08, and since no
  // float holds it exactly the case depends on how the seconds are rounded. Variation is in
  // minutes, west positive, so -930 is 15:30 E. A VOR frequency is stored as 80 times its MHz and
  // loses the third decimal: 8642 / 80 = 108.025 is shown as 108.02. An NDB frequency such as 350
  // is shown as it stands. Elevation -212 means not known, while -211 is a real value.
  const Case cases[] = {
      {"5 degrees south", [](NavaidRecord& r) { r.setLatitude(-5.0f); }, 20, "   5:00:00 S "},
      {"37:37:08 north", [](NavaidRecord& r) { r.setLatitude(135428.0f / 3600.0f); }, 21,
       " 37:37:08 N "},
      {"0 degrees", [](NavaidRecord& r) { r.setLatitude(0.0f); }, 21, "  0:00:00 N "},
      {"122:22:30 east", [](NavaidRecord& r) { r.setLongitude(-122.375f); }, 34, " 122:22:30 E "},
      {"variation 0 is west", [](NavaidRecord& r) { r.setVariation(0); }, 48, "  0:00 W "},
      {"variation -930", [](NavaidRecord& r) { r.setVariation(-930); }, 48, " 15:30 E "},
      {"frequency 150", [](NavaidRecord& r) { r.setFrequency1(150); }, 65, "        "},
      {"frequency 8642", [](NavaidRecord& r) { r.setFrequency1(8642); }, 65, " 108.02 "},
      {"frequency 8644", [](NavaidRecord& r) { r.setFrequency2(8644); }, 73, " 108.05 "},
      {"frequency 8646", [](NavaidRecord& r) { r.setFrequency2(8646); }, 73, " 108.07 "},
      {"NDB 350", [](NavaidRecord& r) { r.setFrequency2(350); }, 73, "   350  "},
      {"unknown latitude", [](NavaidRecord& r) { r.setLatitude(kNotKnown); }, 21, "            "},
      {"unknown longitude", [](NavaidRecord& r) { r.setLongitude(kNotKnown); }, 34,
       "             "},
      {"unknown variation", [](NavaidRecord& r) { r.setVariation(kNotKnown); }, 48, "         "},
      {"unknown elevation", [](NavaidRecord& r) { r.setElevation(-212); }, 58, "      "},
      {"elevation -211", [](NavaidRecord& r) { r.setElevation(-211); }, 58, " -211 "},
  };
  for (const Case& c : cases) {
    NavaidRecord record = sampleNavaid("AUSTIN");
    c.change(record);
    NavigFixture f;
    f.writeNavaids({record});
    f.writeTrips();
    f.start("4");  // the selector on the second frequency, off the fields looked at
    const std::string text = c.text;
    EXPECT_EQ(f.at(4, c.column, text.size()), text) << c.what;
  }
}

TEST(NavaidScreen, WrongKeysIncludingEscAndEnter) {
  // Esc does not leave this screen, X does, so Esc is refused like any unknown key. The tilde with
  // code 1 is an extended key without a function here.
  for (const char* keys : {"\x1b", "\r", "5", "~\x01", "q"}) {
    NavigFixture f;
    f.writeNavaids(numberedNavaids(3));
    f.writeTrips();
    f.start(keys);
    EXPECT_EQ(trimmed(f.row(25)), "Wrong key pressed, try again.") << keys;
    EXPECT_EQ(f.selectorCell(), std::make_pair(4, 1)) << keys;
  }
}

TEST(NavaidScreen, HelpWithoutItsFileRedrawsOnlyTheMenu) {
  NavigFixture f;
  f.writeNavaids(numberedNavaids(3));
  f.writeTrips();
  f.start("h");
  EXPECT_EQ(trimmed(f.row(25)), "Help screen not available.");
  EXPECT_EQ(trimmed(f.row(21)),
            "A=Add a new navaid entry   C=Change selected data item    L=Locate a navig. aid");
  EXPECT_EQ(f.at(4, 2, 5), "N0001");
}

TEST(NavaidScreen, HelpShowsItsFileAndRedrawsTheWholeScreen) {
  NavigFixture f;
  f.writeNavaids(numberedNavaids(3));
  f.writeTrips();
  f.dir.write("VXNAVIG3.HLP", std::string("Navaid help line\r\n"));
  f.start("h");
  EXPECT_EQ(trimmed(f.row(1)), "Navaid help line");
  NavigFixture back;
  back.writeNavaids(numberedNavaids(3));
  back.writeTrips();
  back.dir.write("VXNAVIG3.HLP", std::string("Navaid help line\r\n"));
  back.start("h\x1b");
  EXPECT_EQ(back.at(1, 22, 36), "NAVIGATION AID SCREEN - RELEASE 3.10");
  EXPECT_EQ(back.at(4, 2, 5), "N0001");
  EXPECT_EQ(back.row(19), std::string(80, '-'));
}

TEST(NavaidScreen, XWithoutChangesWritesNoDataFileAndStartsTheMasterMenu) {
  NavigFixture f;
  // The file has 20 records for 3 entries, so a needless rewrite could also be seen in the unused
  // records. Moving the selector with 2 is no change to the data.
  f.writeNavaids(numberedNavaids(3), 20, 20);
  f.writeTrips({{testing::keyOf("N0001"), testing::keyOf("N0002")}});
  const auto navaids = f.dir.read("TEXAS.NAV");
  const auto trips = f.dir.read("TRIPS.TRP");
  const auto outcome = f.start("2x");
  EXPECT_EQ(outcome.started, "VXMMENU3");
  EXPECT_EQ(f.storedSetup().handOverLetter(), 'S');
  EXPECT_EQ(f.dir.read("TEXAS.NAV"), navaids);
  EXPECT_EQ(f.dir.read("TRIPS.TRP"), trips);
  EXPECT_EQ(trimmed(f.row(22)), "One moment please, loading program ...");
}

TEST(NavaidScreen, XAfterADeleteRewritesTheEntriesAndKeepsTheFileLength) {
  NavigFixture f;
  f.writeNavaids(numberedNavaids(3), 20, 20);
  f.writeTrips();
  const auto before = f.dir.read("TEXAS.NAV");
  EXPECT_EQ(f.start("2dyx").started, "VXMMENU3");
  // The save replaces the header and the two entries left, 3 x 32 = 96 bytes. From byte 96 on the
  // old contents stay, starting with the former record of N0003, which the entry count in the
  // header now leaves out.
  auto expected = testing::navaidFileImage({sampleNavaid("N0001"), sampleNavaid("N0003")}, 20);
  expected.insert(expected.end(), before.begin() + 3 * std::ptrdiff_t{kNavaidRecordLength},
                  before.end());
  EXPECT_EQ(f.dir.read("TEXAS.NAV"), expected);
  EXPECT_FALSE(f.dir.exists("TEXAS.NA$"));
}

TEST(NavaidScreen, TWithFewerThanTwoEntriesStays) {
  NavigFixture f;
  f.writeNavaids(numberedNavaids(1));
  f.writeTrips();
  const auto outcome = f.start("t");
  EXPECT_TRUE(outcome.waiting);
  EXPECT_EQ(trimmed(f.row(25)), "Insufficient data for flight planning.");
  EXPECT_EQ(f.at(4, 2, 5), "N0001");
  EXPECT_EQ(f.selectorCell(), std::make_pair(4, 1));
}

TEST(NavaidScreen, TLeavesTheNavaidScreenForTheTripScreen) {
  NavigFixture f;
  f.writeNavaids(numberedNavaids(2));
  f.writeTrips({{testing::keyOf("N0001"), testing::keyOf("N0002")}});
  const auto trips = f.dir.read("TRIPS.TRP");
  f.start("t");
  EXPECT_NE(f.at(1, 22, 36), "NAVIGATION AID SCREEN - RELEASE 3.10");
  EXPECT_EQ(f.dir.read("TRIPS.TRP"), trips) << "no trip change, no trip write";
}

// A table read from a file of 20 records with 5 entries, the third deleted in memory.
struct ChangedTable : StateFixture {
  // Closing slot 3 and setting the flag by hand gives the state after a deletion without its
  // dialogue. The table is decoded from the image in memory, so the first opening of TEXAS.NAV,
  // where the tests put a fault, is the one made by the save.
  ChangedTable() {
    old = testing::navaidFileImage(numberedNavaids(5), 20, 20);
    dir.write("TEXAS.NAV", old);
    writeTrips({{testing::keyOf("N0001")}});
    decodeNavaidFile(old, state.navaids);
    state.navaids.closeNavaidSlot(3);
    state.navaids.setNavaidDataChanged(true);
    state.setup.setHandOverLetter('@');
    testing::writeSetupFile(dir, state.setup);
  }
  // The expected file: the header and the four entries left, 5 x 32 = 160 bytes, then the old
  // bytes from there on, which begin with the former fifth entry.
  std::vector<std::uint8_t> saved() {
    std::vector<NavaidRecord> kept = numberedNavaids(5);
    kept.erase(kept.begin() + 2);
    auto image = testing::navaidFileImage(kept, 20);
    const auto old5 = testing::navaidFileImage(numberedNavaids(5), 20, 20);
    image.insert(image.end(), old5.begin() + 5 * std::ptrdiff_t{kNavaidRecordLength}, old5.end());
    return image;
  }
  std::vector<std::uint8_t> old;
};

TEST(NavaidScreen, XSavesTheChangedNavaidsAndTrips) {
  ChangedTable f;
  // Entry 2 is N0002, ahead of the closed slot, so its number did not shift. The trip file must
  // receive its key, not the number.
  f.state.trips.setWaypoint(0, 0, 2);
  f.state.trips.setTripDataChanged(true);
  f.platform.type("x");
  const auto outcome = f.runUntilIdle([&] { runNavaidMode(f.state); });
  EXPECT_EQ(outcome.started, "VXMMENU3");
  EXPECT_EQ(f.dir.read("TEXAS.NAV"), f.saved());
  EXPECT_EQ(f.dir.read("TRIPS.TRP"),
            testing::tripFileImage({{testing::keyOf("N0002")}}, kMaxTripIndex));
  EXPECT_FALSE(f.dir.exists("TEXAS.NA$"));
  EXPECT_FALSE(f.dir.exists("TRIPS.TR$"));
}

TEST(NavaidScreen, XWithACancelledSaveStaysWithTheMenuRedrawn) {
  ChangedTable f;
  f.platform.files().faults().add({FileOp::kOpen, "TEXAS.NAV", 1, ErrorCondition::kNotReady});
  f.platform.type("x\x1b");
  const auto outcome = f.runUntilIdle([&] { runNavaidMode(f.state); });
  EXPECT_TRUE(outcome.waiting);
  EXPECT_EQ(f.dir.read("TEXAS.NAV"), f.old);
  EXPECT_TRUE(f.state.navaids.navaidDataChanged());
  EXPECT_EQ(trimmed(f.row(21)),
            "A=Add a new navaid entry   C=Change selected data item    L=Locate a navig. aid");
  EXPECT_EQ(f.at(24, 1, 44), "Press appropriate key for required function:");

  ChangedTable again;
  again.platform.files().faults().add({FileOp::kOpen, "TEXAS.NAV", 1, ErrorCondition::kNotReady});
  // The changed flag outlives the cancelled save, so the second x tries again. The fault was for
  // the first opening only, and this time the save goes through.
  again.platform.type("x\x1bx");
  EXPECT_EQ(again.runUntilIdle([&] { runNavaidMode(again.state); }).started, "VXMMENU3");
  EXPECT_EQ(again.dir.read("TEXAS.NAV"), again.saved());
}

TEST(NavaidScreen, ACancelledTripSaveOnXStaysToo) {
  ChangedTable f;
  f.state.trips.setTripDataChanged(true);
  f.platform.files().faults().add({FileOp::kOpen, "TRIPS.TRP", 1, ErrorCondition::kNotReady});
  f.platform.type("x\x1b");
  const auto outcome = f.runUntilIdle([&] { runNavaidMode(f.state); });
  EXPECT_TRUE(outcome.waiting);
  // The navaids are saved before the trips, so cancelling the trip save leaves a new navaid file
  // on disk and the trips still marked as changed.
  EXPECT_EQ(f.dir.read("TEXAS.NAV"), f.saved()) << "the navaid save went through";
  EXPECT_TRUE(f.state.trips.tripDataChanged());
  EXPECT_EQ(f.at(24, 1, 44), "Press appropriate key for required function:");
}

TEST(NavaidScreen, TSavesTheNavaidsBeforeTheTripScreen) {
  ChangedTable f;
  f.platform.type("t");
  f.runUntilIdle([&] { runNavaidMode(f.state); });
  // Going to the trip screen writes the changed navaids and clears their flag, so the same change
  // is not left waiting for a later exit.
  EXPECT_EQ(f.dir.read("TEXAS.NAV"), f.saved());
  EXPECT_FALSE(f.state.navaids.navaidDataChanged());
}

}  // namespace
}  // namespace vx
