// Runs program code in-process on the test backend: a temporary working directory, scripted
// keys, and the screen read back afterwards.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "kit/console.h"
#include "kit/entry.h"
#include "kit/platform/test_platform.h"
#include "kit/setup.h"
#include "tests/support/temp_dir.h"

namespace vx::testing {

// A standard setup record: magic, 31 records following, aircraft 2, the given letter, the
// current directory as data path, scheme 0, statute miles, blank names.
SetupRecord standardSetup(char letter = 'S');
// VXSETUP3.CTL with the record as record 0 and 31 records after it.
void writeSetupFile(const TempDir& dir, const SetupRecord& setup);

// How a run ended.
struct Outcome {
  bool ended = false;  // the program ended (status below)
  int status = 0;
  bool waiting = false;  // the keys ran out while the program waited
  std::string started;   // the program it handed over to, if any
};

class Harness {
  ProgramId program_;  // first: the console below is built from it

 public:
  explicit Harness(ProgramId program = ProgramId::kMenu);

  TempDir dir;
  TestPlatform platform{dir.str()};
  Console console{platform, program_};
  Entry entry{console};

  ScreenBuffer& screen() { return platform.screen(); }
  std::string row(int r) { return platform.screen().rowText(r); }
  // The row's text from the column, as long as the text.
  std::string at(int r, int column, std::size_t length);

  // Runs code that is expected to end the program (or hand over); the test fails with the
  // screen when it waits for a key that was not scripted.
  Outcome run(const std::function<void()>& body);
  // Runs code until it ends, hands over or waits for a key that was not scripted.
  Outcome runUntilIdle(const std::function<void()>& body);
  // Runs a program's own main function (runMenuProgram and the like) on this platform; the
  // outcome's status is the one the program returns. A wait for a key that was not scripted
  // fails the test when `waitingIsFailure`.
  Outcome runMain(const std::function<int(Platform&)>& program, bool waitingIsFailure = true);

 private:
  Outcome execute(const std::function<int()>& body, bool waitingIsFailure);
};

}  // namespace vx::testing
