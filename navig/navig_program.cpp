#include "navig/navig_program.h"

#include "kit/console.h"
#include "kit/handover.h"
#include "kit/program.h"
#include "kit/setup.h"

namespace vx {

int runNavigProgram(Platform& platform) {
  Console console(platform, ProgramId::kNavig);
  return runProgram(console, [&] {
    console.startScreen();
    SetupRecord setup;
    startCheck(console, setup);
    // The navaid and trip screens are not built yet: there is nothing more to do.
    console.exitToDos();
  });
}

}  // namespace vx
