// The ground under a stretch of a leg from elevation tiles, for floors above ground: the lowest
// cell within a small reach of the stretch's rhumb line, and none where a place of it lies on
// no tile or on a cell without data.
#pragma once

#include <optional>

#include "logic/airspace/airspace.h"
#include "tools/vxdata/readers/gdal_readers.h"

namespace vx {

// How far either side of the line a cell counts.
inline constexpr double kGroundReachNm = 0.5;

// Feet above mean sea level.
std::optional<double> lowestTileGroundFeet(const ElevationTileSet& tiles,
                                           const airspace::GeoPosition& from,
                                           const airspace::GeoPosition& to);

}  // namespace vx
