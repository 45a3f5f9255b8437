// TERRAIN.TXT: the ground along a trip, written by `vxdata terrain` into the data directory
// beside WINDS.TXT and read by the planner and the kneeboard: per leg (keyed by the legs'
// navaid keys, in the trip's order) the highest terrain of its corridor and its minimum safe
// altitude, or how much of it no elevation data covered; and the trip's profile. A small text
// file, encoded and decoded here whole, without file access.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/core/data_file_names.h"
#include "logic/planner/route.h"
#include "logic/terrain/leg_corridor.h"
#include "logic/terrain/minimum_safe_altitude.h"

namespace vx::terrain {

using vx::kTerrainFileName;
inline constexpr std::string_view kTerrainFileMagic = "VXE3 TERRAIN";
inline constexpr std::size_t kMaxTerrainFileBytes = 262144;
inline constexpr std::size_t kTerrainKeyLength = 13;  // name and identifier's first byte
inline constexpr std::size_t kMaxTerrainHeaderText = 60;
inline constexpr int kMaxTerrainLegs = planner::kMaxWaypointIndex;
inline constexpr int kMaxProfileSteps = 20000;
// Heights of the ground the file may hold (the Dead Sea shore, Everest with room), feet.
inline constexpr int kLowestTerrainFeet = -1500;
inline constexpr int kHighestTerrainFeet = 30000;
inline constexpr int kMaxClearanceFeet = 10000;
inline constexpr double kMaxCorridorNm = 50.0;
inline constexpr double kMaxLegLengthNm = 99999.9;

struct HighestTerrain {
  int feet = 0;
  GeoPosition position;  // the cell's centre, longitude east positive in -180..180
  bool operator==(const HighestTerrain&) const = default;
};

struct LegTerrain {
  std::string fromKey;  // kTerrainKeyLength bytes each
  std::string toKey;
  double lengthNm = 0;                    // to a tenth
  std::optional<HighestTerrain> highest;  // of the cells that have data
  // The part of the leg no data covered, to a tenth and never 0.0 when there is one; a leg
  // with such a part has no minimum safe altitude.
  double unseenNm = 0;
  std::optional<int> minimumSafeAltitudeFeet;
  bool operator==(const LegTerrain&) const = default;
};

// The highest terrain of the corridor by steps along the whole trip: heightsFeet[i] holds
// the distances from the departure of i * stepNm up to (i + 1) * stepNm; nothing where the
// data leaves out any of that step.
struct TerrainProfile {
  double stepNm = 1.0;
  std::vector<std::optional<int>> heightsFeet;
  bool operator==(const TerrainProfile&) const = default;
};

struct TripTerrain {
  std::string source;       // which data: "SRTM 3 tiles N37W120.hgt ..."
  std::string trip;         // "1 of DEMO.TRP"
  double corridorNm = 4.0;  // either side of the line, to a tenth
  Clearances clearances;
  std::vector<LegTerrain> legs;
  TerrainProfile profile;
  bool operator==(const TripTerrain&) const = default;
};

// The file's text. Header texts become printable ASCII ("?" for anything else) cut to
// kMaxTerrainHeaderText; keys are quoted as WINDS.TXT quotes them.
std::string encodeTerrainFile(const TripTerrain& terrain);

struct TerrainFileRead {
  std::optional<TripTerrain> terrain;  // when the file is sound
  int line = 0;                        // else the line at fault (0: the file as a whole)
  std::string reason;
};
// Checks the whole text, each leg's minimum against its highest terrain and the clearances
// too: a file with any fault gives nothing at all.
TerrainFileRead decodeTerrainFile(std::string_view text);

}  // namespace vx::terrain
