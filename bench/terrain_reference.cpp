// The reference of vxdata terrain as a whole process: a plain read, through GDAL and in each
// tile's own cell type, of the very windows the survey reads (the same plan of windows per leg
// and tile), summed, with nothing else done with the cells. GDAL is set up as vxdata sets it:
// the same drivers, no .aux.xml, the same block cache.
//   vx_terrain_reference CORRIDOR-NM TILE... -- LATITUDE,LONGITUDE-EAST...
#include <cpl_conv.h>
#include <gdal.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "logic/terrain/leg_corridor.h"
#include "logic/terrain/tile_windows.h"
#include "tools/vxdata/readers/elevation_tiles.h"

namespace {

constexpr const char* kDrivers[] = {"SRTMHGT", "GTiff", "EHdr", "AAIGrid", nullptr};
constexpr long long kCacheBytes = 16LL << 20;

struct Tile {
  GDALDatasetH dataset = nullptr;
  GDALRasterBandH band = nullptr;
  vx::terrain::TileGrid grid;
};

// The sum keeps the read from being left out: in whole numbers for whole metres, where it
// costs a vector add a few cells.
template <typename Cell, typename Sum>
bool sumWindows(const Tile& tile, const vx::terrain::LegCorridor& leg, GDALDataType type,
                std::vector<Cell>& cells, Sum& sum) {
  for (const vx::terrain::WindowPlace& w :
       vx::terrain::tileWindows(leg, tile.grid, vx::kWindowRows)) {
    cells.resize(static_cast<std::size_t>(w.columns) * static_cast<std::size_t>(w.rows));
    if (GDALRasterIO(tile.band, GF_Read, w.firstColumn, w.top, w.columns, w.rows, cells.data(),
                     w.columns, w.rows, type, 0, 0) != CE_None)
      return false;
    for (const Cell c : cells)
      sum += static_cast<Sum>(c);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s CORRIDOR-NM TILE... -- LAT,LON...\n", argv[0]);
    return 2;
  }
  const double corridorNm = std::atof(argv[1]);
  GDALAllRegister();
  CPLSetConfigOption("GDAL_PAM_ENABLED", "NO");
  GDALSetCacheMax64(kCacheBytes);
  std::vector<Tile> tiles;
  int i = 2;
  for (; i < argc && std::string(argv[i]) != "--"; ++i) {
    Tile tile;
    tile.dataset =
        GDALOpenEx(argv[i], GDAL_OF_RASTER | GDAL_OF_READONLY, kDrivers, nullptr, nullptr);
    if (tile.dataset == nullptr) return 1;
    tile.band = GDALGetRasterBand(tile.dataset, 1);
    double g[6] = {};
    GDALGetGeoTransform(tile.dataset, g);
    tile.grid = {g[0],
                 g[3],
                 g[1],
                 -g[5],
                 GDALGetRasterXSize(tile.dataset),
                 GDALGetRasterYSize(tile.dataset)};
    tiles.push_back(tile);
  }
  std::vector<vx::terrain::GeoPosition> places;
  for (++i; i < argc; ++i) {
    double lat = 0;
    double lon = 0;
    if (std::sscanf(argv[i], "%lf,%lf", &lat, &lon) != 2) return 2;
    places.push_back({lat, lon});
  }
  long long wholeSum = 0;
  double sum = 0;
  std::vector<short> whole;
  std::vector<float> singles;
  std::vector<double> doubles;
  for (std::size_t p = 1; p < places.size(); ++p) {
    const vx::terrain::LegCorridor leg(places[p - 1], places[p], corridorNm);
    for (const Tile& tile : tiles) {
      const GDALDataType type = GDALGetRasterDataType(tile.band);
      const bool read = type == GDT_Int16     ? sumWindows(tile, leg, type, whole, wholeSum)
                        : type == GDT_Float32 ? sumWindows(tile, leg, type, singles, sum)
                                              : sumWindows(tile, leg, GDT_Float64, doubles, sum);
      if (!read) return 1;
    }
  }
  for (const Tile& tile : tiles)
    GDALClose(tile.dataset);
  std::printf("%lld %g\n", wholeSum, sum);
  return 0;
}
