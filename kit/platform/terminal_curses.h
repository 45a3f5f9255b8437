// The wide-character curses header, for the terminal backend's sources and tests only. The
// curses macros (refresh, clear, move, timeout ...) would rewrite our own names, so they
// are off; the functions of the same names remain.
#pragma once

#define NCURSES_NOMACROS
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#if __has_include(<ncursesw/curses.h>)
#include <ncursesw/curses.h>
#else
#include <curses.h>
#endif
