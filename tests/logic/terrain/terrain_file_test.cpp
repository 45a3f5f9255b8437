/*
 * Tests the text form of a TripTerrain both ways: the encoder's output is searched for exact lines
 * and decoded back to an equal value, and the decoder is given sound and damaged texts. Most
 * damaged texts join kHeader, kLeg, a MINIMUM or NODATA line and a profile, so that one change
 * decides the line and the reason expected. A refused text leaves the terrain empty and sets line
 * and reason.
 */
#include "logic/terrain/terrain_file.h"

#include <gtest/gtest.h>

#include <string>

namespace vx::terrain {
namespace {

// One leg with a minimum and nothing unseen, one with 2.5 NM unseen and therefore no minimum. The
// numbers fit the decimals the file writes (one for lengths, five for positions); with more digits
// the round trip would not compare equal.
TripTerrain twoLegs() {
  TripTerrain t;
  t.source = "SRTM 2 tiles N37W120.hgt N37W121.hgt";
  t.trip = "1 of DEMO.TRP";
  t.corridorNm = 4.0;
  t.legs.push_back(
      {"SAN FRANCISCK", "LAKE TAHOE  K", 40.1, HighestTerrain{9843, {37.5, -119.5}}, 0, 11900});
  t.legs.push_back({"LAKE TAHOE  K", "RENO        K", 12.3, HighestTerrain{4000, {39.25, -119.875}},
                    2.5, std::nullopt});
  // 210 steps of 0.25 NM reach 52.5 NM, enough for the 40.1 + 12.3 = 52.4 NM of the legs. A
  // profile that falls well short of the legs is refused on reading.
  t.profile.stepNm = 0.25;
  // Steps 3, 10, 17 and so on are unknown and are written as a dash. The text puts ten steps on a
  // line, so 210 of them also test a profile of many lines.
  for (int i = 0; i < 210; ++i)
    t.profile.heightsFeet.push_back(i % 7 == 3 ? std::nullopt : std::optional<int>(i * 10));
  return t;
}

const std::string kHeader =
    "VXE3 TERRAIN\n"
    "SOURCE SRTM\n"
    "TRIP 1 of DEMO.TRP\n"
    "CORRIDOR 4.0\n"
    "CLEARANCE 1000 2000\n";
const std::string kLeg =
    "LEG \"SAN FRANCISCK\" \"LAKE TAHOE  K\" 40.1\n"
    "HIGHEST 9843 37.50000 -119.50000\n";
const std::string kProfile = "PROFILE 10.0 4\n1 2 - 4\nEND\n";

TEST(TerrainFile, IsWrittenAsDocumentedAndReadBack) {
  const std::string text = encodeTerrainFile(twoLegs());
  EXPECT_NE(text.find("LEG \"SAN FRANCISCK\" \"LAKE TAHOE  K\" 40.1\n"
                      "HIGHEST 9843 37.50000 -119.50000\n"
                      "MINIMUM 11900\n"
                      "LEG \"LAKE TAHOE  K\" \"RENO        K\" 12.3\n"
                      "HIGHEST 4000 39.25000 -119.87500\n"
                      "NODATA 2.5\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("PROFILE 0.25000 210\n0 10 20 - 40 50 60 70 80 90\n"), std::string::npos)
      << text;
  const TerrainFileRead read = decodeTerrainFile(text);
  // Stops the test here on a failed read, since the next line dereferences the optional.
  ASSERT_TRUE(read.terrain) << read.line << ": " << read.reason;
  EXPECT_EQ(*read.terrain, twoLegs());
}

TEST(TerrainFile, AFileReadSoundHoldsWhatItSays) {
  const TerrainFileRead read = decodeTerrainFile(kHeader + kLeg + "MINIMUM 11900\n" + kProfile);
  ASSERT_TRUE(read.terrain) << read.line << ": " << read.reason;
  EXPECT_EQ(read.terrain->legs.at(0).minimumSafeAltitudeFeet, 11900);
  EXPECT_EQ(read.terrain->profile.heightsFeet,
            (std::vector<std::optional<int>>{1, 2, std::nullopt, 4}));
  // Windows line ends are accepted, and so are whole numbers where the encoder writes decimals.
  // With clearances of 0, terrain of 10 ft still rounds up to a minimum of 100 ft.
  const TerrainFileRead crlf = decodeTerrainFile(
      "VXE3 TERRAIN\r\nSOURCE S\r\nTRIP T\r\nCORRIDOR 4.0\r\nCLEARANCE 0 0\r\n"
      "LEG \"SAN FRANCISCK\" \"LAKE TAHOE  K\" 40.1\r\nHIGHEST 10 1 2\r\n"
      "MINIMUM 100\r\nPROFILE 10 4\r\n1 2 3 4\r\nEND\r\n");
  EXPECT_TRUE(crlf.terrain) << crlf.line << ": " << crlf.reason;
}

// Hand edits and damage: each gives no terrain at all, and the line at fault.
TEST(TerrainFile, RefusesEveryDamagedFileAndSaysWhere) {
  struct Case {
    std::string text;
    // Counted from 1. 0 stands for a fault of the text as a whole: a missing END, or too many
    // bytes.
    int line;
    // A part of the message, enough to tell which check refused the text.
    std::string reason;
  };
  const Case cases[] = {
      {"", 1, "the first line is not"},
      {"VXW3 WINDS ALOFT\n", 1, "the first line is not"},
      {kHeader + kLeg + "MINIMUM 9900\n" + kProfile, 8, "not the highest terrain with"},
      {kHeader + kLeg + "MINIMUM 11900\nNODATA 1.0\n" + kProfile, 9, "either MINIMUM or NODATA"},
      {kHeader + kLeg + kProfile, 6, "without its MINIMUM or NODATA"},
      {kHeader + kLeg + "NODATA 50.0\n" + kProfile, 8, "at most the leg's length"},
      {kHeader + kLeg + "NODATA 0.0\n" + kProfile, 8, "above 0"},
      {kHeader +
           "LEG \"SAN FRANCISCK\" \"LAKE TAHOE  K\" 40.1\nHIGHEST 9843 nan -119.5\n"
           "NODATA 1.0\n" +
           kProfile,
       7, "\"nan\" is not a number"},
      {kHeader +
           "LEG \"SAN FRANCISCK\" \"LAKE TAHOE  K\" 40.1\nHIGHEST 99999 37 -119.5\n"
           "NODATA 1.0\n" +
           kProfile,
       7, "the terrain height must be"},
      {kHeader +
           "LEG \"SAN FRANCISCK\" \"LAKE TAHOE  K\" 40.1\nHIGHEST 10 97 -119.5\n"
           "NODATA 1.0\n" +
           kProfile,
       7, "not a latitude and a longitude"},
      {kHeader + "LEG \"SAN FRANCISCK\" \"LAKE TAHOE\" 40.1\n", 6, "must be 13 characters"},
      {kHeader + "LEG \"SAN FRANCISCK\" \"LAKE TAHOE  K\" 1e3\n", 6, "\"1e3\" is not a number"},
      {kHeader + "LEG \"SAN FRANCISCK\" \"LAKE TAHOE  K\" 40.15\n", 6, "\"40.15\" is not a"},
      {kHeader + kLeg + "MINIMUM 11900\nPROFILE 10.0 4\n1 2 3\nEND\n", 11, "fewer steps"},
      {kHeader + kLeg + "MINIMUM 11900\nPROFILE 10.0 4\n1 2 3 4 5\nEND\n", 10, "more steps"},
      {kHeader + kLeg + "MINIMUM 11900\nPROFILE 1.0 4\n1 2 3 4\nEND\n", 9, "do not span"},
      {kHeader + kLeg + "MINIMUM 11900\nPROFILE 10.0 4\n1 2 x 4\nEND\n", 10, "not a whole"},
      {kHeader + kLeg + "MINIMUM 11900\n" + kProfile + "LEG\n", 12, "text after END"},
      {kHeader + kLeg + "MINIMUM 11900\nPROFILE 10.0 4\n1 2 3 4\n", 0, "without its END"},
      {"VXE3 TERRAIN\nSOURCE S\nLEG \"SAN FRANCISCK\" \"LAKE TAHOE  K\" 4\n", 3,
       "the header needs"},
      {kHeader + "SOURCE again\n", 6, "SOURCE is given twice"},
      {kHeader + "CORRIDOR 4.0\n", 6, "CORRIDOR is given twice"},
      {"VXE3 TERRAIN\nCORRIDOR 0\n", 2, "the corridor must be"},
      {"VXE3 TERRAIN\nCLEARANCE 1000 -5\n", 2, "a clearance must be"},
      {kHeader + "WIND 1 2 3\n", 6, "a line this file does not hold"},
      {kHeader + "HIGHEST 1 2 3\n", 6, "before the first LEG"},
      {kHeader + kLeg + "\x01\n", 8, "not printable ASCII"},
      {kHeader + std::string(201, 'A') + "\n", 6, "longer than 200"},
      {std::string(kMaxTerrainFileBytes + 1, '#'), 0, "longer than 256 KB"},
  };
  for (const Case& c : cases) {
    const TerrainFileRead read = decodeTerrainFile(c.text);
    EXPECT_FALSE(read.terrain) << c.text;
    EXPECT_EQ(read.line, c.line) << c.text << read.reason;
    EXPECT_NE(read.reason.find(c.reason), std::string::npos) << c.text << "\n" << read.reason;
  }
}

}  // namespace
}  // namespace vx::terrain
