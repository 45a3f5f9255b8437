/*
 * Runs the start program on the terminal platform and returns its exit status.
 */
#include "kit/platform/terminal_platform.h"
#include "start/start_program.h"

int main() {
  vx::TerminalPlatform platform;
  return vx::runStartProgram(platform);
}
