/*
 * Runs the start program against a temporary directory and a test platform, and checks the screen
 * rows, the setup file and the program handed over to. The fixture writes a consistent set of
 * files; a test then damages files, injects faults and queues keys, all before the run, because
 * the program reads them as it goes. Runs that end or hand over use start(), and those left
 * waiting at a prompt or stop use startUntilIdle(). Most tests build a new fixture for each run,
 * so no screen or file carries over.
 */
#include "start/start_program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "logic/start/start_control.h"
#include "tests/support/program_harness.h"
#include "tests/support/row_text.h"

namespace vx {
namespace {

using testing::trimmed;

using testing::Harness;

std::string introOf(int lineCount) {
  std::string text;
  for (int i = 1; i <= lineCount; ++i) {
    text += i == lineCount ? "Press Enter, H for help or Esc." : "Intro line " + std::to_string(i);
    text += "\r\n";
  }
  return text;
}

// A working directory with the start files, the setup file and, optionally, the help file.
struct StartFixture : Harness {
  // The default of 30 lines makes two pages, 24 lines and 6.
  explicit StartFixture(int introLines = 30, bool withHelp = true) : Harness(ProgramId::kStart) {
    intro = introOf(introLines);
    dir.write("VXINTRO3.TXT", intro);
    const std::vector<std::uint8_t> bytes(intro.begin(), intro.end());
    // The control record is made from these exact bytes, so a test that rewrites the intro later
    // leaves the two in disagreement. The text is kept in `intro` for such edits.
    const StartControlRecord record = makeStartControlRecord(bytes);
    dir.write("VXSTART3.CTL", std::vector<std::uint8_t>(record.begin(), record.end()));
    // The setup file starts with '@', so an 'S' found there later was written by the run.
    testing::writeSetupFile(dir, testing::standardSetup('@'));
    if (withHelp) dir.write("VXSTART3.HLP", std::string("Help for the intro\r\n"));
  }
  testing::Outcome start() {
    return run([&] { runStartProgram(platform); });
  }
  testing::Outcome startUntilIdle() {
    return runUntilIdle([&] { runStartProgram(platform); });
  }
  std::string intro;
};

TEST(StartProgram, StopsWithoutAUsableStartControlFile) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> contents;
    bool present;
  };
  for (const Case& c : {Case{"missing", {}, false}, Case{"short", {'V', 'X'}, true},
                        Case{"other magic", std::vector<std::uint8_t>(128, 'A'), true}}) {
    StartFixture f;
    // The fixture has already written a good control file, so it has to go first even for the
    // missing case.
    std::filesystem::remove(f.dir / "VXSTART3.CTL");
    if (c.present) f.dir.write("VXSTART3.CTL", c.contents);
    // A key other than Esc does not leave the stop; it replaces the message in row 25, which is
    // why the original message needs a second run without keys.
    f.platform.type("x");
    f.startUntilIdle();
    EXPECT_EQ(trimmed(f.row(25)), "Wrong key pressed, try again.") << c.name;
    StartFixture shown;  // the stop as it stands before a key
    std::filesystem::remove(shown.dir / "VXSTART3.CTL");
    if (c.present) shown.dir.write("VXSTART3.CTL", c.contents);
    shown.startUntilIdle();
    EXPECT_EQ(trimmed(shown.row(25)), "File VXSTART3.CTL missing or defective.") << c.name;
    EXPECT_EQ(trimmed(shown.row(12)),
              "Do NOT try to use this copy of the program.  If you can't fix the");
    EXPECT_EQ(trimmed(shown.row(14)), "Press the Esc key to return to DOS.");
    for (int r : {1, 11, 15, 24})
      EXPECT_EQ(trimmed(shown.row(r)), "") << c.name << " row " << r;
    // Trying to open a missing control file must not create it.
    EXPECT_EQ(shown.dir.exists("VXSTART3.CTL"), c.present) << "no empty file left: " << c.name;
  }
}

// A control file that cannot be opened is as unusable as a missing one, whatever refuses it.
TEST(StartProgram, AControlFileThatCannotBeOpenedIsAStop) {
  for (ErrorCondition condition :
       {ErrorCondition::kDiskFull, ErrorCondition::kTooManyFiles, ErrorCondition::kWriteProtected,
        ErrorCondition::kAccessDenied}) {
    StartFixture f;
    // Fails the first open of the control file, although a good one is on disk.
    f.platform.files().faults().add({FileOp::kOpen, "VXSTART3.CTL", 1, condition});
    f.startUntilIdle();
    EXPECT_EQ(trimmed(f.row(25)), "File VXSTART3.CTL missing or defective.") << code(condition);
    EXPECT_EQ(trimmed(f.row(14)), "Press the Esc key to return to DOS.") << code(condition);
  }
}

TEST(StartProgram, ChecksTheIntroText) {
  StartFixture tampered;
  // Here the length differs from the one the control record was made from; the next case keeps the
  // length and changes one letter, so a test of length alone would not pass both.
  tampered.dir.write("VXINTRO3.TXT", tampered.intro + "one more line\r\n");
  tampered.startUntilIdle();
  EXPECT_EQ(trimmed(tampered.row(25)), "One of the files has been tampered with!");
  EXPECT_EQ(trimmed(tampered.row(13)),
            "problem, contact the user group or other source where you got it.");

  StartFixture edited;
  std::string changed = edited.intro;
  changed[0] = 'i';  // same length
  edited.dir.write("VXINTRO3.TXT", changed);
  edited.startUntilIdle();
  EXPECT_EQ(trimmed(edited.row(25)), "One of the files has been tampered with!");

  StartFixture missing;
  std::filesystem::remove(missing.dir / "VXINTRO3.TXT");
  missing.startUntilIdle();
  // A missing text has a message of its own, apart from the one for a changed text.
  EXPECT_EQ(trimmed(missing.row(25)), "File VXINTRO3.TXT is missing.");

  // A text without an end is read no further than what tells it apart.
  StartFixture endless;
  std::filesystem::remove(endless.dir / "VXINTRO3.TXT");
  // /dev/zero never reaches an end of file, so reading the whole text before judging it would not
  // return. The old file is removed first because a link cannot be made over an existing name.
  std::filesystem::create_symlink("/dev/zero", endless.dir / "VXINTRO3.TXT");
  endless.startUntilIdle();
  EXPECT_EQ(trimmed(endless.row(25)), "One of the files has been tampered with!");

  // A FIFO without a writer held the open for ever.
  StartFixture fifo;
  std::filesystem::remove(fifo.dir / "VXINTRO3.TXT");
  // Opening a FIFO for reading normally blocks until a writer comes. The assertion stops the test
  // if none was made, since the run would then only meet a missing file.
  ASSERT_EQ(::mkfifo((fifo.dir / "VXINTRO3.TXT").c_str(), 0600), 0);
  fifo.startUntilIdle();
  EXPECT_EQ(trimmed(fifo.row(25)), "One of the files has been tampered with!");
}

TEST(StartProgram, ShowsTheIntroInPagesOf24Lines) {
  StartFixture f(30);
  f.startUntilIdle();
  EXPECT_EQ(trimmed(f.row(1)), "Intro line 1");
  EXPECT_EQ(trimmed(f.row(24)), "Intro line 24");
  EXPECT_EQ(f.screen().cell(5, 1).foreground, 28) << "line 5 of page 1 in the message colour";
  EXPECT_EQ(f.screen().cell(4, 1).foreground, 7);
  EXPECT_EQ(f.screen().cursorRow(), 24);
  EXPECT_EQ(f.screen().cursorColumn(), 14) << "the page waits right after its last line";

  StartFixture next(30);
  next.platform.type("\r");
  next.startUntilIdle();
  EXPECT_EQ(trimmed(next.row(1)), "Intro line 25");
  EXPECT_EQ(trimmed(next.row(6)), "Press Enter, H for help or Esc.");
  EXPECT_EQ(trimmed(next.row(7)), "");
  // Row 5 is highlighted on page 1 only; here it has the ordinary colour.
  EXPECT_EQ(next.screen().cell(5, 1).foreground, 7);
  EXPECT_EQ(next.screen().cursorRow(), 6);
  // The prompt has 31 characters, which puts the cursor in column 32.
  EXPECT_EQ(next.screen().cursorColumn(), 32);
}

TEST(StartProgram, EscAtAPageOrTheFinalPromptLeavesTheSetupFileAlone) {
  // The first string leaves at the wait after page 1, the second turns the page and leaves at the
  // final prompt.
  for (const char* keys : {"\x1b", "\r\x1b"}) {
    StartFixture f(30);
    const auto before = f.dir.read("VXSETUP3.CTL");
    f.platform.type(keys);
    const auto outcome = f.start();
    EXPECT_TRUE(outcome.ended);
    for (int r = 1; r <= 25; ++r)
      EXPECT_EQ(trimmed(f.row(r)), "") << r;
    EXPECT_EQ(f.screen().cell(1, 1), (Cell{' ', 7, 0}));
    EXPECT_EQ(f.dir.read("VXSETUP3.CTL"), before);
  }
}

TEST(StartProgram, EnterMarksTheStartAndHandsOverToTheMenu) {
  StartFixture f(30);
  f.platform.type("x\r\r");  // a wrong key at the page wait, then two pages
  const auto outcome = f.start();
  EXPECT_EQ(outcome.started, "VXMMENU3");
  // Offset 14 is the hand-over letter.
  EXPECT_EQ(f.dir.read("VXSETUP3.CTL")[14], 'S');
  EXPECT_EQ(trimmed(f.row(22)), "One moment please, loading program ...");
  EXPECT_EQ(trimmed(f.row(21)), "") << "rows 21-24 blanked first";
}

TEST(StartProgram, HelpThenTheLastPageAgain) {
  StartFixture f(30);
  f.platform.type("\rh\x1b");  // page 2, help, Esc at the help prompt
  f.startUntilIdle();
  EXPECT_EQ(trimmed(f.row(1)), "Intro line 25") << "page 1 is not shown again";
  EXPECT_EQ(trimmed(f.row(6)), "Press Enter, H for help or Esc.");
  EXPECT_EQ(f.screen().cursorColumn(), 32);

  StartFixture noHelp(30, false);
  // A capital H is accepted as well as the small h used above. Without a help file the page stays
  // and only row 25 reports it.
  noHelp.platform.type("\rH");
  noHelp.startUntilIdle();
  EXPECT_EQ(trimmed(noHelp.row(25)), "Help screen not available.");
  EXPECT_EQ(trimmed(noHelp.row(6)), "Press Enter, H for help or Esc.");

  StartFixture longPage(46, false);  // the last page fills rows 1-22
  longPage.platform.type("\rh");
  longPage.startUntilIdle();
  EXPECT_EQ(trimmed(longPage.row(21)), "") << "row 21 stays blank";
  EXPECT_EQ(trimmed(longPage.row(20)), "Intro line 44");
  EXPECT_EQ(trimmed(longPage.row(22)), "Press Enter, H for help or Esc.");
}

TEST(StartProgram, AWriteProtectedDiskStopsBeforeTheMenu) {
  StartFixture f(30);
  // Both Enters are accepted, and the first write to the setup file then fails. No program may
  // have been started by that point.
  f.platform.files().faults().add(
      {FileOp::kWrite, "VXSETUP3.CTL", 1, ErrorCondition::kWriteProtected});
  f.platform.type("\r\r");
  f.startUntilIdle();
  EXPECT_EQ(trimmed(f.row(25)), "Disk write protected-don't use original!");
  EXPECT_EQ(trimmed(f.row(14)), "Press the Esc key to return to DOS.");
  EXPECT_TRUE(f.platform.startedPrograms().empty());
}

TEST(StartProgram, AMissingMenuProgramIsAStop) {
  StartFixture f(30);
  f.platform.failStart("VXMMENU3", ErrorCondition::kFileNotFound);
  f.platform.type("\r\r");
  f.startUntilIdle();
  EXPECT_EQ(trimmed(f.row(25)), "File VXMMENU3.EXE missing.");
  EXPECT_EQ(trimmed(f.row(22)), "") << "the screen was cleared";
  // The letter is already written when the start fails, and it stays.
  EXPECT_EQ(f.dir.read("VXSETUP3.CTL")[14], 'S');
}

// Closing the control file ends its reading: a drive that is not ready there gets the
// continue-or-exit prompt and a second reading; any other failure is the abnormal-end report.
TEST(StartProgram, AFailingCloseOfTheControlFileIsNotIgnored) {
  StartFixture notReady(30);
  notReady.platform.files().faults().add(
      {FileOp::kClose, "VXSTART3.CTL", 1, ErrorCondition::kNotReady});
  notReady.startUntilIdle();
  EXPECT_EQ(trimmed(notReady.row(25)), "Disk drive not ready.");
  EXPECT_EQ(trimmed(notReady.row(24)), "Press Enter to continue, or Esc to return to DOS.");

  StartFixture retried(30);
  retried.platform.files().faults().add(
      {FileOp::kClose, "VXSTART3.CTL", 1, ErrorCondition::kNotReady});
  // Enter at the prompt reads the control file again. The fault was for the first close only, so
  // this time the intro appears, and the count of 2 opens shows a full second reading.
  retried.platform.type("\r");
  retried.startUntilIdle();
  EXPECT_EQ(trimmed(retried.row(1)), "Intro line 1");
  EXPECT_EQ(retried.platform.files().faults().count(FileOp::kOpen, "VXSTART3.CTL"), 2);

  StartFixture failed(30);
  failed.platform.files().faults().add(
      {FileOp::kClose, "VXSTART3.CTL", 1, ErrorCondition::kDeviceIo});
  failed.startUntilIdle();
  // The message is 59 characters long; cutting the row there leaves out whatever follows it.
  EXPECT_EQ(failed.row(20).substr(0, 59),
            "PROGRAM VX3.10 HAS ENDED ABNORMALLY DUE TO A RUN TIME ERROR");
  EXPECT_NE(trimmed(failed.row(1)), "Intro line 1");
}

}  // namespace
}  // namespace vx
