// A line of a planner table in pieces: text in the normal colours, or an alarm (asterisks for
// what cannot be flown or computed) that the screen shows in the message colour and that makes
// the wind data suspect. The printer prints the text alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vx::planner {

// The message line's answer to a table with an alarm.
inline constexpr std::string_view kWindDataWarning = "***** check for incorrect wind data";

struct TextPiece {
  std::string text;
  bool alarm = false;
};

struct TextLine {
  std::vector<TextPiece> pieces;

  // Normal text joins the piece before it when that one is normal too.
  void add(std::string text, bool alarm = false);
  std::string text() const;
  bool hasAlarm() const;
};

}  // namespace vx::planner
