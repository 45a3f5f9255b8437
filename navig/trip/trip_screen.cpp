#include "navig/trip/trip_screen.h"

namespace vx {

void runTripMode(NavigState& state) {
  // The trip screen is not built yet: there is nothing more to do.
  state.console.exitToDos();
}

}  // namespace vx
