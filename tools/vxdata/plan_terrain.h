// The ground for `vxdata plan`: TERRAIN.TXT (--terrain) or elevation tiles (--dem), checked
// against the route as the planner checks TERRAIN.TXT; the minimum that raises the altitude
// list, the climb against the profile, the report's lines and the kneeboard's drawing.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "logic/planner/altitudes.h"
#include "logic/planner/log_lines.h"
#include "logic/planner/route.h"
#include "logic/terrain/route_terrain.h"
#include "logic/terrain/terrain_file.h"
#include "tools/vxdata/command_line.h"
#include "tools/vxdata/kneeboard_terrain.h"

namespace vx {

struct PlanTerrain {
  terrain::TripTerrain file;
  terrain::RouteTerrain route;  // the minimum when every leg has one
};

// From --terrain FILE or --dem PATH...; nothing without either. A DataError for both, for a
// file that is not a sound TERRAIN.TXT, and for one made for another trip.
std::optional<PlanTerrain> planTerrain(Streams& io, const Options& options,
                                       const LoadedTrip& loaded, const std::string& navPath,
                                       const planner::PlannerRoute& route);

// Where the climb of the altitude row meets the ground.
std::optional<terrain::ClimbConflict> planClimbConflict(const PlanTerrain& terrain,
                                                        const planner::PlannerRoute& route,
                                                        const planner::AltitudeRow& row);

// The report's lines: the minimum and each leg's, or why the list was not raised; the climb.
void printTerrainReport(std::ostream& out, const PlanTerrain& terrain,
                        const std::optional<terrain::ClimbConflict>& conflict);

// The header line of the kneeboard: each leg's minimum safe altitude, and the climb.
std::string terrainFactsLine(const PlanTerrain& terrain,
                             const std::optional<terrain::ClimbConflict>& conflict);

KneeboardTerrain kneeboardTerrain(const PlanTerrain& terrain, const planner::PlannerRoute& route,
                                  const planner::AltitudeRow& row, const planner::LogLines& view,
                                  float unitFactor,
                                  const std::optional<terrain::ClimbConflict>& conflict);

}  // namespace vx
