#include "navig/trip/trip_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kit/core/record_fields.h"
#include "navig/trip/trip_display.h"
#include "navig/trip/trip_handoff.h"
#include "tests/support/program_harness.h"
#include "tests/support/row_text.h"

namespace vx {
namespace {

using testing::trimmed;

using testing::Harness;

// Row 25's message part (the status box stands from column 56).
std::string message(Harness& h) {
  return trimmed(h.row(25).substr(0, 40));
}

// A maintenance program state with a small navaid table and a trip file on the disk.
struct TripFixture : Harness {
  TripFixture() : Harness(ProgramId::kNavig), state(std::make_unique<NavigState>(console, entry)) {
    state->setup = testing::standardSetup('T');
    state->setup.setTripFileName("TRIPS");
    state->setup.setNavaidFileName("NAVS");
    state->tripFileName = "TRIPS.TRP";
    state->navaidFileName = "NAVS.NAV";
    std::vector<std::uint8_t> image;
    for (const TripRecordBytes& record : newTripFileRecords())
      image.insert(image.end(), record.begin(), record.end());
    dir.write("TRIPS.TRP", image);
  }

  // Adds a navaid in its sorted place; returns nothing, look indices up with index().
  void navaid(const std::string& name, const std::string& ident, float lat, float lon,
              std::int16_t variation = 0, std::int16_t elevation = 100) {
    NavaidRecord record;
    record.setName(name);
    record.setIdentifier(placeIdentifier(ident));
    record.setLatitude(lat);
    record.setLongitude(lon);
    record.setVariation(variation);
    record.setElevation(elevation);
    const NameAndIdentifier key = record.nameAndIdentifier();
    const int p = state->navaids.searchNavaids(key, kWaypointKeyLength).position;
    state->navaids.openNavaidSlot(p);
    state->navaids.setSlot(p, record);
  }
  int index(const std::string& name) {
    std::string key = name;
    key.resize(kNameAndIdentifierLength, ' ');
    return state->navaids
        .searchNavaids(std::span(reinterpret_cast<const std::uint8_t*>(key.data()), key.size()), 12)
        .position;
  }
  void trip(int t, const std::vector<std::string>& names) {
    for (std::size_t i = 0; i < names.size(); ++i)
      state->trips.setWaypoint(t, static_cast<int>(i), index(names[i]));
  }
  testing::Outcome show(const std::string& keys = "") {
    platform.type(keys);
    return runUntilIdle([&] { runTripMode(*state); });
  }
  std::unique_ptr<NavigState> state;
};

// Along the 40th parallel one degree of longitude is 69.046593 * cos 40 = 52.892 statute miles.
TEST(TripDisplay, ShowsEachLegAndATotalThatIsTheSumOfTheColumn) {
  TripFixture f;
  f.navaid("ALPHA", "ALF", 40, 74);
  f.navaid("BRAVO", "*BRV", 40, 75);
  f.navaid("CHARLIE", "", 40, 74);
  f.trip(0, {"ALPHA", "BRAVO", "CHARLIE"});
  f.state->unitFactor = 0.86897844f;  // nautical miles: 45.962 per leg
  f.show();
  EXPECT_EQ(trimmed(f.row(1)), "                      TRIP DISPLAY SCREEN - RELEASE 3.10");
  EXPECT_EQ(f.row(2),
            "-NAME--------IDENT.-----LATITUDE------LONGITUDE----MAG.COURSE----DIST.----TOTAL ");
  EXPECT_EQ(trimmed(f.row(3)), " ALPHA         ALF     40:00:00 N     74:00:00 W");
  EXPECT_EQ(trimmed(f.row(4)),
            " BRAVO        *BRV     40:00:00 N     75:00:00 W       270        46.0     46.0");
  EXPECT_EQ(trimmed(f.row(5)),
            " CHARLIE               40:00:00 N     74:00:00 W       090        46.0     92.0");
  EXPECT_EQ(f.row(20), std::string(80, '-'));
  EXPECT_EQ(f.screen().cell(3, 2).background, f.console.colors.blockBackground)
      << "selector on line 0";
}

TEST(TripDisplay, CommandAreaAndStatusBox) {
  TripFixture f;
  f.navaid("ALPHA", "ALF", 40, 74);
  f.trip(2, {"ALPHA"});
  f.state->trips.setCurrentTrip(2);
  f.show();
  EXPECT_EQ(
      trimmed(f.row(21)),
      "Use the  \x18 \x19  keys to select a line where you want to add or delete a waypoint.");
  EXPECT_EQ(trimmed(f.row(22)),
            "Use PgUp PgDn Home End keys to find the trip to be used.  X=eXit to Master Menu");
  EXPECT_EQ(trimmed(f.row(23)),
            "A=Add waypoint on selected line    B=Begin another trip   F=Flight plan screens");
  EXPECT_EQ(trimmed(f.row(24)),
            "D=Delete the selected waypoint     W=Wipe out this trip   N=Navaid list  H=Help");
  EXPECT_EQ(f.at(25, 56, 24), " TRIPS     trip  3 of 31");
  EXPECT_EQ(f.screen().cell(25, 57).background, f.console.colors.blockBackground);
  EXPECT_EQ(f.screen().cell(25, 67).background, f.console.colors.normalBackground);
  EXPECT_EQ(f.screen().cursorRow(), 24);
  EXPECT_EQ(f.screen().cursorColumn(), 80);
}

TEST(TripKeys, MessagesOnAnEmptyTripAndAtTheEnds) {
  struct Case {
    const char* name;
    std::vector<KeyPress> keys;
    bool empty;
    const char* message;
  };
  const auto k = [](char c) { return KeyPress::character(static_cast<std::uint8_t>(c)); };
  const Case cases[] = {
      {"up on empty", {KeyPress::extended(scan::kUp)}, true, "This file does not have any data."},
      {"down on empty", {k('2')}, true, "This file does not have any data."},
      {"delete on empty", {k('D')}, true, "This file does not have any data."},
      {"wipe on empty", {k('w')}, true, "This file does not have any data."},
      {"home on empty file", {k('7')}, true, "This file does not have any data."},
      {"pgup on first",
       {KeyPress::extended(scan::kPgUp)},
       false,
       "Selector block is already at first trip."},
      {"pgdn on last", {k('3')}, false, "Selector block is already at last trip."},
      {"home on first",
       {KeyPress::extended(scan::kHome)},
       false,
       "Selector block is already at first trip."},
      {"end on last", {k('1')}, false, "Selector block is already at last trip."},
      {"esc", {k(27)}, false, "Wrong key pressed, try again."},
      {"left", {KeyPress::extended(scan::kLeft)}, false, "Wrong key pressed, try again."},
      {"digit 5", {k('5')}, false, "Wrong key pressed, try again."},
      {"lower-case a key list is case exact", {k('q')}, false, "Wrong key pressed, try again."},
  };
  for (const Case& c : cases) {
    TripFixture f;
    f.navaid("ALPHA", "ALF", 40, 74);
    if (!c.empty) f.trip(0, {"ALPHA"});
    for (KeyPress key : c.keys)
      f.platform.press(key);
    f.show();
    EXPECT_EQ(message(f).substr(0, std::string(c.message).size()), c.message) << c.name;
    EXPECT_EQ(f.state->trips.currentTrip(), 0) << c.name;
  }
}

TEST(TripKeys, BrowsingSwitchesToTheNearestNonEmptyTrip) {
  TripFixture f;
  f.navaid("ALPHA", "ALF", 40, 74);
  f.navaid("BRAVO", "BRV", 41, 75);
  f.trip(0, {"ALPHA"});
  f.trip(3, {"BRAVO", "ALPHA"});
  f.trip(7, {"ALPHA", "BRAVO"});
  f.platform.press(KeyPress::extended(scan::kPgDn));
  f.show();
  EXPECT_EQ(f.state->trips.currentTrip(), 3);
  EXPECT_EQ(f.at(25, 56, 24), " TRIPS     trip  4 of 31");
  EXPECT_EQ(trimmed(f.row(3)).substr(0, 6), " BRAVO");

  TripFixture end;
  end.navaid("ALPHA", "ALF", 40, 74);
  end.trip(0, {"ALPHA"});
  end.trip(3, {"ALPHA"});
  end.trip(7, {"ALPHA"});
  end.show("1");  // End
  EXPECT_EQ(end.state->trips.currentTrip(), 7);
  end.platform.type("9");
  end.runUntilIdle([&] { runTripMode(*end.state); });
  EXPECT_EQ(end.state->trips.currentTrip(), 3);
}

TEST(TripKeys, SelectorWrapsBetweenLineZeroAndTheAppendLine) {
  TripFixture f;
  f.navaid("ALPHA", "ALF", 40, 74);
  f.navaid("BRAVO", "BRV", 41, 75);
  f.trip(0, {"ALPHA", "BRAVO"});
  f.show("8");  // up from line 0
  EXPECT_EQ(f.state->trips.selectedLine(), 2);
  EXPECT_EQ(f.screen().cell(5, 1).background, f.console.colors.blockBackground);
  EXPECT_EQ(f.screen().cell(3, 1).background, f.console.colors.normalBackground);
  f.platform.type("2");  // down from the append line
  f.runUntilIdle([&] { runTripMode(*f.state); });
  EXPECT_EQ(f.state->trips.selectedLine(), 0);
}

TEST(DeleteWaypoint, LastMiddleAndOnly) {
  TripFixture last;
  last.navaid("ALPHA", "ALF", 40, 74);
  last.navaid("BRAVO", "BRV", 40, 75);
  last.navaid("CHARLIE", "CHR", 40, 76);
  last.trip(0, {"ALPHA", "BRAVO", "CHARLIE"});
  last.state->trips.setSelectedLine(2);
  last.show("dy");
  EXPECT_EQ(last.state->trips.tripLength(0), 2);
  EXPECT_EQ(last.state->trips.selectedLine(), 1) << "onto the new last waypoint";
  EXPECT_EQ(trimmed(last.row(5)), "");
  EXPECT_TRUE(last.state->trips.tripDataChanged());

  TripFixture middle;
  middle.navaid("ALPHA", "ALF", 40, 74);
  middle.navaid("BRAVO", "BRV", 40, 75);
  middle.navaid("CHARLIE", "CHR", 40, 76);
  middle.trip(0, {"ALPHA", "BRAVO", "CHARLIE"});
  middle.state->trips.setSelectedLine(1);
  middle.show("Dn");  // No keeps it
  EXPECT_EQ(middle.state->trips.tripLength(0), 3);
  middle.platform.type("DY");
  middle.runUntilIdle([&] { runTripMode(*middle.state); });
  EXPECT_EQ(middle.state->trips.tripLength(0), 2);
  EXPECT_EQ(middle.state->trips.selectedLine(), 1);
  // The leg from ALPHA (74W) to CHARLIE (76W): two degrees along the parallel.
  EXPECT_EQ(trimmed(middle.row(4)),
            " CHARLIE       CHR     40:00:00 N     76:00:00 W       270       105.8    105.8");
  EXPECT_EQ(trimmed(middle.row(5)), "");
}

TEST(WipeTrip, TheLastNonEmptyTripLeavesTripOneCurrentAndIsWrittenAtOnce) {
  TripFixture f;
  f.navaid("ALPHA", "ALF", 40, 74);
  f.trip(4, {"ALPHA"});
  f.state->trips.setCurrentTrip(4);
  f.show("Wy");
  EXPECT_EQ(f.state->trips.currentTrip(), 0);
  EXPECT_TRUE(f.state->trips.isEmptyTrip(4));
  EXPECT_FALSE(f.state->trips.tripDataChanged());
  const auto bytes = f.dir.read("TRIPS.TRP");
  ASSERT_EQ(bytes.size(), 8192u);
  EXPECT_EQ(bytes[std::size_t{256} * 5], 0) << "trip 4 written empty";
  EXPECT_EQ(f.at(25, 56, 24), " TRIPS     trip  1 of 31");
}

TEST(WipeTrip, ShowsItsQuestionAndKeepsTheTripOnNo) {
  TripFixture f;
  f.navaid("ALPHA", "ALF", 40, 74);
  f.trip(0, {"ALPHA"});
  f.show("W");
  EXPECT_EQ(trimmed(f.row(21)), "Confirm your wish to wipe out (delete) this trip (Y=Yes, N=No)?");
  EXPECT_EQ(trimmed(f.row(22)), "Space will be made available for another trip. Your navaid file");
  EXPECT_EQ(trimmed(f.row(23)), "will not be affected. Press the Esc key to cancel this function.");
  f.platform.type("N");
  f.runUntilIdle([&] { runTripMode(*f.state); });
  EXPECT_EQ(f.state->trips.tripLength(0), 1);
}

TEST(AddWaypoint, ASeventeenthWaypointFillsTheTrip) {
  TripFixture f;
  f.navaid("ALPHA", "ALF", 40, 74);
  f.trip(0, std::vector<std::string>(17, "ALPHA"));
  f.show("A");
  EXPECT_EQ(message(f), "Sorry, file area is full.");
}

// A text that finds no name is looked up as a code of any kind before "not found" is said; a
// text of 5 characters or more, or one that is no code, is offered the next names as before.
TEST(AddWaypoint, ATextThatFindsNoNameIsTriedAsACode) {
  struct CodeCase {
    const char* typed;
    const char* added;  // "" when nothing is added at once
    const char* message;
  };
  const CodeCase cases[] = {
      {"KAUS\r", "AUSTIN", ""},                            // an airport's code
      {"CWK\r", "CAMP MABRY", ""},                         // the VOR *CWK without its marker
      {"MA\r", "MARY", ""},                                // the NDB #MA
      {"ALPHA\r", "", "\"ALPHA           \" not found."},  // a name: offered as before
      {"KAU\r", "", "\"KAU             \" not found."},    // neither: the next one is offered
      {"*KAUS\r", "", "\"*KAUS           \" not found."},  // 5 characters: a name
  };
  for (const CodeCase& c : cases) {
    TripFixture f;
    f.navaid("ALPHA", "ALF", 40, 74);
    f.navaid("AUSTIN", "KAUS", 30.2f, 97.7f);
    f.navaid("CAMP MABRY", "*CWK", 30.3f, 97.8f);
    f.navaid("MARY", "#MA", 30.1f, 97.6f);
    f.trip(0, {"ALPHA"});
    f.show("2A" + std::string(c.typed));
    if (*c.added) {
      ASSERT_EQ(f.state->trips.tripLength(0), 2) << c.typed;
      EXPECT_EQ(trimmed(f.state->navaids.slot(f.state->trips.waypoint(0, 1)).name()), c.added);
    } else {
      EXPECT_EQ(f.state->trips.tripLength(0), 1) << c.typed;
      EXPECT_EQ(message(f), c.message) << c.typed;
      EXPECT_NE(f.row(21).find("The next navigation aid in the file is"), std::string::npos);
    }
  }
}

TEST(HandOff, RefusesTripsThatCannotBePlanned) {
  struct Case {
    std::vector<std::string> trip;
    std::int16_t departureElevation;
    const char* message;
  };
  for (const Case& c :
       {Case{{}, 100, "Insufficient data for flight planning."},
        Case{{"ALPHA"}, 100, "Insufficient data for flight planning."},
        Case{{"ALPHA", "BRAVO"}, kNotKnown, "Departure field elevation not specified."},
        Case{{"ALPHA", "BRAVO"}, -212, "Departure field elevation not specified."}}) {
    TripFixture f;
    f.navaid("ALPHA", "ALF", 40, 74, 0, c.departureElevation);
    f.navaid("BRAVO", "BRV", 40, 75);
    f.trip(0, c.trip);
    f.show("F");
    EXPECT_EQ(message(f), c.message);
    EXPECT_FALSE(f.dir.exists("SKYROUTE.NAV"));
    EXPECT_TRUE(f.platform.startedPrograms().empty());
  }
}

std::vector<std::uint8_t> record(const std::vector<std::uint8_t>& file, std::size_t r) {
  return {file.begin() + static_cast<std::ptrdiff_t>(40 * r),
          file.begin() + static_cast<std::ptrdiff_t>(40 * (r + 1))};
}

TEST(HandOff, WritesSeventeenWaypointsInStatuteMilesAndStartsThePlanner) {
  TripFixture f;
  testing::writeSetupFile(f.dir, f.state->setup);
  std::vector<std::string> names;
  for (int i = 0; i < 17; ++i) {
    const std::string name = "POINT" + std::string(1, static_cast<char>('A' + i));
    f.navaid(name, "", 40, 74.0f + static_cast<float>(i), 0, i == 0 ? -211 : 500);
    names.push_back(name);
  }
  f.trip(0, names);
  f.state->unitFactor = 1.6093473f;  // kilometres on the screen
  const auto outcome = f.run([&] {
    f.platform.type("F");
    runTripMode(*f.state);
  });
  EXPECT_EQ(outcome.started, "VXLANNR3");
  EXPECT_EQ(f.dir.read("VXSETUP3.CTL")[14], 'F');
  const auto file = f.dir.read("SKYROUTE.NAV");
  ASSERT_EQ(file.size(), 18u * 40);
  const auto header = record(file, 0);
  EXPECT_EQ(getText(header, 0, 4), "VXL3");
  EXPECT_EQ(getInt16(header, 4), 40);
  EXPECT_EQ(getInt16(header, 6), 16);
  EXPECT_EQ(getInt16(header, 8), 17);
  for (std::size_t i = 10; i < 40; ++i)
    EXPECT_EQ(header[i], 0) << i;
  for (int w = 0; w < 17; ++w) {
    const auto r = record(file, static_cast<std::size_t>(w) + 1);
    const NavaidBytes& navaid = f.state->navaids.slot(f.state->trips.waypoint(0, w)).bytes();
    EXPECT_TRUE(std::equal(navaid.begin(), navaid.end(), r.begin())) << w;
    EXPECT_EQ(getMbf(r, 32), w == 0 ? 0.0f : 270.0f) << w;
    EXPECT_NEAR(getMbf(r, 36), w == 0 ? 0.0 : 52.892, 0.001) << "statute miles: " << w;
  }
  EXPECT_EQ(trimmed(f.row(22)), "One moment please, loading program ...");
}

TEST(HandOff, ALongerOldFlightLogKeepsItsLaterRecords) {
  TripFixture f;
  testing::writeSetupFile(f.dir, f.state->setup);
  std::vector<std::uint8_t> old(std::size_t{11} * 40);
  for (std::size_t i = 0; i < old.size(); ++i)
    old[i] = static_cast<std::uint8_t>(i * 7);
  f.dir.write("SKYROUTE.NAV", old);
  f.navaid("ALPHA", "ALF", 40, 74);
  f.navaid("BRAVO", "BRV", 40, 75);
  f.navaid("CHARLIE", "CHR", 40, 76);
  f.trip(0, {"ALPHA", "BRAVO", "CHARLIE"});
  f.run([&] {
    f.platform.type("F");
    runTripMode(*f.state);
  });
  const auto file = f.dir.read("SKYROUTE.NAV");
  ASSERT_EQ(file.size(), old.size());
  EXPECT_EQ(getInt16(record(file, 0), 8), 3);
  for (std::size_t r = 4; r < 11; ++r)
    EXPECT_EQ(record(file, r), record(old, r)) << r;
  EXPECT_FALSE(f.dir.exists("SKYROUTE.NA$"));
}

// The same trip handed over again: the flight log file already holds it, so it is left as it
// is (no new file, no rename, no sync); a changed trip is written.
TEST(HandOff, AnUnchangedFlightLogIsNotWrittenAgain) {
  TripFixture f;
  testing::writeSetupFile(f.dir, f.state->setup);
  f.navaid("ALPHA", "ALF", 40, 74);
  f.navaid("BRAVO", "BRV", 40, 75);
  f.navaid("CHARLIE", "CHR", 40, 76);
  f.trip(0, {"ALPHA", "BRAVO"});
  f.run([&] {
    f.platform.type("F");
    runTripMode(*f.state);
  });
  const auto first = f.dir.read("SKYROUTE.NAV");
  ASSERT_EQ(getInt16(record(first, 0), 8), 2);
  const auto replacements = [&] {
    return f.platform.files().faults().count(FileOp::kOpen, "SKYROUTE.NA$");
  };
  const int before = replacements();
  EXPECT_GE(before, 1);

  const testing::Outcome again = f.run([&] {
    f.platform.type("F");
    runTripMode(*f.state);
  });
  EXPECT_EQ(again.started, "VXLANNR3");
  EXPECT_EQ(f.dir.read("SKYROUTE.NAV"), first);
  EXPECT_EQ(replacements(), before);

  f.trip(0, {"ALPHA", "BRAVO", "CHARLIE"});
  f.run([&] {
    f.platform.type("F");
    runTripMode(*f.state);
  });
  EXPECT_EQ(getInt16(record(f.dir.read("SKYROUTE.NAV"), 0), 8), 3);
  EXPECT_GT(replacements(), before);
}

// A flight log file that already holds the trip but cannot be written is still said to be
// write-protected: the hand-off never reads as done on a file it could not have written.
TEST(HandOff, AWriteProtectedFlightLogIsSaidSoEvenWhenItHoldsTheTrip) {
  TripFixture f;
  testing::writeSetupFile(f.dir, f.state->setup);
  f.navaid("ALPHA", "ALF", 40, 74);
  f.navaid("BRAVO", "BRV", 40, 75);
  f.trip(0, {"ALPHA", "BRAVO"});
  f.run([&] {
    f.platform.type("F");
    runTripMode(*f.state);
  });
  const auto first = f.dir.read("SKYROUTE.NAV");
  std::filesystem::permissions(f.dir / "SKYROUTE.NAV", std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::group_read |
                                                           std::filesystem::perms::others_read);
  f.platform.type("F");
  const testing::Outcome again = f.runUntilIdle([&] { runTripMode(*f.state); });
  EXPECT_TRUE(again.waiting) << "for Esc, without starting the planner";
  EXPECT_EQ(trimmed(f.row(25)), "Disk write protected-don't use original!");
  EXPECT_EQ(f.row(14).substr(0, 35), "Press the Esc key to return to DOS.");
  EXPECT_EQ(f.dir.read("SKYROUTE.NAV"), first);
}

// The pilot makes room and presses Enter: the hand-off goes on; Esc ends the program.
TEST(HandOff, AFullDiskLeavesTheOldFlightLogUntilThePilotMakesRoom) {
  for (int nth : {1, 2, 4}) {
    for (const char* key : {"", "\r", "\x1b"}) {
      TripFixture f;
      testing::writeSetupFile(f.dir, f.state->setup);
      const std::vector<std::uint8_t> old(std::size_t{5} * 40, 0x55);
      f.dir.write("SKYROUTE.NAV", old);
      f.navaid("ALPHA", "ALF", 40, 74);
      f.navaid("BRAVO", "BRV", 40, 75);
      f.trip(0, {"ALPHA", "BRAVO"});
      f.platform.files().faults().add(
          {FileOp::kWrite, "SKYROUTE.NA$", nth, ErrorCondition::kDiskFull});
      const testing::Outcome outcome = f.show(std::string("F") + key);
      EXPECT_FALSE(f.dir.exists("SKYROUTE.NA$")) << nth;
      if (*key == '\r') {
        EXPECT_EQ(outcome.started, "VXLANNR3") << nth;
        EXPECT_NE(f.dir.read("SKYROUTE.NAV"), old) << nth;
        continue;
      }
      EXPECT_EQ(f.dir.read("SKYROUTE.NAV"), old) << nth;
      EXPECT_TRUE(f.platform.startedPrograms().empty());
      if (*key == '\x1b') {
        EXPECT_TRUE(outcome.ended) << nth;
        continue;
      }
      EXPECT_EQ(message(f), "Data disk is full!") << nth;
      EXPECT_EQ(trimmed(f.row(24)), "Press Enter to continue, or Esc to return to DOS.");
    }
  }
}

TEST(HandOff, NotReadyAtTheOpenCanBeCancelled) {
  TripFixture f;
  testing::writeSetupFile(f.dir, f.state->setup);
  f.navaid("ALPHA", "ALF", 40, 74);
  f.navaid("BRAVO", "BRV", 40, 75);
  f.trip(0, {"ALPHA", "BRAVO"});
  f.platform.files().faults().add({FileOp::kOpen, "SKYROUTE.NAV", 1, ErrorCondition::kNotReady});
  f.show("F");
  EXPECT_EQ(message(f), "Disk drive not ready.");
  EXPECT_EQ(trimmed(f.row(24)), "Press Enter to try again, or Esc to cancel.");

  TripFixture cancelled;
  testing::writeSetupFile(cancelled.dir, cancelled.state->setup);
  cancelled.navaid("ALPHA", "ALF", 40, 74);
  cancelled.navaid("BRAVO", "BRV", 40, 75);
  cancelled.trip(0, {"ALPHA", "BRAVO"});
  cancelled.platform.files().faults().add(
      {FileOp::kOpen, "SKYROUTE.NAV", 1, ErrorCondition::kNotReady});
  cancelled.show("F\x1b");
  EXPECT_TRUE(cancelled.platform.startedPrograms().empty());
  EXPECT_EQ(trimmed(cancelled.row(24)),
            "D=Delete the selected waypoint     W=Wipe out this trip   N=Navaid list  H=Help")
      << "back on the trip screen";
  EXPECT_EQ(cancelled.dir.read("VXSETUP3.CTL")[14], 'T');
}

TEST(TripExits, XSavesAndLeavesForTheMenuNReturnsToTheNavaidScreen) {
  TripFixture f;
  testing::writeSetupFile(f.dir, f.state->setup);
  f.navaid("ALPHA", "ALF", 40, 74);
  f.trip(0, {"ALPHA"});
  f.state->trips.setTripDataChanged(true);
  const auto outcome = f.run([&] {
    f.platform.type("X");
    runTripMode(*f.state);
  });
  EXPECT_EQ(outcome.started, "VXMMENU3");
  EXPECT_EQ(f.dir.read("VXSETUP3.CTL")[14], 'S');
  EXPECT_NE(f.dir.read("TRIPS.TRP")[256], 0) << "trip 0 written";

  TripFixture n;
  n.navaid("ALPHA", "ALF", 40, 74);
  n.trip(0, {"ALPHA"});
  n.state->selector.currentIndex = 5;
  n.state->selector.currentColumn = 3;
  bool returned = false;
  n.run([&] {
    n.platform.type("n");
    runTripMode(*n.state);
    returned = true;
  });
  EXPECT_TRUE(returned);
  EXPECT_EQ(n.state->selector.currentIndex, 1);
  EXPECT_EQ(n.state->selector.currentColumn, 1);
}

}  // namespace
}  // namespace vx
