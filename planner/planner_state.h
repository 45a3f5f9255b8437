// What the planner holds for its whole run: the settings, the route, the aircraft, and the
// computation with its results per altitude, leg and wind. All of its screens work on it.
#pragma once

#include "kit/console.h"
#include "kit/entry.h"
#include "kit/setup.h"
#include "logic/planner/aircraft_data.h"
#include "logic/planner/plan_computation.h"
#include "logic/planner/route.h"
#include "planner/terrain_notes.h"

namespace vx::planner {

struct PlannerState : PlanComputation {
  PlannerState(Console& c, Entry& e) : console(c), entry(e) {}

  Console& console;
  Entry& entry;
  SetupRecord setup;
  float unitFactor = 1.0f;
  PlannerRoute route;
  AircraftData aircraft;
  bool aircraftDataChanged = false;
  int currentAircraft = kFirstAircraftColumn;  // column 2..4
  int selectedItem = 20;                       // -2 description, -1 identifier, 0..20 a row
  int selectedAltitude = kFirstListedAltitude;
  int selectedLeg = 1;
  bool windDataSuspect = false;
  // TERRAIN.TXT as the last computation found it.
  TerrainNotes terrain;
};

}  // namespace vx::planner
