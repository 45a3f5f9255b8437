/*
 * Collects normal text in one piece while each alarm stays a piece of its own, so the flag alone
 * tells hasAlarm and the caller what to mark.
 */
#include "logic/planner/text_line.h"

#include <algorithm>

namespace vx::planner {

void TextLine::add(std::string text, bool alarm) {
  if (!alarm && !pieces.empty() && !pieces.back().alarm)
    pieces.back().text += text;
  else
    pieces.push_back({std::move(text), alarm});
}

std::string TextLine::text() const {
  std::string all;
  for (const TextPiece& piece : pieces)
    all += piece.text;
  return all;
}

bool TextLine::hasAlarm() const {
  return std::any_of(pieces.begin(), pieces.end(), [](const TextPiece& p) { return p.alarm; });
}

}  // namespace vx::planner
