/*
 * Fills an in-memory GDAL dataset row by row from the height function, then copies it to the
 * wanted driver, because some formats, SRTMHGT among them, can be made by copying a finished
 * dataset but not written piece by piece.
 */
#include "tests/makers/tile_maker.h"

#include <cpl_conv.h>
#include <gdal.h>
#include <ogr_srs_api.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace vx::testing {

TileGrid srtmGrid(int south, int west, int cellsPerDegree) {
  // The edges lie half a cell outside the whole degrees so that the outer cells are centred on
  // them, which is where the extra cell per side comes from.
  const double cell = 1.0 / cellsPerDegree;
  return {west - cell / 2, south + 1 + cell / 2, cellsPerDegree + 1, cellsPerDegree + 1, cell};
}

void writeTile(const std::string& path, const TileGrid& grid, const HeightAt& height,
               const TileOptions& options) {
  GDALAllRegister();
  // Keeps GDAL from adding an .aux.xml file beside the tile; the option stays set for the process.
  CPLSetConfigOption("GDAL_PAM_ENABLED", "NO");
  const GDALDataType type = options.type == CellType::kInt16     ? GDT_Int16
                            : options.type == CellType::kFloat32 ? GDT_Float32
                                                                 : GDT_Float64;
  GDALDriverH memory = GDALGetDriverByName("MEM");
  GDALDriverH target = GDALGetDriverByName(options.driver.c_str());
  if (memory == nullptr || target == nullptr)
    throw std::runtime_error("no GDAL driver " + options.driver);
  GDALDatasetH mem = GDALCreate(memory, "", grid.width, grid.height, 1, type, nullptr);
  double transform[6] = {grid.west, grid.cellDegrees, 0, grid.north, 0, -grid.cellDegrees};
  GDALSetGeoTransform(mem, transform);
  OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
  OSRImportFromEPSG(srs, options.geographic ? 4326 : 32610);
  GDALSetSpatialRef(mem, srs);
  OSRDestroySpatialReference(srs);
  GDALRasterBandH band = GDALGetRasterBand(mem, 1);
  if (options.noData) GDALSetRasterNoDataValue(band, *options.noData);
  std::vector<double> row(static_cast<std::size_t>(grid.width));
  for (int r = 0; r < grid.height; ++r) {
    const double latitude = grid.north - (r + 0.5) * grid.cellDegrees;
    for (int c = 0; c < grid.width; ++c) {
      double h = height(latitude, grid.west + (c + 0.5) * grid.cellDegrees);
      if (std::isnan(h) && options.noData) h = *options.noData;
      row[static_cast<std::size_t>(c)] = h;
    }
    // The row is in doubles; GDAL converts it to the band's type on writing.
    if (GDALRasterIO(band, GF_Write, 0, r, grid.width, 1, row.data(), grid.width, 1, GDT_Float64, 0,
                     0) != CE_None) {
      GDALClose(mem);
      throw std::runtime_error("cannot fill the tile");
    }
  }
  // FALSE lets the driver adapt what its format cannot hold exactly instead of refusing the copy.
  GDALDatasetH out = GDALCreateCopy(target, path.c_str(), mem, FALSE, nullptr, nullptr, nullptr);
  GDALClose(mem);
  if (out == nullptr) throw std::runtime_error("GDAL cannot write " + path);
  GDALClose(out);
}

}  // namespace vx::testing
