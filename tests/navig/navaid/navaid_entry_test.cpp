// The add and change commands and their field dialogues, driven by scripted keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "navig/navaid/navaid_screen.h"
#include "tests/navig/navaid/command_fixture.h"

namespace vx {
namespace {

using testing::arc;
using testing::arcSeconds;
using testing::CommandFixture;
using testing::fullNavaid;
using testing::navaid;
using testing::trimmed;

// Every field after the name: a latitude, a longitude, a variation and the rest left empty.
constexpr const char* kCompleteFields = "32.8\r97.04\r6.5\r\r\r\r";

// One entry on the page, the selector on the column given.
struct FieldFixture : CommandFixture {
  // Puts the record in slot 1, on the first row of the page, and the selector on the column. The
  // column decides which dialogue changeNavaid opens: 2 latitude, 3 longitude, 4 variation, 5
  // elevation, 6 and 7 the frequencies.
  void prepare(const NavaidRecord& record, int column) {
    fill({record});
    showPage(1, column);
  }
};

// before is the value in the column under test, keys the script, and stored the expected result in
// arc seconds, where whole numbers compare exactly.
struct CoordinateCase {
  int column;
  float before;
  const char* keys;
  long stored;  // arc seconds
};

TEST(CoordinateDialogue, SplitsCombinesAndSigns) {
  // 37:37:08 is 37 * 3600 + 37 * 60 + 8 = 135428 arc seconds. Having minutes and seconds other
  // than zero shows which parts an empty entry keeps: \"0\" and two Enters leave 37 * 60 + 8 =
  // 2228.
  const float p373708 = arc(37, 37, 8);
  const float s373708 = -arc(37, 37, 8);
  const float notKnown = kNotKnown;
  // Each script holds just the keys its dialogue needs, so a wrongly asked extra part makes the
  // run wait and fail. At 90 or 180 degrees one entry ends it, and the old minutes are dropped. A
  // fraction is rounded to seconds: 37.619 * 3600 = 135428.4 is stored as 135428. A minus on the
  // degrees covers the parts after it: -37, 10, 5 gives -133805.
  const CoordinateCase cases[] = {
      // Latitude: the limit is stored at once, without minutes and seconds.
      {2, p373708, "90\r", 90L * 3600},
      {2, p373708, "-90\r", -90L * 3600},
      {2, arc(90), "\r", 90L * 3600},
      // Whole degrees keep the old minutes and seconds with the new sign.
      {2, s373708, "89\r\r\r", 89 * 3600 + 37 * 60 + 8},
      {2, p373708, "-37\r\r\r", -(37 * 3600 + 37 * 60 + 8)},
      {2, p373708, "0\r\r\r", 37 * 60 + 8},
      {2, p373708, "\r\r\r", 37 * 3600 + 37 * 60 + 8},
      // A fraction ends the dialogue.
      {2, p373708, "-33.5\r", -(33 * 3600 + 30 * 60)},
      {2, notKnown, "37.619\r", 135428},
      {2, p373708, "37\r10.5\r", 37 * 3600 + 10 * 60 + 30},
      {2, p373708, "-37\r10\r5\r", -(37 * 3600 + 10 * 60 + 5)},
      // With no degrees the minutes, and with no minutes the seconds, carry the hemisphere.
      {2, arc(10), "0\r-20\r\r", -20L * 60},
      {2, arc(10, 0, 30), "0\r0\r-15\r", -15},
      {2, arc(10, 0, 30), "0\r0\r\r", 30},
      // Esc keeps the value from before the dialogue.
      {2, p373708, "10\r\x1b", 37 * 3600 + 37 * 60 + 8},
      {2, p373708, "10\r20\r\x1b", 37 * 3600 + 37 * 60 + 8},
      {2, p373708, "\x1b", 37 * 3600 + 37 * 60 + 8},
      // Longitude.
      {3, notKnown, "0\r-30\r0\r", -30L * 60},
      {3, notKnown, "97\r\r\r", 97L * 3600},
      {3, notKnown, "180\r", 180L * 3600},
      {3, arc(122, 22, 30), "-180\r", -180L * 3600},
      {3, arc(122, 22, 30), "-122\r\r\r", -(122 * 3600 + 22 * 60 + 30)},
      {3, arc(122, 22, 30), "\r\r45\r", 122 * 3600 + 22 * 60 + 45},
  };
  for (const CoordinateCase& c : cases) {
    FieldFixture f;
    NavaidRecord record = navaid("SAN JOSE", "*SJC");
    // The coordinate not under test gets an ordinary known value, so just the one in the column
    // can start out as not known.
    record.setLatitude(c.column == 2 ? c.before : arc(37));
    record.setLongitude(c.column == 3 ? c.before : arc(122));
    f.prepare(record, c.column);
    f.platform.type(c.keys);
    // The dialogue returns kMenu in each of these cases, those ended by Esc included.
    EXPECT_EQ(f.runToEnd(changeNavaid), RedrawLevel::kMenu) << c.keys;
    const NavaidRecord& stored = f.slot(1);
    EXPECT_EQ(arcSeconds(c.column == 2 ? stored.latitude() : stored.longitude()), c.stored)
        << "column " << c.column << ", keys " << c.keys;
  }
}

TEST(CoordinateDialogue, StoredValueIsShownInItsCell) {
  FieldFixture f;
  f.prepare(navaid("SAN JOSE"), 2);
  f.platform.type("-33.5\r");
  f.runToEnd(changeNavaid);
  // The only entry stands on row 4, and its latitude cell starts at column 21. The sign is not
  // shown as a minus: a negative latitude reads S.
  EXPECT_EQ(f.at(4, 21, 12), " 33:30:00 S ");
  EXPECT_TRUE(f.state.navaids.navaidDataChanged());
}

TEST(CoordinateDialogue, LatitudePromptsAndInputBlock) {
  FieldFixture f;
  f.prepare(navaid("SAN JOSE"), 2);
  f.runUntilWaiting(changeNavaid);
  EXPECT_EQ(trimmed(f.row(20)),
            "You can enter decimal degrees, or whole degrees and decimal minutes, or whole");
  EXPECT_EQ(trimmed(f.row(21)),
            "degrees, minutes and seconds.  A negative number of degrees (or minutes if");
  EXPECT_EQ(trimmed(f.row(22)),
            "degrees = 0) will denote South latitude; otherwise North latitude is assumed.");
  EXPECT_EQ(trimmed(f.row(23)), "Latitude: Degrees (-90 to 90)?");
  // The prompt is 30 characters long, so the block starts at 31 and the cursor stands after its
  // one-column margin. The cells checked next show that the block is nine columns wide, 31 to 39.
  EXPECT_EQ(f.screen().cursorColumn(), 32);  // the block's margin is column 31
  EXPECT_EQ(f.screen().cell(23, 31).background, f.console.colors.blockBackground);
  EXPECT_EQ(f.screen().cell(23, 39).background, f.console.colors.blockBackground);
  EXPECT_NE(f.screen().cell(23, 40).background, f.console.colors.blockBackground);
}

// Starting from a record with no known values, each case checks one row of the screen. A cursor of
// 0 means the row holds explanation, not the prompt, and the cursor is not checked.
TEST(CoordinateDialogue, LongitudeAndVariationPrompts) {
  struct PromptCase {
    int column;
    int row;
    const char* text;
    int cursor;
  };
  const PromptCase cases[] = {
      {3, 22, "degrees = 0) will denote East longitude; otherwise West longitude is assumed.", 0},
      {3, 23, "Longitude: Degrees (-180 to 180)?", 35},
      {4, 20, "You can enter either decimal degrees, or whole number degrees and minutes.", 0},
      {4, 21, "A negative number of degrees (or minutes if degrees = 0) will denote East", 0},
      {4, 22, "variation, and a positive (or unsigned) number will denote West variation.", 0},
      {4, 23, "Magnetic Variation: Degrees (-90 to +90)?", 43},
      {5, 20, "Enter site elevation in feet above sea level (-211 to +12999):", 64},
      {6, 20, "Enter navaid frequency (108.000-135.975 for VHF or 180-1699 for NDB):", 71},
      {7, 20, "Enter navaid frequency (108.000-135.975 for VHF or 180-1699 for NDB):", 71},
  };
  for (const PromptCase& c : cases) {
    FieldFixture f;
    f.prepare(navaid("SAN JOSE"), c.column);
    f.runUntilWaiting(changeNavaid);
    const std::string text = f.row(c.row);
    // Cut to the length of the expected text, because the input block follows the prompt on the
    // same row.
    EXPECT_EQ(trimmed(text.substr(0, std::string(c.text).size())), c.text) << c.column;
    if (c.cursor != 0) {
      EXPECT_EQ(f.screen().cursorRow(), c.row) << c.text;
      EXPECT_EQ(f.screen().cursorColumn(), c.cursor) << c.text;
    }
  }
}

// keys answers the parts before the one of interest; row23 is the prompt the dialogue must then be
// waiting at.
struct PartPromptCase {
  int column;
  float before;
  const char* keys;
  const char* row23;
};

TEST(FieldDialogues, MinutesAndSecondsPromptsShowTheirLimits) {
  // Negative minutes or seconds are allowed just while the parts before them are zero, for then
  // they have to carry the hemisphere. After 37 degrees the minutes start at 0; after 0 degrees
  // they start at -59.999. The variation has no seconds, so its minutes are whole and end at 59.
  const PartPromptCase cases[] = {
      {2, arc(37, 37, 8), "37\r", "Latitude: Minutes ( 0 to 59.999 )?"},
      {2, arc(37, 37, 8), "0\r", "Latitude: Minutes (-59.999 to 59.999 )?"},
      {2, arc(37, 37, 8), "37\r\r", "Latitude: Seconds ( 0 to 59 )?"},
      {2, arc(10), "0\r0\r", "Latitude: Seconds (-59 to 59 )?"},
      {3, arc(122), "100\r", "Longitude: Minutes ( 0 to 59.999 )?"},
      {3, arc(122), "100\r\r", "Longitude: Seconds ( 0 to 59 )?"},
      {3, arc(122), "0\r0\r", "Longitude: Seconds (-59 to 59 )?"},
      {4, 0, "5\r", "Magnetic Variation: Minutes ( 0 to 59 )?"},
      {4, 0, "0\r", "Magnetic Variation: Minutes (-59 to 59 )?"},
  };
  for (const PartPromptCase& c : cases) {
    FieldFixture f;
    NavaidRecord record = navaid("SAN JOSE");
    record.setLatitude(c.column == 2 ? c.before : arc(37));
    record.setLongitude(c.column == 3 ? c.before : arc(122));
    // A known variation of zero, so the dialogue for column 4 starts from a value it could keep.
    record.setVariation(0);
    f.prepare(record, c.column);
    f.platform.type(c.keys);
    f.runUntilWaiting(changeNavaid);
    const std::string expected = c.row23;
    EXPECT_EQ(f.at(23, 1, expected.size()), expected) << c.keys;
    // The number block follows the prompt.
    EXPECT_EQ(f.screen().cursorColumn(), static_cast<int>(expected.size()) + 2) << c.keys;
  }
}

// Like CoordinateCase, for the fields stored as whole numbers: the variation in minutes, the
// elevation in feet, the frequencies in the coded form shown by the cases.
struct IntegerFieldCase {
  int column;
  int before;
  const char* keys;
  int stored;
};

TEST(FieldDialogues, VariationElevationAndFrequencies) {
  // A variation is degrees * 60 plus minutes: 7.25 gives 435, and an empty entry with 10 minutes
  // turns -330 into -(5 * 60 + 10) = -310. VHF frequencies are stored as 80 times the megahertz,
  // so 108.025 gives 8642 and 135.975 gives 10878; NDB values up to 1699 are stored as typed, so
  // the two ranges do not meet. The elevation accepts -9990 although it lies outside the range in
  // the prompt.
  const IntegerFieldCase cases[] = {
      {4, 330, "7.25\r", 435},    {4, 330, "-7\r15\r", -435}, {4, kNotKnown, "-15.5\r", -930},
      {4, 330, "0\r-20\r", -20},  {4, 330, "90\r", 5400},     {4, 330, "-90\r", -5400},
      {4, 330, "-5\r\r", -330},   {4, -330, "5\r\r", 330},    {4, 330, "\r\r", 330},
      {4, -330, "\r10\r", -310},  {4, 5400, "\r", 5400},      {4, 330, "6\r\x1b", 330},
      {5, 600, "-9990\r", -9990}, {5, 600, "-211\r", -211},   {5, 600, "12999\r", 12999},
      {5, 600, "\r", 600},        {5, 600, "\x1b", 600},      {6, 0, "108.025\r", 8642},
      {6, 0, "108\r", 8640},      {6, 0, "135.975\r", 10878}, {6, 0, "117.95\r", 9436},
      {6, 0, "180\r", 180},       {6, 0, "1699\r", 1699},     {6, 350, "0\r", 0},
      {6, 350, "\r", 350},        {7, 0, "113.9\r", 9112},    {7, 9112, "\x1b", 9112},
  };
  for (const IntegerFieldCase& c : cases) {
    FieldFixture f;
    NavaidRecord record = navaid("SAN JOSE");
    // The fields are 16 bits wide; the narrowing happens once here, for kNotKnown as well as for
    // ordinary values.
    const auto before = static_cast<std::int16_t>(c.before);
    record.setVariation(c.column == 4 ? before : std::int16_t{0});
    record.setElevation(c.column == 5 ? before : std::int16_t{0});
    record.setFrequency1(c.column == 6 ? before : std::int16_t{0});
    record.setFrequency2(c.column == 7 ? before : std::int16_t{0});
    f.prepare(record, c.column);
    f.platform.type(c.keys);
    f.runToEnd(changeNavaid);
    const NavaidRecord& stored = f.slot(1);
    // The leading zeros make the column number usable as the index: columns 4 to 7 pick the
    // variation, elevation and two frequencies.
    const int values[] = {0,
                          0,
                          0,
                          0,
                          stored.variation(),
                          stored.elevation(),
                          stored.frequency1(),
                          stored.frequency2()};
    EXPECT_EQ(values[c.column], c.stored) << "column " << c.column << ", keys " << c.keys;
  }
}

// An entry the dialogue must refuse, with the message it gives. For scripts of several parts, the
// last one is the refused one.
struct RefusalCase {
  int column;
  const char* keys;
  const char* message;
};

TEST(FieldDialogues, RefusedEntriesKeepTheBlockOpen) {
  // An empty entry is refused here because there is no old value to keep. The cases stand just
  // past the limits: -212 and 13000 for the elevation, and -9991, beside the accepted -9990. For
  // 108.03 the distance from 108 is no multiple of .025, while 107.975 is one but lies below the
  // VHF range. After 5 degrees, -1 minute is too small because the degrees already carry the sign.
  const RefusalCase cases[] = {
      {2, "\r", "Enter required data (or press Esc key)."},
      {3, "\r", "Enter required data (or press Esc key)."},
      {4, "\r", "Enter required data (or press Esc key)."},
      {2, "91\r", "Too big or too small"},
      {2, "37\r60\r", "Too big or too small"},
      {2, "37\r10\r8.4\r", "Whole number only"},
      {3, "-181\r", "Too big or too small"},
      {4, "5\r10.5\r", "Whole number only"},
      {4, "5\r-1\r", "Too big or too small"},
      {5, "-212\r", "Too big or too small"},
      {5, "-9991\r", "Too big or too small"},
      {5, "13000\r", "Too big or too small"},
      {5, "5.5\r", "Whole number only"},
      {6, "108.03\r", "VOR freqs. must be on .025-mhz. spacing"},
      {6, "108.01\r", "VOR freqs. must be on .025-mhz. spacing"},
      {6, "136\r", "Invalid frequency range"},
      {6, "179\r", "Invalid frequency range"},
      {6, "107.975\r", "Invalid frequency range"},
      {6, "135.98\r", "Invalid frequency range"},
      {6, "415.5\r", "NDB freqs. must be whole numbers"},
      {7, "1700\r", "Too big or too small"},
  };
  for (const RefusalCase& c : cases) {
    FieldFixture f;
    f.prepare(navaid("SAN JOSE"), c.column);  // position and variation not known
    f.platform.type(c.keys);
    // Waiting, not returning, is the point: the dialogue stays open after the refusal.
    f.runUntilWaiting(changeNavaid);
    EXPECT_EQ(f.message(), c.message) << c.column << " " << c.keys;
    // The record must be untouched as a whole. In \"37\\r60\\r\" the degrees were accepted, but
    // they may not be stored before the dialogue is complete.
    EXPECT_EQ(f.slot(1), navaid("SAN JOSE")) << c.keys;
  }
}

TEST(FieldDialogues, CorrectedAfterARefusal) {
  // The refused text stays in the block, so the backspaces delete it from the end. Two of them
  // turn 415.5 into 415, which is then accepted, while 108.03 is wiped and typed anew as 108.05,
  // stored as 108.05 * 80 = 8644.
  const IntegerFieldCase cases[] = {
      {5, 600, "-212\r\b\b\b\b-211\r", -211},
      {6, 0, "108.03\r\b\b\b\b\b\b108.05\r", 8644},
      {6, 0, "415.5\r\b\b\r", 415},
  };
  for (const IntegerFieldCase& c : cases) {
    FieldFixture f;
    NavaidRecord record = navaid("SAN JOSE");
    // The frequency cases have 0 as their old value, so setting the elevation from it does them no
    // harm.
    record.setElevation(static_cast<std::int16_t>(c.before));
    f.prepare(record, c.column);
    f.platform.type(c.keys);
    f.runToEnd(changeNavaid);
    EXPECT_EQ(c.column == 5 ? f.slot(1).elevation() : f.slot(1).frequency1(), c.stored) << c.keys;
  }
}

TEST(FieldDialogues, NotKnownElevationShowsBlank) {
  FieldFixture f;
  NavaidRecord record = navaid("SAN JOSE");
  record.setElevation(600);
  f.prepare(record, 5);
  // The elevation cell is six columns wide from column 58. First the known value is checked, so
  // that the blank cell afterwards is proved to come from -9990 and not from a page that was not
  // drawn.
  EXPECT_EQ(f.at(4, 58, 6), "  600 ");
  f.platform.type("-9990\r");
  f.runToEnd(changeNavaid);
  EXPECT_EQ(f.at(4, 58, 6), "      ");
}

// The keys of a complete add of the name and typed identifier.
std::string addKeys(const std::string& name, const std::string& identifier) {
  // An empty identifier leaves just its Enter. The fields that follow give a latitude, longitude
  // and variation, then one Enter each for the elevation and the two frequencies.
  return name + "\r" + identifier + "\r" + kCompleteFields;
}

// What must be unique is the name, padded to 12 characters, together with the first character of
// the identifier. DALLAS may therefore stand twice, once with \"*\" and once with a blank.
TEST(AddNavaid, NameAndTypeMarkerMustBeNew) {
  CommandFixture f;
  f.platform.type(addKeys("DALLAS", "*DFW"));
  EXPECT_EQ(f.runToEnd(addNavaid), RedrawLevel::kMenu);
  f.platform.type(addKeys("DALLAS", "DFW"));
  EXPECT_EQ(f.runToEnd(addNavaid), RedrawLevel::kMenu);
  ASSERT_EQ(f.state.navaids.entryCount(), 2);
  // A blank sorts before "*".
  EXPECT_EQ(f.slot(1).identifier(), " DFW");
  EXPECT_EQ(f.slot(2).identifier(), "*DFW");

  // The identifier *DAL is new, but name and marker match the second entry, so the add stops
  // before any field is asked for and the table stays at two.
  f.platform.type("DALLAS\r*DAL\r");
  EXPECT_EQ(f.runToEnd(addNavaid), RedrawLevel::kMenu);
  EXPECT_EQ(f.message(), "\"DALLAS      *\" already exists.");
  EXPECT_EQ(f.state.navaids.entryCount(), 2);
}

TEST(AddNavaid, CompletedEntryHoldsEveryField) {
  CommandFixture f;
  // The latitude ends after one fraction, whereas the longitude goes through all three parts. Its
  // minus sign means east: -97, 2 and 30 become 97:02:30 E. The frequencies show both forms,
  // 117.95 stored as 9436 and 350 as itself.
  f.platform.type("DALLAS\r*DFW\r32.8\r-97\r2\r30\r6.5\r600\r117.95\r350\r");
  f.runToEnd(addNavaid);
  ASSERT_EQ(f.state.navaids.entryCount(), 1);
  const NavaidRecord& added = f.slot(1);
  EXPECT_EQ(added.name(), "DALLAS      ");
  EXPECT_EQ(added.identifier(), "*DFW");
  EXPECT_EQ(arcSeconds(added.latitude()), 32 * 3600 + 48 * 60);
  EXPECT_EQ(arcSeconds(added.longitude()), -(97 * 3600 + 2 * 60 + 30));
  EXPECT_EQ(added.variation(), 390);
  EXPECT_EQ(added.elevation(), 600);
  EXPECT_EQ(added.frequency1(), 9436);
  EXPECT_EQ(added.frequency2(), 350);
  EXPECT_TRUE(f.state.navaids.navaidDataChanged());
  // After a complete add the selector is on the new entry, back in the name column.
  EXPECT_EQ(f.state.selector.currentIndex, 1);
  EXPECT_EQ(f.state.selector.currentColumn, 1);
  // trimmed takes off blanks at the end but keeps the one in front, which belongs to the row.
  EXPECT_EQ(trimmed(f.row(4)),
            " DALLAS       *DFW   32:48:00 N    97:02:30 E    6:30 W    600   117.95    350");
}

TEST(AddNavaid, EmptyFieldsStayNotKnown) {
  CommandFixture f;
  f.platform.type(addKeys("WACO", ""));
  f.runToEnd(addNavaid);
  // An identifier left empty is stored as four blanks. The two kinds of empty field differ: the
  // elevation has a mark for not known, while a frequency is simply 0.
  const NavaidRecord& added = f.slot(1);
  EXPECT_EQ(added.identifier(), "    ");
  EXPECT_FALSE(added.elevationKnown());
  EXPECT_EQ(added.frequency1(), 0);
  EXPECT_EQ(added.frequency2(), 0);
}

TEST(AddNavaid, IdentifierPlacement) {
  struct PlacementCase {
    const char* typed;
    const char* stored;
  };
  // The first of the four characters is the marker's place. Three letters or digits without a
  // marker move right by one and get a blank there; four fill the field; \"*\" or \"#\" typed
  // first stays first, and a short rest is padded at the end, as in \"#MA \".
  const PlacementCase cases[] = {
      {"KDFW", "KDFW"}, {"3O5", " 3O5"},  {"SFO", " SFO"},
      {"#MA", "#MA "},  {"*SFO", "*SFO"}, {"", "    "},
  };
  for (const PlacementCase& c : cases) {
    CommandFixture f;
    f.platform.type(addKeys("FIELD", c.typed));
    f.runToEnd(addNavaid);
    EXPECT_EQ(f.slot(1).identifier(), c.stored) << c.typed;
  }
}

TEST(AddNavaid, IdentifiersAreUniqueUnlessBlankAfterTheMarker) {
  struct UniqueCase {
    const char* typed;
    const char* message;  // nullptr: the add goes on to the latitude
  };
  // The comparison covers the four stored characters. OAK is placed as \" OAK\" before it is
  // compared, which is also how the message shows it, with two blanks before the name.
  const UniqueCase cases[] = {
      {"*SFO", "The identifier *SFO already exists."},
      {"OAK", "The identifier  OAK already exists."},
      {"SFO", nullptr},  // " SFO" is not "*SFO"
      {"*", nullptr},    // a lone marker may repeat
      {"", nullptr},
  };
  for (const UniqueCase& c : cases) {
    CommandFixture f;
    f.fill({navaid("OAKLAND", "OAK"), navaid("SAN FRANCISC", "*SFO"), navaid("STAR", "*"),
            navaid("WAYPOINT")});
    f.showPage();
    // No entry is called NEW, so the name passes and whatever is refused is refused for its
    // identifier.
    f.platform.type(std::string("NEW\r") + c.typed + "\r");
    if (c.message != nullptr) {
      f.runToEnd(addNavaid);
      EXPECT_EQ(f.message(), c.message) << c.typed;
      EXPECT_EQ(f.state.navaids.entryCount(), 4);
    } else {
      f.runUntilWaiting(addNavaid);
      EXPECT_EQ(trimmed(f.row(23)).substr(0, 9), "Latitude:") << c.typed;
      // An accepted identifier puts the entry into the table at once, before its position is
      // known, so the count is already 5 at the latitude prompt.
      EXPECT_EQ(f.state.navaids.entryCount(), 5);
    }
  }
}

TEST(AddNavaid, RefusedWhenTheFileIsFull) {
  CommandFixture f;
  f.state.navaids.setMaxEntries(31);
  f.fillNumbered(31);
  f.showPage();
  // No key is scripted: with the table at its maximum, the command must refuse before it asks for
  // a name.
  EXPECT_EQ(f.runToEnd(addNavaid), RedrawLevel::kNothing);
  EXPECT_EQ(f.message(), "Sorry, file area is full.");
  EXPECT_EQ(f.state.navaids.entryCount(), 31);
}

// Trips that name ALPHA, CHARLIE and ECHO.
struct TripFixture : CommandFixture {
  // Waypoints hold slot numbers, here 1, 2, 3 in trip 0 and 3, 1 in trip 5. A change in the table
  // moves entries to other slots, so these numbers have to be remapped to keep their meaning.
  TripFixture() {
    fill({navaid("ALPHA"), navaid("CHARLIE"), navaid("ECHO")});
    state.trips.setWaypoint(0, 0, 1);
    state.trips.setWaypoint(0, 1, 2);
    state.trips.setWaypoint(0, 2, 3);
    state.trips.setWaypoint(5, 0, 3);
    state.trips.setWaypoint(5, 1, 1);
    showPage();
  }
  // Looks each waypoint up in the present table. Comparing names shows whether a trip still means
  // the same places, whatever their slots are now. While an add is unfinished the result is out of
  // step with the table.
  std::vector<std::string> tripNames(int trip) {
    std::vector<std::string> result;
    result.reserve(static_cast<std::size_t>(state.trips.tripLength(trip)));
    for (int line = 0; line < state.trips.tripLength(trip); ++line)
      result.push_back(nameAt(state.trips.waypoint(trip, line)));
    return result;
  }
};

TEST(AddNavaid, SortedPlacementAndTripsRemappedWhenComplete) {
  TripFixture f;
  f.platform.type("DELTA\r\r");
  f.runUntilWaiting(addNavaid);
  // While the entry is being made it stands in its place, and the trips are not yet touched.
  EXPECT_EQ(f.names(), (std::vector<std::string>{"ALPHA", "CHARLIE", "DELTA", "ECHO"}));
  // ECHO has moved from slot 3 to 4, but the waypoint still says 3. The remapping waits for the
  // add to be completed, so a cancelled add has nothing to undo in the trips.
  EXPECT_EQ(f.state.trips.waypoint(0, 2), 3);
  EXPECT_EQ(f.state.selector.currentIndex, 3);
  // Slot 1 is on row 4, so the new third entry appears on row 6.
  EXPECT_EQ(trimmed(f.row(6)), " DELTA");

  TripFixture g;
  g.platform.type(addKeys("DELTA", ""));
  g.runToEnd(addNavaid);
  EXPECT_EQ(g.tripNames(0), (std::vector<std::string>{"ALPHA", "CHARLIE", "ECHO"}));
  EXPECT_EQ(g.tripNames(5), (std::vector<std::string>{"ECHO", "ALPHA"}));
  // The slot numbers in the trips changed but the places they name did not, so the trips count as
  // unchanged.
  EXPECT_FALSE(g.state.trips.tripDataChanged());
}

TEST(AddNavaid, EscAsksWhetherToCancel) {
  struct AskCase {
    const char* keys;
    int row;
    const char* text;
  };
  // Esc does not cancel at once but asks on row 24, and only Y confirms there in these tests. The
  // last case shows that N returns to the field that was left, here the elevation, and not to the
  // first one.
  const AskCase cases[] = {
      {"BRAVO\r\r\x1b", 24, "Cancel data entry (Y=Yes, N=No)?"},
      // No, or Esc, runs the same field again.
      {"BRAVO\r\r\x1bN", 23, "Latitude: Degrees (-90 to 90)?"},
      {"BRAVO\r\r\x1b\x1b", 23, "Latitude: Degrees (-90 to 90)?"},
      {"BRAVO\r\r32.8\r97.04\r6.5\r\x1bN", 20,
       "Enter site elevation in feet above sea level (-211 to +12999):"},
  };
  for (const AskCase& c : cases) {
    TripFixture f;
    f.platform.type(c.keys);
    f.runUntilWaiting(addNavaid);
    EXPECT_EQ(trimmed(f.row(c.row)), c.text) << c.keys;
    // Three entries and the new one, which stays in the table while the question stands.
    EXPECT_EQ(f.state.navaids.entryCount(), 4) << c.keys;
  }
}

TEST(AddNavaid, CancelRemovesTheNewEntry) {
  struct CancelCase {
    const char* keys;
    int current;
  };
  // BRAVO takes slot 2, so after its removal the selector is on CHARLIE, which has moved back
  // there. FOXTROT takes slot 4, which no longer exists after the cancel, so the selector falls
  // back to 3.
  const CancelCase cases[] = {
      {"BRAVO\r\r\x1bY", 2},
      {"BRAVO\r\r32.8\r97.04\r6.5\r\r\r\x1bY", 2},
      {"FOXTROT\r\r\x1bY", 3},  // it was the last entry: the new last one is selected
  };
  for (const CancelCase& c : cases) {
    TripFixture f;
    f.platform.type(c.keys);
    // The entry has already been drawn among the others, so its removal calls for the full screen
    // to be redrawn.
    EXPECT_EQ(f.runToEnd(addNavaid), RedrawLevel::kScreen) << c.keys;
    EXPECT_EQ(f.names(), (std::vector<std::string>{"ALPHA", "CHARLIE", "ECHO"})) << c.keys;
    EXPECT_EQ(f.state.selector.currentIndex, c.current) << c.keys;
    EXPECT_EQ(f.state.selector.currentColumn, 1) << c.keys;
    // The slot behind the last entry must be empty again, with no copy of ECHO left from the
    // shifting.
    EXPECT_EQ(f.slot(4), emptyNavaid()) << c.keys;
    // The trips were not remapped during the add. Once the entries are back in their old slots,
    // the unchanged numbers are right again.
    EXPECT_EQ(f.tripNames(0), (std::vector<std::string>{"ALPHA", "CHARLIE", "ECHO"})) << c.keys;
    EXPECT_EQ(f.tripNames(5), (std::vector<std::string>{"ECHO", "ALPHA"})) << c.keys;
  }
}

TEST(AddNavaid, CancelOfTheOnlyEntryAsksForANameAgain) {
  CommandFixture f;
  // No entry is left to select after this cancel, so the command does not return: it clears the
  // screen, draws the heading and asks for another first name.
  f.platform.type("ONLY\r\r\x1bY");
  f.runUntilWaiting(addNavaid);
  EXPECT_EQ(f.state.navaids.entryCount(), 0);
  EXPECT_EQ(f.at(1, 22, 36), "NAVIGATION AID SCREEN - RELEASE 3.10");
  EXPECT_EQ(trimmed(f.row(2)),
            " N A M E     IDENT.   LATITUDE     LONGITUDE    MAG.VAR   ELEV.  FREQ.1  FREQ.2");
  for (int r = 4; r <= 19; ++r)
    EXPECT_EQ(trimmed(f.row(r)), "") << "row " << r;
  EXPECT_EQ(trimmed(f.row(20)), "Enter name of navigation aid (or other waypoint):");

  // A second name completes the add; the screen was cleared, so it is redrawn whole.
  CommandFixture g;
  // The scripted keys are read in one go: the cancelled first add, then a complete second one
  // within the same command.
  g.platform.type("ONLY\r\r\x1bY" + addKeys("SECOND", ""));
  EXPECT_EQ(g.runToEnd(addNavaid), RedrawLevel::kScreen);
  EXPECT_EQ(g.names(), (std::vector<std::string>{"SECOND"}));
}

// Five entries; trips 0 and 1 hold several of them.
struct ChangeFixture : CommandFixture {
  // ALPHA has its fields known, so that a move can be seen to carry them along. BRAVO stands twice
  // in trip 0 and once in trip 1, so a remapping that stops at the first match would show.
  ChangeFixture() {
    fill({fullNavaid("ALPHA", "*ALP", arc(30), arc(97), 480, 600, 9000, 0), navaid("BRAVO", "*BRV"),
          navaid("CHARLIE"), navaid("DELTA"), navaid("ECHO", "ECH")});
    const int trip0[] = {2, 4, 5, 1, 2};
    for (int line = 0; line < 5; ++line)
      state.trips.setWaypoint(0, line, trip0[line]);
    state.trips.setWaypoint(1, 0, 3);
    state.trips.setWaypoint(1, 1, 2);
  }
  std::vector<std::string> tripNames(int trip) {
    std::vector<std::string> result;
    result.reserve(static_cast<std::size_t>(state.trips.tripLength(trip)));
    for (int line = 0; line < state.trips.tripLength(trip); ++line)
      result.push_back(nameAt(state.trips.waypoint(trip, line)));
    return result;
  }
};

TEST(ChangeNavaid, NewNameMovesTheEntryAndTheTripsFollowIt) {
  struct MoveCase {
    int current;
    const char* keys;
    std::vector<std::string> names;
    int newIndex;
  };
  // Entries between the old and the new place shift by one. When BRAVO becomes FOXTROT it goes
  // from slot 2 to 5, and CHARLIE, DELTA and ECHO each move down one, so trip 0 changes from 2, 4,
  // 5, 1, 2 to 5, 3, 4, 1, 5. In the last case the name stays and so does the place.
  const MoveCase cases[] = {
      {2, "FOXTROT\r*BRV\r", {"ALPHA", "CHARLIE", "DELTA", "ECHO", "FOXTROT"}, 5},
      {5, "AARDVARK\rECH\r", {"AARDVARK", "ALPHA", "BRAVO", "CHARLIE", "DELTA"}, 1},
      {1, "CHARLIF\r*ALP\r", {"BRAVO", "CHARLIE", "CHARLIF", "DELTA", "ECHO"}, 3},
      {4, "BRAVP\r\r", {"ALPHA", "BRAVO", "BRAVP", "CHARLIE", "ECHO"}, 3},
      {3, "CHARLIE\rCHA\r", {"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO"}, 3},
  };
  for (const MoveCase& c : cases) {
    ChangeFixture f;
    const std::string oldName = f.nameAt(c.current);
    // A copy, not a reference: by the time of the comparison the slot may hold another entry.
    const NavaidRecord old = f.slot(c.current);
    // The expected trips are the old ones with the new name put in for the old. newIndex counts
    // from 1, hence the - 1 when it picks from the list of names.
    std::vector<std::string> trip0 = f.tripNames(0);
    std::vector<std::string> trip1 = f.tripNames(1);
    for (std::string& name : trip0)
      if (name == oldName) name = c.names[c.newIndex - 1];
    for (std::string& name : trip1)
      if (name == oldName) name = c.names[c.newIndex - 1];
    f.showPage(c.current, 1);
    f.platform.type(c.keys);
    EXPECT_EQ(f.runToEnd(changeNavaid), RedrawLevel::kMenu) << c.keys;
    EXPECT_EQ(f.names(), c.names) << c.keys;
    EXPECT_EQ(f.state.selector.currentIndex, c.newIndex) << c.keys;
    EXPECT_EQ(f.tripNames(0), trip0) << c.keys;
    EXPECT_EQ(f.tripNames(1), trip1) << c.keys;
    EXPECT_TRUE(f.state.trips.tripDataChanged()) << c.keys;
    EXPECT_TRUE(f.state.navaids.navaidDataChanged()) << c.keys;
    // Only the name and identifier changed.
    const NavaidRecord& moved = f.slot(c.newIndex);
    EXPECT_EQ(moved.latitude(), old.latitude()) << c.keys;
    EXPECT_EQ(moved.frequency1(), old.frequency1()) << c.keys;
  }
}

// Name and slot stay the same, yet the trips are marked as changed, unlike after an add. Changing
// either part of name and identifier has this effect.
TEST(ChangeNavaid, IdentifierOnlyChangeMarksTheTripsChanged) {
  ChangeFixture f;
  f.showPage(2, 1);
  f.platform.type("BRAVO\r*BRX\r");
  f.runToEnd(changeNavaid);
  EXPECT_EQ(f.slot(2).identifier(), "*BRX");
  EXPECT_EQ(f.state.selector.currentIndex, 2);
  EXPECT_TRUE(f.state.trips.tripDataChanged());
  // The entry in slot 2 is on row 5; its name and identifier are redrawn there.
  EXPECT_EQ(f.at(5, 1, 19), " BRAVO        *BRX ");
}

TEST(ChangeNavaid, RefusedNamesAndIdentifiersChangeNothing) {
  struct NameRefusal {
    int current;
    const char* keys;
    const char* message;
  };
  // The first two cases collide with another entry in name and marker, the other two in the
  // identifier alone. The entry's own name does not count against it: CHARLIE and ALPHA are typed
  // again and pass, and it is the identifier that is refused.
  const NameRefusal cases[] = {
      {3, "BRAVO\r*XXX\r", "\"BRAVO       *\" already exists."},
      {3, "ALPHA\r*\r", "\"ALPHA       *\" already exists."},
      {3, "CHARLIE\r*BRV\r", "The identifier *BRV already exists."},
      {1, "ALPHA\rECH\r", "The identifier  ECH already exists."},
  };
  for (const NameRefusal& c : cases) {
    ChangeFixture f;
    f.showPage(c.current, 1);
    f.platform.type(c.keys);
    f.runToEnd(changeNavaid);
    EXPECT_EQ(f.message(), c.message) << c.keys;
    // A refusal comes after both parts have been typed, so this also shows that the new name was
    // not stored ahead of the identifier's check.
    EXPECT_EQ(f.names(), (std::vector<std::string>{"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO"}));
    EXPECT_FALSE(f.state.trips.tripDataChanged()) << c.keys;
    EXPECT_FALSE(f.state.navaids.navaidDataChanged()) << c.keys;
  }
}

TEST(ChangeNavaid, EscOrNoNameChangesNothing) {
  // Three ways out: Esc at the name, Enter without a name, and Esc at the identifier. The last
  // must also discard the name already typed.
  const char* cases[] = {"\x1b", "\r", "NEW\r\x1b"};
  for (const char* keys : cases) {
    ChangeFixture f;
    f.showPage(2, 1);
    f.platform.type(keys);
    EXPECT_EQ(f.runToEnd(changeNavaid), RedrawLevel::kMenu);
    EXPECT_EQ(f.nameAt(2), "BRAVO") << keys;
    EXPECT_FALSE(f.state.trips.tripDataChanged()) << keys;
  }
}

TEST(ChangeNavaid, NoEntries) {
  CommandFixture f;
  // With an empty table there is nothing to select, so the command gives its message and returns
  // without reading a key.
  EXPECT_EQ(f.runToEnd(changeNavaid), RedrawLevel::kNothing);
  EXPECT_EQ(f.message(), "This file does not have any data.");
}

}  // namespace
}  // namespace vx
