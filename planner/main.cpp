/*
 * Runs the planner on the terminal platform and returns its exit status.
 */
#include "kit/platform/terminal_platform.h"
#include "planner/planner_program.h"

int main() {
  vx::TerminalPlatform platform;
  return vx::runPlannerProgram(platform);
}
