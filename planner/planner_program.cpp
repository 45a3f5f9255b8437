#include "planner/planner_program.h"

#include "kit/console.h"
#include "kit/handover.h"
#include "kit/program.h"
#include "kit/setup.h"

namespace vx {

int runPlannerProgram(Platform& platform) {
  Console console(platform, ProgramId::kPlanner);
  return runProgram(console, [&] {
    console.startScreen();
    SetupRecord setup;
    startCheck(console, setup);
    // The planner's screens are not built yet: there is nothing more to do.
    console.exitToDos();
  });
}

}  // namespace vx
