/*
 * Paints the trip page from the trip, navaid and leg tables and changes none of them. Line n of a
 * trip sits on screen row n + 3, for the waypoint lines and the selector block alike. Distances
 * and courses are read from the leg table as they stand, so the caller must have computed the legs
 * first.
 */
#include "navig/trip/trip_display.h"

#include "kit/core/number_format.h"
#include "logic/navaid/navaid_text.h"

namespace vx {

void drawTripPage(NavigState& state) {
  Console& console = state.console;
  console.applyNormalColors();
  console.screen().clear();
  console.locate(1, 23);
  console.print("TRIP DISPLAY SCREEN - RELEASE 3.10");
  console.locate(2, 1);
  console.print("-NAME--------IDENT.-----LATITUDE------LONGITUDE");
  console.print("----MAG.COURSE----DIST.----TOTAL");
}

void drawTripLines(NavigState& state, int fromLine) {
  const TripTable& trips = state.trips;
  const int trip = trips.currentTrip();
  if (fromLine < 0 || fromLine > kMaxWaypointIndex || trip < 0 || trip > trips.lastTrip()) return;
  // An empty line draws nothing and clears nothing; a caller that shortens a trip has to blank the
  // freed row itself.
  if (trips.waypoint(trip, fromLine) == 0) return;
  Console& console = state.console;
  float total = 0.0f;
  for (int line = 1; line < fromLine; ++line) {
    total += roundedLegDistance(state.legs[static_cast<std::size_t>(line)].legDistance,
                                state.unitFactor);
  }
  for (int line = fromLine; line <= kMaxWaypointIndex && trips.waypoint(trip, line) != 0; ++line) {
    const NavaidRecord& navaid = state.navaids.slot(trips.waypoint(trip, line));
    const int row = line + 3;
    console.printNormalAt(row, 1, navaidFieldText(navaid, 1));
    console.locate(row, 23);
    console.print(latitudeText(navaid.latitude()));
    console.locate(row, 37);
    console.print(longitudeText(navaid.longitude()));
    // Leg n ends at waypoint n, so the first line has no leg.
    if (line == 0) continue;
    const Leg& leg = state.legs[static_cast<std::size_t>(line)];
    console.locate(row, 56);
    console.print(formatCourse(leg.legCourse));
    const float shown = roundedLegDistance(leg.legDistance, state.unitFactor);
    total += shown;
    console.locate(row, 62);
    console.print(formatPicture("#######.#", {shown}));
    console.print(formatPicture("#######.#", {total}));
  }
}

void drawTripSelector(NavigState& state, bool inBlockColours) {
  const TripTable& trips = state.trips;
  const int line = trips.selectedLine();
  const NavaidRecord& navaid = state.navaids.slot(trips.waypoint(trips.currentTrip(), line));
  const std::string block = navaidFieldText(navaid, 1);
  state.console.locate(line + 3, 1);
  if (inBlockColours) {
    state.console.printBlock(block);
  } else {
    state.console.printNormal(block);
  }
}

}  // namespace vx
