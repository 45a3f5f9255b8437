/*
 * Checks the hand-overs between the system's programs by running them in-process through
 * runJourney on a scripted test platform. Each test fills a temporary directory with the start
 * files and a setup file, queues any keys the pilot would press, and compares the programs that
 * ran with the expected chain. The setup file carries state from one program to the next, so two
 * of the tests also read it back from the disk.
 */
#include "tests/journey/journey.h"

#include <gtest/gtest.h>

#include "logic/start/start_control.h"
#include "tests/support/program_harness.h"
#include "tests/support/row_text.h"

namespace vx::testing {
namespace {

void writeStartFiles(const TempDir& dir) {
  const std::string intro = "Welcome\r\nto the system\r\nPress Enter to begin.\r\n";
  dir.write("VXINTRO3.TXT", intro);
  const std::vector<std::uint8_t> bytes(intro.begin(), intro.end());
  // Made from the same bytes as the intro written above, so an edit to the text reaches both
  // files.
  const StartControlRecord record = makeStartControlRecord(bytes);
  dir.write("VXSTART3.CTL", std::vector<std::uint8_t>(record.begin(), record.end()));
}

TEST(Journey, FromTheStartProgramThroughTheMenuToTheMaintenanceProgram) {
  TempDir dir;
  writeStartFiles(dir);
  SetupRecord setup = standardSetup('@');
  writeSetupFile(dir, setup);
  TestPlatform platform(dir.str());
  platform.type("\r");            // Enter at the end of the intro
  platform.type("DEMO\rDEMO\r");  // the names the fresh start asks for
  platform.type("T");
  const Journey journey = runJourney(platform, "VX3");
  EXPECT_EQ(journey.programs, (std::vector<std::string>{"VX3", "VXMMENU3", "VXNAVIG3"}));
  const auto bytes = dir.read("VXSETUP3.CTL");
  SetupRecord stored;
  std::copy(bytes.begin(), bytes.begin() + 64, stored.bytes().begin());
  // Names are stored blank-padded to eight characters: the four letters typed come back with four
  // blanks.
  EXPECT_EQ(stored.navaidFileName(), "DEMO    ");
  EXPECT_EQ(stored.tripFileName(), "DEMO    ");
  EXPECT_EQ(stored.handOverLetter(), '@') << "the maintenance program took its letter T";
}

TEST(Journey, AProgramStartedDirectlySendsThePilotThroughTheStartProgram) {
  TempDir dir;
  writeStartFiles(dir);
  writeSetupFile(dir, standardSetup('@'));
  TestPlatform platform(dir.str());
  const Journey journey = runJourney(platform, "VXNAVIG3");
  EXPECT_EQ(journey.programs, (std::vector<std::string>{"VXNAVIG3", "VX3"}));
  // No keys are scripted, so the start program stops at its first wait, with the intro on the
  // screen.
  EXPECT_TRUE(journey.waiting);
  EXPECT_EQ(trimmed(platform.screen().rowText(1)), "Welcome");
}

TEST(Journey, AMissingMaintenanceProgramLeavesItsLetterForTheNextMenuStart) {
  TempDir dir;
  writeStartFiles(dir);
  SetupRecord setup = standardSetup('S');
  setup.setNavaidFileName("DEMO");
  setup.setTripFileName("DEMO");
  writeSetupFile(dir, setup);
  TestPlatform platform(dir.str());
  platform.failStart("VXNAVIG3", ErrorCondition::kFileNotFound);
  platform.type("N\x1b");
  runJourney(platform, "VXMMENU3");
  // Byte 14 holds the hand-over letter: S before the run, now the N typed at the menu.
  EXPECT_EQ(dir.read("VXSETUP3.CTL")[14], 'N');
  // No further keys are queued, so this run must reach the menu unaided.
  const Journey again = runJourney(platform, "VXMMENU3");
  EXPECT_EQ(again.programs, (std::vector<std::string>{"VXMMENU3"})) << "straight into the menu";
  EXPECT_TRUE(again.waiting);
  EXPECT_EQ(trimmed(platform.screen().rowText(24)), "Press appropriate key for required function.");
}

}  // namespace
}  // namespace vx::testing
