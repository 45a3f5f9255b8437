/*
 * Runs the menu program on the test harness and checks the screen it draws and the setup file it
 * leaves. Apart from the path and unit tests, which call functions directly, each test builds a
 * MenuFixture, prepares its setup record, directories and queued keys, and then runs it. Edits to
 * the record must come before start() or startUntilIdle(), which write it to the file. start()
 * serves keys that end the program, startUntilIdle() those that leave it waiting with its last
 * screen to read.
 */
#include "menu/menu_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kit/core/mbf.h"
#include "menu/data_path.h"
#include "menu/display_settings.h"
#include "tests/support/program_harness.h"
#include "tests/support/row_text.h"

namespace vx {
namespace {

using testing::trimmed;

using testing::Harness;

struct PathCase {
  const char* typed;
  const char* message;  // nullptr: accepted
  const char* stored;
};

// Covers the three messages and the length limit, which counts the added backslash: 19 typed
// characters are stored as 20, while 20 typed would need 21. The nine letters of ABCDEFGHI are too
// many for one directory.
TEST(ValidateDataPath, SyntaxRules) {
  const PathCase cases[] = {
      {"B", nullptr, "B:"},
      {"B:", nullptr, "B:"},
      {"C:\\", nullptr, "C:\\"},
      {"C:\\VX3\\TEXAS", nullptr, "C:\\VX3\\TEXAS\\"},
      {"\\VXDATA\\", nullptr, "\\VXDATA\\"},
      {"\\VXDATA", nullptr, "\\VXDATA\\"},
      {"C:\\ABC\\DEFGH\\IJKLMN", nullptr, "C:\\ABC\\DEFGH\\IJKLMN\\"},   // 19 characters
      {"C:\\ABCD\\DEFGH\\IJKLMN", "Improper sub-directory syntax", ""},  // 20 without "\"
      {"\\", "Improper sub-directory syntax", ""},
      {"C:DATA", "Improper sub-directory syntax", ""},
      {"Z:\\", "Improper disk drive specifier", ""},
      {"1:\\", "Improper disk drive specifier", ""},
      {"CD", "Improper disk drive specifier", ""},
      {"C:\\DATA.OLD", "Invalid characters in sub-dir. name", ""},
      {"C:\\ABCDEFGHI\\", "Improper sub-directory syntax", ""},
      {"C:\\A\\\\B", "Improper sub-directory syntax", ""},
  };
  for (const PathCase& c : cases) {
    const PathCheck check = validateDataPath(c.typed);
    if (c.message == nullptr) {
      EXPECT_EQ(check.message, nullptr) << c.typed << ": " << check.message;
      EXPECT_EQ(check.path, c.stored) << c.typed;
    } else {
      ASSERT_NE(check.message, nullptr) << c.typed;
      EXPECT_STREQ(check.message, c.message) << c.typed;
    }
  }
}

// The factor 2.0 is none of the three the menu steps through, yet it shows as kilometres and is
// followed by nautical miles, so a stored value need not match a constant exactly. The names are
// padded to 18 characters.
TEST(Units, CycleByTheSideOfOne) {
  EXPECT_EQ(unitText(1.0f), "statute miles/mph ");
  EXPECT_EQ(unitText(kKilometreFactor), "kilometers/kph    ");
  EXPECT_EQ(unitText(kNauticalMileFactor), "nautical miles/kts");
  EXPECT_EQ(unitText(2.0f), "kilometers/kph    ");
  EXPECT_EQ(nextUnitFactor(1.0f), kKilometreFactor);
  EXPECT_EQ(nextUnitFactor(kKilometreFactor), kNauticalMileFactor);
  EXPECT_EQ(nextUnitFactor(kNauticalMileFactor), 1.0f);
  EXPECT_EQ(nextUnitFactor(2.0f), kNauticalMileFactor);
  EXPECT_EQ(toMbf(kKilometreFactor), (MbfBytes{0x18, 0xFF, 0x4D, 0x81}));
  EXPECT_EQ(toMbf(kNauticalMileFactor), (MbfBytes{0x5F, 0x75, 0x5E, 0x80}));
}

// A menu started with the letter, the names and the path given.
struct MenuFixture : Harness {
  // The marks such as u5u8 stand in columns that no test here changes; finding them again after a
  // run shows that the rest of the record came through a write.
  explicit MenuFixture(char letter = 'S', const char* navaid = "TEXAS", const char* trip = "TRIPS")
      : Harness(ProgramId::kMenu) {
    setup = testing::standardSetup(letter);
    setup.setNavaidFileName(navaid);
    setup.setTripFileName(trip);
    setup.setColumns(5, 8, "u5u8");
    setup.setColumns(11, 12, "uB");
    setup.setColumns(17, 18, "uH");
    setup.setColumns(20, 24, "u20u4");
  }
  void setPath(const std::string& path) {
    setup.setPathStart(static_cast<char>(49 - path.size()));
    setup.setColumns(49 - static_cast<int>(path.size()), 48, path);
  }
  testing::Outcome start() {
    testing::writeSetupFile(dir, setup);
    return runMain(runMenuProgram);
  }
  testing::Outcome startUntilIdle() {
    testing::writeSetupFile(dir, setup);
    return runUntilIdle([&] { runMenuProgram(platform); });
  }
  std::vector<std::uint8_t> setupBytes() { return dir.read("VXSETUP3.CTL"); }
  // Reads the file again on each call and takes the record from its first 64 bytes, which must be
  // there.
  SetupRecord stored() {
    SetupRecord record;
    const auto bytes = setupBytes();
    std::copy(bytes.begin(), bytes.begin() + 64, record.bytes().begin());
    return record;
  }
  SetupRecord setup;
};

TEST(MenuScreen, ShowsTheSettingsToTheColumn) {
  MenuFixture f('N');
  f.setup.setColorSchemeDigit('2');
  f.startUntilIdle();
  EXPECT_EQ(trimmed(f.row(1)),
            "GENERAL AVIATION FLIGHT PLAN SYSTEM - MASTER MENU SCREEN           RELEASE 3.10");
  EXPECT_EQ(trimmed(f.row(5)), "                  N = Navigation aids        T = Trip routing");
  EXPECT_EQ(trimmed(f.row(7)),
            " To calculate a flight plan press T, select the desired trip and then press F.");
  EXPECT_EQ(trimmed(f.row(11)),
            "The current path for  data files is:  the default directory.  Press P to change");
  EXPECT_EQ(trimmed(f.row(13)),
            "The currently active Navaid file is:  TEXAS                   Press C to change");
  EXPECT_EQ(trimmed(f.row(15)),
            "The currently active  Trip  file is:  TRIPS                   Press C to change");
  EXPECT_EQ(trimmed(f.row(17)),
            "Display distances and velocities in:  statute miles/mph       Press D to change");
  EXPECT_EQ(trimmed(f.row(19)),
            "V = change Video scheme     Q = Quit, return to DOS     H = Help screen display");
  EXPECT_EQ(f.row(20), std::string(79, '-') + " ");
  EXPECT_EQ(trimmed(f.row(24)), "Press appropriate key for required function.");
  EXPECT_EQ(f.screen().cursorColumn(), 45);
  const ScreenBuffer& s = f.screen();
  EXPECT_EQ(s.cell(5, 19).foreground, 14) << "key letters in the highlight colour";
  EXPECT_EQ(s.cell(20, 1).foreground, 14);
  // The value's block spans columns 38 to 47, a blank on each side of the eight-character name, so
  // column 48 has the ordinary background again.
  EXPECT_EQ(s.cell(13, 39).background, 2) << "values in the block colours";
  EXPECT_EQ(s.cell(13, 38).background, 2);
  EXPECT_EQ(s.cell(13, 48).background, 1);
  EXPECT_EQ(f.stored().handOverLetter(), '@');
}

// Esc has no meaning on the main menu and is refused like F1. Each key gets its own menu, since
// the message from the first would still pass the check for the second.
TEST(MenuKeys, WrongKeysIncludingEscAndExtendedKeys) {
  MenuFixture f('N');
  f.platform.press(KeyPress::character(27));
  f.startUntilIdle();
  EXPECT_EQ(trimmed(f.row(25)), "Wrong key pressed, try again.");
  MenuFixture g('N');
  g.platform.press(KeyPress::extended(scan::kF1));
  g.startUntilIdle();
  EXPECT_EQ(trimmed(g.row(25)), "Wrong key pressed, try again.");
}

TEST(MenuKeys, NAndTStartTheMaintenanceProgramWithTheirLetter) {
  for (const char* key : {"n", "N", "t", "T"}) {
    MenuFixture f('N');
    f.platform.type(key);
    const auto outcome = f.start();
    EXPECT_EQ(outcome.started, "VXNAVIG3") << key;
    // Clearing bit 0x20 gives the capital: n, 0x6E, becomes N, 0x4E.
    EXPECT_EQ(f.stored().handOverLetter(), key[0] & ~0x20) << key;
    EXPECT_EQ(trimmed(f.row(22)), "One moment please, loading program ...");
  }
}

// Three D presses go round the cycle and back to statute miles. The second menu has changed units
// and scheme when Q ends it; the third leaves by T, whose write carries its changes to the file.
TEST(MenuKeys, SettingsChangedWithDAndVAreWrittenOnlyByALaterWrite) {
  MenuFixture f('N');
  f.platform.type("ddd");
  f.startUntilIdle();
  EXPECT_EQ(f.at(17, 38, 20), " statute miles/mph  ");

  MenuFixture quit('N');
  quit.platform.type("dddDv7\rq");
  // Called at once: it writes the setup file to learn its full contents, then sets the one byte
  // the start check changes. start() writes the same record again.
  const auto before = [&] {
    testing::writeSetupFile(quit.dir, quit.setup);
    auto bytes = quit.dir.read("VXSETUP3.CTL");
    bytes[14] = '@';  // what the start check writes
    return bytes;
  }();
  quit.start();
  EXPECT_EQ(quit.setupBytes(), before) << "Q writes nothing";

  MenuFixture written('N');
  written.platform.type("dv7\rT");
  written.start();
  EXPECT_EQ(written.stored().unitFactor(), kKilometreFactor);
  EXPECT_EQ(written.stored().colorSchemeDigit(), '7');
  EXPECT_EQ(written.stored().columns(5, 8), "u5u8");
  EXPECT_EQ(written.stored().columns(11, 12), "uB");
  EXPECT_EQ(written.stored().columns(17, 18), "uH");
  EXPECT_EQ(written.stored().columns(20, 24), "u20u4");
}

TEST(MenuKeys, AStoredFactorOfTwoShowsKilometresAndStepsToNautical) {
  MenuFixture f('N');
  f.setup.setUnitFactor(2.0f);
  f.platform.type("d");
  f.startUntilIdle();
  EXPECT_EQ(f.at(17, 38, 20), " nautical miles/kts ");
  MenuFixture g('N');
  g.setup.setUnitFactor(2.0f);
  g.startUntilIdle();
  EXPECT_EQ(g.at(17, 38, 20), " kilometers/kph     ");
}

TEST(ColorSchemeScreen, ShowsTheTenSwatchesAndAppliesTheChoice) {
  MenuFixture f('N');
  f.platform.type("v");
  f.startUntilIdle();
  EXPECT_EQ(f.at(2, 15, 51), "T E X T   C O L O R   D I S P L A Y   O P T I O N S");
  EXPECT_EQ(f.screen().cell(1, 80).background, 7);
  EXPECT_EQ(f.screen().cell(3, 1).background, 7);
  EXPECT_EQ(f.at(5, 1, 40), "       0 = white on black               ");
  EXPECT_EQ(f.at(14, 41, 40), "       7 = pale blue on black           ");
  EXPECT_EQ(f.screen().cell(14, 41), (Cell{' ', 3, 0}));
  EXPECT_EQ(f.screen().cell(17, 1), (Cell{' ', 0, 2}));
  EXPECT_EQ(trimmed(f.row(21)),
            "Select a color scheme for text display (enter a number from 0 to 9):");
  EXPECT_EQ(trimmed(f.row(22)),
            "The currently selected color scheme is number 0.   For best results,");
  EXPECT_EQ(trimmed(f.row(23)),
            "use 0 or 1 on a monochrome monitor.  Odd nos. are for reverse video.");
  EXPECT_EQ(trimmed(f.row(24)),
            "Press Enter alone to leave the color scheme as is, or Esc to cancel.");
  EXPECT_EQ(f.screen().cursorColumn(), 70);

  MenuFixture chosen('N');
  chosen.platform.type("v7\r");
  chosen.startUntilIdle();
  EXPECT_EQ(chosen.screen().cell(1, 1), (Cell{'G', 3, 0}));
  EXPECT_EQ(chosen.screen().cell(13, 39).background, 5);
  EXPECT_EQ(chosen.screen().cell(13, 39).foreground, 15);

  for (const char* keys : {"v\x1b", "v\r", "v12\x1b"}) {
    MenuFixture kept('N');
    kept.setup.setColorSchemeDigit('1');
    kept.platform.type(keys);
    kept.startUntilIdle();
    EXPECT_EQ(kept.screen().cell(1, 1), (Cell{'G', 0, 7})) << keys;
    EXPECT_EQ(kept.screen().cell(5, 19).foreground, 0) << "scheme 1 highlights in black";
  }
}

// Folders inside the harness directory stand for drives and DOS paths: drive C is the folder C,
// and a path without a drive begins at the top. The start column follows from the stored length,
// not the typed one: b becomes B:, two characters, and 49 - 2 = 47.
TEST(DataPath, TypedPathsAreStoredRightAligned) {
  struct Case {
    const char* typed;
    const char* directory;
    int pathStart;
    const char* stored;
  };
  for (const Case& c :
       {Case{"b", "B", 47, "B:"}, Case{"C:\\VX3\\TEXAS", "C/VX3/TEXAS", 36, "C:\\VX3\\TEXAS\\"},
        Case{"\\VXDATA", "VXDATA", 41, "\\VXDATA\\"}}) {
    MenuFixture f('N');
    std::filesystem::create_directories(f.dir / c.directory);
    // A new path is followed by prompts for both file names, so the keys answer these before Q.
    f.platform.type(std::string("p") + c.typed + "\rNAV1\rTRIP1\rq");
    f.start();
    const SetupRecord stored = f.stored();
    EXPECT_EQ(static_cast<unsigned char>(stored.pathStart()), c.pathStart) << c.typed;
    EXPECT_EQ(stored.dataPath(), c.stored);
    EXPECT_EQ(stored.navaidFileName(), "NAV1    ");
    EXPECT_EQ(stored.tripFileName(), "TRIP1   ");
    EXPECT_EQ(stored.handOverLetter(), '@');
    EXPECT_FALSE(std::filesystem::exists(f.dir / c.directory / "SKYROUTE.NAV"))
        << "the test file is removed again";
  }
}

TEST(DataPath, EnterAloneSelectsTheCurrentDirectoryAndBothNamesAreAskedFor) {
  MenuFixture f('N');
  f.setPath("C:\\");
  std::filesystem::create_directories(f.dir / "C");
  f.platform.type("p\r\r");  // Enter alone, then Enter alone at the navaid name
  f.startUntilIdle();
  EXPECT_EQ(trimmed(f.row(25)), "A file name must be specified.");
  EXPECT_EQ(trimmed(f.row(21)), "Enter the name of the NAVAID file to be used:");
  EXPECT_EQ(f.at(11, 38, 23), " the default directory.");
  EXPECT_EQ(f.at(13, 38, 10), "          ");
}

// Drive C exists for the second menu, so its message is about the missing directory; the third has
// no folder for its drive and gets another message.
TEST(DataPath, RejectionsShowTheirMessageAndKeepTheText) {
  MenuFixture f('N');
  f.platform.type("pC:\\DATA.OLD\r");
  f.startUntilIdle();
  EXPECT_EQ(trimmed(f.row(25)), "Invalid characters in sub-dir. name");
  EXPECT_EQ(f.at(21, 55, 11), "C:\\DATA.OLD");

  MenuFixture gone('N');
  gone.platform.type("pC:\\NOWHERE\r");
  std::filesystem::create_directories(gone.dir / "C");
  gone.startUntilIdle();
  EXPECT_EQ(trimmed(gone.row(25)), "Invalid disk drive / can't find sub-dir.");

  MenuFixture drive('N');
  drive.platform.type("pB\r");  // no directory B: the drive is not ready
  drive.startUntilIdle();
  EXPECT_EQ(trimmed(drive.row(25)), "Disk drive not ready.");
  EXPECT_EQ(drive.at(24, 1, 43), "Press Enter to try again, or Esc to cancel.");
}

// A directory that is there but whose flight log file name is taken by a directory is not
// called missing: the message says what is wrong with it.
TEST(DataPath, ADirectoryInPlaceOfTheFlightLogFileIsNamed) {
  MenuFixture f('N');
  std::filesystem::create_directories(f.dir / "A" / "SKYROUTE.NAV");
  f.platform.type("pA:\r");
  f.startUntilIdle();
  EXPECT_EQ(trimmed(f.row(25)), "SKYROUTE.NAV is a directory, not a file.");
}

// Esc at the path prompt falls back on the stored path. In the first menu the names survive as
// well and are not asked for, since the next key, Q, ends the program.
TEST(DataPath, EscKeepsAUsableStoredPathOnly) {
  MenuFixture usable('N');
  usable.setPath("\\VXDATA\\");
  std::filesystem::create_directories(usable.dir / "VXDATA");
  usable.platform.type("p\x1bq");
  usable.start();
  EXPECT_EQ(usable.stored().dataPath(), "\\VXDATA\\");
  EXPECT_EQ(usable.stored().navaidFileName(), "TEXAS   ");

  MenuFixture unusable('N');
  unusable.setup.setPathStart(static_cast<char>(48));
  unusable.platform.type("p\x1b");
  unusable.startUntilIdle();
  EXPECT_EQ(trimmed(unusable.row(25)), "No drive or sub-directory specified.");
}

// The injected fault makes opening SKYROUTE.NAV fail as write protected. The path is taken all the
// same, and the name prompts follow as usual.
TEST(DataPath, AWriteProtectedDataDirectoryIsAccepted) {
  MenuFixture f('N');
  std::filesystem::create_directories(f.dir / "A");
  f.platform.files().faults().add(
      {FileOp::kOpen, "SKYROUTE.NAV", 1, ErrorCondition::kWriteProtected});
  f.platform.type("pA:\rN1\rT1\rq");
  f.start();
  EXPECT_EQ(f.stored().dataPath(), "A:");
}

// Checking a directory leaves no SKYROUTE.NAV behind where there was none, but one already there
// must be neither emptied nor removed.
TEST(DataPath, AnExistingFlightLogFileIsLeftUntouched) {
  MenuFixture f('N');
  std::filesystem::create_directories(f.dir / "A");
  f.dir.write("A/SKYROUTE.NAV", std::string("VXL3 old contents"));
  f.platform.type("pA:\rN1\rT1\rq");
  f.start();
  const auto bytes = f.dir.read("A/SKYROUTE.NAV");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "VXL3 old contents");
}

// No key is queued: with the letter S the stored path is checked at the start, and the prompt
// opens on the menu already drawn. Drive C exists, so GONE is what fails.
TEST(StartChecks, AStoredPathThatIsGoneAsksForAPathAtOnce) {
  MenuFixture f('S');
  f.setPath("C:\\GONE\\");
  std::filesystem::create_directories(f.dir / "C");
  f.startUntilIdle();
  EXPECT_EQ(trimmed(f.row(25)), "Invalid disk drive / can't find sub-dir.");
  EXPECT_EQ(trimmed(f.row(21)), "Which disk drive and/or sub-directory for data files?");
  EXPECT_EQ(trimmed(f.row(1)),
            "GENERAL AVIATION FLIGHT PLAN SYSTEM - MASTER MENU SCREEN           RELEASE 3.10");
}

// The second fixture has a navaid name but an empty trip name. Its first keys go straight to the
// trip prompt, so the name already set is not asked for again.
TEST(StartChecks, NothingIsAskedOrWrittenWhenAllIsSet) {
  MenuFixture f('S');
  f.platform.type("q");
  EXPECT_EQ(f.start().status, 0) << "Q is a normal end";
  EXPECT_EQ(f.stored().handOverLetter(), '@') << "only the start check's write";
  EXPECT_EQ(f.platform.beeps(), 0);

  MenuFixture missing('S', "NAVS", "");
  missing.platform.type("TR1\rq");
  missing.start();
  EXPECT_EQ(missing.stored().tripFileName(), "TR1     ");
  EXPECT_EQ(missing.stored().navaidFileName(), "NAVS    ");
}

// Calls runMain directly, because start() would write the setup file whose absence is tested.
TEST(StartChecks, AMissingSetupFileIsAStopWithStatusOne) {
  MenuFixture f('S');
  f.platform.type("\x1b");
  const testing::Outcome outcome = f.runMain(runMenuProgram);
  EXPECT_EQ(trimmed(f.row(12)),
            "Do NOT try to use this copy of the program.  If you can't fix the");
  EXPECT_TRUE(outcome.ended);
  EXPECT_EQ(outcome.status, 1);
}

// A blank and a dot are refused as characters, SKYROUTE and WAYPOINT as whole names; after a
// refusal the rules still stand on rows 22 to 24.
TEST(FileNames, RulesOfTheNameBlock) {
  struct Case {
    const char* typed;
    const char* message;
  };
  for (const Case& c :
       {Case{"MY FILE", "Invalid file name."}, Case{"SKYROUTE", "Reserved file name."},
        Case{"WAYPOINT", "Reserved file name."}, Case{"A.B", "Invalid file name."}}) {
    MenuFixture f('N');
    f.platform.type(std::string("c") + c.typed + "\r");
    f.startUntilIdle();
    EXPECT_EQ(trimmed(f.row(25)), c.message) << c.typed;
    EXPECT_EQ(trimmed(f.row(22)),
              "A file name can have 1 to 8 letters and/or numerals only.  Lowercase letters");
    EXPECT_EQ(trimmed(f.row(23)),
              "are converted to uppercase.  The names WAYPOINT and SKYROUTE are reserved.");
    EXPECT_EQ(trimmed(f.row(24)),
              "If the file doesn't exist yet, it will automatically be created for you later.");
  }
  MenuFixture lower('N');
  lower.platform.type("cnav1\r\rq");  // Enter alone keeps the trip name
  lower.start();
  EXPECT_EQ(lower.stored().navaidFileName(), "NAV1    ");
  EXPECT_EQ(lower.stored().tripFileName(), "TRIPS   ");
}

// NEW has already been accepted when Esc arrives at the trip prompt, so the menu must put TEXAS
// back and not just skip the trip name.
TEST(FileNames, EscAtTheTripNameUndoesTheNavaidNameAndWritesNothing) {
  MenuFixture f('N');
  f.platform.type("cNEW\r\x1b");
  f.startUntilIdle();
  auto expected = [&] {
    SetupRecord record = f.setup;
    record.setHandOverLetter('@');  // the start check's write
    return std::vector<std::uint8_t>(record.bytes().begin(), record.bytes().end());
  }();
  const auto bytes = f.setupBytes();
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 64), expected);
  EXPECT_EQ(f.at(13, 38, 10), " TEXAS    ");
  EXPECT_EQ(trimmed(f.row(24)), "Press appropriate key for required function.");
}

}  // namespace
}  // namespace vx
