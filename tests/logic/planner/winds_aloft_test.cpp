/*
 * Runs the wind functions of the planner on small tables built in memory and compares single cells
 * or whole text lines with numbers worked out by hand. The filling tests put a few entries into
 * one leg, call fillLegWinds and read cells above, between and below them. Indices have a meaning
 * only together with the altitude list, so buildAltitudeList comes before a call that needs one,
 * and its arguments decide which altitude an index stands for. The analysis line tests set up one
 * altitude and one leg by hand instead. The forecast tests follow a wind from file row to typed
 * entry and on into the table, where speeds are in mph whatever unit is displayed.
 */
#include "logic/planner/winds_aloft.h"

#include <gtest/gtest.h>

#include "kit/core/unit_factors.h"
#include "logic/planner/flight_log.h"

namespace vx::planner {
namespace {

// IFR westbound, every field below the list: index 5 = 0 ft, 6 = 2000, 7 = 4000, 8 = 6000,
// ... 19 = 28000, 23 = 43000.
class LegWinds : public ::testing::Test {
 protected:
  // The list must exist before fillLegWinds runs. Clearing leaves kNoWindSpeed from index 5 up, so
  // the cells a test enters are the only entries the filling finds.
  LegWinds() {
    buildAltitudeList(altitudes_, {0, 1}, false, 0, kLowestKnownElevation);
    clearLegWinds(winds_, kLeg);
  }

  // Writes the cell directly, by index and in mph. The nearest-altitude search and the unit
  // conversion of storeTypedWind are bypassed.
  void enter(int k, float direction, float speed) { winds_.at(kLeg, k) = {direction, speed}; }

  // Directions are compared as plain numbers, so a result of 360 where 0 is expected fails: the
  // filling has to wrap what it computes.
  void expectWind(int k, float direction, float speed) {
    EXPECT_NEAR(winds_.at(kLeg, k).direction, direction, 1e-3) << "index " << k;
    EXPECT_NEAR(winds_.at(kLeg, k).speed, speed, 1e-3) << "index " << k;
  }

  // Neither the first leg nor the last, as tests also write to kLeg - 1 and kLeg + 1.
  static constexpr int kLeg = 3;
  AltitudeTable altitudes_;
  WindTable winds_;
};

// The entry stands at 0 ft, where a growth in proportion to altitude has no ratio to go by, so the
// speed is constant instead.
TEST_F(LegWinds, OneEntryAtTheLowestAltitudeHoldsEverywhereAbove) {
  enter(5, 270, 30);
  fillLegWinds(winds_, kLeg, altitudes_);
  for (int k = 5; k <= 23; ++k)
    expectWind(k, 270, 30);
  expectWind(4, 0, 0);  // below the list nothing is filled
}

// The ratio is 5 mph per 1000 ft and is taken from the feet, not from the index: 43 * 5 = 215 at
// the top. Counting 10 mph an index would give 180 there, because the listed altitudes lie further
// apart above 28000 ft.
TEST_F(LegWinds, OneEntryHigherUpGrowsInProportionToTheAltitude) {
  enter(8, 200, 30);  // 30 mph at 6000 ft
  fillLegWinds(winds_, kLeg, altitudes_);
  expectWind(11, 200, 60);   // 12000 ft
  expectWind(6, 200, 10);    // 2000 ft
  expectWind(5, 200, 0);     // 0 ft
  expectWind(23, 200, 215);  // 43000 ft
}

TEST_F(LegWinds, DirectionsAreJoinedTheShorterWayRound) {
  enter(6, 350, 20);
  enter(8, 10, 40);
  fillLegWinds(winds_, kLeg, altitudes_);
  // 20 degrees and 20 mph over two steps: 10 and 10 a step.
  expectWind(7, 0, 30);
  // With two entries the line runs by index steps, not by feet: one step above index 8 adds 10
  // degrees and 10 mph.
  expectWind(9, 20, 50);
  expectWind(5, 340, 10);
  // Carried down to index 0; speeds stop at 0.
  expectWind(4, 330, 0);
  // Six steps below index 6: 350 - 60 = 290 degrees, while 20 - 60 = -40 mph is held at 0. The
  // direction goes on turning after the speed has reached 0.
  expectWind(0, 290, 0);
  // Carried on above: index 23 lies 15 steps above 8.
  expectWind(23, 160, 190);
}

// The slope is -10 mph a step. Sixteen steps above index 7 that makes 20 - 160 = -140, so whoever
// reads the table must be ready for negative speeds.
TEST_F(LegWinds, FallingSpeedsKeepFallingAboveTheHighestEntry) {
  enter(5, 100, 40);
  enter(7, 100, 20);
  fillLegWinds(winds_, kLeg, altitudes_);
  expectWind(6, 100, 30);
  expectWind(8, 100, 10);
  expectWind(9, 100, 0);
  expectWind(10, 100, -10);  // not held at 0 above; counts as calm when flown
  expectWind(23, 100, -140);
  expectWind(4, 100, 50);  // below the lowest entry the line rises away from 0
}

// The slope of 10 mph a step reaches 0 at index 5 and would give -50 at index 0. The limit at 0
// applies on this side only, unlike above the highest entry.
TEST_F(LegWinds, RisingSpeedsStopAtZeroBelowTheLowestEntry) {
  enter(7, 100, 20);
  enter(9, 100, 40);
  fillLegWinds(winds_, kLeg, altitudes_);
  expectWind(6, 100, 10);
  expectWind(5, 100, 0);
  expectWind(4, 100, 0);
  expectWind(0, 100, 0);
}

// Each pair of neighbouring entries has its own slope: 10 degrees and 10 mph a step from 5 to 7,
// then 80 / 4 = 20 degrees and no change of speed from 7 to 11. Above 11 the second slope goes on,
// so index 23 gets 200 + 12 * 20 = 440, which is 80.
TEST_F(LegWinds, ThreeEntriesGiveTwoLinesAndTheLastOneGoesOnRoundTheCompass) {
  enter(5, 100, 10);
  enter(7, 120, 30);
  enter(11, 200, 30);
  fillLegWinds(winds_, kLeg, altitudes_);
  expectWind(6, 110, 20);
  expectWind(8, 140, 30);
  expectWind(10, 180, 30);
  expectWind(12, 220, 30);
  expectWind(18, 340, 30);
  expectWind(19, 0, 30);  // 360 wraps to 0
  expectWind(23, 80, 30);
}

// Index 2 lies below the first listed altitude, so its wind does not count as an entry and is not
// spread upwards.
TEST_F(LegWinds, WithoutEntriesNothingChanges) {
  winds_.at(kLeg, 2) = {45, 12};
  fillLegWinds(winds_, kLeg, altitudes_);
  expectWind(2, 45, 12);
  expectWind(5, 0, kNoWindSpeed);
}

// Index 9 is among the cells filled for kLeg, so a write to the wrong leg would replace the 2 by
// 30.
TEST_F(LegWinds, AnotherLegIsLeftAlone) {
  winds_.at(kLeg + 1, 9) = {1, 2};
  enter(5, 270, 30);
  fillLegWinds(winds_, kLeg, altitudes_);
  EXPECT_FLOAT_EQ(winds_.at(kLeg + 1, 9).speed, 2);
}

// Each source cell has its own value, which would reveal a shifted index. Index 4 keeps 99 rather
// than taking 4 and 8, since the copy starts at the first listed altitude.
TEST_F(LegWinds, ThePreviousLegsWindsCanBeCopied) {
  for (int k = 0; k < kAltitudeCount; ++k)
    winds_.at(kLeg - 1, k) = {static_cast<float>(k), 2.0f * static_cast<float>(k)};
  winds_.at(kLeg, 4) = {99, 99};
  copyPreviousLegWinds(winds_, kLeg);
  for (int k = 5; k <= 23; ++k)
    expectWind(k, static_cast<float>(k), 2.0f * static_cast<float>(k));
  expectWind(4, 99, 99);
}

// The cases stand in pairs about a midpoint: 1000 between 0 and 2000, 29500 between 28000 and
// 31000. Heights outside the list go to its first or last index.
TEST(NearestListedAltitude, HalfwayGoesToTheLowerOne) {
  AltitudeTable altitudes;
  // 0, 2000, 4000, ... 28000, 31000 ...
  buildAltitudeList(altitudes, {0, 1}, false, 0, kLowestKnownElevation);
  struct Case {
    float feet;
    int index;
  };
  for (const Case& c : {Case{0, 5}, Case{-500, 5}, Case{999, 5}, Case{1000, 5}, Case{1001, 6},
                        Case{2000, 6}, Case{3000, 6}, Case{3001, 7}, Case{29500, 19},
                        Case{29501, 20}, Case{43000, 23}, Case{50000, 23}})
    EXPECT_EQ(nearestListedAltitude(altitudes, c.feet), c.index) << c.feet;
}

// The VFR limit comes from the flag alone: the same list, reaching 43000 ft, is used for both
// calls.
TEST(HighestEnterableAltitude, IsTheTopOfTheListOr18000UnderVfr) {
  AltitudeTable altitudes;
  buildAltitudeList(altitudes, {0, 1}, false, 0, kLowestKnownElevation);
  EXPECT_FLOAT_EQ(highestEnterableAltitude(altitudes, false), 43000);
  EXPECT_FLOAT_EQ(highestEnterableAltitude(altitudes, true), 18000);
}

// The line as one text, each alarm piece between braces.
std::string shown(const TextLine& line) {
  // Pieces are joined without separators, so their own blanks carry the layout. Each brace moves
  // the text after it one column to the right.
  std::string text;
  for (const TextPiece& piece : line.pieces)
    text += piece.alarm ? "{" + piece.text + "}" : piece.text;
  return text;
}

class AnalysisLineTest : public ::testing::Test {
 protected:
  AnalysisLineTest() {
    altitudes_.row[7].altitude = 5000;
    altitudes_.row[7].cruiseTas = 150;
    winds_.at(2, 7) = {270, 30};
    // Ground speed 120 mph, 1800 seconds and 5.0 of fuel appear in the line; the leading 265 does
    // not, as the direction shown is that of the wind.
    log_.at(2, 7) = {265, 120, 1800, 5};
  }
  AltitudeTable altitudes_;
  WindTable winds_;
  LegLog log_;
};

// Values are aligned at their right ends, in columns 15, 23, 31, 40, 48, 60 and 69. A factor of 1
// leaves the speeds in mph.
TEST_F(AnalysisLineTest, PutsEachValueInItsColumn) {
  const TextLine line = windAnalysisLine(2, 7, altitudes_, log_, winds_, 1);
  //                      1         2         3         4         5         6
  //             1234567890123456789012345678901234567890123456789012345678901234567890
  EXPECT_EQ(shown(line), "           5000     150     270     30.0     120     0:30:00      5.0");
}

TEST_F(AnalysisLineTest, ShowsSpeedsInTheDisplayUnit) {
  const std::string line = shown(windAnalysisLine(2, 7, altitudes_, log_, winds_, 0.8689784f));
  // Offsets count from 0, so this piece covers columns 11 to 23. The altitude stays in feet.
  EXPECT_EQ(line.substr(10, 13), " 5000     130");  // 150 mph = 130.3 knots
  EXPECT_EQ(line.substr(31, 9), "     26.1");       // 30 mph
  EXPECT_EQ(line.substr(44, 4), " 104");            // 120 mph
}

// The time alone marks the leg: the log still holds 120 mph and 5.0, yet ground speed, time and
// fuel are replaced together as one alarm piece, blanks included.
TEST_F(AnalysisLineTest, AnUnflyableLegShowsAsterisks) {
  log_.at(2, 7).legTime = kUnflyableTime;
  const TextLine line = windAnalysisLine(2, 7, altitudes_, log_, winds_, 1);
  EXPECT_EQ(shown(line), "           5000     150     270     30.0{     ***    ********   ******}");
}

// Rounded to one decimal the fuel becomes 100000.0. Only its own field turns into an alarm piece;
// speed and time remain.
TEST_F(AnalysisLineTest, FuelTooLargeForItsFieldShowsAsterisks) {
  log_.at(2, 7).legFuel = 99999.95f;
  const TextLine line = windAnalysisLine(2, 7, altitudes_, log_, winds_, 1);
  EXPECT_EQ(shown(line), "           5000     150     270     30.0     120     0:30:00{   ******}");
}

// Without a climb the altitude cannot be flown, but its cruise speed is known and shown; a
// cruise that cannot be computed has asterisks instead.
TEST_F(AnalysisLineTest, TheCruiseSpeedIsShownWhenItCanBeComputed) {
  AltitudeRow& row = altitudes_.row[7];
  row.available = false;
  log_.at(2, 7).legTime = kUnflyableTime;
  EXPECT_EQ(shown(windAnalysisLine(2, 7, altitudes_, log_, winds_, 1)),
            "           5000     150     270     30.0{     ***    ********   ******}");
  // Here the alarm piece holds the asterisks without the blanks before them, and normal text
  // follows until the ground speed.
  row.cruiseAvailable = false;
  EXPECT_EQ(shown(windAnalysisLine(2, 7, altitudes_, log_, winds_, 1)),
            "           5000     {***}     270     30.0{     ***    ********   ******}");
}

// The rows vxdata writes: every 1000 ft to 12000, then the levels of 18000 to 39000; the
// speed in knots is a two-hundredth of the altitude, the direction a thousandth.
ForecastLeg forecastLeg() {
  // Both keys have 13 characters. The row at 18000 ft, for example, has direction 18 and 90 knots,
  // so a wind can be traced back to its row.
  ForecastLeg leg{"SAN FRANCISCK", "MONTEREY PENK", {}};
  for (int feet = 1000; feet <= 12000; feet += 1000)
    leg.winds.push_back({feet, feet / 1000, feet / 200});
  for (int feet : {18000, 24000, 30000, 34000, 39000})
    leg.winds.push_back({feet, feet / 1000, feet / 200});
  return leg;
}

std::vector<float> altitudesOf(const std::vector<TypedWind>& entries) {
  std::vector<float> altitudes;
  altitudes.reserve(entries.size());
  for (const TypedWind& e : entries)
    altitudes.push_back(e.altitude);
  return altitudes;
}

TEST(ForecastEntries, OneRowPerListedAltitudeTheNearestWithinTheEntryLimits) {
  struct Case {
    bool vfr;
    std::vector<float> altitudes;
  };
  // VFR eastbound lists 1500, 3500 ... 17500 and takes 18000 at most: 2000 is nearer 1500 than
  // 1000 is, 4000 only as near 3500 as 3000 (the lower wins). IFR eastbound lists 1000, 3000
  // ... 27000, 29000, 33000 ... 45000.
  const Case cases[] = {
      {true, {2000, 3000, 5000, 7000, 9000, 11000, 18000}},
      {false, {1000, 3000, 5000, 7000, 9000, 11000, 18000, 24000, 30000, 34000, 39000}},
  };
  for (const Case& c : cases) {
    AltitudeTable altitudes;
    buildAltitudeList(altitudes, {1, 0}, c.vfr, 0, kLowestKnownElevation);
    // The entries keep the altitude of the forecast row, not the listed one: 24000 lies halfway
    // between 23000 and 25000, counts for 23000 and is still returned as 24000.
    const std::vector<TypedWind> entries =
        forecastEntries(forecastLeg(), altitudes, c.vfr, kNauticalMileFactor);
    EXPECT_EQ(altitudesOf(entries), c.altitudes) << (c.vfr ? "VFR" : "IFR");
    for (const TypedWind& e : entries) {
      // Exact comparison works because speeds are rounded to whole units after conversion, which
      // brings knots back to the very number in the file.
      EXPECT_EQ(e.direction, e.altitude / 1000) << e.altitude;
      EXPECT_EQ(e.speed, e.altitude / 200) << "knots shown as knots at " << e.altitude;
    }
  }
}

TEST(ForecastEntries, SpeedsAreWholeDisplayUnitsAt249AtMost) {
  AltitudeTable altitudes;
  buildAltitudeList(altitudes, {1, 0}, false, 0, kLowestKnownElevation);
  const ForecastLeg leg{"A            ", "B            ", {{1000, 270, 20}, {3000, 250, 135}}};
  struct Case {
    float unitFactor;
    float low, high;
    float highAboveLimit;  // what the limit cut, so that the screen can say so
  };
  // 20 knots are 23.02 mph and 37.04 km/h; 135 knots are 155.4 mph and 250.0 km/h.
  for (const Case& c : {Case{1, 23, 155, 0}, Case{kKilometreFactor, 37, 249, 250},
                        Case{kNauticalMileFactor, 20, 135, 0}}) {
    const std::vector<TypedWind> entries = forecastEntries(leg, altitudes, false, c.unitFactor);
    // The checks below index both entries, so a different count has to end the test here.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], (TypedWind{1000, 270, c.low, 0})) << c.unitFactor;
    // The limit works on the converted speed: 135 knots round to 250 km/h and are cut to 249, with
    // 250 kept in the fourth value. The same wind in mph is 155 and passes whole.
    EXPECT_EQ(entries[1], (TypedWind{3000, 250, c.high, c.highAboveLimit})) << c.unitFactor;
  }
}

TEST(ForecastEntries, AreStoredAsTypedOnes) {
  AltitudeTable altitudes;
  buildAltitudeList(altitudes, {1, 0}, false, 0, kLowestKnownElevation);
  WindTable winds;
  // The typed speed is divided by the unit factor: 37 km/h are stored as about 22.99 mph.
  // Eastbound, 4001 ft is 999 ft from 5000 and 1001 ft from 3000, hence index 7 and an untouched
  // index 6.
  storeTypedWind(winds, 2, altitudes, TypedWind{4001, 270, 37}, kKilometreFactor);
  EXPECT_FLOAT_EQ(winds.at(2, 7).direction, 270);  // 4001 ft goes to 5000
  EXPECT_FLOAT_EQ(winds.at(2, 7).speed, 37 / kKilometreFactor);
  EXPECT_FLOAT_EQ(winds.at(2, 6).speed, 0);
}

}  // namespace
}  // namespace vx::planner
