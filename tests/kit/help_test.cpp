/*
 * Drives showHelp through a test harness: a text file is written to the harness directory, keys
 * are queued, and the screen rows are compared once the call returns or waits for a key. Keys must
 * be queued before the run, since nothing can be typed while it is under way. Cases where showHelp
 * comes back use run, and cases that leave it standing at a prompt use runUntilIdle. Paging,
 * prompts, failed opens and a failing read are covered, with counts of file closes to show that no
 * help file stays open.
 */
#include "kit/help.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/program_harness.h"
#include "tests/support/row_text.h"

namespace vx {
namespace {

using testing::trimmed;

using testing::Harness;

constexpr const char* kNextPage =
    "Press Enter to see next Help screen, or Esc to cancel Help screen display.";
constexpr const char* kFinished =
    "Finished - press Enter to see Help screens again, or Esc to return to menu.";

// The numbering starts at 1, so the text in a row tells which line of the file landed there; a
// page that starts at the wrong line shows at once.
std::string lines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i)
    text += "Line " + std::to_string(i) + "\r\n";
  return text;
}

TEST(ShowHelp, TwentyThreeLinesMakeOnePageThenTheFinishedPrompt) {
  Harness h;
  h.dir.write("TEST.HLP", lines(23));
  h.runUntilIdle([&] { showHelp(h.console, "TEST.HLP"); });
  EXPECT_EQ(trimmed(h.row(1)), "Line 1");
  EXPECT_EQ(trimmed(h.row(23)), "Line 23");
  EXPECT_EQ(trimmed(h.row(24)), kFinished);
  // The prompt is 75 characters long, so the cursor waits in the column right after it.
  EXPECT_EQ(h.screen().cursorColumn(), 76);
}

TEST(ShowHelp, TheTwentyFourthLineStandsAloneOnPageTwo) {
  Harness h;
  h.dir.write("TEST.HLP", lines(24));
  h.runUntilIdle([&] { showHelp(h.console, "TEST.HLP"); });
  EXPECT_EQ(trimmed(h.row(23)), "Line 23");
  EXPECT_EQ(trimmed(h.row(24)), kNextPage);
  // This prompt has 74 characters, one fewer than the finished prompt, hence column 75.
  EXPECT_EQ(h.screen().cursorColumn(), 75);

  Harness next;
  next.dir.write("TEST.HLP", lines(24));
  next.platform.type("x\r");  // a wrong key first
  next.runUntilIdle([&] { showHelp(next.console, "TEST.HLP"); });
  EXPECT_EQ(trimmed(next.row(1)), "Line 24");
  EXPECT_EQ(trimmed(next.row(2)), "");
  EXPECT_EQ(trimmed(next.row(24)), kFinished);
  // The wrong key costs one beep and leaves the prompt waiting; the Enter behind it is still taken
  // as the answer.
  EXPECT_EQ(next.platform.beeps(), 1);
}

TEST(ShowHelp, EmptyFileShowsOnlyTheFinishedPrompt) {
  Harness h;
  h.dir.write("TEST.HLP", std::string());
  bool shown = false;
  // Esc answers the finished prompt, without which run would have no key to let showHelp return.
  h.platform.type("\x1b");
  h.run([&] { shown = showHelp(h.console, "TEST.HLP"); });
  EXPECT_TRUE(shown);
  // A second harness gets no key, so the prompt is still on the screen when the rows are read.
  Harness waiting;
  waiting.dir.write("TEST.HLP", std::string());
  waiting.runUntilIdle([&] { showHelp(waiting.console, "TEST.HLP"); });
  for (int r = 1; r <= 23; ++r)
    EXPECT_EQ(trimmed(waiting.row(r)), "") << r;
  EXPECT_EQ(trimmed(waiting.row(24)), kFinished);
}

TEST(ShowHelp, EnterAtFinishedStartsAgainAndEscReturns) {
  Harness h;
  h.dir.write("TEST.HLP", lines(30));
  h.platform.type("\r\r");  // page 2, then from the first line again
  h.runUntilIdle([&] { showHelp(h.console, "TEST.HLP"); });
  EXPECT_EQ(trimmed(h.row(1)), "Line 1");
  EXPECT_EQ(trimmed(h.row(24)), kNextPage);

  Harness esc;
  esc.dir.write("TEST.HLP", lines(30));
  esc.platform.type("\x1b");
  bool shown = false;
  esc.run([&] { shown = showHelp(esc.console, "TEST.HLP"); });
  EXPECT_TRUE(shown);
  // Esc came on page one with seven lines still unshown, and the file must be closed on that early
  // way out too.
  EXPECT_EQ(esc.platform.files().faults().count(FileOp::kClose, "TEST.HLP"), 1);
}

// A help file with no line end at all (as long as 50 of the longest lines read) pages like
// any other: each page's lines are cut at 80 characters, and Esc returns.
TEST(ShowHelp, AFileWithoutLineEndsPagesAndEscReturns) {
  Harness h;
  h.dir.write("TEST.HLP", std::string(LineReader::kLongestLine * 50, '\0'));
  h.platform.type("\r\x1b");
  bool shown = false;
  h.run([&] { shown = showHelp(h.console, "TEST.HLP"); });
  EXPECT_TRUE(shown);
  // The rows are compared untrimmed, so each must hold the full 80 zero characters.
  for (int r = 1; r <= 22; ++r)  // row 23 is blanked by the prompt's answer
    EXPECT_EQ(h.row(r), std::string(80, '\0')) << r;
  EXPECT_EQ(h.platform.files().faults().count(FileOp::kClose, "TEST.HLP"), 1);
}

TEST(ShowHelp, AMissingFileLeavesTheScreenAndSaysSo) {
  Harness h;
  h.console.locate(5, 1);
  h.console.print("caller's screen");
  // Starts as true so that the false checked below can only come from the call.
  bool shown = true;
  h.run([&] { shown = showHelp(h.console, "NONE.HLP"); });
  EXPECT_FALSE(shown);
  // The caller's text survives only if the file is opened before the screen is cleared.
  EXPECT_EQ(trimmed(h.row(5)), "caller's screen");
  EXPECT_EQ(trimmed(h.row(25)), "Help screen not available.");
}

// Something that is not a file in the help file's place: a FIFO without a writer held the
// open for ever, and a device gives bytes without end. Neither is help.
TEST(ShowHelp, AFifoOrADeviceIsNoHelpFile) {
  // Each kind gets its own harness, so the second round starts with a fresh directory and screen.
  for (const bool fifo : {true, false}) {
    Harness h;
    if (fifo) {
      ASSERT_EQ(::mkfifo((h.dir / "TEST.HLP").c_str(), 0600), 0);
    } else {
      std::filesystem::create_symlink("/dev/zero", h.dir / "TEST.HLP");
    }
    h.console.locate(5, 1);
    h.console.print("caller's screen");
    bool shown = true;
    h.run([&] { shown = showHelp(h.console, "TEST.HLP"); });
    EXPECT_FALSE(shown) << fifo;
    EXPECT_EQ(trimmed(h.row(5)), "caller's screen") << fifo;
    EXPECT_EQ(trimmed(h.row(25)), "Help screen not available.") << fifo;
  }
}

TEST(ShowHelp, DriveNotReadyMidTextClosesTheFileAndASecondHelpWorks) {
  Harness h;
  h.dir.write("TEST.HLP", lines(10));
  // The fault has to be in place before the run; it makes a read fail after the open has
  // succeeded.
  h.platform.files().faults().add({FileOp::kRead, "TEST.HLP", 4, ErrorCondition::kNotReady});
  h.runUntilIdle([&] { showHelp(h.console, "TEST.HLP"); });
  EXPECT_EQ(trimmed(h.row(1)), "") << "the page is cleared";
  EXPECT_EQ(trimmed(h.row(25)), "Disk drive not ready.");
  EXPECT_EQ(trimmed(h.row(24)), "Press Enter to try again, or Esc to cancel.");
  EXPECT_EQ(h.platform.files().faults().count(FileOp::kClose, "TEST.HLP"), 1);

  Harness again;  // Esc at the prompt, then a second help
  again.dir.write("TEST.HLP", lines(10));
  again.platform.files().faults().add({FileOp::kRead, "TEST.HLP", 4, ErrorCondition::kNotReady});
  again.platform.type("\x1b");
  bool firstShown = false;
  again.runUntilIdle([&] {
    firstShown = showHelp(again.console, "TEST.HLP");
    showHelp(again.console, "TEST.HLP");
  });
  // Cancelling at the drive prompt still counts as shown; false is what the tests above get when
  // the help file cannot be used at all.
  EXPECT_TRUE(firstShown);
  EXPECT_EQ(trimmed(again.row(10)), "Line 10");
  EXPECT_EQ(trimmed(again.row(24)), kFinished);
  auto& faults = again.platform.files().faults();
  // One open and one close for each call, although the second call is still waiting for a key.
  EXPECT_EQ(faults.count(FileOp::kOpen, "TEST.HLP"), 2);
  EXPECT_EQ(faults.count(FileOp::kClose, "TEST.HLP"), 2) << "closed before the Finished prompt";
}

}  // namespace
}  // namespace vx
