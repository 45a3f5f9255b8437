// vxdata terrain at scale: a trip of 17 waypoints (16 legs, 1120 NM) over 17 SRTM tiles of 1
// arc second, 420 MB in all, made with GDAL in the build tree. Every leg finds its own block,
// and the run's peak memory stays far below the tiles' size: only the corridors' windows are
// read. (How fast is the benchmark's: make bench.)
#include <gtest/gtest.h>

#include <filesystem>

#include "logic/terrain/terrain_file.h"
#include "tests/makers/scale_terrain.h"
#include "vxdata_fixtures.h"

namespace vx {
namespace {

constexpr double kFeetPerMetre = 1 / 0.3048;

TEST(TerrainScale, SixteenLegsOnOneArcSecondTilesReadOnlyTheCorridors) {
  const std::vector<std::string> tiles = testing::writeScaleTiles(VX_SCALE_TILE_DIR);
  std::uintmax_t tileBytes = 0;
  for (const std::string& tile : tiles)
    tileBytes += std::filesystem::file_size(tile);
  ASSERT_GT(tileBytes, 400u << 20);

  testing::ScratchDirectory dir;
  std::vector<NavaidRecord> records;
  std::vector<std::string> names;
  const std::vector<testing::ScaleWaypoint> waypoints = testing::scaleWaypoints();
  for (std::size_t i = 0; i < waypoints.size(); ++i) {
    const std::string name = "POINT " + std::string(1, static_cast<char>('A' + i));
    names.push_back(name);
    records.push_back(testing::navaid(name, "X", static_cast<float>(waypoints[i].latitude),
                                      static_cast<float>(-waypoints[i].longitudeEast)));
  }
  const NavaidTable table = testing::tableOf(records);
  testing::writeFile(dir.file("SCALE.NAV"), testing::navaidFileBytes(table));
  // Trip 2, its first leg alone, tells what a run costs without the data: the libraries, and
  // the sanitizers' shadow (their quarantine of freed memory is held small for both runs).
  testing::writeFile(dir.file("SCALE.TRP"),
                     testing::tripFileBytes(table, {names, {names[0], names[1]}}));
  const auto runTrip = [&](const std::string& trip) {
    return testing::runChild(
        {VXDATA_BINARY, "terrain", "--nav", dir.file("SCALE.NAV"), "--trips", dir.file("SCALE.TRP"),
         "--trip", trip, "--dem", VX_SCALE_TILE_DIR, "--out", dir.file("TERRAIN" + trip + ".TXT")},
        {"ASAN_OPTIONS=quarantine_size_mb=4"});
  };
  const testing::ChildRun oneLeg = runTrip("2");
  ASSERT_EQ(oneLeg.status, 0);
  const testing::ChildRun run = runTrip("1");
  ASSERT_EQ(run.status, 0);
  const terrain::TerrainFileRead read =
      terrain::decodeTerrainFile(testing::readText(dir.file("TERRAIN1.TXT")));
  ASSERT_TRUE(read.terrain) << read.line << ": " << read.reason;
  ASSERT_EQ(read.terrain->legs.size(), 16u);
  double length = 0;
  for (std::size_t i = 0; i < read.terrain->legs.size(); ++i) {
    const terrain::LegTerrain& leg = read.terrain->legs[i];
    ASSERT_TRUE(leg.highest) << i;
    EXPECT_EQ(leg.highest->feet,
              std::lround(testing::scaleBlockMetres(static_cast<int>(i) + 1) * kFeetPerMetre))
        << "leg " << i + 1;
    EXPECT_TRUE(leg.minimumSafeAltitudeFeet) << i;
    length += leg.lengthNm;
  }
  EXPECT_GT(length, 1000);
  EXPECT_EQ(read.terrain->profile.heightsFeet.size(), static_cast<std::size_t>(std::ceil(length)));
  // Far below the tiles' size: what the 16 legs cost beyond one is under a twentieth of it
  // (less than one tile read whole).
  const long more = (run.peakKilobytes - oneLeg.peakKilobytes) * 1024;
  EXPECT_LT(more, static_cast<long>(tileBytes / 20))
      << "peak " << run.peakKilobytes / 1024 << " MB, one leg " << oneLeg.peakKilobytes / 1024
      << " MB, for " << (tileBytes >> 20) << " MB of tiles";
}

}  // namespace
}  // namespace vx
