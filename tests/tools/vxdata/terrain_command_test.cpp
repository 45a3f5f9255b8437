// vxdata terrain as the pilot runs it: a trip of a trip file and tiles made with GDAL, and
// TERRAIN.TXT beside the trip file; the report's lines, the exit status, and every input it
// refuses with nothing written.
#include "tools/vxdata/terrain_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "logic/terrain/terrain_file.h"
#include "tests/makers/tile_maker.h"
#include "vxdata_fixtures.h"

namespace vx {
namespace {

using terrain::TripTerrain;

constexpr float kRouteLatitude = 37.5533f;  // 2 NM north of the block's north edge

// Flat ground of 100 m with a block of 3000 m at 37.50..37.52 N 119.52..119.50 W (cell centres
// on its edges included), and one cell of 2000 m at 37.55 N 118.80 W.
double ground(double lat, double lon) {
  // The margins of 0.0004 degrees are just under half a cell (1/1200 of a degree is 0.00083), so
  // the cells centred on the block's edges are in and the next ones out are not. Longitudes here
  // are EAST positive, so west is negative.
  if (lat > 37.4996 && lat < 37.5204 && lon > -119.5204 && lon < -119.4996) return 3000;
  // The same margin on both axes leaves room for one cell centre only. It lies 0.2 NM south of the
  // route, so even a corridor of 1 NM takes it in.
  if (std::fabs(lat - 37.55) < 0.0004 && std::fabs(lon + 118.8) < 0.0004) return 2000;
  return 100;
}

testing::TileOptions hgt() {
  return {"SRTMHGT", testing::CellType::kInt16, -32768.0, true};
}

// A scratch directory with everything a run needs. The members are initialised in the order
// declared, so dir must stay first: the paths after it are built from it.
struct TerrainFiles {
  testing::ScratchDirectory dir;
  std::string nav = dir.file("SIERRA.NAV");
  std::string trips = dir.file("SIERRA.TRP");
  std::string out = dir.file("TERRAIN.TXT");
  std::string tiles = dir.file("tiles");

  // Every waypoint is on one parallel, with longitudes WEST positive, unlike those of ground().
  // Trip 1 ends at 118.5 W, within the tiles; trip 2 goes on to 117.5 W, past their east edge at
  // 118 W.
  TerrainFiles() {
    const NavaidTable table = testing::tableOf({
        testing::navaid("WEST", "W", kRouteLatitude, 119.8f),
        testing::navaid("EAST", "E", kRouteLatitude, 119.2f),
        testing::navaid("EDGE", "D", kRouteLatitude, 118.5f),
        testing::navaid("BEYOND", "B", kRouteLatitude, 117.5f),
    });
    testing::writeFile(nav, testing::navaidFileBytes(table));
    testing::writeFile(trips, testing::tripFileBytes(table, {{"WEST", "EAST", "EDGE"},
                                                             {"WEST", "EAST", "EDGE", "BEYOND"}}));
    std::filesystem::create_directories(tiles);
    // Two tiles side by side, 120 to 118 W. The first holds the 3000 m block, the second the
    // single 2000 m cell.
    testing::writeTile(tiles + "/N37W120.hgt", testing::srtmGrid(37, -120, 1200), ground, hgt());
    testing::writeTile(tiles + "/N37W119.hgt", testing::srtmGrid(37, -119, 1200), ground, hgt());
  }

  // The extra arguments follow the common ones, so a case that passes --trip again gives it twice.
  testing::RunResult run(const std::string& trip, std::vector<std::string> more) const {
    std::vector<std::string> args = {"terrain", "--nav", nav, "--trips", trips, "--trip", trip};
    args.insert(args.end(), more.begin(), more.end());
    return testing::runTool(args);
  }

  // Reads back the file at the default path. ASSERT cannot be used in a function that returns a
  // value, so an unreadable file is recorded as a failure and an empty terrain returned.
  TripTerrain written() const {
    const terrain::TerrainFileRead read = terrain::decodeTerrainFile(testing::readText(out));
    EXPECT_TRUE(read.terrain) << read.line << ": " << read.reason;
    return read.terrain.value_or(TripTerrain{});
  }
};

TEST(TerrainCommand, WritesEachLegsMinimumBesideTheTripFileAndSaysSo) {
  TerrainFiles files;
  const testing::RunResult run = files.run("1", {"--dem", files.tiles});
  ASSERT_EQ(run.status, kTerrainExitComplete) << run.err;
  EXPECT_EQ(run.err, "");
  // 3000 m is 9843 ft; with 2000 ft of clearance that is 11843, rounded up to the next hundred:
  // 11900. Likewise 6562 + 2000 = 8562 gives 8600. The block's cells are all equally high, and the
  // one reported is its north-west corner.
  EXPECT_EQ(run.out,
            "leg 1: highest terrain 9843 ft at 37:31:12 N 119:31:12 W, minimum safe altitude "
            "11900 ft\n"
            "leg 2: highest terrain 6562 ft at 37:33:00 N 118:48:00 W, minimum safe altitude "
            "8600 ft\n");
  const TripTerrain t = files.written();
  EXPECT_EQ(t.trip, "1 of SIERRA.TRP");
  EXPECT_EQ(t.source, "2 tiles (SRTMHGT)");
  EXPECT_EQ(t.corridorNm, 4.0);
  ASSERT_EQ(t.legs.size(), 2u);
  // The name and the identifier's first byte (a one-letter identifier is right-aligned).
  EXPECT_EQ(t.legs[0].fromKey, "WEST         ");
  EXPECT_EQ(t.legs[0].toKey, "EAST         ");
  EXPECT_EQ(t.legs[1].toKey, "EDGE         ");
  EXPECT_EQ(t.legs[1].minimumSafeAltitudeFeet, 8600);
  // 28.5 + 33.3 NM: steps of a 400th.
  EXPECT_EQ(t.profile.heightsFeet.size(), 400u);
  EXPECT_NEAR(t.profile.stepNm, (t.legs[0].lengthNm + t.legs[1].lengthNm) / 400, 0.001);
}

TEST(TerrainCommand, TheClearancesAndTheCorridorAreOptions) {
  TerrainFiles files;
  // A corridor of 1 NM leaves the block 2 NM off outside; other clearances.
  const testing::RunResult run =
      files.run("1", {"--dem", files.tiles + "/N37W120.hgt", files.tiles + "/N37W119.hgt",
                      "--corridor", "1", "--clearance", "500", "--mountain-clearance", "3000",
                      "--out", files.dir.file("OTHER.TXT")});
  ASSERT_EQ(run.status, kTerrainExitComplete) << run.err;
  // With the block outside, leg 1 sees only the flat 100 m: 328 + 500 = 828, rounded up to 900.
  // Leg 2 takes the mountain clearance instead: 6562 + 3000 = 9562, so 9600.
  EXPECT_NE(run.out.find("leg 1: highest terrain 328 ft"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("minimum safe altitude 900 ft\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("leg 2: highest terrain 6562 ft at 37:33:00 N 118:48:00 W, minimum "
                         "safe altitude 9600 ft\n"),
            std::string::npos)
      << run.out;
  // --out replaces the default path; it does not add a second file.
  EXPECT_FALSE(std::filesystem::exists(files.out));
  const terrain::TerrainFileRead read =
      terrain::decodeTerrainFile(testing::readText(files.dir.file("OTHER.TXT")));
  ASSERT_TRUE(read.terrain) << read.reason;
  EXPECT_EQ(read.terrain->corridorNm, 1.0);
  EXPECT_EQ(read.terrain->clearances, (terrain::Clearances{500, 3000}));
}

// A partial result is still written, unlike a refused one: the legs with full data keep their
// minimums.
TEST(TerrainCommand, ALegPartlyBeyondTheTilesIsReportedAndMarkedWithExit1) {
  TerrainFiles files;
  const testing::RunResult run = files.run("2", {"--dem", files.tiles});
  ASSERT_EQ(run.status, kTerrainExitPartial) << run.err;
  const TripTerrain t = files.written();
  ASSERT_EQ(t.legs.size(), 3u);
  // A minimum taken from the seen half alone could be lower than ground in the other half, so the
  // leg gets none.
  EXPECT_FALSE(t.legs[2].minimumSafeAltitudeFeet);
  // From 118 W to 117.5 W is half a degree: 30 NM times the cosine of 37.55 degrees, or 23.8 NM.
  EXPECT_NEAR(t.legs[2].unseenNm, 23.8, 0.3);
  // The expected line is made from the value in the file, so the report and the file must agree to
  // a tenth of a mile.
  char line[96];
  std::snprintf(line, sizeof line, "leg 3: no terrain data for %.1f NM of 47.6 NM\n",
                t.legs[2].unseenNm);
  EXPECT_NE(run.out.find(line), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("leg 2: highest terrain 6562 ft"), std::string::npos) << run.out;
}

TEST(TerrainCommand, RefusesUnusableInputWithExit2AndWritesNothing) {
  TerrainFiles files;
  // An older report is put in place first, so that a refusal that truncated or removed it would
  // show.
  testing::writeFile(files.out, std::string("an older file\n"));
  std::ofstream(files.dir.file("passwd.vrt"))
      << "<VRTDataset rasterXSize=\"10\" rasterYSize=\"10\"><VRTRasterBand dataType=\"Byte\" "
         "band=\"1\" subClass=\"VRTRawRasterBand\"><SourceFilename relativeToVRT=\"0\">"
         "/etc/passwd</SourceFilename></VRTRasterBand></VRTDataset>\n";
  // The name is that of a proper tile, but 5000 bytes is far from the 1201 x 1201 two-byte heights
  // of a 3 arc second one.
  std::ofstream(files.dir.file("N37W121.hgt"), std::ios::binary) << std::string(5000, '\x01');
  // A well-formed GeoTIFF, so only its heights, more than twice that of Everest, can be the reason
  // for refusal.
  testing::writeTile(files.dir.file("absurd.tif"), {-120, 38, 100, 100, 0.02},
                     [](double, double) { return 20000.0; },
                     {"GTiff", testing::CellType::kFloat32, -1e38, true});
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Each message is a part of the error text. "nan" has a case of its own because it compares
  // false with both limits, and "2e3" because it is a number but not written as a whole one.
  const Case cases[] = {
      {{"--dem", files.dir.file("passwd.vrt")}, "passwd.vrt: is not an elevation tile"},
      {{"--dem", files.dir.file("N37W121.hgt")}, "N37W121.hgt: is not an elevation tile"},
      {{"--dem", files.dir.file("absurd.tif")}, "holds a height of 20000 m"},
      {{"--dem", "/vsicurl/http://127.0.0.1:9/N37W120.hgt"}, "is not a local file"},
      {{}, "needs --dem PATH"},
      {{"--dem", files.tiles, "--corridor", "0"}, "--corridor: must be 0.1 to 50"},
      {{"--dem", files.tiles, "--corridor", "nan"}, "--corridor: must be 0.1 to 50"},
      {{"--dem", files.tiles, "--clearance", "-5"}, "--clearance: must be a whole number"},
      {{"--dem", files.tiles, "--mountain-clearance", "2e3"}, "--mountain-clearance: must be"},
      {{"--dem", files.tiles, "--trip", "2"}, "--trip: is given twice"},
  };
  for (const Case& c : cases) {
    const testing::RunResult run = files.run("1", c.args);
    EXPECT_EQ(run.status, kTerrainExitUnusable) << c.message << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(testing::readText(files.out), "an older file\n") << c.message;
  }
  // The trip file holds only trips 1 and 2, so trip 5 has no legs to examine, though every option
  // is good.
  const testing::RunResult empty = files.run("5", {"--dem", files.tiles});
  EXPECT_EQ(empty.status, kTerrainExitUnusable) << empty.err;
}

// The statuses are written as plain 0 and 1, not as the constants, because these are the numbers a
// calling script sees.
TEST(TerrainCommand, TheBinaryAnswersWithTheSameStatus) {
  TerrainFiles files;
  const testing::ChildRun complete =
      testing::runChild({VXDATA_BINARY, "terrain", "--nav", files.nav, "--trips", files.trips,
                         "--trip", "1", "--dem", files.tiles});
  EXPECT_EQ(complete.status, 0);
  EXPECT_TRUE(terrain::decodeTerrainFile(testing::readText(files.out)).terrain);
  const testing::ChildRun partial =
      testing::runChild({VXDATA_BINARY, "terrain", "--nav", files.nav, "--trips", files.trips,
                         "--trip", "2", "--dem", files.tiles});
  EXPECT_EQ(partial.status, 1);
}

// Seconds are rounded before they are split: 0.99999 degrees is 3599.96 seconds, so 1:00:00 and
// not 0:59:60. The hemisphere comes from the sign before rounding, so a hair west of Greenwich is
// still W.
TEST(TerrainCommand, PositionsAreDegreesMinutesAndSecondsOfEitherHemisphere) {
  EXPECT_EQ(formatPosition(37.5, -119.5), "37:30:00 N 119:30:00 W");
  EXPECT_EQ(formatPosition(-33.94611, 151.17722), "33:56:46 S 151:10:38 E");
  EXPECT_EQ(formatPosition(0.99999, -0.000001), "1:00:00 N 0:00:00 W");
}

}  // namespace
}  // namespace vx
