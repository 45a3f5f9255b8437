// One soak run: a working directory as `make workdir` makes it, a program of the system
// started in it, and a seeded key stream that drives it and every program it hands over to,
// starting again from VX3 whenever the system ends. After each key the program must come back
// for the next one within a time limit; at every hand-over and end the files must keep their
// invariants. A failure names the seed and the key number, for a replay.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "kit/platform/test_platform.h"

namespace vx::testing {

struct SoakOptions {
  std::string firstProgram = "VX3";
  std::uint64_t seed = 1;
  std::uint64_t keys = 1000;
  int hangSeconds = 20;  // longest wait for the program to come back for a key
  // Called with the platform before the first program starts (to inject faults).
  std::function<void(TestPlatform&)> prepare;
};

// The working directory a seed starts from: the shipped files, and from the seed's low bits
// the active files (DEMO, or blank so the menu asks), whether drives B: and \VXDATA\ exist,
// and for VXNAVIG3 the navaid or the trip screen first.
struct SoakVariant {
  bool blankNames = false;
  bool dataDirectories = false;
  char navigLetter = 'N';
};
SoakVariant soakVariant(std::uint64_t seed);
std::string describe(const SoakVariant& variant);

struct SoakResult {
  bool passed = true;
  std::string failure;  // what broke, where, and how to replay it
  std::uint64_t keysUsed = 0;
  int restarts = 0;                             // ends of the system, each followed by a new VX3
  std::map<std::string, int> starts;            // program -> times started
  std::map<std::string, std::uint64_t> keysIn;  // program -> keys it read
  std::string screen;                           // at the end
};

SoakResult runSoak(const SoakOptions& options);

}  // namespace vx::testing
