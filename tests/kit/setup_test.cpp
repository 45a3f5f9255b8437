/*
 * Checks how the setup record is read from VXSETUP3.CTL, written back, and used to build data file
 * names. The file tests usually put a record into the directory of a fresh Harness, plant a fault
 * on opening, reading or writing where one is wanted, make the call and then look at the screen
 * text, the record or the stored bytes. runUntilIdle serves the cases that stop at a message, run
 * those that carry through to a return or an ending. Record columns count from 1 and byte indexes
 * from 0, so column 15 is byte 14.
 */
#include "kit/setup.h"

#include <gtest/gtest.h>

#include "kit/errors.h"
#include "tests/support/program_harness.h"

namespace vx {
namespace {

using testing::Harness;
using testing::standardSetup;
using testing::writeSetupFile;

// The text is 39 characters long, hence at(25, 1, 39) in the checks: row 25, from column 1. A
// change of wording has to change that width too.
constexpr const char* kDefective = "File VXSETUP3.CTL missing or defective.";

TEST(ReadSetupFile, StopsOnAMissingOrDefectiveFile) {
  struct Case {
    const char* name;
    bool present;
    std::string magic;
    char letter;
  };
  // '?' is the character just below '@' and '[' the one just above 'Z', so the last two rows pin
  // both ends of the accepted range. In the missing row the magic and letter go unused, since no
  // file is written.
  for (const Case& c : {Case{"missing", false, "VXS3", 'S'}, Case{"magic", true, "VXS2", 'S'},
                        Case{"below @", true, "VXS3", '?'}, Case{"above Z", true, "VXS3", '['}}) {
    Harness h;
    if (c.present) {
      SetupRecord setup = standardSetup(c.letter);
      setup.setColumns(1, 4, c.magic);
      writeSetupFile(h.dir, setup);
    }
    SetupRecord read;
    h.runUntilIdle([&] { readSetupFile(h.console, read); });
    EXPECT_EQ(h.at(25, 1, 39), kDefective) << c.name;
    EXPECT_EQ(h.screen().cell(25, 1).foreground, 28) << c.name;
    EXPECT_EQ(h.at(14, 1, 35), "Press the Esc key to return to DOS.") << c.name;
    // Reading must not create the file as a side effect, or the next run would find an empty one
    // instead of none.
    EXPECT_EQ(h.dir.exists("VXSETUP3.CTL"), c.present) << "no empty file left behind: " << c.name;
  }
}

// Every reader and writer of the file answers a refused opening alike: the file is unusable.
TEST(ReadSetupFile, AFileThatCannotBeOpenedIsAStop) {
  for (ErrorCondition condition :
       {ErrorCondition::kDiskFull, ErrorCondition::kTooManyFiles, ErrorCondition::kWriteProtected,
        ErrorCondition::kAccessDenied}) {
    Harness h;
    // The file is present and sound here, so the message can come only from the refused opening.
    writeSetupFile(h.dir, standardSetup());
    h.platform.files().faults().add({FileOp::kOpen, "VXSETUP3.CTL", 1, condition});
    SetupRecord read;
    h.runUntilIdle([&] { readSetupFile(h.console, read); });
    EXPECT_EQ(h.at(25, 1, 39), kDefective) << code(condition);
    EXPECT_EQ(h.at(14, 1, 35), "Press the Esc key to return to DOS.") << code(condition);
  }
}

TEST(ReadSetupFile, AcceptsEveryLetterFromAtToZ) {
  for (char letter : {'@', 'S', 'Z'}) {
    Harness h;
    writeSetupFile(h.dir, standardSetup(letter));
    SetupRecord read;
    h.run([&] { readSetupFile(h.console, read); });
    EXPECT_EQ(read.handOverLetter(), letter);
    EXPECT_EQ(read.unitFactor(), 1.0f);
  }
}

TEST(ReadSetupFile, NotReadyOffersToContinueOrReturnToDos) {
  Harness h;
  writeSetupFile(h.dir, standardSetup());
  h.platform.files().faults().add({FileOp::kOpen, "VXSETUP3.CTL", 1, ErrorCondition::kNotReady});
  // With no key typed the call waits at the opening failure, so this second fault is not reached
  // in this part; the retried run below passes through both.
  h.platform.files().faults().add({FileOp::kRead, "VXSETUP3.CTL", 1, ErrorCondition::kNotReady});
  SetupRecord read;
  h.runUntilIdle([&] { readSetupFile(h.console, read); });
  EXPECT_EQ(h.at(25, 1, 21), "Disk drive not ready.");
  EXPECT_EQ(h.at(24, 1, 49), "Press Enter to continue, or Esc to return to DOS.");
  // The prompt fills columns 1 to 49, so the cursor rests in the column right after it.
  EXPECT_EQ(h.screen().cursorColumn(), 50);

  Harness retried;
  // 'T' is a letter this test uses nowhere else, so finding it in the shared record afterwards
  // proves that the retried read delivered the file's contents.
  writeSetupFile(retried.dir, standardSetup('T'));
  retried.platform.files().faults().add(
      {FileOp::kOpen, "VXSETUP3.CTL", 1, ErrorCondition::kNotReady});
  retried.platform.files().faults().add(
      {FileOp::kRead, "VXSETUP3.CTL", 1, ErrorCondition::kNotReady});
  retried.platform.type("\r\r");  // one Enter for each failure
  retried.run([&] { readSetupFile(retried.console, read); });
  EXPECT_EQ(read.handOverLetter(), 'T');

  Harness quit;
  writeSetupFile(quit.dir, standardSetup());
  quit.platform.files().faults().add({FileOp::kOpen, "VXSETUP3.CTL", 1, ErrorCondition::kNotReady});
  quit.platform.type("\x1b");
  // Esc ends the program instead of returning to the caller, which is what ended reports.
  EXPECT_TRUE(quit.run([&] { readSetupFile(quit.console, read); }).ended);
}

TEST(ReadSetupFile, OtherFailuresEndWithTheReport) {
  Harness h;
  writeSetupFile(h.dir, standardSetup());
  h.platform.files().faults().add({FileOp::kRead, "VXSETUP3.CTL", 1, ErrorCondition::kDeviceIo});
  SetupRecord read;
  h.runUntilIdle([&] { readSetupFile(h.console, read); });
  // substr counts from 0, so this is column 59 to the end of the row: 58 + 22 characters = 80. The
  // two trailing blanks are part of the comparison.
  EXPECT_EQ(h.row(20).substr(58), "  57  AT LINE  1503.  ");
}

TEST(WriteSetupRecord, KeepsTheUnusedColumnsAndTheLaterRecords) {
  Harness h;
  SetupRecord setup = standardSetup('S');
  // The gaps between the named fields get distinct contents, here with a control character and a
  // byte above 127, so that trimming or converting any of them would show in the final comparison.
  setup.setColumns(5, 8, "ab\x01\xff");
  setup.setColumns(11, 12, "cd");
  setup.setColumns(17, 18, "ef");
  setup.setColumns(20, 24, "ghijk");
  writeSetupFile(h.dir, setup);
  auto original = h.dir.read("VXSETUP3.CTL");
  original[100] = 0x5A;  // something in record 1
  h.dir.write("VXSETUP3.CTL", original);

  SetupRecord read;
  h.run([&] {
    readSetupFile(h.console, read);
    read.setHandOverLetter('@');
    writeSetupRecord(h.console, read);
  });
  auto expected = original;
  // The hand-over letter is the one byte allowed to differ; comparing the whole file also covers
  // the byte planted beyond the first record.
  expected[14] = '@';
  EXPECT_EQ(h.dir.read("VXSETUP3.CTL"), expected);
}

TEST(WriteSetupRecord, WriteProtectedDiskEndsTheProgram) {
  Harness h;
  writeSetupFile(h.dir, standardSetup('S'));
  const auto before = h.dir.read("VXSETUP3.CTL");
  // The fault sits on the write, not the opening. Write protection met while opening gives the
  // "missing or defective" message instead, as the next test shows.
  h.platform.files().faults().add(
      {FileOp::kWrite, "VXSETUP3.CTL", 1, ErrorCondition::kWriteProtected});
  SetupRecord setup = standardSetup('@');
  h.runUntilIdle([&] { writeSetupRecord(h.console, setup); });
  EXPECT_EQ(h.at(25, 1, 40), "Disk write protected-don't use original!");
  EXPECT_EQ(h.at(14, 1, 35), "Press the Esc key to return to DOS.");
  // The file holds 'S' and the refused record '@', so even a partial write of that letter would be
  // noticed.
  EXPECT_EQ(h.dir.read("VXSETUP3.CTL"), before);
}

TEST(WriteSetupRecord, AFileThatCannotBeCreatedIsAStop) {
  for (ErrorCondition condition :
       {ErrorCondition::kDiskFull, ErrorCondition::kTooManyFiles, ErrorCondition::kWriteProtected,
        ErrorCondition::kAccessDenied}) {
    Harness h;
    // No setup file is written beforehand, so the opening that fails is the one that would have to
    // create it.
    h.platform.files().faults().add({FileOp::kOpen, "VXSETUP3.CTL", 1, condition});
    SetupRecord setup = standardSetup();
    h.runUntilIdle([&] { writeSetupRecord(h.console, setup); });
    EXPECT_EQ(h.at(25, 1, 39), kDefective) << code(condition);
  }
}

TEST(MarkStarted, SetsTheLetterWhateverItWasAndChecksOnlyTheMagic) {
  Harness h(ProgramId::kStart);
  // readSetupFile refuses '[', yet markStarted must accept it: it replaces the letter, so the old
  // one does not matter.
  writeSetupFile(h.dir, standardSetup('['));
  h.run([&] { markStarted(h.console); });
  EXPECT_EQ(h.dir.read("VXSETUP3.CTL")[14], 'S');

  Harness wrong(ProgramId::kStart);
  SetupRecord setup = standardSetup('@');
  setup.setColumns(1, 4, "XXXX");
  writeSetupFile(wrong.dir, setup);
  wrong.runUntilIdle([&] { markStarted(wrong.console); });
  EXPECT_EQ(wrong.at(25, 1, 39), kDefective);
  // With the wrong magic the file must be left alone, so the old letter survives.
  EXPECT_EQ(wrong.dir.read("VXSETUP3.CTL")[14], '@');
}

TEST(DataFileName, JoinsPathNameAndExtension) {
  SetupRecord setup = standardSetup();
  setup.setNavaidFileName("TEXAS");
  setup.setTripFileName("T1");
  EXPECT_EQ(dataFileName(setup, DataFile::kNavaid), "TEXAS.NAV");
  EXPECT_EQ(dataFileName(setup, DataFile::kFlightLog), "SKYROUTE.NAV");
  setup.setPathStart(static_cast<char>(36));
  setup.setColumns(36, 48, "C:\\VX3\\TEXAS\\");
  EXPECT_EQ(dataFileName(setup, DataFile::kTrip), "C:\\VX3\\TEXAS\\T1.TRP");
  setup.setPathStart(static_cast<char>(48));  // a one-character path is no path
  EXPECT_EQ(dataFileName(setup, DataFile::kTrip), "T1.TRP");
}

// The files of fixed name lie in the data directory too, whatever the active files are called.
TEST(DataFileName, PutsTheDataPathBeforeTheFixedNames) {
  SetupRecord setup = standardSetup();
  setup.setNavaidFileName("TEXAS");
  const std::pair<DataFile, const char*> fixed[] = {{DataFile::kFlightLog, "SKYROUTE.NAV"},
                                                    {DataFile::kWinds, "WINDS.TXT"},
                                                    {DataFile::kTerrain, "TERRAIN.TXT"}};
  for (const auto& [file, name] : fixed) {
    // The record is shared by all passes, so the path left by the previous one has to be switched
    // off before the bare name can be checked.
    setup.setPathStart(kNoDataPath);
    EXPECT_EQ(dataFileName(setup, file), name);
    setup.setPathStart(static_cast<char>(46));
    setup.setColumns(46, 48, "B:\\");
    EXPECT_EQ(dataFileName(setup, file), std::string("B:\\") + name);
  }
}

}  // namespace
}  // namespace vx
