#include "tools/vxdata/readers/elevation_tiles.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal.h>
#include <ogr_srs_api.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <type_traits>

#include "kit/core/unit_factors.h"
#include "logic/terrain/no_data_mark.h"
#include "logic/terrain/tile_windows.h"
#include "tools/vxdata/readers/data_error.h"

namespace vx {
namespace {

// Drivers that read one file (and its own header) and name no other: no VRT, no network.
constexpr std::array<const char*, 5> kAllowedDrivers = {"SRTMHGT", "GTiff", "EHdr", "AAIGrid",
                                                        nullptr};
constexpr std::array<std::string_view, 6> kTileExtensions = {".hgt", ".tif", ".tiff",
                                                             ".bil", ".dem", ".asc"};
constexpr std::array<double, 3> kTurns = {-360.0, 0.0, 360.0};
// A grid's corners may lie a little beyond the poles and the meridians (cells centred on them).
constexpr double kBoundsSlack = 1.0;
constexpr long long kGdalCacheBytes = 16LL << 20;

// GDAL's own messages are collected, not printed, while this lives.
class QuietGdal {
 public:
  QuietGdal() {
    CPLPushErrorHandler(CPLQuietErrorHandler);
    CPLErrorReset();
  }
  ~QuietGdal() { CPLPopErrorHandler(); }
  QuietGdal(const QuietGdal&) = delete;
  QuietGdal& operator=(const QuietGdal&) = delete;
  static std::string lastMessage() {
    const char* message = CPLGetLastErrorMsg();
    return message != nullptr && *message != '\0' ? std::string(": ") + message : "";
  }
};

void prepareGdal() {
  GDALAllRegister();
  // No .aux.xml is read or written beside a tile; a GeoTIFF's place is its own, not that of a
  // world file beside it.
  CPLSetConfigOption("GDAL_PAM_ENABLED", "NO");
  CPLSetConfigOption("GDAL_GEOREF_SOURCES", "INTERNAL");
  // GDAL keeps the blocks it read, by default up to a twentieth of the machine's memory: a long
  // trip's windows would pile up there.
  GDALSetCacheMax64(kGdalCacheBytes);
}

std::string lowerCase(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool isTileName(const std::filesystem::path& file) {
  const std::string ext = lowerCase(file.extension().string());
  if (std::find(kTileExtensions.begin(), kTileExtensions.end(), ext) != kTileExtensions.end())
    return true;
  // A GLOBE tile ("a10g") has no extension; its header is "a10g.hdr".
  std::error_code error;
  return ext.empty() && std::filesystem::is_regular_file(file.string() + ".hdr", error);
}

bool isLocalRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isLocalFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void checkLocalPath(const std::string& path) {
  if (path.empty() || path.find('\0') != std::string::npos)
    throwDataError("--dem", 0, "needs a file or folder of elevation tiles");
  // GDAL's virtual file systems and connection strings are never opened.
  if (path.starts_with("/vsi") || path.find("://") != std::string::npos)
    throwDataError(path, 0, "is not a local file: only tiles on this machine are read");
}

std::vector<std::string> tileFiles(const std::vector<std::string>& paths) {
  std::vector<std::string> files;
  for (const std::string& path : paths) {
    checkLocalPath(path);
    if (isLocalRegularFile(path)) {
      files.push_back(path);
      continue;
    }
    if (!isLocalFolder(path)) throwDataError(path, 0, "is neither a file nor a folder of tiles");
    std::vector<std::string> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
      if (isLocalRegularFile(entry.path().string()) && isTileName(entry.path()))
        found.push_back(entry.path().string());
    }
    if (error) throwDataError(path, 0, "cannot be listed: " + error.message());
    if (found.empty())
      throwDataError(path, 0, "holds no elevation tiles (.hgt, .tif, .bil, .dem, .asc, GLOBE)");
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
  }
  return files;
}

std::string metresText(double metres) {
  char text[48];
  std::snprintf(text, sizeof text, "%.6g", metres);
  return text;
}

}  // namespace

struct ElevationTiles::Tile {
  std::string path;
  std::string driver;
  GDALDatasetH dataset = nullptr;
  GDALRasterBandH band = nullptr;
  int width = 0;
  int height = 0;
  double west = 0;  // of the grid's outer edges, degrees east
  double north = 0;
  double cellWidth = 0;
  double cellHeight = 0;
  std::optional<double> noData;
  GDALDataType cellType = GDT_Unknown;

  terrain::TileGrid grid() const { return {west, north, cellWidth, cellHeight, width, height}; }
  double east() const { return west + width * cellWidth; }
  double south() const { return north - height * cellHeight; }
  bool covers(const terrain::GeoPosition& p) const {
    if (p.latitude < south() || p.latitude > north) return false;
    return std::any_of(kTurns.begin(), kTurns.end(), [&](double turn) {
      return p.longitudeEast >= west + turn && p.longitudeEast <= east() + turn;
    });
  }
  ~Tile() {
    if (dataset != nullptr) GDALClose(dataset);
  }
};

ElevationTiles::ElevationTiles(const std::vector<std::string>& paths) {
  prepareGdal();
  for (const std::string& file : tileFiles(paths)) {
    auto tile = std::make_unique<Tile>();
    tile->path = file;
    const QuietGdal quiet;
    tile->dataset = GDALOpenEx(file.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY,
                               kAllowedDrivers.data(), nullptr, nullptr);
    if (tile->dataset == nullptr) {
      throwDataError(file, 0,
                     "is not an elevation tile GDAL opens as SRTM .hgt, GeoTIFF, GLOBE/GTOPO30 "
                     "or ASCII grid (of the right size)" +
                         QuietGdal::lastMessage());
    }
    tile->driver = GDALGetDriverShortName(GDALGetDatasetDriver(tile->dataset));
    tile->width = GDALGetRasterXSize(tile->dataset);
    tile->height = GDALGetRasterYSize(tile->dataset);
    if (GDALGetRasterCount(tile->dataset) < 1) throwDataError(file, 0, "holds no raster band");
    if (tile->width < 1 || tile->height < 1 || tile->width > kMaxTileCells ||
        tile->height > kMaxTileCells) {
      throwDataError(file, 0,
                     "has a grid of " + std::to_string(tile->width) + " x " +
                         std::to_string(tile->height) + " cells: not a tile");
    }
    std::array<double, 6> g{};
    if (GDALGetGeoTransform(tile->dataset, g.data()) != CE_None)
      throwDataError(file, 0, "does not say where on the earth it lies");
    if (g[2] != 0 || g[4] != 0 || !(g[1] > 0) || !(g[5] < 0))
      throwDataError(file, 0, "is not a north-up grid of latitudes and longitudes");
    const OGRSpatialReferenceH srs = GDALGetSpatialRef(tile->dataset);
    if (srs != nullptr && !OSRIsGeographic(srs))
      throwDataError(file, 0, "is not in geographic coordinates (latitude and longitude)");
    tile->west = g[0];
    tile->north = g[3];
    tile->cellWidth = g[1];
    tile->cellHeight = -g[5];
    if (!std::isfinite(tile->west) || !std::isfinite(tile->north) ||
        tile->north > 90 + kBoundsSlack || tile->south() < -90 - kBoundsSlack ||
        tile->west < -180 - kBoundsSlack || tile->east() > 360 + kBoundsSlack) {
      throwDataError(file, 0, "lies outside the latitudes and longitudes of the earth");
    }
    tile->band = GDALGetRasterBand(tile->dataset, 1);
    int hasNoData = 0;
    const double noData = GDALGetRasterNoDataValue(tile->band, &hasNoData);
    if (hasNoData != 0) tile->noData = noData;
    tile->cellType = GDALGetRasterDataType(tile->band);
    tiles_.push_back(std::move(tile));
  }
}

ElevationTiles::~ElevationTiles() = default;

std::size_t ElevationTiles::size() const {
  return tiles_.size();
}

std::string ElevationTiles::description() const {
  std::set<std::string> drivers;
  for (const auto& tile : tiles_)
    drivers.insert(tile->driver);
  std::string text = std::to_string(tiles_.size()) + (tiles_.size() == 1 ? " tile (" : " tiles (");
  for (const std::string& d : drivers)
    text += (text.back() == '(' ? "" : " ") + d;
  return text + ")";
}

namespace {

template <typename Height>
constexpr GDALDataType kGdalType = GDT_Float64;
template <>
constexpr GDALDataType kGdalType<std::int16_t> = GDT_Int16;
template <>
constexpr GDALDataType kGdalType<float> = GDT_Float32;

// Reads the windows of the tile that the corridor needs, in the given cell type, and hands
// each over as it is read.
template <typename Height, typename Take>
void readTileWindows(const std::string& path, GDALRasterBandH band, const terrain::TileGrid& grid,
                     const terrain::LegCorridor& corridor, std::vector<Height>& cells,
                     const Take& take) {
  for (const terrain::WindowPlace& place : terrain::tileWindows(corridor, grid, kWindowRows)) {
    cells.resize(static_cast<std::size_t>(place.columns) * static_cast<std::size_t>(place.rows));
    const QuietGdal quiet;
    if (GDALRasterIO(band, GF_Read, place.firstColumn, place.top, place.columns, place.rows,
                     cells.data(), place.columns, place.rows, kGdalType<Height>, 0, 0) != CE_None) {
      throwDataError(path, 0, "cannot be read" + QuietGdal::lastMessage());
    }
    take(place, cells.data());
  }
}

bool isElevation(double metres) {
  return metres >= kLowestElevationMetres && metres <= kHighestElevationMetres;
}

// Every cell of the window with data must be a height of the earth's surface. The cells are
// first counted at the cost of a comparison each; only a window at fault is looked through
// for its first bad cell.
template <typename Height>
void checkHeights(const Height* cells, std::size_t count, const terrain::NoDataMark& noData,
                  const std::string& path) {
  std::size_t bad = 0;
  if constexpr (std::is_same_v<Height, std::int16_t>) {
    // Whole metres: the bounds as whole numbers. A void may be out of them (SRTM's -32768):
    // only a window with a cell out of them is looked at for its voids.
    const auto lowest = static_cast<std::int16_t>(std::ceil(kLowestElevationMetres));
    const auto highest = static_cast<std::int16_t>(std::floor(kHighestElevationMetres));
    for (std::size_t i = 0; i < count; ++i)
      bad += static_cast<std::size_t>((cells[i] < lowest) | (cells[i] > highest));
    if (bad == 0) return;
    bad = 0;
    for (std::size_t i = 0; i < count; ++i)
      bad += (cells[i] < lowest || cells[i] > highest) && !noData(cells[i]) ? 1 : 0;
  } else {
    for (std::size_t i = 0; i < count; ++i)
      bad += !isElevation(static_cast<double>(cells[i])) && !noData(cells[i]) ? 1 : 0;
  }
  if (bad == 0) return;
  for (std::size_t i = 0; i < count; ++i) {
    const auto v = static_cast<double>(cells[i]);
    if (!noData(cells[i]) && !isElevation(v))
      throwDataError(path, 0, "holds a height of " + metresText(v) + " m: not elevation data");
  }
}

// Hands every cell of the tile's windows about the leg to the survey, row by row.
template <typename Height>
void surveyTile(const std::string& path, GDALRasterBandH band, const terrain::TileGrid& grid,
                const terrain::NoDataMark& noData, std::size_t leg, terrain::TripSurvey& survey) {
  const terrain::LegCorridor& corridor = survey.corridors()[leg];
  std::vector<Height> cells;
  readTileWindows(
      path, band, grid, corridor, cells,
      [&](const terrain::WindowPlace& place, const Height* read) {
        const auto columns = static_cast<std::size_t>(place.columns);
        checkHeights(read, columns * static_cast<std::size_t>(place.rows), noData, path);
        const double firstLatitude = place.firstLatitude(grid);
        for (int r = 0; r < place.rows; ++r) {
          const terrain::CorridorRow row = corridor.row(firstLatitude - r * grid.cellHeight);
          // A void leaves unseen as much of the leg as the cell spans.
          const double cellNm =
              std::max(grid.cellHeight, grid.cellWidth * row.cosLatitude) * kNauticalMilesPerDegree;
          const terrain::CellRow<Height> cellRow{
              std::span<const Height>(read + static_cast<std::size_t>(r) * columns, columns),
              place.firstLongitude(grid), grid.cellWidth};
          survey.addRow(leg, row, cellRow, noData, cellNm);
        }
      });
}

}  // namespace

void ElevationTiles::readWindows(const terrain::LegCorridor& corridor,
                                 const std::function<void(const TileWindow&)>& take) const {
  std::vector<double> cells;
  for (const auto& owned : tiles_) {
    const Tile& tile = *owned;
    const terrain::TileGrid grid = tile.grid();
    readTileWindows(tile.path, tile.band, grid, corridor, cells,
                    [&](const terrain::WindowPlace& place, const double* read) {
                      take({read, place.columns, place.rows, place.firstLongitude(grid),
                            place.firstLatitude(grid), tile.cellWidth, tile.cellHeight, tile.noData,
                            tile.path});
                    });
  }
}

void ElevationTiles::survey(terrain::TripSurvey& survey) const {
  const std::vector<terrain::LegCorridor>& corridors = survey.corridors();
  for (std::size_t leg = 0; leg < corridors.size(); ++leg) {
    const terrain::LegCorridor& corridor = corridors[leg];
    // Only the tiles about the corridor can cover its places.
    const terrain::LongitudeSpan span =
        corridor.longitudeSpan(corridor.southLatitude(), corridor.northLatitude());
    std::vector<const Tile*> near;
    for (const auto& tile : tiles_) {
      const bool overlaps = std::any_of(kTurns.begin(), kTurns.end(), [&](double turn) {
        return tile->west + turn <= span.east && tile->east() + turn >= span.west;
      });
      if (overlaps && tile->south() <= corridor.northLatitude() &&
          tile->north >= corridor.southLatitude())
        near.push_back(tile.get());
    }
    for (const terrain::CorridorPlace& place : corridor.samplePlaces(kCoverageSpacingNm)) {
      const bool covered = std::any_of(
          near.begin(), near.end(), [&](const Tile* tile) { return tile->covers(place.position); });
      if (!covered) survey.addUnseen(leg, place.alongNm);
    }
    // Read in the tile's own cell type: whole metres as int16 (SRTM, GLOBE, GTOPO30), Float32
    // (Copernicus), and anything else as double.
    for (const auto& tile : tiles_) {
      const terrain::NoDataMark noData(tile->noData);
      switch (tile->cellType) {
        case GDT_Int16:
          surveyTile<std::int16_t>(tile->path, tile->band, tile->grid(), noData, leg, survey);
          break;
        case GDT_Float32:
          surveyTile<float>(tile->path, tile->band, tile->grid(), noData, leg, survey);
          break;
        default:
          surveyTile<double>(tile->path, tile->band, tile->grid(), noData, leg, survey);
          break;
      }
    }
  }
}

}  // namespace vx
