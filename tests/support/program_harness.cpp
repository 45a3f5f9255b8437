/*
 * Builds the setup record and file a test starts from, and runs program code in the test's own
 * process. The run methods hand a body to execute, which turns a return, a wait for an unscripted
 * key or a hand-over to another program into an Outcome.
 */
#include "tests/support/program_harness.h"

#include "kit/program.h"

namespace vx::testing {

SetupRecord standardSetup(char letter) {
  SetupRecord setup;
  setup.setColumns(1, 4, "VXS3");
  auto bytes = setup.bytes();
  // Low byte first, so 31, 0, 0, 0 reads as 31: the blank records writeSetupFile puts after this
  // one.
  bytes[8] = 31;
  bytes[9] = 0;
  bytes[10] = 0;
  bytes[11] = 0;
  setup.setSelectedAircraft(2);
  setup.setHandOverLetter(letter);
  setup.setPathStart('1');
  setup.setColorSchemeDigit('0');
  setup.setUnitFactor(1.0f);
  return setup;
}

void writeSetupFile(const TempDir& dir, const SetupRecord& setup) {
  std::vector<std::uint8_t> bytes(setup.bytes().begin(), setup.bytes().end());
  bytes.resize(32 * std::size_t{kSetupRecordLength}, ' ');
  dir.write(std::string(kSetupFileName), bytes);
}

Harness::Harness(ProgramId program) : program_(program) {}

std::string Harness::at(int r, int column, std::size_t length) {
  // Columns count from 1, string positions from 0.
  return row(r).substr(static_cast<std::size_t>(column - 1), length);
}

Outcome Harness::execute(const std::function<int()>& body, bool waitingIsFailure) {
  Outcome outcome;
  try {
    outcome.status = body();
    // Reached only when the body returns; after either exception ended stays false and status 0.
    outcome.ended = true;
  } catch (const KeysExhausted& exhausted) {
    outcome.waiting = true;
    if (waitingIsFailure) ADD_FAILURE() << "the program waits for a key:\n" << exhausted.screen;
  } catch (const ProgramReplaced& replaced) {
    outcome.started = replaced.program;
  }
  return outcome;
}

Outcome Harness::run(const std::function<void()>& body) {
  return execute([&] { return runProgram(console, body); }, true);
}

Outcome Harness::runUntilIdle(const std::function<void()>& body) {
  return execute([&] { return runProgram(console, body); }, false);
}

Outcome Harness::runMain(const std::function<int(Platform&)>& program, bool waitingIsFailure) {
  return execute([&] { return program(platform); }, waitingIsFailure);
}

}  // namespace vx::testing
