// What the master menu holds for its whole run.
#pragma once

#include "kit/console.h"
#include "kit/entry.h"
#include "kit/setup.h"

namespace vx {

struct MenuState {
  MenuState(Console& c, Entry& e) : console(c), entry(e) {}

  Console& console;
  Entry& entry;
  // All settings are changed in this copy; column 15 keeps the letter found at start until a
  // change of path or files writes "@".
  SetupRecord setup;
  float unitFactor = 1.0f;
  bool redrawRequested = false;
};

}  // namespace vx
