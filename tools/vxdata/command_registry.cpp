/*
 * Keeps the one list of commands, from which the whole table is handed out and a single command is
 * looked up by exact name. Adding a command means including its header and placing its address
 * where it should appear in the help.
 */
#include "tools/vxdata/command_registry.h"

#include <algorithm>
#include <array>

#include "tools/vxdata/airspace_command.h"
#include "tools/vxdata/fetch_command.h"
#include "tools/vxdata/import_command.h"
#include "tools/vxdata/metar_command.h"
#include "tools/vxdata/plan_command.h"
#include "tools/vxdata/route_command.h"
#include "tools/vxdata/terrain_command.h"
#include "tools/vxdata/trip_command.h"
#include "tools/vxdata/waypoints_command.h"
#include "tools/vxdata/winds_command.h"

namespace vx {
namespace {

constexpr std::array kCommands{
    &kImportCommand, &kTripCommand,  &kRouteCommand,   &kWaypointsCommand, &kWindsCommand,
    &kPlanCommand,   &kMetarCommand, &kTerrainCommand, &kAirspaceCommand,  &kFetchCommand,
};

}  // namespace

std::span<const CommandSpec* const> vxdataCommands() {
  // The array has static storage, so the span stays valid for the whole run.
  return kCommands;
}

const CommandSpec* findCommand(std::string_view name) {
  const auto found =
      std::find_if(kCommands.begin(), kCommands.end(),
                   [&](const CommandSpec* command) { return command->name == name; });
  return found == kCommands.end() ? nullptr : *found;
}

}  // namespace vx
