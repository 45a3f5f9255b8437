// TERRAIN.TXT from the data directory for the altitude list and the climb: the trip's highest
// leg minimum when the file covers the route, else the one line that says why it changes
// nothing. The file is an aid: whatever is wrong with it, the planner goes on without it. The
// altitude screen's message line is made here, in one place.
#pragma once

#include <optional>
#include <string>

#include "kit/console.h"
#include "kit/setup.h"
#include "logic/planner/route.h"
#include "logic/terrain/route_terrain.h"
#include "logic/terrain/terrain_file.h"

namespace vx::planner {

struct TerrainNotes {
  std::optional<terrain::TripTerrain> terrain;  // a sound file that covers the route
  terrain::RouteTerrain route;
};

TerrainNotes readTerrainNotes(Console& console, const SetupRecord& setup,
                              const PlannerRoute& route);

// What the altitude screen's message line says of the terrain: the minimum (normal colours)
// or why the file is not used (highlighted); nothing without a file.
struct MessageLine {
  std::string text;
  bool highlighted = false;
};
MessageLine altitudeMessageLine(const TerrainNotes& notes);
// The flight plan display's: where the straight climb from the departure to the top of climb
// (statute miles from the departure) would meet the ground; nothing when it clears it.
MessageLine climbMessageLine(const TerrainNotes& notes, float departureElevationFeet,
                             float cruiseAltitudeFeet, float climbDistanceMiles);
void showMessageLine(Console& console, const MessageLine& line);

}  // namespace vx::planner
