// What the terminal named by TERM can do, asked of terminfo before curses takes the terminal.
// Kept apart because <term.h> defines a macro for every capability name.
#pragma once

namespace vx {

enum class TerminalKind {
  kUnknown,       // no terminfo entry for TERM
  kNoAddressing,  // cannot place the cursor (dumb, a printing terminal)
  kScreen,        // a screen terminal the programs can use
};

// Looks TERM up for the terminal on `fd`; nothing is written to the terminal.
TerminalKind terminalKind(int fd);
// Whether the terminal curses (or setupterm) has set up can place the cursor.
bool currentTerminalPlacesCursor();

// Writes the current terminal's clear-screen sequence (cursor to the top), with its padding,
// to stdout and flushes it; for after endwin.
void putClearScreen();

}  // namespace vx
