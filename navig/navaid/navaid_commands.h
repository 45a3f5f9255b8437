// The commands of the navaid screen that change or search the table, and the printed listing.
// Each returns the redraw level it leaves for the navaid screen's loop.
#pragma once

#include <string_view>

#include "kit/key_table.h"
#include "navig/navaid/navaid_display.h"
#include "navig/navig_state.h"

namespace vx {

RedrawLevel addNavaid(NavigState& state);
RedrawLevel changeNavaid(NavigState& state);
RedrawLevel locateCommand(NavigState& state);
RedrawLevel deleteNavaid(NavigState& state);
RedrawLevel specifyFileSize(NavigState& state);
RedrawLevel printNavaidListing(NavigState& state);

struct LocateResult {
  bool cancelled = true;
  int position = 1;    // 1 to entryCount + 1
  bool exact = false;  // the identifier search found it, or all 16 bytes of the name search match
};

// The name search dialogue on rows 21-24, also used by the trip screen to pick a waypoint.
LocateResult locateNavaid(NavigState& state);

}  // namespace vx
