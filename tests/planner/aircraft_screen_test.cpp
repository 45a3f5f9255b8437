/*
 * Feeds scripted keys to the aircraft screen and checks the text, colours, cursor and setup file
 * they leave behind. Nearly every test queues its keys on a PlannerRun first and then calls
 * start(), so what it examines is the screen as it stands once the keys are used up, or the
 * program that was started. Item rows count from 0 while screen rows count from 1, so item row 20
 * stands on screen row 21. The StartComputation tests skip the start-up and call runAircraftScreen
 * on a state that ComputeFixture has loaded.
 */
#include "planner/aircraft_screen.h"

#include <gtest/gtest.h>

#include "kit/core/record_fields.h"
#include "planner/aircraft_file.h"
#include "planner/flight_log_file.h"
#include "tests/planner/planner_run.h"

namespace vx::planner {
namespace {

namespace fx = driver_fixtures;

// \x18 and \x19 are the up and down arrows of the PC character set. The spacing matters: it puts
// the up arrow in column 41 and a blank in column 45, the cells whose colours the layout test
// looks at.
const std::string kMenuRow23 =
    "Use PgUp/PgDn to select aircraft, then  \x18 \x19  keys to select item to be changed.";
// The key letters fall in columns 1, 16, 40, 55 and 74. The layout test names these columns, so a
// change of wording here moves them.
const std::string kMenuRow24 =
    "T=Trip screen  C=Change selected item  W=Winds aloft  A=Altitude select  H=Help";

// Compares all 25 rows as text first, then samples single cells for the colours, which the text
// comparison cannot see.
TEST(AircraftScreen, LayoutOfAircraft2) {
  PlannerRun p;  // aircraft 2 selected, statute miles
  p.start();
  const std::string expected[25] = {
      line({{1, "RELEASE 3.10"},
            {15, "CRUISE PERFORMANCE OF THE AIR"},
            {46, "ID: N2238R    DESC.: COMPLEX      "}}),
      line({{15, " Cruise speed at sea level"}, {59, " 161 "}}),
      line({{15, " Cruise fuel flow at sea level"}, {59, " 10.8 "}}),
      line({{15, " Cruise break altitude"}, {59, " 7500 "}}),
      line({{15, " Cruise speed at break"}, {59, " 154 "}}),
      line({{15, " Cruise fuel flow at break"}, {59, " 10.3 "}}),
      line({{15, "CLIMB"}}),
      line({{15, " Climb speed at sea level"}, {59, " 101 "}}),
      line({{15, " Rate of climb at sea level"}, {59, " 1000 "}}),
      line({{15, " Climb fuel flow at sea level"}, {59, " 15.5 "}}),
      line({{15, " Climb break altitude"}, {59, " 7500 "}}),
      line({{15, " Climb speed at break"}, {59, " 96 "}}),
      line({{15, " Rate of climb at break"}, {59, " 600 "}}),
      line({{15, " Climb fuel flow at break"}, {59, " 12 "}}),
      line({{15, " Ceiling"}, {59, " 17000 "}}),
      line({{15, " Speed at ceiling"}, {59, " 92 "}}),
      line({{15, " Fuel flow at ceiling"}, {59, " 8.5 "}}),
      line({{15, "FUEL"}}),
      line({{15, " Usable fuel"}, {59, " 52 "}}),
      line({{15, " Start and taxi fuel"}, {59, " 1.5 "}}),
      line({{15, " Departure temperature"}, {59, " 40 "}}),
      line({{1, std::string(79, '-')}}),
      line({{1, kMenuRow23}}),
      line({{1, kMenuRow24}}),
      line({{1, "Note: Airspeeds entered & shown in mph"}, {65, "Aircraft 2 of 3"}}),
  };
  // expected[0] is screen row 1. A value such as " 161 " is placed at column 59 with its blanks,
  // so its first digit stands in column 60.
  for (int r = 1; r <= 25; ++r)
    EXPECT_EQ(p.row(r), expected[r - 1]) << "row " << r << "\n" << p.screen().dump();

  const int normal = p.console.colors.normalForeground;
  const int highlight = p.console.colors.highlightForeground;
  EXPECT_EQ(p.screen().cell(22, 40).foreground, highlight);
  EXPECT_EQ(p.screen().cell(23, 5).foreground, highlight) << "PgUp/PgDn";
  EXPECT_EQ(p.screen().cell(23, 41).foreground, highlight) << "the arrows";
  EXPECT_EQ(p.screen().cell(23, 45).foreground, normal);
  for (int column : {1, 16, 40, 55, 74})
    EXPECT_EQ(p.screen().cell(24, column).foreground, highlight) << column;
  // Column 2 is the '=' after the T: the key letter alone is highlighted, not the words that
  // explain it.
  EXPECT_EQ(p.screen().cell(24, 2).foreground, normal);
  EXPECT_EQ(p.screen().cell(25, 1).foreground, normal) << "the note stands in normal colours";
  EXPECT_EQ(p.screen().cell(25, 36).foreground, highlight) << "mph";
  EXPECT_EQ(p.screen().cell(25, 65).foreground, normal);
  EXPECT_EQ(p.screen().cell(25, 74).foreground, highlight) << "the aircraft number";
  EXPECT_TRUE(p.selected(21, 59)) << "row 20 is selected";
  // " 40 " fills columns 59 to 62, so the selection block covers the blanks on both sides of the
  // number as well.
  EXPECT_TRUE(p.selected(21, 62));
  EXPECT_FALSE(p.selected(20, 59));
  EXPECT_EQ(p.screen().cursorRow(), 24);
  EXPECT_EQ(p.screen().cursorColumn(), 80);
  EXPECT_TRUE(p.screen().cursorVisible());
}

// The whole of row 25 is compared, so a remnant of the note to the left of column 65 would fail
// the test.
TEST(AircraftScreen, TheFirstKeyRemovesTheNoteButNotTheAircraftNumber) {
  PlannerRun p;
  p.down();
  p.start();
  EXPECT_EQ(p.row(25), line({{65, "Aircraft 2 of 3"}}));
}

TEST(AircraftScreen, UnitNotes) {
  struct Case {
    float factor;
    const char* unit;
    const char* speed;  // 161 mph in the unit
  };
  for (const Case& c : {Case{1.0f, "mph", " 161 "}, Case{0.8689784f, "knots", " 139.9055 "},
                        Case{1.6093473f, "km/hr", " 259.1049 "}}) {
    PlannerRun p('F', c.factor);
    p.start();
    // The comparison stops at column 40, where the longest unit, km/hr, ends (columns 36 to 40).
    // That leaves the aircraft number at column 65 out of it.
    EXPECT_EQ(
        p.at(25, 1, 40),
        line({{1, std::string("Note: Airspeeds entered & shown in ") + c.unit}}).substr(0, 40));
    EXPECT_EQ(trimmed(p.at(2, 59, 12)), trimmed(c.speed)) << c.unit;
    EXPECT_EQ(p.at(3, 59, 6), " 10.8 ") << "fuel flows are never converted";
    EXPECT_EQ(p.at(15, 59, 7), " 17000 ") << "nor altitudes";
  }
}

TEST(AircraftScreen, SelectionOrderSkipsHeadingsAndWrapsAround) {
  // The row is a screen row. Column 49 means the identifier, 66 the description and 59 a value.
  // Going down from the last value, the description comes before the identifier, although it
  // stands to its right.
  struct Step {
    const char* key;  // "D", "U" for the arrows; "8", "2" for the digit keys
    int row, column;
  };
  const Step steps[] = {
      {"D", 1, 66},  // row 20 -> description
      {"D", 1, 49},  // identifier
      {"D", 2, 59},  // row 1: row 0 is a heading
      {"D", 3, 59},  {"U", 2, 59},  {"U", 1, 49},  {"U", 1, 66},
      {"U", 21, 59},                                // description -> row 20
      {"8", 20, 59}, {"8", 19, 59}, {"8", 17, 59},  // row 16: row 17 is a heading
      {"2", 19, 59}, {"2", 20, 59}, {"2", 21, 59}, {"2", 1, 66},
  };
  std::vector<const Step*> done;
  // Replays every prefix of the list in a fresh run, so that each selection along the way is seen
  // as a final screen. The third run, for instance, sends D, D, D and expects row 1 to be
  // selected. The pointers in done stay valid because steps outlives them.
  for (const Step& step : steps) {
    done.push_back(&step);
    PlannerRun p;
    for (const Step* s : done) {
      const std::string key = s->key;
      if (key == "D")
        p.down();
      else if (key == "U")
        p.up();
      else
        p.platform.type(key);
    }
    p.start();
    SCOPED_TRACE("after " + std::to_string(done.size()) + " keys");
    EXPECT_TRUE(p.selected(step.row, step.column)) << p.screen().dump();
    // Probes the start of each possible block. On screen row 1, column 59 lies between the two
    // text fields, so it adds nothing there. A block that was not taken back when the selection
    // moved on would make the sum 2.
    int blocks = 0;
    for (int r = 1; r <= 21; ++r)
      for (int c : {49, 66, 59})
        blocks += p.selected(r, c) ? 1 : 0;
    EXPECT_EQ(blocks, 1) << "only one item in the selection colours";
  }
  // From row 7 up: row 6 is a heading.
  PlannerRun p;
  // Three steps are needed to reach row 1, since description and identifier come first after row
  // 20.
  p.down(3);  // row 1
  p.down(5);  // row 7 (rows 2..5, then 7)
  p.up();
  p.start();
  // The heading skipped is CLIMB. The selection goes from row 7 to row 5, which stands on screen
  // row 6.
  EXPECT_TRUE(p.selected(6, 59)) << p.screen().dump();
}

TEST(AircraftScreen, PgUpAndPgDnChangeTheAircraftWithWrapAndResetTheSelection) {
  struct Case {
    std::vector<char> keys;  // d = PgDn, u = PgUp, or the digit keys
    const char* box;
    const char* identifier;
  };
  // Each run starts at aircraft 2. Three times '9' therefore passes 1 and 3 and ends at 2 again,
  // which shows that the digit keys wrap as PgUp does.
  const Case cases[] = {
      {{'d'}, "Aircraft 3 of 3", "        "}, {{'d', 'd'}, "Aircraft 1 of 3", "N4417T  "},
      {{'u'}, "Aircraft 1 of 3", "N4417T  "}, {{'u', 'u'}, "Aircraft 3 of 3", "        "},
      {{'3'}, "Aircraft 3 of 3", "        "}, {{'9', '9', '9'}, "Aircraft 2 of 3", "N2238R  "},
  };
  for (const Case& c : cases) {
    PlannerRun p;
    p.up(2);  // the selection moves away from row 20 first
    for (char k : c.keys) {
      if (k == 'd')
        p.pgDn();
      else if (k == 'u')
        p.pgUp();
      else
        p.platform.type(std::string(1, k));
    }
    p.start();
    EXPECT_EQ(p.at(25, 65, 15), c.box);
    EXPECT_EQ(p.at(1, 50, 8), c.identifier);
    EXPECT_TRUE(p.selected(21, 59)) << c.box;
    // The two up keys had moved the selection from row 20 to row 18, on screen row 19. The page
    // key must take that block away as well as select row 20 again.
    EXPECT_FALSE(p.selected(19, 59)) << c.box;
    // The first arrow key had removed this note, so finding it here means that the page key drew
    // the whole screen anew.
    EXPECT_EQ(p.at(25, 1, 38), "Note: Airspeeds entered & shown in mph") << "a full redraw";
  }
}

TEST(AircraftScreen, WrongKeys) {
  // '5' lies among the digits that stand for the arrow and page keys (2, 3, 8, 9) but has no
  // meaning itself. The failure text prints the character code, because Esc and Enter are not
  // printable.
  for (const char* key : {"x", "\x1b", "5", "\r"}) {
    PlannerRun p;
    p.platform.type(key);
    p.start();
    EXPECT_EQ(trimmed(p.at(25, 1, 40)), "Wrong key pressed, try again.") << int(key[0]);
    EXPECT_EQ(p.row(23), line({{1, kMenuRow23}}));
  }
  // F1 arrives as a scan code and not as a character, so it has to be pressed rather than typed.
  // It does not open the help here; H does.
  PlannerRun f1;
  f1.platform.press(KeyPress::extended(scan::kF1));
  f1.start();
  EXPECT_EQ(trimmed(f1.at(25, 1, 40)), "Wrong key pressed, try again.");
}

// 130 knots typed for the cruise speed of aircraft 2: 130 / 0.8689784 mph stored.
TEST(AircraftScreen, SpeedsAreEnteredInDisplayUnits) {
  PlannerRun p('F', 0.8689784f);
  p.down(3);  // row 1
  p.platform.type("c");
  p.start();
  // The range 40 to 450 is not converted to knots, although the entry that follows is taken in
  // knots.
  EXPECT_EQ(p.row(23), line({{1, "Acceptable range = 40 to 450"}, {40, "Enter new value:"}}))
      << "the limits are shown as stored";

  PlannerRun q('F', 0.8689784f);
  q.down(3);
  // The t after the entry makes the screen save the change, and the n declines to leave. That way
  // both the redrawn value and the file can be checked in one run.
  q.platform.type("c130\rtn");
  q.start();
  EXPECT_EQ(q.at(2, 59, 10), " 130      ");
  EXPECT_TRUE(q.selected(2, 60));
  // Kept in a named vector because the span taken below only refers to these bytes and does not
  // own them.
  const std::vector<std::uint8_t> file = q.dir.read("VXSETUP3.CTL");
  // Records are counted from 0, so record 12 begins at 12 * kSetupFileRecordLength. Offset 56
  // within it holds the cruise speed of aircraft 2.
  const float stored = getMbf(std::span(file).subspan(12 * kSetupFileRecordLength), 56);
  EXPECT_NEAR(stored, 149.6009f, 0.001f);  // 130 / 0.8689784
}

TEST(AircraftScreen, TheTemperatureIsSharedByTheThreeAircraft) {
  // Zero, one and two PgDn show aircraft 2, 3 and 1, so all three are covered. Row 20 is selected
  // at the start, which is why c goes straight to the temperature.
  for (int pages = 0; pages < 3; ++pages) {
    PlannerRun p;
    p.platform.type("c75\r");
    for (int i = 0; i < pages; ++i)
      p.pgDn();
    p.start();
    EXPECT_EQ(p.at(21, 59, 4), " 75 ") << pages;
  }
}

// The blank aircraft 3: identifier, description and every value row out of its limits in
// turn, up to row 19, whose 0 is within 0..100.
TEST(AircraftScreen, ABlankAircraftIsEnteredInOneChain) {
  // Here the row is an item row, so its value appears one screen row lower. The range is the one
  // shown while this row is being asked for, before the text is typed.
  struct Value {
    int row;
    const char* typed;
    const char* range;
  };
  // Rows 6 and 17 are headings and are missing from the list. Row 20 needs no entry either: the
  // temperature is shared, so the blank aircraft already has one.
  const Value values[] = {
      {1, "100", "40 to 450"},         {2, "5", "1 to 300"},       {3, "5000", "1000 to 10000"},
      {4, "95", "40 to 450"},          {5, "4", "1 to 300"},       {7, "70", "40 to 450"},
      {8, "500", "150 to 3000"},       {9, "6", "1 to 300"},       {10, "5000", "1000 to 10000"},
      {11, "65", "40 to 450"},         {12, "300", "150 to 3000"}, {13, "5.5", "1 to 300"},
      {14, "12000", "10500 to 30000"}, {15, "60", "40 to 450"},    {16, "3", "1 to 300"},
      {18, "30", "5 to 2000"},
  };
  // Two down keys lead from row 20 over the description to the identifier. A single c then takes
  // the identifier, the description and after them the values, with no further c between the
  // entries. The text is typed in lower case and shown in capitals.
  const auto blankAircraft = [] {
    auto p = std::make_unique<PlannerRun>();
    p->pgDn();  // aircraft 3
    p->down(2);
    p->platform.type("cn9\rtest\r");
    return p;
  };
  {
    auto p = blankAircraft();
    p->start();
    EXPECT_EQ(p->row(23), line({{1, "Acceptable range = 40 to 450"}, {40, "Enter new value:"}}));
    EXPECT_EQ(p->at(1, 46, 34), "ID: N9        DESC.: TEST         ");
    EXPECT_TRUE(p->selected(2, 59)) << "row 1 is the selected item";
    EXPECT_FALSE(p->selected(1, 66));
  }
  // Stops the chain after each entry in turn. With n = 5, rows 1 to 5 are filled and the prompt
  // must already be the one for row 7, with 40 to 450, since row 6 is a heading.
  for (std::size_t n = 1; n <= std::size(values); ++n) {
    auto p = blankAircraft();
    for (std::size_t i = 0; i < n; ++i)
      p->platform.type(std::string(values[i].typed) + "\r");
    p->start();
    SCOPED_TRACE("after row " + std::to_string(values[n - 1].row));
    // trimmed() takes away trailing blanks but leaves the leading one, hence the blank put in
    // front of the expected number.
    for (std::size_t i = 0; i < n; ++i)
      EXPECT_EQ(trimmed(p->at(values[i].row + 1, 59, 10)), std::string(" ") + values[i].typed);
    if (n < std::size(values)) {
      EXPECT_EQ(trimmed(p->row(23)),
                trimmed(line({{1, std::string("Acceptable range = ") + values[n].range + " "},
                              {40, "Enter new value:"}})));
      // values[n] is the entry after the last one typed, that is, the row now being asked for.
      EXPECT_TRUE(p->selected(values[n].row + 1, 59));
    } else {
      EXPECT_EQ(p->row(23), line({{1, kMenuRow23}})) << "back in the key loop";
      EXPECT_TRUE(p->selected(19, 59)) << "row 18 stays selected";
      EXPECT_EQ(p->at(20, 59, 4), " 0  ") << "row 19 was within its limits";
    }
  }
}

TEST(AircraftScreen, EscInTheChainKeepsTheEntriesMadeSoFar) {
  // The value 100 is accepted for row 1 and Esc is pressed at the prompt for row 2, which
  // therefore still shows 0.
  PlannerRun p;
  p.pgDn();
  p.down(2);
  p.platform.type(
      "cn9\rtest\r100\r\x1b"
      "t");
  p.start();
  EXPECT_EQ(p.at(1, 46, 34), "ID: N9        DESC.: TEST         ");
  EXPECT_EQ(p.at(2, 59, 5), " 100 ");
  EXPECT_EQ(p.at(3, 59, 3), " 0 ");
  EXPECT_EQ(trimmed(p.row(23)), "Do you want to go back to the trip display screen (Y=Yes, N=No)?")
      << "Esc returned to the key loop, which took T";
  const std::vector<std::uint8_t> file = p.dir.read("VXSETUP3.CTL");
  // Record 10 holds the texts. For aircraft 3 the 8 characters of the identifier start at offset
  // 42, and the 13 of the description follow at 50. Both are padded with blanks.
  EXPECT_EQ(getText(std::span(file).subspan(10 * kSetupFileRecordLength), 42, 8), "N9      ");
  EXPECT_EQ(getText(std::span(file).subspan(10 * kSetupFileRecordLength), 50, 13), "TEST         ");
}

TEST(AircraftScreen, AnEmptyEntryEndsTheChangeWithoutAChange) {
  PlannerRun p;
  p.down(2);  // identifier of aircraft 2
  p.platform.type("c\rt");
  p.start();
  EXPECT_EQ(p.at(1, 50, 8), "N2238R  ");
  // Byte 14 is the hand-over letter, which the start-up sets to '@'. The lambda changes a copy of
  // the initial image, so any other byte that differs shows that T wrote something although no
  // value had changed.
  EXPECT_EQ(p.dir.read("VXSETUP3.CTL"), [&] {
    std::vector<std::uint8_t> image = p.setupFile;
    image[14] = '@';
    return image;
  }()) << "nothing changed, nothing saved";
}

TEST(AircraftScreen, IncompleteAircraftCannotBeComputed) {
  AircraftData gap = fx::sampleAircraft();
  // Aircraft n has its values at index n + 1, so index 3 is aircraft 2. Item 8 is shown on screen
  // row 9.
  gap.item[8].value[3] = 100;  // aircraft 2's climb rate below its 150
  struct Case {
    const char* name;
    AircraftData data;
    bool page;  // to aircraft 3
    const char* key;
    // Only this opening part of row 23 is compared; what the screen shows to the right of the
    // prompt is left open.
    std::string row23;
    int row, column;  // the selected item
  };
  const Case cases[] = {
      {"blank aircraft, A", fx::sampleAircraft(), true, "a",
       line({{1, "Enter the aircraft identifier:"}}).substr(0, 30), 1, 49},
      {"blank aircraft, W", fx::sampleAircraft(), true, "w",
       line({{1, "Enter the aircraft identifier:"}}).substr(0, 30), 1, 49},
      {"climb rate", gap, false, "a",
       line({{1, "Acceptable range = 150 to 3000"}, {40, "Enter new value:"}}).substr(0, 56), 9,
       59},
  };
  // A and W both check the data before anything is computed. On a gap they select the first
  // missing item and ask for it at once, as C would.
  for (const Case& c : cases) {
    PlannerRun p('F', 1.0f, c.data);
    if (c.page) p.pgDn();
    p.platform.type(c.key);
    p.start();
    EXPECT_EQ(trimmed(p.at(25, 1, 40)), "Missing data; can't compute flight plan.") << c.name;
    EXPECT_EQ(p.row(23).substr(0, c.row23.size()), c.row23) << c.name;
    // A value row is drawn in the selection colours only once its entry is done.
    if (c.row == 1) {
      EXPECT_TRUE(p.selected(c.row, c.column)) << c.name;
    }
    EXPECT_FALSE(p.selected(21, 59)) << c.name;
    // The number 3 stands for aircraft 2. Had the two runs that page to aircraft 3 saved their
    // selection, a 4 would be found here.
    EXPECT_EQ(p.setupOnDisk().selectedAircraft(), 3) << c.name << ": nothing written";
  }
}

TEST(AircraftScreen, TripKeySavesAndAsks) {
  // Row 20 of aircraft 2 changed to 75 (for all three), then T; aircraft 3 is on the screen.
  PlannerRun p;
  // Row 20 is the selected item at the start, so no arrow key is needed before the c.
  p.platform.type("c75\r");
  p.pgDn();
  p.platform.type("t");
  p.start();
  EXPECT_EQ(p.row(23),
            line({{1, "Do you want to go back to the trip display screen (Y=Yes, N=No)?"}}));
  AircraftData saved = fx::sampleAircraft();
  setDepartureTemperature(saved, 75);
  // Record 0 still names aircraft 2 here: moving to aircraft 3 and pressing T does not store the
  // new selection. That happens with the Y, as the second run shows.
  SetupRecord started = p.setup;
  started.setHandOverLetter('@');
  EXPECT_EQ(p.dir.read("VXSETUP3.CTL"), fx::setupImage(started, saved))
      << "records 10-31 new, record 0 as the start wrote it, records 1-9 as they were";

  PlannerRun yes;
  yes.platform.type("c75\r");
  yes.pgDn();
  yes.platform.type("ty");
  const testing::Outcome outcome = yes.start();
  EXPECT_EQ(outcome.started, "VXNAVIG3");
  // The hand-over writes over the question without blanking the row.
  EXPECT_EQ(yes.at(23, 1, 38), "One moment please, loading program ...");
  SetupRecord handed = yes.setup;
  handed.setHandOverLetter('T');
  // 4 stands for aircraft 3, the one on the screen when Y was pressed.
  handed.setSelectedAircraft(4);
  EXPECT_EQ(yes.dir.read("VXSETUP3.CTL"), fx::setupImage(handed, saved));

  // Esc counts as No. Both must bring back the two menu rows that the question replaced and leave
  // the selection as it was.
  for (const char* answer : {"n", "\x1b"}) {
    PlannerRun no;
    no.platform.type(std::string("t") + answer);
    const testing::Outcome stayed = no.start();
    EXPECT_TRUE(stayed.waiting);
    EXPECT_EQ(no.row(23), line({{1, kMenuRow23}}));
    EXPECT_EQ(no.row(24), line({{1, kMenuRow24}}));
    EXPECT_TRUE(no.selected(21, 59));
  }
}

TEST(AircraftScreen, TripKeyAfterACancelledSaveStaysAndKeepsTheChange) {
  PlannerRun p;
  // The start opens the setup file twice (load, the letter); the save's open is the third.
  p.platform.files().faults().add({FileOp::kOpen, "VXSETUP3.CTL", 3, ErrorCondition::kNotReady});
  // The first t meets the fault, Esc gives up that save, and the second t makes a fourth open,
  // which the fault does not cover. The t may follow \x1b directly because it is not a hexadecimal
  // digit; a letter from a to f would be read as part of the escape.
  p.platform.type("c75\rt\x1bt");
  p.start();
  EXPECT_EQ(trimmed(p.row(23)), "Do you want to go back to the trip display screen (Y=Yes, N=No)?")
      << "the second T saved";
  AircraftData saved = fx::sampleAircraft();
  setDepartureTemperature(saved, 75);
  SetupRecord started = p.setup;
  started.setHandOverLetter('@');
  EXPECT_EQ(p.dir.read("VXSETUP3.CTL"), fx::setupImage(started, saved));
}

TEST(AircraftScreen, HelpFile) {
  // Without the file the screen has to stay as it was, apart from the message on row 25, which
  // leaves the aircraft number standing.
  PlannerRun missing;
  missing.platform.type("h");
  missing.start();
  EXPECT_EQ(trimmed(missing.at(25, 1, 40)), "Help screen not available.");
  EXPECT_EQ(missing.row(22), line({{1, std::string(79, '-')}}));
  EXPECT_EQ(missing.row(24), line({{1, kMenuRow24}}));
  EXPECT_EQ(missing.at(25, 65, 15), "Aircraft 2 of 3");

  PlannerRun shown;
  // The file must exist before start(), because that call works through all the queued keys, H
  // included.
  shown.dir.write("VXAIRCF3.HLP", std::string("Aircraft help\r\n"));
  shown.up();
  shown.platform.type("h");
  shown.start();
  EXPECT_EQ(trimmed(shown.row(1)), "Aircraft help") << shown.screen().dump();
}

// A state as the start-up leaves it, to drive the computation steps directly.
struct ComputeFixture : PlannerRun {
  // The state is declared below but is built before this body runs, so it can be filled here.
  // Aircraft data and route are read from the files of the run; the temperature is then set to the
  // standard for a field at 5280 ft, which keeps density altitudes close to the true ones.
  ComputeFixture() {
    run([&] {
      loadAircraftData(state);
      readFlightLogFile(console, state.setup, state.route);
    });
    setDepartureTemperature(state.aircraft, standardDepartureTemperature(5280));
  }
  PlannerState state{console, entry};
};

TEST(StartComputation, AskVfrThenComputeEveryAltitude) {
  // With no answer queued the run stops at the question. Record 0 is then examined to show what
  // has been written by that time.
  ComputeFixture shown;
  shown.platform.type("a");
  shown.runUntilIdle([&] { runAircraftScreen(shown.state); });
  EXPECT_EQ(shown.row(23), line({{22, "Do you wish to fly VFR (Y=Yes, N=No)?"}}));
  const SetupRecord written = shown.setupOnDisk();
  EXPECT_EQ(written.handOverLetter(), '@');
  EXPECT_EQ(written.selectedAircraft(), 3);

  ComputeFixture esc;
  esc.platform.type("a\x1b");
  const testing::Outcome stayed = esc.runUntilIdle([&] { runAircraftScreen(esc.state); });
  EXPECT_TRUE(stayed.waiting);
  EXPECT_EQ(esc.row(24), line({{1, kMenuRow24}})) << "back in the key loop";

  // Courses from 0 to 179 use odd thousands, with 500 ft added for VFR. Above 5280 ft the first is
  // 5500 for VFR and 7000 for IFR. In steps of 2000 ft, VFR reaches 15500 at index 10. IFR ends
  // with 15000 at index 9, because 17000 ft has a density altitude of about 17000.5, just over the
  // ceiling.
  struct Case {
    const char* answer;
    bool vfr;
    // Eastbound (the 200 miles lie on courses 85 and 10), the first above the 5280 ft field.
    float lowest;
    int last;  // aircraft 2's ceiling is a density altitude of 17000 feet
  };
  for (const Case& c : {Case{"y", true, 5500, 10}, Case{"n", false, 7000, 9}}) {
    ComputeFixture f;
    f.platform.type(std::string("a") + c.answer);
    // Stays empty if the screen never returns, so the comparison with kAltitudes also proves that
    // it did.
    std::optional<PlannerScreen> next;
    f.run([&] { next = runAircraftScreen(f.state); });
    EXPECT_EQ(next, PlannerScreen::kAltitudes);
    EXPECT_EQ(f.state.vfrFlight, c.vfr);
    EXPECT_FLOAT_EQ(f.state.parameters.climbRateSeaLevel, 1000) << "aircraft 2's values";
    EXPECT_FLOAT_EQ(f.state.altitudes.row[5].altitude, c.lowest);
    // 40 F at 5280 ft is 0.008 F above standard: 64 * 0.008 feet of density altitude.
    EXPECT_NEAR(f.state.altitudes.row[5].densityAltitude, c.lowest + 0.512f, 0.01f);
    EXPECT_EQ(f.state.altitudes.lastListedAltitude, c.last);
    EXPECT_GT(f.state.altitudes.row[5].climbTime, 0) << "above the field";
    EXPECT_GT(f.state.altitudes.row[8].climbTime, f.state.altitudes.row[5].climbTime);
    EXPECT_GT(f.state.altitudes.row[8].totalTime, f.state.altitudes.row[8].climbTime);
    // The indices are the leg and the altitude, so this is the second leg at the altitude of row
    // 8.
    EXPECT_GT(f.state.log.at(2, 8).groundSpeed, 0) << "the flight log of every altitude";
    EXPECT_LT(f.state.altitudes.row[8].totalTime, kUnflyableTime);
  }
}

TEST(StartComputation, WindsAreEnteredForEveryLeg) {
  ComputeFixture f;
  // VFR; then at each leg Enter alone at the first altitude (leg 2 first declines the
  // previous leg's winds).
  f.platform.type("wy\rn\r");
  std::optional<PlannerScreen> next;
  f.runUntilIdle([&] { next = runAircraftScreen(f.state); });
  EXPECT_EQ(next, PlannerScreen::kAltitudes) << f.screen().dump();
  // The winds screen is still standing, since runAircraftScreen returns the next screen's name
  // without drawing that screen.
  EXPECT_EQ(f.row(1).substr(0, 39), "For best results, enter winds aloft for");
  EXPECT_EQ(f.row(8).substr(0, 33), " 1    DENVER      D AKRON       A") << "leg 1's row";
  EXPECT_EQ(f.row(9).substr(0, 33), " 2    AKRON       A SIDNEY      S") << "leg 2's row";
  EXPECT_EQ(trimmed(f.row(24)), "") << "leg 2's question answered and cleared";
}

}  // namespace
}  // namespace vx::planner
