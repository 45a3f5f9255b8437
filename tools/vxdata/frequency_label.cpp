/*
 * Labels a formatted frequency by its slot and the kind of its waypoint.
 */
#include "tools/vxdata/frequency_label.h"

#include "logic/planner/plan_format.h"

namespace vx {

std::string labelledFrequency(WaypointKind kind, FrequencySlot slot, float code) {
  std::string text = planner::formatFrequency(code);
  // The formatter's padding is trimmed; a text of blanks alone means no frequency.
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  // Tested before the kind, so a VOR's second frequency is still "COM2".
  if (slot == FrequencySlot::kSecond) return "COM2 " + text;
  switch (kind) {
    case WaypointKind::kVor:
      return "VOR " + text;
    case WaypointKind::kNdb:
      return "NDB " + text;
    case WaypointKind::kAirport:
    case WaypointKind::kUserWaypoint:
      break;
  }
  return "COM " + text;
}

}  // namespace vx
