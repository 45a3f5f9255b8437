// The ground along the first demo trip, from vxdata terrain to the planner: the altitude list
// starts at the first listed altitude at or above the trip's minimum safe altitude, the message
// line says it, and the flight plan display tells where the climb meets the ridge; a file for
// another trip, a damaged one or one with a leg without data changes nothing but its line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/journey/demo_workdir.h"
#include "tests/journey/journey.h"
#include "tests/makers/demo_terrain.h"
#include "tests/makers/tile_maker.h"
#include "tests/support/program_harness.h"
#include "tests/support/row_text.h"
#include "tools/vxdata/vxdata_command.h"

namespace vx::testing {
namespace {

int vxdataTerrain(const TempDir& dir, int trip, const std::string& dem) {
  std::ostringstream out;
  std::ostringstream err;
  return runVxdata({"terrain", "--nav", (dir / "DEMO.NAV").string(), "--trips",
                    (dir / "DEMO.TRP").string(), "--trip", std::to_string(trip), "--dem", dem},
                   out, err, "2024-05-01T12:00:00Z");
}

// The altitude screen and the flight plan display of the first trip under VFR with A.
struct Screens {
  ScreenBuffer altitudes;
  ScreenBuffer plan;
};

Screens flyFirstTrip(const TempDir& dir) {
  RecordingPlatform platform(dir.str());
  platform.type(introEnters() + "TFAY");
  const std::size_t atAltitudes = introEnters().size() + 4;
  platform.type("FQ");
  EXPECT_TRUE(runJourney(platform, "VX3").waiting);
  Screens s;
  if (platform.waits.size() <= atAltitudes + 1) {
    ADD_FAILURE() << platform.screen().dump();
    return s;
  }
  s.altitudes = platform.waits[atAltitudes];
  s.plan = platform.waits[atAltitudes + 1];
  return s;
}

int lowestListed(const ScreenBuffer& altitudes) {
  return std::stoi(altitudes.rowText(4).substr(0, 7));
}

struct TerrainJourney : ::testing::Test {
  TempDir dir;
  std::string tile = (dir / "cal.tif").string();
  void SetUp() override {
    makeWorkingDirectory(dir);
    writeDemoTripTile(tile);
  }
};

TEST_F(TerrainJourney, TheAltitudeListStartsAtOrAboveTheMinimumAndSaysSo) {
  const Screens without = flyFirstTrip(dir);
  ASSERT_EQ(vxdataTerrain(dir, 1, tile), 0);
  ASSERT_TRUE(dir.exists("TERRAIN.TXT"));
  const Screens with = flyFirstTrip(dir);

  // VFR eastbound: 1500 ft first without the ground, then ... 9500, 11500.
  EXPECT_EQ(lowestListed(without.altitudes), 1500) << without.altitudes.dump();
  EXPECT_EQ(lowestListed(with.altitudes), 11500) << with.altitudes.dump();
  EXPECT_GE(lowestListed(with.altitudes), kDemoTripMinimumFeet);
  EXPECT_LT(lowestListed(with.altitudes) - 2000, kDemoTripMinimumFeet);
  EXPECT_EQ(trimmed(with.altitudes.rowText(25)), "Terrain: minimum safe altitude 10300 ft (leg 2)");
  EXPECT_EQ(trimmed(without.altitudes.rowText(25)), "");
  // The rows that stay are the same altitudes with the same figures.
  for (int row = 4; row <= 22; ++row) {
    const std::string line = with.altitudes.rowText(row);
    if (trimmed(line).empty()) break;
    bool found = false;
    for (int other = 4; other <= 22 && !found; ++other)
      found = without.altitudes.rowText(other).substr(7) == line.substr(7) &&
              without.altitudes.rowText(other).substr(0, 7) == line.substr(0, 7);
    EXPECT_TRUE(found) << line;
  }

  // The straight climb from San Francisco meets the ridge of 3281 ft about 5 NM out.
  const std::string message = trimmed(with.plan.rowText(25));
  EXPECT_TRUE(message.starts_with("Climb meets terrain 3281 ft at ")) << with.plan.dump();
  const double at =
      std::stod(message.substr(std::string("Climb meets terrain 3281 ft at ").size()));
  EXPECT_GE(at, 3.5);  // the corridor and the profile's steps of 0.6 NM see it a little early
  EXPECT_LT(at, 5.5);
  EXPECT_NE(message.find(" NM from the departure"), std::string::npos);
  EXPECT_EQ(trimmed(without.plan.rowText(25)), "");
}

TEST_F(TerrainJourney, AFileThatDoesNotServeTheTripChangesNothingButItsLine) {
  const Screens without = flyFirstTrip(dir);
  // Trip 2's terrain (Sacramento lies beyond the tile); the first trip's with its second leg's
  // minimum lowered by hand; and the first trip's over a tile that leaves its south without data.
  ASSERT_EQ(vxdataTerrain(dir, 2, tile), 1);
  const std::vector<std::uint8_t> otherTrip = dir.read("TERRAIN.TXT");
  ASSERT_EQ(vxdataTerrain(dir, 1, tile), 0);
  std::vector<std::uint8_t> bytes = dir.read("TERRAIN.TXT");
  std::string edited(bytes.begin(), bytes.end());
  const std::size_t at = edited.find("MINIMUM 10300");
  ASSERT_NE(at, std::string::npos) << edited;
  edited.replace(at, 13, "MINIMUM 3300");
  int editedLine = 1;
  for (std::size_t i = 0; i < at; ++i)
    editedLine += edited[i] == '\n';
  const std::string partTile = (dir / "north.tif").string();
  writeTile(partTile, {-123, 38.5, 960, 600, 1.0 / 240}, demoTripGround);  // to 36 N only
  ASSERT_EQ(vxdataTerrain(dir, 1, partTile), 1);
  const std::vector<std::uint8_t> partial = dir.read("TERRAIN.TXT");

  const std::vector<std::pair<std::vector<std::uint8_t>, std::string>> files = {
      {otherTrip, "TERRAIN.TXT is for another trip: the altitudes are not raised above it"},
      {std::vector<std::uint8_t>(edited.begin(), edited.end()),
       "TERRAIN.TXT not used: line " + std::to_string(editedLine) +
           ": the minimum safe altitude is not the"},
      {partial, "TERRAIN.TXT has no terrain data for part of leg 2: the altitudes are not raised"},
  };
  for (const auto& [file, message] : files) {
    dir.write("TERRAIN.TXT", file);
    const Screens shown = flyFirstTrip(dir);
    EXPECT_EQ(trimmed(shown.altitudes.rowText(25)).substr(0, message.size()), message.substr(0, 79))
        << shown.altitudes.dump();
    const Cell& first = shown.altitudes.cell(25, 1);
    const Cell& plain = shown.altitudes.cell(5, 12);
    EXPECT_NE(first.foreground, plain.foreground) << message << ": the line is highlighted";
    for (int row = 1; row <= 24; ++row)
      EXPECT_EQ(shown.altitudes.rowText(row), without.altitudes.rowText(row)) << row;
    EXPECT_EQ(trimmed(shown.plan.rowText(25)), "") << "no climb warning without the ground";
  }
}

}  // namespace
}  // namespace vx::testing
