// Elevation tiles the tests and the benchmark make with GDAL: a grid of cells in geographic
// coordinates, each height from a function of the cell's centre, written by any GDAL driver
// that can (SRTMHGT, GTiff, EHdr, AAIGrid). Nothing beside the tile is written.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vx::testing {

struct TileGrid {
  double west = 0;  // the grid's outer edges, degrees east
  double north = 0;
  int width = 0;
  int height = 0;
  double cellDegrees = 0;
};

// An SRTM tile's grid: its south-west corner, 1200 or 3600 cells a degree (1201 or 3601 a side,
// cells centred on the whole degrees).
TileGrid srtmGrid(int south, int west, int cellsPerDegree);

// Metres at a latitude and east longitude; NaN for a cell without data.
using HeightAt = std::function<double(double latitude, double longitudeEast)>;

enum class CellType { kInt16, kFloat32, kFloat64 };

struct TileOptions {
  std::string driver = "GTiff";
  CellType type = CellType::kInt16;
  std::optional<double> noData;  // the band's nodata value; NaN cells are written as it
  bool geographic = true;        // else a projected coordinate system (UTM 10N)
};

// Writes the tile; throws std::runtime_error when GDAL cannot.
void writeTile(const std::string& path, const TileGrid& grid, const HeightAt& height,
               const TileOptions& options = {});

}  // namespace vx::testing
