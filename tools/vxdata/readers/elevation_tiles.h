// Elevation tiles, read through GDAL: SRTM .hgt (1 and 3 arc seconds), GeoTIFF (Copernicus
// DEM), GLOBE and GTOPO30 tiles with their headers, ASCII grids; any single-band raster in
// geographic coordinates those drivers open. Only local regular files are opened, by a short
// list of drivers (none that names further files, such as VRT), and GDAL reads and writes no
// .aux.xml beside them. Of a trip only the windows of its corridors are read.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/terrain/trip_survey.h"

namespace vx {

// Heights outside these are no elevation data (metres above mean sea level).
inline constexpr double kLowestElevationMetres = -500.0;
inline constexpr double kHighestElevationMetres = 9000.0;
// A tile is at most this many cells a side (1 arc second over 10 degrees).
inline constexpr int kMaxTileCells = 36001;
// The rows read at a time: a corridor's window is never held whole.
inline constexpr int kWindowRows = 64;
// How finely the corridor is checked for places no tile covers: no coarser than the survey
// tells the part of a leg without data.
inline constexpr double kCoverageSpacingNm = terrain::kUnseenStationNm;

// A window of a tile as read: its cells row by row from the north-west, where the first cell's
// centre is (longitudes unwrapped like the leg's), and the tile's nodata value.
struct TileWindow {
  const double* cells = nullptr;
  int columns = 0;
  int rows = 0;
  double firstLongitude = 0;
  double firstLatitude = 0;
  double cellWidth = 0;  // degrees
  double cellHeight = 0;
  std::optional<double> noData;
  std::string_view path;
};

class ElevationTiles {
 public:
  // The tiles of the paths: files, or folders whose tiles (.hgt, .tif, .tiff, .bil, .dem,
  // .asc, or a file with a .hdr beside it) are all taken. A DataError for a path that is not
  // a local file or folder, a file no allowed driver opens, one not in geographic coordinates,
  // and a folder without tiles.
  explicit ElevationTiles(const std::vector<std::string>& paths);
  ~ElevationTiles();
  ElevationTiles(const ElevationTiles&) = delete;
  ElevationTiles& operator=(const ElevationTiles&) = delete;

  std::size_t size() const;
  // "3 tiles (SRTMHGT)", for TERRAIN.TXT's SOURCE line.
  std::string description() const;
  // Hands every cell of each leg's corridor to the survey, and the places of the corridor no
  // tile covers. A DataError for a tile that cannot be read or holds heights that are no
  // elevation data.
  void survey(terrain::TripSurvey& survey) const;
  // Reads, window by window of at most kWindowRows rows, the cells of every tile that the
  // corridor's bands of rows cover, and hands each window over as it is read.
  void readWindows(const terrain::LegCorridor& corridor,
                   const std::function<void(const TileWindow&)>& take) const;

 private:
  struct Tile;
  std::vector<std::unique_ptr<Tile>> tiles_;
};

}  // namespace vx
