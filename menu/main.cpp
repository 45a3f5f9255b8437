/*
 * Runs the menu program on a terminal and returns its exit status.
 */
#include "kit/platform/terminal_platform.h"
#include "menu/menu_program.h"

int main() {
  vx::TerminalPlatform platform;
  return vx::runMenuProgram(platform);
}
