// The readers that need GDAL (elevation tiles, GeoJSON and shapefile airspaces) behind one
// abstract interface: vxdata loads them from a module only for the commands that read such
// files, so that every other command starts without GDAL's hundred libraries.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "logic/airspace/airspace.h"
#include "logic/terrain/leg_corridor.h"
#include "logic/terrain/trip_survey.h"
#include "tools/vxdata/readers/elevation_tiles.h"

namespace vx {

// The opened tiles of ElevationTiles, as the commands use them.
class ElevationTileSet {
 public:
  virtual ~ElevationTileSet() = default;
  virtual std::size_t size() const = 0;
  virtual std::string description() const = 0;
  virtual void survey(terrain::TripSurvey& survey) const = 0;
  virtual void readWindows(const terrain::LegCorridor& corridor,
                           const std::function<void(const TileWindow&)>& take) const = 0;
};

class GdalReaders {
 public:
  virtual ~GdalReaders() = default;
  // ElevationTiles of the paths, with its DataErrors.
  virtual std::unique_ptr<ElevationTileSet> openElevationTiles(
      const std::vector<std::string>& paths) const = 0;
  // readOgrAirspaces with the mapping of `fieldMapping`, the text of --ogr-fields ("" for the
  // default fields).
  virtual std::vector<airspace::Airspace> readOgrAirspaces(
      const std::string& path, const std::string& fieldMapping) const = 0;
};

// The readers of this build, linked in: what the module hands out.
const GdalReaders& linkedGdalReaders();

// The module's one entry point, extern "C": `const GdalReaders* vx_gdal_readers()`.
inline constexpr char kGdalReadersEntry[] = "vx_gdal_readers";
using GdalReadersEntry = const GdalReaders* (*)();

}  // namespace vx
