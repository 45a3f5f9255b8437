// The test launcher: runs a program of the system in-process and then every program it hands
// over to, on one test platform, so a whole journey through the system is one test.
#pragma once

#include <string>
#include <vector>

#include "kit/platform/test_platform.h"

namespace vx::testing {

struct Journey {
  std::vector<std::string> programs;  // in the order they ran
  bool waiting = false;               // the last one waits for a key that was not scripted
  int status = 0;                     // the last one's exit status when it ended
  std::string handedTo;               // the program the last one started, when not run
};

// Runs at most maxPrograms programs; a hand-over after the last of them is recorded in
// handedTo, so a test can look at the files as the program that handed over left them.
Journey runJourney(TestPlatform& platform, const std::string& firstProgram, int maxPrograms = 50);

}  // namespace vx::testing
