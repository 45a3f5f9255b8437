// `vxdata terrain`: the ground along a trip from elevation tiles, into TERRAIN.TXT in the data
// directory: per leg the highest terrain of its corridor and its minimum safe altitude, and the
// trip's profile for the kneeboard.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "logic/terrain/terrain_file.h"
#include "tools/vxdata/command_line.h"
#include "tools/vxdata/command_spec.h"

namespace vx {

inline constexpr int kTerrainExitComplete = 0;
inline constexpr int kTerrainExitPartial = 1;   // some leg lacks data; the file is written
inline constexpr int kTerrainExitUnusable = 2;  // nothing written

// args[0] is "terrain". One report line per leg goes to `io.out`, a refusal to `io.err`.
int terrainCommand(const std::vector<std::string>& args, Streams& io, std::string_view nowUtc);

extern const CommandSpec kTerrainCommand;

// The terrain of every leg of the loaded trip from the tiles of `dems` (its TRIP line left
// empty). A DataError for a waypoint without a position and for tiles that cannot be used.
terrain::TripTerrain surveyTripTerrain(const LoadedTrip& loaded, const std::string& navPath,
                                       const std::vector<std::string>& dems, double corridorNm,
                                       const terrain::Clearances& clearances);

// "37:30:00 N 119:30:00 W".
std::string formatPosition(double latitude, double longitudeEast);

}  // namespace vx
