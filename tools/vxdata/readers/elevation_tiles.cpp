#include "tools/vxdata/readers/elevation_tiles.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal.h>
#include <ogr_srs_api.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>

#include "kit/core/unit_factors.h"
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

bool isNoData(double value, const std::optional<double>& noData) {
  if (std::isnan(value)) return true;
  if (!noData) return false;
  if (value == *noData) return true;
  // A Float32 band's nodata may be declared with more digits than the band holds.
  return std::fabs(*noData) <= FLT_MAX && static_cast<float>(value) == static_cast<float>(*noData);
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

void ElevationTiles::readWindows(const terrain::LegCorridor& corridor,
                                 const std::function<void(const TileWindow&)>& take) const {
  std::vector<double> cells;
  for (const auto& owned : tiles_) {
    const Tile& tile = *owned;
    if (corridor.northLatitude() < tile.south() || corridor.southLatitude() > tile.north) continue;
    const int firstRow = std::max(
        0, static_cast<int>(std::floor((tile.north - corridor.northLatitude()) / tile.cellHeight)));
    const int endRow = std::min(
        tile.height,
        static_cast<int>(std::ceil((tile.north - corridor.southLatitude()) / tile.cellHeight)));
    for (int top = firstRow; top < endRow; top += kWindowRows) {
      const int rows = std::min(kWindowRows, endRow - top);
      const terrain::LongitudeSpan span = corridor.longitudeSpan(
          tile.north - (top + rows) * tile.cellHeight, tile.north - top * tile.cellHeight);
      if (span.empty()) continue;
      for (const double turn : kTurns) {
        const double west = tile.west + turn;
        const int firstColumn =
            std::max(0, static_cast<int>(std::floor((span.west - west) / tile.cellWidth)));
        const int endColumn =
            std::min(tile.width, static_cast<int>(std::ceil((span.east - west) / tile.cellWidth)));
        if (firstColumn >= endColumn) continue;
        const int columns = endColumn - firstColumn;
        cells.resize(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
        const QuietGdal quiet;
        if (GDALRasterIO(tile.band, GF_Read, firstColumn, top, columns, rows, cells.data(), columns,
                         rows, GDT_Float64, 0, 0) != CE_None) {
          throwDataError(tile.path, 0, "cannot be read" + QuietGdal::lastMessage());
        }
        take({cells.data(), columns, rows, west + (firstColumn + 0.5) * tile.cellWidth,
              tile.north - (top + 0.5) * tile.cellHeight, tile.cellWidth, tile.cellHeight,
              tile.noData, tile.path});
      }
    }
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
    readWindows(corridor, [&](const TileWindow& w) {
      for (int r = 0; r < w.rows; ++r) {
        const terrain::CorridorRow row = corridor.row(w.firstLatitude - r * w.cellHeight);
        // A void leaves unseen as much of the leg as the cell spans.
        const double cellNm =
            std::max(w.cellHeight, w.cellWidth * row.cosLatitude) * kNauticalMilesPerDegree;
        const double* cells = w.cells + static_cast<std::size_t>(r) * w.columns;
        for (int c = 0; c < w.columns; ++c) {
          const double lon = w.firstLongitude + c * w.cellWidth;
          const double v = cells[c];
          if (isNoData(v, w.noData)) {
            survey.addCell(leg, row, lon, std::nullopt, cellNm);
            continue;
          }
          if (v < kLowestElevationMetres || v > kHighestElevationMetres)
            throwDataError(w.path, 0,
                           "holds a height of " + metresText(v) + " m: not elevation data");
          survey.addCell(leg, row, lon, v);
        }
      }
    });
  }
}

}  // namespace vx
