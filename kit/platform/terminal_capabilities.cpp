/*
 * Reads capabilities from the current terminfo entry, which terminalKind loads and frees itself,
 * while the other two functions need one already set up.
 */
#include "kit/platform/terminal_capabilities.h"

#include <cstdio>

#include <term.h>
#include "kit/platform/terminal_curses.h"

namespace vx {
namespace {

int putToStdout(int byte) {
  return std::putchar(byte);
}

}  // namespace

bool currentTerminalPlacesCursor() {
  const char* address = tigetstr(const_cast<char*>("cup"));
  // The hc flag marks a printing terminal, which is turned down even if it has a cup string.
  return address != nullptr && address != reinterpret_cast<char*>(-1) && *address != '\0' &&
         tigetflag(const_cast<char*>("hc")) <= 0;
}

TerminalKind terminalKind(int fd) {
  int status = 0;
  // Given a null status pointer, setupterm would print a message and exit on failure.
  if (setupterm(nullptr, fd, &status) != OK) return TerminalKind::kUnknown;
  const bool addressable = currentTerminalPlacesCursor();
  del_curterm(cur_term);
  return addressable ? TerminalKind::kScreen : TerminalKind::kNoAddressing;
}

void putClearScreen() {
  const char* clear = tigetstr(const_cast<char*>("clear"));
  // Null means the entry lacks the capability; then only the flush happens.
  if (clear != nullptr && clear != reinterpret_cast<char*>(-1)) tputs(clear, 1, putToStdout);
  std::fflush(stdout);
}

}  // namespace vx
