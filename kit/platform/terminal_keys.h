// What ncurses' wget_wch delivers, as the KeyPress of the PC keyboard. Pure: the terminal
// backend reads with ncurses (keypad on, the sequences below registered with define_key) and
// hands each result here. This header includes no curses header.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "kit/platform/key_press.h"

namespace vx {

// A character (wget_wch returned OK). Enter is 13 for CR and LF; Backspace is 8 for 8 and
// 127 (127 never reaches a program); Esc is 27; other control codes 1-31 are themselves
// (Ctrl-C is 3, Tab 9); ASCII 32-126 is itself; another Unicode character is its code page
// 437 code when it has one (never 127, the house glyph). None for what a PC keyboard cannot
// type (0, C1 controls, glyphs outside code page 437).
std::optional<KeyPress> keyOfCharacter(char32_t character);

// A key code (wget_wch returned KEY_CODE_YES): 0 and the scan code for Up, Down, Left, Right,
// Home (KEY_HOME, KEY_FIND, KEY_A1), End (KEY_END, KEY_SELECT, KEY_C1), PgUp (KEY_PPAGE,
// KEY_A3), PgDn (KEY_NPAGE, KEY_C3), Insert, Delete, F1-F10 (59-68), F11 and F12 (133, 134);
// 13 for KEY_ENTER, 8 for KEY_BACKSPACE. None for any other code (KEY_RESIZE included, which
// the backend handles itself).
std::optional<KeyPress> keyOfKeyCode(int keyCode);

// An escape sequence that some terminal (xterm, the Linux console, tmux, rxvt, PuTTY) sends
// and its terminfo entry may lack, with the ncurses key code to give it.
struct KeySequence {
  std::string_view bytes;
  int keyCode;
};
std::span<const KeySequence> extraKeySequences();

// Registers every extra sequence the current ncurses screen does not know yet (define_key);
// one the terminfo entry already binds keeps its binding. Returns how many were added.
int registerExtraKeySequences();

}  // namespace vx
