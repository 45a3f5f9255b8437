// The commands of the navaid screen that change or search the table, and the printed listing.
// Each returns the redraw level it leaves (kRedrawScreen, kRedrawMenu or kRedrawNothing).
#pragma once

#include "navig/navig_state.h"

namespace vx {

int addNavaid(NavigState& state);
int changeNavaid(NavigState& state);
int locateCommand(NavigState& state);
int deleteNavaid(NavigState& state);
int specifyFileSize(NavigState& state);
int printNavaidListing(NavigState& state);

struct LocateResult {
  bool cancelled = true;
  int position = 1;    // 1 to entryCount + 1
  bool exact = false;  // the identifier search found it, or all 16 bytes of the name search match
};

// The name search dialogue on rows 21-24, also used by the trip screen to pick a waypoint.
LocateResult locateNavaid(NavigState& state);

}  // namespace vx
