#include "kit/platform/terminal_keys.h"

#include <string>

#include "kit/platform/cp437.h"
#include "kit/platform/terminal_curses.h"

namespace vx {
namespace {

constexpr std::uint8_t kF11 = 133;
constexpr std::uint8_t kF12 = 134;

// Sequences that terminfo entries commonly lack: xterm sends the cursor keys and Home/End in
// both cursor modes; the Linux console and tmux send Home/End as ESC [1~ ESC [4~; rxvt sends
// ESC [7~ ESC [8~; the Linux console sends F1-F5 as ESC [[A..E; old xterm and PuTTY send
// F1-F4 as ESC [11~..14~.
const KeySequence kSequences[] = {
    {"\x1b[A", KEY_UP},      {"\x1bOA", KEY_UP},      {"\x1b[B", KEY_DOWN},
    {"\x1bOB", KEY_DOWN},    {"\x1b[C", KEY_RIGHT},   {"\x1bOC", KEY_RIGHT},
    {"\x1b[D", KEY_LEFT},    {"\x1bOD", KEY_LEFT},    {"\x1b[H", KEY_HOME},
    {"\x1bOH", KEY_HOME},    {"\x1b[1~", KEY_HOME},   {"\x1b[7~", KEY_HOME},
    {"\x1b[F", KEY_END},     {"\x1bOF", KEY_END},     {"\x1b[4~", KEY_END},
    {"\x1b[8~", KEY_END},    {"\x1b[5~", KEY_PPAGE},  {"\x1b[6~", KEY_NPAGE},
    {"\x1b[2~", KEY_IC},     {"\x1b[3~", KEY_DC},     {"\x1bOP", KEY_F(1)},
    {"\x1bOQ", KEY_F(2)},    {"\x1bOR", KEY_F(3)},    {"\x1bOS", KEY_F(4)},
    {"\x1b[11~", KEY_F(1)},  {"\x1b[12~", KEY_F(2)},  {"\x1b[13~", KEY_F(3)},
    {"\x1b[14~", KEY_F(4)},  {"\x1b[[A", KEY_F(1)},   {"\x1b[[B", KEY_F(2)},
    {"\x1b[[C", KEY_F(3)},   {"\x1b[[D", KEY_F(4)},   {"\x1b[[E", KEY_F(5)},
    {"\x1b[15~", KEY_F(5)},  {"\x1b[17~", KEY_F(6)},  {"\x1b[18~", KEY_F(7)},
    {"\x1b[19~", KEY_F(8)},  {"\x1b[20~", KEY_F(9)},  {"\x1b[21~", KEY_F(10)},
    {"\x1b[23~", KEY_F(11)}, {"\x1b[24~", KEY_F(12)}, {"\x1bOM", KEY_ENTER},
    {"\x1b[E", KEY_B2},  // keypad 5: swallowed, so it does not arrive as Esc [ E
};

}  // namespace

std::optional<KeyPress> keyOfCharacter(char32_t character) {
  if (character == '\r' || character == '\n') return KeyPress::character(kEnterKey);
  if (character == 8 || character == 127) return KeyPress::character(kBackspaceKey);
  if (character == 0) return std::nullopt;
  if (character < 127) return KeyPress::character(static_cast<std::uint8_t>(character));
  if (character < 0xA0) return std::nullopt;  // C1 controls
  // The house glyph of code 127 is no key: 127 never reaches a program.
  if (auto code = unicodeToCp437(character); code && *code != 127) {
    return KeyPress::character(*code);
  }
  return std::nullopt;
}

std::optional<KeyPress> keyOfKeyCode(int keyCode) {
  switch (keyCode) {
    case KEY_UP:
      return KeyPress::extended(scan::kUp);
    case KEY_DOWN:
      return KeyPress::extended(scan::kDown);
    case KEY_LEFT:
      return KeyPress::extended(scan::kLeft);
    case KEY_RIGHT:
      return KeyPress::extended(scan::kRight);
    case KEY_HOME:
    case KEY_FIND:
    case KEY_A1:
      return KeyPress::extended(scan::kHome);
    case KEY_END:
    case KEY_SELECT:
    case KEY_C1:
      return KeyPress::extended(scan::kEnd);
    case KEY_PPAGE:
    case KEY_A3:
      return KeyPress::extended(scan::kPgUp);
    case KEY_NPAGE:
    case KEY_C3:
      return KeyPress::extended(scan::kPgDn);
    case KEY_IC:
      return KeyPress::extended(scan::kInsert);
    case KEY_DC:
      return KeyPress::extended(scan::kDelete);
    case KEY_ENTER:
      return KeyPress::character(kEnterKey);
    case KEY_BACKSPACE:
      return KeyPress::character(kBackspaceKey);
    default:
      break;
  }
  if (keyCode >= KEY_F(1) && keyCode <= KEY_F(10)) {
    return KeyPress::extended(static_cast<std::uint8_t>(scan::kF1 + (keyCode - KEY_F(1))));
  }
  if (keyCode == KEY_F(11)) return KeyPress::extended(kF11);
  if (keyCode == KEY_F(12)) return KeyPress::extended(kF12);
  return std::nullopt;
}

std::span<const KeySequence> extraKeySequences() {
  return kSequences;
}

int registerExtraKeySequences() {
  int added = 0;
  for (const KeySequence& sequence : kSequences) {
    const std::string bytes(sequence.bytes);
    // 0: unknown and no prefix clash; > 0: already bound; -1: clashes with a bound prefix.
    if (key_defined(bytes.c_str()) != 0) continue;
    if (define_key(bytes.c_str(), sequence.keyCode) == OK) ++added;
  }
  return added;
}

}  // namespace vx
