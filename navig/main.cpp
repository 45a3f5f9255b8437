/*
 * Runs the maintenance program on the terminal and returns its result as exit status.
 */
#include "kit/platform/terminal_platform.h"
#include "navig/navig_program.h"

int main() {
  vx::TerminalPlatform platform;
  return vx::runNavigProgram(platform);
}
