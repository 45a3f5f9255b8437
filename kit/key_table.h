// A screen's keys: one table binds each key the screen takes to one of the screen's commands,
// and each command leaves a redraw level for the screen's loop. The loop looks the key up and
// runs one switch over the commands, whose default is the wrong-key answer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kit/platform/key_press.h"

namespace vx {

// What a command leaves for its screen's loop to draw again, the most first: a command that
// changed more of the screen lowers the level (std::min of two levels keeps the larger redraw).
enum class RedrawLevel {
  kScreen,  // the whole screen
  kMenu,    // the menu rows (on the trip screen its command area)
  kNothing,
};

// One key of a screen: an ordinary key by its character (a letter stands for itself in either
// case, a keypad digit or any other character only for itself), an extended key by its scan
// code, or one of each for the same command. 0 where there is none.
template <typename Command>
struct KeyBinding {
  std::uint8_t character;
  std::uint8_t scanCode;
  Command command;
};

namespace key_table_detail {
constexpr std::uint8_t upperCase(std::uint8_t c) {
  return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - ('a' - 'A')) : c;
}
}  // namespace key_table_detail

// The command the key is bound to in the table, or Command::kNone when it is bound to none.
template <typename Command, std::size_t N>
constexpr Command boundCommand(const KeyBinding<Command> (&table)[N], KeyPress key) {
  using key_table_detail::upperCase;
  for (const KeyBinding<Command>& binding : table) {
    const bool bound = key.isExtended() ? binding.scanCode != 0 && key.second == binding.scanCode
                                        : binding.character != 0 &&
                                              upperCase(key.first) == upperCase(binding.character);
    if (bound) return binding.command;
  }
  return Command::kNone;
}

}  // namespace vx
