/*
 * Implements the abstract GDAL reader interfaces by forwarding to the linked ElevationTiles and
 * readOgrAirspaces. One shared, stateless object hands out the tile sets; each set holds its own
 * opened tiles and belongs to the caller.
 */
#include "tools/vxdata/readers/gdal_readers.h"

#include "tools/vxdata/readers/ogr_airspaces.h"

namespace vx {

namespace {

class LinkedElevationTiles final : public ElevationTileSet {
 public:
  explicit LinkedElevationTiles(const std::vector<std::string>& paths) : tiles_(paths) {}
  std::size_t size() const override { return tiles_.size(); }
  std::string description() const override { return tiles_.description(); }
  void survey(terrain::TripSurvey& survey) const override { tiles_.survey(survey); }
  void readWindows(const terrain::LegCorridor& corridor,
                   const std::function<void(const TileWindow&)>& take) const override {
    tiles_.readWindows(corridor, take);
  }

 private:
  ElevationTiles tiles_;
};

class LinkedGdalReaders final : public GdalReaders {
 public:
  std::unique_ptr<ElevationTileSet> openElevationTiles(
      const std::vector<std::string>& paths) const override {
    return std::make_unique<LinkedElevationTiles>(paths);
  }
  std::vector<airspace::Airspace> readOgrAirspaces(const std::string& path,
                                                   const std::string& fieldMapping) const override {
    // The vx:: is needed: inside this class the bare name would find the member function, not the
    // free one.
    return vx::readOgrAirspaces(path, parseFieldMapping(fieldMapping));
  }
};

}  // namespace

const GdalReaders& linkedGdalReaders() {
  // Built once, on the first call, even if several threads make it; the reference stays valid
  // until static objects are destroyed.
  static const LinkedGdalReaders readers;
  return readers;
}

}  // namespace vx
