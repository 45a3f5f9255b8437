/*
 * Drives the console's key reading, message row, prompts and error reports against a test platform
 * with scripted keys and a screen that can be read back. Keys are queued first, the console call
 * then consumes them, and cells, beeps and the console's flags are compared afterwards. Where the
 * answer would wipe the text, a harness with no key queued runs the call through runUntilIdle, so
 * the screen is read while the program waits. Calls that end the program go through run, whose
 * outcome tells whether it ended and with which exit status.
 */
#include "kit/console.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include "kit/errors.h"
#include "tests/support/program_harness.h"

namespace vx {
namespace {

using testing::Harness;

// The two bursts show when readKey discards: at its start, before it waits. The first call returns
// 'a' and leaves 'b' pending, the second drops 'b' and returns 'c', and 'd' is still there for
// waitKey. If readKey discarded after taking its key, 'd' would be lost as well.
TEST(ReadKey, DiscardsKeysTypedAheadWhileWaitKeyDeliversThem) {
  Harness h;
  h.platform.typeAhead("ab");
  h.platform.typeAhead("cd");
  EXPECT_EQ(h.console.readKey().first, 'a');
  EXPECT_EQ(h.console.readKey().first, 'c');  // "b" was pending and discarded
  EXPECT_EQ(h.console.waitKey().first, 'd');
  // An extended key has its scan code in second, so isExtended must be asked before first is taken
  // for a character.
  h.platform.press(KeyPress::extended(scan::kUp));
  const KeyPress up = h.console.readKey();
  EXPECT_TRUE(up.isExtended());
  EXPECT_EQ(up.second, scan::kUp);
}

TEST(Messages, StandOnRow25UntilTheNextKeyBlanksColumns1To40) {
  Harness h;
  h.console.applyColorScheme('2');
  // Column 41 is the first one a message must leave alone, so this text shows that the blanking
  // stops at column 40.
  h.console.locate(25, 41);
  h.console.print("right half");
  h.console.reportWrongKey();
  EXPECT_EQ(h.at(25, 1, 29), "Wrong key pressed, try again.");
  EXPECT_EQ(h.screen().cell(25, 1).foreground, 28);
  EXPECT_EQ(h.screen().cell(25, 1).background, 1);
  EXPECT_EQ(h.screen().foreground(), 7);  // back to the normal colour
  EXPECT_TRUE(h.console.messageShown);
  EXPECT_EQ(h.platform.beeps(), 1);
  h.platform.type("x");
  // Reading a key is what removes the message: the call blanks the left half of row 25 and clears
  // messageShown, with no separate call needed.
  h.console.readKey();
  EXPECT_EQ(h.at(25, 1, 40), std::string(40, ' '));
  EXPECT_EQ(h.at(25, 41, 10), "right half");
  EXPECT_FALSE(h.console.messageShown);
  EXPECT_EQ(h.console.escPressed, false);
}

// The question fills columns 1 to 38, so the hint is added at the cursor in column 39. Its 15
// characters end in column 53 and the echo stands in column 54, followed by blanks. Esc ends the
// question too, but echoes nothing.
TEST(AskYesNo, EchoesTheAnswerAndRefusesOtherKeys) {
  struct Case {
    std::string keys;
    bool esc;
    bool yes;
    const char* echo;
  };
  for (const Case& c : {Case{"y", false, true, "Y"}, Case{"N", false, false, "N"},
                        Case{"qy", false, true, "Y"}, Case{"\x1b", true, true, " "}}) {
    Harness h;
    // Starting from true makes N prove that it clears the flag, and Esc prove that an abandoned
    // question leaves the former answer standing.
    h.console.yesAnswer = true;
    h.console.locate(24, 1);
    h.console.print("Do you wish to start a NEW navaid file");
    h.platform.type(c.keys);
    h.console.askYesNo();
    EXPECT_EQ(h.at(24, 39, 20), " (Y=Yes, N=No)?" + std::string(c.echo) + "    ") << c.keys;
    EXPECT_EQ(h.console.escPressed, c.esc);
    EXPECT_EQ(h.console.yesAnswer, c.yes);
    // The refused 'q' costs one beep and the question stays open, so the 'y' after it still
    // counts.
    EXPECT_EQ(h.platform.beeps(), c.keys == "qy" ? 1 : 0);
  }
}

TEST(ClearRows, BlanksToColumn79OfRow24AndLeavesRow25) {
  Harness h;
  // Rows 24 and 25 get 79 marks, not 80, because a character in the last column of row 24 would
  // scroll the screen and move the rows under test.
  for (int r = 20; r <= 25; ++r) {
    h.console.locate(r, 1);
    h.console.print(std::string(r >= 24 ? 79 : 80, '#'));
  }
  h.console.clearRows(24);
  EXPECT_EQ(h.row(23), std::string(80, '#')) << "an 80th blank on row 24 would scroll the screen";
  EXPECT_EQ(h.row(24), std::string(80, ' '));
  // The argument is the first row to blank. Row 20 above it and message row 25 below the range
  // both keep their marks.
  h.console.clearRows(21);
  EXPECT_EQ(h.row(20), std::string(80, '#'));
  EXPECT_EQ(h.row(21), std::string(80, ' '));
  EXPECT_EQ(h.row(25).substr(0, 79), std::string(79, '#'));
}

TEST(ColorSchemes, DigitsSelectTheRowAndAnythingElseSchemeZero) {
  struct Case {
    char digit;
    ScreenColors colors;
    bool monochrome;
  };
  // The colon is the character right after '9' and the space lies below '0', so both ends of the
  // digit check are tried. Both must give scheme zero, which is monochrome, as scheme 1 is.
  for (const Case& c :
       {Case{'7', {3, 0, 14, 28, 15, 5}, false}, Case{'1', {0, 7, 0, 16, 7, 0}, true},
        Case{':', {7, 0, 15, 31, 0, 7}, true}, Case{' ', {7, 0, 15, 31, 0, 7}, true},
        Case{'9', {2, 0, 14, 28, 15, 1}, false}}) {
    Harness h;
    // Applying a scheme also clears the screen: this cell must end as a blank in the new colours,
    // not as the old letter in the former ones.
    h.console.locate(5, 5);
    h.console.print("old");
    h.console.applyColorScheme(c.digit);
    const ScreenColors& got = h.console.colors;
    EXPECT_EQ(got.normalForeground, c.colors.normalForeground) << c.digit;
    EXPECT_EQ(got.normalBackground, c.colors.normalBackground) << c.digit;
    EXPECT_EQ(got.highlightForeground, c.colors.highlightForeground) << c.digit;
    EXPECT_EQ(got.messageForeground, c.colors.messageForeground) << c.digit;
    EXPECT_EQ(got.blockForeground, c.colors.blockForeground) << c.digit;
    EXPECT_EQ(got.blockBackground, c.colors.blockBackground) << c.digit;
    EXPECT_EQ(h.screen().monochrome(), c.monochrome);
    EXPECT_EQ(h.screen().border(), c.colors.normalBackground);
    EXPECT_EQ(h.screen().cell(5, 5),
              (Cell{' ', static_cast<std::uint8_t>(c.colors.normalForeground),
                    static_cast<std::uint8_t>(c.colors.normalBackground)}));
  }
}

TEST(Prompts, RetryOrCancelAndInsertDiskTexts) {
  Harness h;
  SetupRecord setup = testing::standardSetup();
  // The start column is stored as a character code. A path from column 47 to 48 is just "B:", so
  // the prompt can name drive B.
  setup.setPathStart(static_cast<char>(47));
  setup.setColumns(47, 48, "B:");
  h.platform.type("\r");
  h.console.promptInsertDisk(setup);
  EXPECT_FALSE(h.console.escPressed);
  // The prompt blanks rows 23 and 24 once answered; the texts are checked while it waits.
  Harness waiting;
  waiting.runUntilIdle([&] { waiting.console.promptInsertDisk(setup); });
  EXPECT_EQ(waiting.at(23, 1, 72),
            "Insert the correct DATA diskette in drive B and close the door or latch.");
  EXPECT_EQ(waiting.at(24, 1, 44), "Press Enter to try again, or Esc to cancel. ");
  // The prompt text is 43 characters long, and the cursor waits right behind it.
  EXPECT_EQ(waiting.screen().cursorColumn(), 44);

  Harness system;
  SetupRecord current = testing::standardSetup();
  // The path now takes the eight columns 41 to 48 and has no drive letter, so the prompt speaks of
  // the system drive.
  current.setPathStart(static_cast<char>(41));
  current.setColumns(41, 48, "\\VXDATA\\");
  system.runUntilIdle([&] { system.console.promptInsertDisk(current); });
  EXPECT_EQ(system.at(23, 1, 76),
            "Insert the correct diskette in the system drive and close the door or latch.");
}

TEST(RecoveryPrompts, StandWhereAskedAndReturnTheAnswer) {
  struct Case {
    PromptScreen screen;
    const char* keys;
    bool retry;
    bool row10Kept;
    bool row22Kept;
    int background;
  };
  // The three modes differ in how much they wipe. The first keeps both probe rows, the second
  // loses row 22 but keeps row 10, and the third loses both and also drops scheme 2, so the
  // background goes from 1 to 0.
  for (const Case& c : {Case{PromptScreen::kAsItIs, "\r", true, true, true, 1},
                        Case{PromptScreen::kPromptRowsCleared, "\x1b", false, true, false, 1},
                        Case{PromptScreen::kClearedInDefaultColors, "\r", true, false, false, 0}}) {
    const auto prepare = [](Harness& h) {
      h.console.applyColorScheme('2');
      for (int row : {10, 22}) {
        h.console.locate(row, 1);
        h.console.print("kept");
      }
    };
    Harness waiting;
    prepare(waiting);
    waiting.runUntilIdle([&] { notReadyRetryOrCancel(waiting.console, c.screen); });
    EXPECT_EQ(waiting.at(25, 1, 21), "Disk drive not ready.");
    EXPECT_EQ(waiting.at(24, 1, 43), "Press Enter to try again, or Esc to cancel.");
    EXPECT_EQ(waiting.at(10, 1, 4), c.row10Kept ? "kept" : "    ");
    EXPECT_EQ(waiting.at(22, 1, 4), c.row22Kept ? "kept" : "    ");
    EXPECT_EQ(waiting.screen().cell(10, 1).background, c.background);

    // The same call is repeated with an answer queued: Enter returns true for a retry, Esc returns
    // false and sets escPressed, so the two results are always opposites.
    Harness answered;
    prepare(answered);
    answered.platform.type(c.keys);
    EXPECT_EQ(notReadyRetryOrCancel(answered.console, c.screen), c.retry);
    EXPECT_EQ(answered.console.escPressed, !c.retry);
  }

  // Lack of room offers no retry. Esc ends the program from inside the call, so there is no return
  // value to test and the exit status is taken from run.
  for (ErrorCondition condition : {ErrorCondition::kDiskFull, ErrorCondition::kTooManyFiles}) {
    Harness h;
    h.runUntilIdle([&] { noRoomContinueOrExit(h.console, condition, PromptScreen::kAsItIs); });
    EXPECT_EQ(h.at(25, 1, 27), condition == ErrorCondition::kDiskFull
                                   ? "Data disk is full!         "
                                   : "Diskette directory is full!");
    EXPECT_EQ(h.at(24, 1, 49), "Press Enter to continue, or Esc to return to DOS.");
    Harness esc;
    esc.platform.type("\x1b");
    const auto outcome =
        esc.run([&] { noRoomContinueOrExit(esc.console, condition, PromptScreen::kAsItIs); });
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.status, static_cast<int>(ExitStatus::kStopped));
  }
}

TEST(EscToDos, OnlyEscEndsTheProgram) {
  Harness h;
  // The 'x' is refused with a beep and the wait goes on; only the Esc after it ends the program.
  // The texts can still be read after the end because this stop leaves the screen standing.
  h.platform.type("x\x1b");
  const auto outcome = h.run([&] { h.console.stopBrokenInstallation(); });
  EXPECT_TRUE(outcome.ended);
  EXPECT_EQ(h.at(12, 1, 65), "Do NOT try to use this copy of the program.  If you can't fix the");
  EXPECT_EQ(h.at(13, 1, 65), "problem, contact the user group or other source where you got it.");
  EXPECT_EQ(h.at(14, 1, 35), "Press the Esc key to return to DOS.");
  EXPECT_EQ(h.platform.beeps(), 2);  // the stop and the wrong key
  EXPECT_EQ(h.screen().cursorRow(), 14);
  EXPECT_EQ(h.screen().cursorColumn(), 36);
}

TEST(FatalReport, FillsRows20To24AndEndsOnlyWithEsc) {
  for (ProgramId program : {ProgramId::kStart, ProgramId::kNavig}) {
    Harness h(program);
    h.platform.type("a\x1b");
    const auto outcome =
        h.run([&] { reportFatalError(h.console, ErrorCondition::kDivisionByZero, 2150); });
    EXPECT_TRUE(outcome.ended);
    // Esc clears the screen; the report is checked in a run that stops before it.
  }
  Harness h(ProgramId::kStart);
  // The line number is set right-aligned in six columns, so 2150 appears with two blanks before
  // it.
  h.runUntilIdle([&] { reportFatalError(h.console, ErrorCondition::kDivisionByZero, 2150); });
  EXPECT_EQ(h.row(20),
            "PROGRAM VX3.10 HAS ENDED ABNORMALLY DUE TO A RUN TIME ERROR  11  AT LINE  2150. ");
  EXPECT_EQ(h.row(21),
            "IF YOU HAVE A PRINTER, TAKE A SCREEN DUMP BY PRESSING THE SHIFT AND PRTSC KEYS  ");
  EXPECT_EQ(h.row(22),
            "SIMULTANEOUSLY.  THEN PRESS THE ESC KEY TO GO BACK TO DOS.  NOTIFY THE AUTHOR.  ");
  EXPECT_EQ(h.row(23), std::string(80, ' '));
  EXPECT_EQ(h.row(24), std::string(80, ' '));
  // The text of row 22 is 78 characters long, so the cursor rests in column 79, and the rows below
  // it are blanked without moving it there.
  EXPECT_EQ(h.screen().cursorRow(), 22);
  EXPECT_EQ(h.screen().cursorColumn(), 79);

  Harness menu(ProgramId::kMenu);
  // A number of six digits fills its field completely, which is why no blank is left between LINE
  // and 123456.
  menu.runUntilIdle([&] { reportFatalError(menu.console, ErrorCondition::kDeviceIo, 123456); });
  EXPECT_EQ(menu.row(20),
            "PROGRAM VXMMENU3.10 ENDED ABNORMALLY DUE TO RUN TIME ERROR  57  AT LINE123456.  ");
}

TEST(FatalReport, UnexpectedFailuresOfAProgramReachTheReport) {
  Harness h(ProgramId::kPlanner);
  h.runUntilIdle([&] { throw std::runtime_error("boom"); });
  EXPECT_EQ(h.row(20).substr(0, 58), "PROGRAM VXLANNR3.10 ENDED ABNORMALLY DUE TO RUN TIME ERROR");
  EXPECT_EQ(h.row(20).substr(58), "  51  AT LINE  1000.  ");
}

// A calling script can tell the endings apart: 0 is a normal end, 1 a stop confirmed with Esc, 2
// the abnormal-end report, and a signal gives 128 plus its number, so SIGTERM, number 15, gives
// 143.
TEST(ExitStatus, TellsANormalEndFromAStopTheReportAndASignal) {
  struct Case {
    const char* what;
    const char* keys;
    std::function<void(Console&)> body;
    int status;
  };
  const Case cases[] = {
      {"the end to DOS", "", [](Console& c) { c.exitToDos(); }, 0},
      {"a stop after a written error", "\x1b", [](Console& c) { c.stopBrokenInstallation(); }, 1},
      {"Esc after a drive that is not ready", "\x1b", [](Console& c) { c.promptContinueOrExit(); },
       1},
      {"the abnormal-end report", "\x1b",
       [](Console& c) { reportFatalError(c, ErrorCondition::kDeviceIo, 2150); }, 2},
      {"a failure during the report", "",
       [](Console& c) {
         // With the flag already set, a further report must end the program at once, still with
         // status 2. No key is queued here, so a report that waited for Esc would never reach its
         // end.
         c.fatalReportRunning = true;
         reportFatalError(c, ErrorCondition::kDeviceIo, 2150);
       },
       2},
      {"SIGTERM", "", [](Console&) { throw ProgramInterrupted{SIGTERM}; }, 128 + SIGTERM},
      {"SIGUSR1", "", [](Console&) { throw ProgramInterrupted{SIGUSR1}; }, 128 + SIGUSR1},
  };
  for (const Case& c : cases) {
    Harness h(ProgramId::kNavig);
    h.platform.type(c.keys);
    const testing::Outcome outcome = h.run([&] { c.body(h.console); });
    EXPECT_TRUE(outcome.ended) << c.what;
    EXPECT_EQ(outcome.status, c.status) << c.what;
  }
}

}  // namespace
}  // namespace vx
