// One key press: an ordinary character, or 0 and the scan code for an extended key.
#pragma once

#include <cstdint>

namespace vx {

struct KeyPress {
  std::uint8_t first = 0;
  std::uint8_t second = 0;

  static constexpr KeyPress character(std::uint8_t c) { return {c, 0}; }
  static constexpr KeyPress extended(std::uint8_t scanCode) { return {0, scanCode}; }
  constexpr bool isExtended() const { return first == 0; }
  friend constexpr bool operator==(KeyPress, KeyPress) = default;
};

// Scan codes of the extended keys (the letter of the same code in brackets).
namespace scan {
constexpr std::uint8_t kF1 = 59;  // F1..F10 are 59..68
constexpr std::uint8_t kF10 = 68;
constexpr std::uint8_t kHome = 71;   // G
constexpr std::uint8_t kUp = 72;     // H
constexpr std::uint8_t kPgUp = 73;   // I
constexpr std::uint8_t kLeft = 75;   // K
constexpr std::uint8_t kRight = 77;  // M
constexpr std::uint8_t kEnd = 79;    // O
constexpr std::uint8_t kDown = 80;   // P
constexpr std::uint8_t kPgDn = 81;   // Q
constexpr std::uint8_t kInsert = 82;
constexpr std::uint8_t kDelete = 83;
}  // namespace scan

constexpr std::uint8_t kEnterKey = 13;
constexpr std::uint8_t kBackspaceKey = 8;
constexpr std::uint8_t kEscKey = 27;

}  // namespace vx
