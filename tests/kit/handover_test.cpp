/*
 * Checks how one program passes control to the next by a letter at offset 14 of VXSETUP3.CTL.
 * handOver() stores the letter, syncs the directories of earlier renames and starts the next
 * program; startCheck() in that program takes the letter and puts '@' in its place. Finding '@'
 * there means that nobody handed over, and the start program is run instead. Tests that end at a
 * waiting prompt use runUntilIdle(), the others run().
 */
#include "kit/handover.h"

#include <gtest/gtest.h>

#include "tests/support/program_harness.h"

namespace vx {
namespace {

using testing::Harness;
using testing::standardSetup;
using testing::writeSetupFile;

TEST(StartCheck, AtSendsThePilotToTheStartProgramWithoutWriting) {
  Harness h;
  writeSetupFile(h.dir, standardSetup('@'));
  // The whole file is kept for comparison, so a rewrite that changes any byte is noticed, not just
  // one of the letter.
  const auto before = h.dir.read("VXSETUP3.CTL");
  SetupRecord setup;
  const auto outcome = h.run([&] { startCheck(h.console, setup); });
  EXPECT_EQ(outcome.started, "VX3");
  EXPECT_EQ(h.dir.read("VXSETUP3.CTL"), before);
  EXPECT_EQ(h.at(22, 1, 38), "One moment please, loading program ...");
}

TEST(StartCheck, ALetterIsTakenOnceAndAtIsWrittenAtOnce) {
  Harness h;
  SetupRecord stored = standardSetup('S');
  // A digit of its own shows that startCheck() also sets the console's colours from the file.
  stored.setColorSchemeDigit('7');
  writeSetupFile(h.dir, stored);
  SetupRecord setup;
  char letter = 0;
  h.run([&] { letter = startCheck(h.console, setup); });
  EXPECT_EQ(letter, 'S');
  EXPECT_EQ(setup.handOverLetter(), 'S') << "kept in memory";
  // The file is back at '@' while memory keeps 'S', so a later start without a hand-over does not
  // act on the old letter.
  EXPECT_EQ(h.dir.read("VXSETUP3.CTL")[14], '@');
  EXPECT_EQ(h.console.colors.normalForeground, 3);
  EXPECT_EQ(h.console.colors.blockBackground, 5);
}

// The saves before a hand-over are made durable before the next program starts.
TEST(HandOver, SyncsTheDirectoriesOfTheSavesBeforeTheStart) {
  Harness h;
  writeSetupFile(h.dir, standardSetup('S'));
  h.dir.write("TEXAS.NA$", std::string("new"));
  ASSERT_EQ(h.platform.files().rename("TEXAS.NA$", "TEXAS.NAV"), ErrorCondition::kNone);
  // Without a directory waiting here, the empty list at the end would prove nothing.
  ASSERT_FALSE(h.platform.files().unsyncedDirectories().empty());
  SetupRecord setup = standardSetup('S');
  const auto outcome = h.run([&] { handOver(h.console, setup, kNavigProgramName, 'N'); });
  EXPECT_EQ(outcome.started, "VXNAVIG3");
  EXPECT_TRUE(h.platform.files().unsyncedDirectories().empty());
}

TEST(StartCheck, LettersOutsideAtToZStop) {
  // The direct neighbours of the valid range in ASCII: '?' comes just before '@' and '[' just
  // after 'Z'.
  for (char letter : {'?', '['}) {
    Harness h;
    writeSetupFile(h.dir, standardSetup(letter));
    SetupRecord setup;
    h.runUntilIdle([&] { startCheck(h.console, setup); });
    EXPECT_EQ(h.at(25, 1, 39), "File VXSETUP3.CTL missing or defective.") << letter;
    EXPECT_TRUE(h.platform.startedPrograms().empty());
  }
}

TEST(HandOver, WritesTheLetterThenStartsTheProgram) {
  struct Case {
    ProgramId from;
    std::string_view to;
    char letter;
    // The planner shows the loading message one row lower than the other two programs.
    int messageRow;
  };
  for (const Case& c : {Case{ProgramId::kMenu, kNavigProgramName, 'T', 22},
                        Case{ProgramId::kNavig, kPlannerProgramName, 'F', 22},
                        Case{ProgramId::kPlanner, kNavigProgramName, 'T', 23}}) {
    Harness h(c.from);
    writeSetupFile(h.dir, standardSetup('@'));
    // Memory also starts at '@', so the letter found in the file can only come from the argument.
    SetupRecord setup = standardSetup('@');
    const auto outcome = h.run([&] { handOver(h.console, setup, c.to, c.letter); });
    EXPECT_EQ(outcome.started, c.to);
    EXPECT_EQ(h.dir.read("VXSETUP3.CTL")[14], c.letter);
    EXPECT_EQ(h.at(c.messageRow, 1, 38), "One moment please, loading program ...");
  }
}

TEST(HandOver, AMissingProgramStopsAndTheFileKeepsTheLetter) {
  Harness h(ProgramId::kMenu);
  writeSetupFile(h.dir, standardSetup('@'));
  h.platform.failStart("VXNAVIG3", ErrorCondition::kFileNotFound);
  SetupRecord setup = standardSetup('@');
  h.runUntilIdle([&] { handOver(h.console, setup, kNavigProgramName, 'N'); });
  EXPECT_EQ(h.at(25, 1, 29), "Program VXNAVIG3.EXE missing.");
  EXPECT_EQ(h.screen().cell(25, 1).foreground, 28);
  EXPECT_EQ(h.at(14, 1, 35), "Press the Esc key to return to DOS.");
  // The letter is written before the start is tried and is not taken back when the start fails.
  EXPECT_EQ(h.dir.read("VXSETUP3.CTL")[14], 'N');
}

TEST(HandOver, DriveNotReadyOffersToTryAgain) {
  Harness h(ProgramId::kNavig);
  writeSetupFile(h.dir, standardSetup('@'));
  h.platform.failStart("VXMMENU3", ErrorCondition::kNotReady);
  // Queued before the run, as the prompt reads it there. The failure set above hits one attempt
  // only, so the retry after Enter succeeds.
  h.platform.type("\r");
  SetupRecord setup = standardSetup('@');
  const auto outcome = h.run([&] { handOver(h.console, setup, kMenuProgramName, 'S'); });
  EXPECT_EQ(outcome.started, "VXMMENU3");
  EXPECT_EQ(h.at(22, 1, 38), "One moment please, loading program ...") << "printed again";

  Harness quit(ProgramId::kNavig);
  writeSetupFile(quit.dir, standardSetup('@'));
  quit.platform.failStart("VXMMENU3", ErrorCondition::kNotReady);
  // Esc at the same prompt ends the program, and nothing is started.
  quit.platform.type("\x1b");
  EXPECT_TRUE(quit.run([&] { handOver(quit.console, setup, kMenuProgramName, 'S'); }).ended);
  EXPECT_TRUE(quit.platform.startedPrograms().empty());
}

}  // namespace
}  // namespace vx
