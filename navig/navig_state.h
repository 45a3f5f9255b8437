// What the maintenance program holds for its whole run: the settings, both tables, the legs of
// the current trip and the navaid screen's selector. Both screens work on it.
#pragma once

#include <string>

#include "kit/console.h"
#include "kit/entry.h"
#include "kit/setup.h"
#include "logic/navaid/navaid_table.h"
#include "logic/trip/rhumb_line.h"
#include "logic/trip/trip_table.h"

namespace vx {

struct NavaidSelector {
  int topIndex = 1;
  int bottomIndex = 1;
  int currentIndex = 1;
  int currentColumn = 1;  // 1 to 7
};

struct NavigState {
  NavigState(Console& c, Entry& e) : console(c), entry(e) {}

  Console& console;
  Entry& entry;
  SetupRecord setup;
  char startLetter = 'N';  // "T" starts in trip mode
  float unitFactor = 1.0f;
  std::string navaidFileName;  // full DOS names
  std::string tripFileName;
  NavaidTable navaids;
  TripTable trips;
  LegTable legs{};
  NavaidSelector selector;
};

}  // namespace vx
