// The elevation tiles through GDAL, on tiles the tests make: a block of known height at a known
// place on flat ground, in every format read; legs near it and far from it, across a tile edge
// and the 180th meridian, over a void and beyond every tile; and the tiles refused.
#include "tools/vxdata/readers/elevation_tiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>

#include "tests/makers/tile_maker.h"
#include "tools/vxdata/readers/data_error.h"

namespace vx {
namespace {

using terrain::GeoPosition;
using terrain::LegCorridor;
using terrain::LegTerrain;
using testing::TileGrid;
using testing::TileOptions;

constexpr double kNm = 1.0 / 60.0;  // a nautical mile of latitude, degrees
constexpr double kFlatMetres = 100;
constexpr double kBlockMetres = 3000;  // 9843 ft

// The block: 37.50..37.52 N, 119.52..119.50 W.
constexpr double kBlockSouth = 37.50, kBlockNorth = 37.52;
constexpr double kBlockWest = -119.52, kBlockEast = -119.50;

double flatWithBlock(double lat, double lon) {
  const bool inBlock =
      lat >= kBlockSouth && lat <= kBlockNorth && lon >= kBlockWest && lon <= kBlockEast;
  return inBlock ? kBlockMetres : kFlatMetres;
}

class Scratch {
 public:
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tiles-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~Scratch() { std::filesystem::remove_all(path_); }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

std::vector<LegTerrain> surveyOf(const std::vector<std::string>& paths,
                                 const std::vector<std::pair<GeoPosition, GeoPosition>>& legs) {
  std::vector<LegCorridor> corridors;
  corridors.reserve(legs.size());
  for (const auto& [from, to] : legs)
    corridors.emplace_back(from, to, 4.0);
  terrain::TripSurvey survey(std::move(corridors));
  const ElevationTiles tiles(paths);
  tiles.survey(survey);
  return survey.legs({});
}

TileOptions hgt() {
  return {"SRTMHGT", testing::CellType::kInt16, -32768.0, true};
}

// East-west legs 2 NM and 6 NM north of the block.
const std::vector<std::pair<GeoPosition, GeoPosition>> kNearAndFar = {
    {{kBlockNorth + 2 * kNm, -119.8}, {kBlockNorth + 2 * kNm, -119.2}},
    {{kBlockNorth + 6 * kNm, -119.8}, {kBlockNorth + 6 * kNm, -119.2}},
};

void expectNearAndFar(const std::vector<LegTerrain>& legs, const std::string& format) {
  ASSERT_EQ(legs.size(), 2u) << format;
  ASSERT_TRUE(legs[0].highest) << format;
  EXPECT_EQ(legs[0].highest->feet, 9843) << format;
  EXPECT_EQ(legs[0].minimumSafeAltitudeFeet, 11900) << format;
  const GeoPosition at = legs[0].highest->position;
  EXPECT_GE(at.latitude, kBlockSouth - 0.005) << format;
  EXPECT_LE(at.latitude, kBlockNorth + 0.005) << format;
  EXPECT_GE(at.longitudeEast, kBlockWest - 0.005) << format;
  EXPECT_LE(at.longitudeEast, kBlockEast + 0.005) << format;
  EXPECT_EQ(legs[1].highest->feet, 328) << format << ": the block is 6 NM off";
  EXPECT_EQ(legs[1].minimumSafeAltitudeFeet, 1400) << format;
}

TEST(ElevationTiles, FindTheBlockInEveryFormatAndOnlyWithinTheCorridor) {
  Scratch dir;
  struct Format {
    std::string name;
    std::string file;
    TileGrid grid;
    TileOptions options;
  };
  const Format formats[] = {
      {"SRTM 3 arc seconds", "N37W120.hgt", testing::srtmGrid(37, -120, 1200), hgt()},
      {"SRTM 1 arc second", "one/N37W120.hgt", testing::srtmGrid(37, -120, 3600), hgt()},
      {"Copernicus GeoTIFF",
       "Copernicus_DSM_COG_10_N37_00_W120_00_DEM.tif",
       {-120, 38, 3600, 3600, 1.0 / 3600},
       {"GTiff", testing::CellType::kFloat32, std::nullopt, true}},
      {"GLOBE",
       "globe/a10g",
       {-121, 39, 360, 240, 1.0 / 120},
       {"EHdr", testing::CellType::kInt16, -500.0, true}},
      {"ASCII grid",
       "grid.asc",
       {-119.9, 37.8, 100, 60, 0.01},
       {"AAIGrid", testing::CellType::kInt16, std::nullopt, true}},
  };
  for (const Format& f : formats) {
    const std::string path = dir.file(f.file);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    testing::writeTile(path, f.grid, flatWithBlock, f.options);
    // The GLOBE tile is given by its folder: it has no extension, only its header beside it.
    const std::string given = f.name == "GLOBE" ? dir.file("globe") : path;
    expectNearAndFar(surveyOf({given}, kNearAndFar), f.name);
  }
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
    EXPECT_NE(entry.path().extension(), ".xml") << entry.path() << ": nothing beside a tile";
}

TEST(ElevationTiles, ALegAcrossATileEdgeSeesBothTiles) {
  Scratch dir;
  testing::writeTile(dir.file("N37W120.hgt"), testing::srtmGrid(37, -120, 1200), flatWithBlock,
                     hgt());
  testing::writeTile(
      dir.file("N37W119.hgt"), testing::srtmGrid(37, -119, 1200),
      [](double lat, double lon) {
        return std::fabs(lat - 37.3) < 0.01 && std::fabs(lon + 118.8) < 0.01 ? 2000.0 : 50.0;
      },
      hgt());
  const std::vector<LegTerrain> legs =
      surveyOf({dir.path()}, {{{37.3, -119.5}, {37.3, -118.5}}, {{37.3, -119.5}, {37.3, -119.1}}});
  ASSERT_TRUE(legs[0].highest);
  EXPECT_EQ(legs[0].highest->feet, 6562);
  EXPECT_EQ(legs[0].minimumSafeAltitudeFeet, 8600);
  EXPECT_GT(legs[0].highest->position.longitudeEast, -119.0);
  EXPECT_EQ(legs[0].unseenNm, 0);
  EXPECT_EQ(legs[1].highest->feet, 328) << "the first tile alone";
}

TEST(ElevationTiles, ALegAcrossThe180thMeridianReadsTheTilesOnBothSides) {
  Scratch dir;
  const auto block = [](double lat, double lon) {
    if (std::fabs(lat - 10.5) < 0.01 && std::fabs(lon - 179.95) < 0.01) return 1500.0;
    if (std::fabs(lat - 10.5) < 0.01 && std::fabs(lon + 179.97) < 0.01) return 1600.0;
    return 0.0;
  };
  testing::writeTile(dir.file("N10E179.hgt"), testing::srtmGrid(10, 179, 1200), block, hgt());
  testing::writeTile(dir.file("N10W180.hgt"), testing::srtmGrid(10, -180, 1200), block, hgt());
  const std::vector<LegTerrain> legs = surveyOf({dir.path()}, {{{10.5, 179.5}, {10.5, -179.5}}});
  ASSERT_TRUE(legs[0].highest);
  EXPECT_EQ(legs[0].highest->feet, 5249);
  EXPECT_NEAR(legs[0].highest->position.longitudeEast, -179.97, 0.02);
  EXPECT_EQ(legs[0].minimumSafeAltitudeFeet, 7300);
  EXPECT_EQ(legs[0].unseenNm, 0);
  EXPECT_NEAR(legs[0].lengthNm, 59.0, 0.1);
}

TEST(ElevationTiles, AVoidAndThePartBeyondEveryTileHaveNoMinimum) {
  Scratch dir;
  testing::writeTile(dir.file("N37W120.hgt"), testing::srtmGrid(37, -120, 1200), flatWithBlock,
                     hgt());
  testing::writeTile(
      dir.file("N37W119.hgt"), testing::srtmGrid(37, -119, 1200),
      [](double lat, double lon) {
        return lat > 37.70 && lat < 37.72 && lon > -118.70 && lon < -118.68 ? NAN : 50.0;
      },
      hgt());
  const std::vector<LegTerrain> legs =
      surveyOf({dir.file("N37W120.hgt"), dir.file("N37W119.hgt")},
               {{{37.71, -118.9}, {37.71, -118.5}}, {{37.3, -118.5}, {37.3, -117.5}}});
  EXPECT_FALSE(legs[0].minimumSafeAltitudeFeet);
  EXPECT_GT(legs[0].unseenNm, 0.8);
  EXPECT_LT(legs[0].unseenNm, 1.6);
  ASSERT_TRUE(legs[0].highest) << "the ground it saw: never the void as sea level";
  EXPECT_EQ(legs[0].highest->feet, 164);
  // 47.7 NM, of which the half east of 118 W lies beyond every tile (its cap included).
  EXPECT_FALSE(legs[1].minimumSafeAltitudeFeet);
  EXPECT_NEAR(legs[1].lengthNm, 47.7, 0.1);
  EXPECT_NEAR(legs[1].unseenNm, 23.9, 0.3);
}

// Every tile refused, with a message naming it.
TEST(ElevationTiles, RefuseWhatIsNoElevationTileOfThisMachine) {
  Scratch dir;
  const auto flat = [](double, double) { return 100.0; };
  // A .hgt of the wrong size, and one cut short.
  std::ofstream(dir.file("N37W120.hgt"), std::ios::binary) << std::string(1000, '\0');
  testing::writeTile(dir.file("N38W120.hgt"), testing::srtmGrid(38, -120, 1200), flat, hgt());
  std::filesystem::resize_file(dir.file("N38W120.hgt"), std::uintmax_t{1201} * 1201);
  // A VRT that names /etc/passwd as its data.
  std::ofstream(dir.file("passwd.vrt"))
      << "<VRTDataset rasterXSize=\"10\" rasterYSize=\"10\"><VRTRasterBand dataType=\"Byte\" "
         "band=\"1\" subClass=\"VRTRawRasterBand\"><SourceFilename relativeToVRT=\"0\">"
         "/etc/passwd</SourceFilename></VRTRasterBand></VRTDataset>\n";
  testing::writeTile(dir.file("utm.tif"), {500000, 4200000, 50, 50, 30}, flat,
                     {"GTiff", testing::CellType::kInt16, std::nullopt, false});
  std::filesystem::create_directories(dir.file("empty"));
  std::ofstream(dir.file("empty/README.txt")) << "no tiles here\n";
  struct Case {
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {dir.file("N37W120.hgt"), "is not an elevation tile GDAL opens"},
      {dir.file("passwd.vrt"), "is not an elevation tile GDAL opens"},
      {dir.file("utm.tif"), "is not in geographic coordinates"},
      {dir.file("missing.hgt"), "is neither a file nor a folder"},
      {dir.file("empty"), "holds no elevation tiles"},
      {"/vsicurl/http://127.0.0.1/N37W120.hgt", "is not a local file"},
      {"https://127.0.0.1/N37W120.hgt", "is not a local file"},
      {"", "needs a file or folder"},
  };
  for (const Case& c : cases) {
    try {
      const ElevationTiles tiles({c.path});
      ADD_FAILURE() << c.path << " was opened";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // Tiles cut short (a .hgt, and an uncompressed GeoTIFF of 0.6 MB cut to 100 KB): refused when
  // opened, or when the rows the corridor needs cannot be read, naming the tile; never read as
  // ground of 0 m.
  testing::writeTile(dir.file("short.tif"), {-120, 39, 400, 800, 0.0025}, flat,
                     {"GTiff", testing::CellType::kInt16, std::nullopt, true});
  std::filesystem::resize_file(dir.file("short.tif"), 100000);
  for (const auto& [tile, lat] :
       {std::pair{std::string("N38W120.hgt"), 38.9}, std::pair{std::string("short.tif"), 37.1}}) {
    try {
      const std::vector<LegTerrain> legs =
          surveyOf({dir.file(tile)}, {{{lat, -119.5}, {lat, -119.4}}});
      ADD_FAILURE() << tile << ", cut short, was read";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(tile), std::string::npos) << e.what();
    }
  }
}

TEST(ElevationTiles, NaNAndAbsurdNodataValues) {
  Scratch dir;
  const TileGrid grid{-120, 38, 200, 200, 0.005};
  // NaN as the nodata value, and NaN cells: voids.
  testing::writeTile(dir.file("nan.tif"), grid,
                     [](double lat, double) { return lat > 37.5 ? NAN : 200.0; },
                     {"GTiff", testing::CellType::kFloat32, NAN, true});
  const std::vector<LegTerrain> legs = surveyOf(
      {dir.file("nan.tif")}, {{{37.3, -119.8}, {37.3, -119.5}}, {{37.4, -119.8}, {37.6, -119.8}}});
  EXPECT_EQ(legs[0].minimumSafeAltitudeFeet, 1700);
  EXPECT_FALSE(legs[1].minimumSafeAltitudeFeet);
  EXPECT_GT(legs[1].unseenNm, 5.0);
  // An absurd nodata value the cells never hold, and cells of absurd heights: refused.
  testing::writeTile(dir.file("absurd.tif"), grid,
                     [](double lat, double) { return lat > 37.5 ? 1e30 : 200.0; },
                     {"GTiff", testing::CellType::kFloat32, -1e38, true});
  try {
    surveyOf({dir.file("absurd.tif")}, {{{37.4, -119.8}, {37.6, -119.8}}});
    ADD_FAILURE() << "heights of 1e30 m were taken";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("holds a height of 1e+30 m: not elevation data"),
              std::string::npos)
        << e.what();
  }
}

// The same ground in every cell type a tile holds (int16 whole metres, Float32 and Float64,
// each read in its own type) gives the same survey, step for step: rough heights with voids,
// a leg across the tile's west edge, and one whose corridor leaves the tile to the north.
TEST(ElevationTiles, EveryCellTypeGivesTheSameSurvey) {
  Scratch dir;
  const TileGrid grid{-120, 38, 240, 240, 1.0 / 240};
  const auto rough = [](double lat, double lon) {
    const auto r = static_cast<long>(std::lround((38 - lat) * 240 - 0.5));
    const auto c = static_cast<long>(std::lround((lon + 120) * 240 - 0.5));
    const unsigned long mixed =
        (static_cast<unsigned long>(r * 7919 + c * 104729) * 2654435761u) >> 7;
    if (mixed % 89 == 0) return static_cast<double>(NAN);
    return static_cast<double>(mixed % 3000);
  };
  const std::vector<std::pair<GeoPosition, GeoPosition>> legs = {{{37.3, -120.1}, {37.6, -119.4}},
                                                                 {{37.6, -119.4}, {37.95, -119.2}}};
  std::optional<terrain::TripSurvey> first;
  for (const auto& [name, type] : {std::pair{"int16.tif", testing::CellType::kInt16},
                                   std::pair{"float32.tif", testing::CellType::kFloat32},
                                   std::pair{"float64.tif", testing::CellType::kFloat64}}) {
    testing::writeTile(dir.file(name), grid, rough, {"GTiff", type, -9999.0, true});
    std::vector<LegCorridor> corridors;
    corridors.reserve(legs.size());
    for (const auto& [from, to] : legs)
      corridors.emplace_back(from, to, 4.0);
    terrain::TripSurvey survey(std::move(corridors));
    ElevationTiles({dir.file(name)}).survey(survey);
    ASSERT_TRUE(survey.legs({})[0].highest) << name;
    EXPECT_GT(survey.legs({})[1].unseenNm, 0) << name << ": voids, and beyond the tile";
    if (!first) {
      first = std::move(survey);
      continue;
    }
    EXPECT_EQ(survey.legs({}), first->legs({})) << name;
    EXPECT_EQ(survey.profile(), first->profile()) << name;
  }
}

TEST(ElevationTiles, AWholeMetreCellOfNoEarthlyHeightIsRefusedBesideTheVoids) {
  Scratch dir;
  // SRTM voids (-32768) are no data; a cell of 9001 m is no tile's, even one in the window
  // read but off the corridor (4.7 NM from the leg's west end, beyond its cap).
  const TileGrid grid{-120, 38, 240, 240, 1.0 / 240};
  testing::writeTile(dir.file("bad.tif"), grid,
                     [](double lat, double lon) {
                       if (std::fabs(lat - 37.5) < 0.003 && std::fabs(lon + 119.5) < 0.003)
                         return double{NAN};
                       if (std::fabs(lat - 37.56) < 0.003 && std::fabs(lon + 119.87) < 0.003)
                         return 9001.0;
                       return 300.0;
                     },
                     {"GTiff", testing::CellType::kInt16, -32768.0, true});
  try {
    surveyOf({dir.file("bad.tif")}, {{{37.5, -119.8}, {37.5, -119.6}}});
    ADD_FAILURE() << "a height of 9001 m was taken";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("holds a height of 9001 m: not elevation data"),
              std::string::npos)
        << e.what();
  }
  // 9000 m is the highest height taken, and the voids beside it are only voids.
  testing::writeTile(dir.file("high.tif"), grid,
                     [](double lat, double lon) {
                       if (std::fabs(lat - 37.5) < 0.003 && std::fabs(lon + 119.5) < 0.003)
                         return double{NAN};
                       if (std::fabs(lat - 37.52) < 0.003 && std::fabs(lon + 119.7) < 0.003)
                         return 9000.0;
                       return 300.0;
                     },
                     {"GTiff", testing::CellType::kInt16, -32768.0, true});
  const std::vector<LegTerrain> high =
      surveyOf({dir.file("high.tif")}, {{{37.5, -119.8}, {37.5, -119.4}}});
  ASSERT_TRUE(high[0].highest);
  EXPECT_EQ(high[0].highest->feet, 29528);
  EXPECT_GT(high[0].unseenNm, 0);
}

}  // namespace
}  // namespace vx
