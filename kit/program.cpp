/*
 * Runs a program body inside two nested try blocks, so that each way of ending becomes an exit
 * status. The inner one catches ordinary exceptions.
 */
#include "kit/program.h"

#include <new>
#include <stdexcept>

#include "kit/errors.h"

namespace vx {
namespace {

ErrorCondition conditionOf(const std::exception& failure) {
  if (dynamic_cast<const std::bad_alloc*>(&failure)) return ErrorCondition::kOutOfMemory;
  if (dynamic_cast<const std::out_of_range*>(&failure)) return ErrorCondition::kIllegalFunction;
  if (dynamic_cast<const std::overflow_error*>(&failure)) return ErrorCondition::kOverflow;
  return ErrorCondition::kInternal;
}

}  // namespace

int runProgram(Console& console, const std::function<void()>& body) {
  try {
    // The inner handler reports the failure, and a ProgramEnd thrown out of that report is caught
    // by the outer try. Handlers of one single try would not catch it.
    try {
      body();
      return static_cast<int>(ExitStatus::kNormalEnd);
    } catch (const std::exception& failure) {
      reportFatalError(console, conditionOf(failure), Location::kRunWrapper);
    }
  } catch (const ProgramEnd& end) {
    return static_cast<int>(end.exitStatus);
  } catch (const ProgramInterrupted& interrupted) {
    // Follows the shell convention: signal 2 gives exit status 130.
    return 128 + interrupted.signal;
  }
}

}  // namespace vx
