// The shipped VXSETUP3.CTL read back field by field: the setup record of a new installation,
// the airspeed factors against the standard atmosphere, and three complete aircraft.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/core/record_fields.h"
#include "tests/data/shipped_file.h"

namespace {

// Checks the setup file as 32 fixed records of 64 bytes: record 0 holds the setup data, records 1
// to 9 the 144 airspeed factors, record 10 the aircraft names and records 11 to 31 the 21
// performance rows. The fixture loads the file anew for each test, and the tests read it through
// small accessors that turn an entry, aircraft or row number into a record and an offset. The
// factors are compared with tabulated and computed densities, and the test of the aircraft figures
// then uses them to turn indicated speed into true speed.
constexpr std::size_t kRecordLength = 64;
constexpr int kRecordCount = 32;
constexpr int kAircraftCount = 3;
constexpr int kRowCount = 21;

// Rows of the performance table by meaning.
constexpr int kCruiseSpeedSeaLevel = 1;
constexpr int kCruiseFlowSeaLevel = 2;
constexpr int kCruiseBreak = 3;
constexpr int kCruiseSpeedAtBreak = 4;
constexpr int kCruiseFlowAtBreak = 5;
// Row 6 is left out of these numbers because it is a heading, as are rows 0 and 17.
constexpr int kClimbSpeedSeaLevel = 7;
constexpr int kClimbRateSeaLevel = 8;
constexpr int kClimbFlowSeaLevel = 9;
constexpr int kClimbBreak = 10;
constexpr int kClimbSpeedAtBreak = 11;
constexpr int kClimbRateAtBreak = 12;
constexpr int kClimbFlowAtBreak = 13;
constexpr int kCeiling = 14;
constexpr int kSpeedAtCeiling = 15;
constexpr int kFlowAtCeiling = 16;
constexpr int kUsableFuel = 18;
constexpr int kStartTaxiFuel = 19;
constexpr int kDepartureTemperature = 20;

class SetupFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    image_ = vx::test::readShippedFile("VXSETUP3.CTL");
    // A fatal failure in SetUp keeps gtest from running the test body, so the accessors below can
    // cut records without checking the length themselves.
    ASSERT_EQ(image_.size(), kRecordLength * kRecordCount);
  }

  // r must lie in 0 to 31; nothing here checks it.
  vx::ConstRecordBytes record(int r) const {
    return vx::ConstRecordBytes(image_).subspan(r * kRecordLength, kRecordLength);
  }
  // Sixteen four-byte factors fill a record. Index 44, for 10000 ft, is thus in record 1 + 2 = 3
  // at offset 4 * 12 = 48. Valid indices are 0 to 143.
  float factorAt(int index) const {
    return vx::getMbf(record(1 + index / 16), 4 * static_cast<std::size_t>(index % 16));
  }
  // Aircraft count from 1. Each takes 21 bytes, 8 for the identifier and 13 for the description,
  // so the third begins at offset 42 and ends at 62.
  std::string identifier(int aircraft) const {
    return vx::getText(record(10), 21 * static_cast<std::size_t>(aircraft - 1), 8);
  }
  std::string description(int aircraft) const {
    return vx::getText(record(10), 21 * (aircraft - 1) + 8, 13);
  }
  std::string label(int row) const { return vx::getText(record(11 + row), 0, 44); }
  float minimum(int row) const { return vx::getMbf(record(11 + row), 44); }
  float maximum(int row) const { return vx::getMbf(record(11 + row), 48); }
  // A row is a 44-byte label, minimum, maximum and one value per aircraft, four bytes each. The
  // third aircraft's value at offset 60 fills the record to its end.
  float value(int row, int aircraft) const {
    return vx::getMbf(record(11 + row), 52 + 4 * (aircraft - 1));
  }

  std::vector<std::uint8_t> image_;
};

std::vector<std::uint8_t> bytesOf(const std::string& text) {
  return {text.begin(), text.end()};
}

TEST_F(SetupFileTest, SetupRecordIsThatOfANewInstallation) {
  struct Field {
    std::size_t offset;
    std::vector<std::uint8_t> bytes;
    const char* what;
  };
  // The entries must stay in offset order without gaps, since the loop below takes each one to
  // begin where the one before it ended.
  const Field fields[] = {
      {0, bytesOf("VXS3"), "magic"},
      {4, bytesOf("    "), "unused columns 5-8"},
      {8, {31, 0}, "31 records follow"},
      {10, {0, 0}, "unused columns 11-12"},
      {12, {2, 0}, "first aircraft selected"},
      {14, bytesOf("@"), "no hand-over yet"},
      {15, bytesOf("1"), "no data path"},
      {16, bytesOf("  "), "unused columns 17-18"},
      {18, bytesOf("2"), "colour scheme white on blue"},
      {19, bytesOf("     "), "unused columns 20-24"},
      {24, {0x00, 0x00, 0x00, 0x81}, "statute miles"},
      {28, bytesOf(std::string(36, ' ')), "blank data path and file names"},
  };
  const vx::ConstRecordBytes setup = record(0);
  std::size_t covered = 0;
  for (const Field& field : fields) {
    EXPECT_EQ(field.offset, covered) << "the table leaves a gap before " << field.what;
    const std::vector<std::uint8_t> stored(setup.begin() + field.offset,
                                           setup.begin() + field.offset + field.bytes.size());
    EXPECT_EQ(stored, field.bytes) << field.what;
    covered = field.offset + field.bytes.size();
  }
  // The last entry ends at 28 + 36 = 64, so no byte of the record goes unchecked.
  EXPECT_EQ(covered, kRecordLength);
  // The same four bytes through the decoder: in Microsoft binary format the exponent stands in the
  // last byte, and 0x81 with an empty mantissa is 1.0.
  EXPECT_EQ(vx::getMbf(setup, 24), 1.0f);
}

// Density relative to sea level in the standard atmosphere, from pressure and temperature
// (the molar form: air's molar mass and the universal gas constant).
double standardDensityRatio(double feet) {
  const double g = 9.80665, molarMass = 0.0289644, gasConstant = 8.3144598;
  const double t0 = 288.15, lapse = 0.0065, tropopauseMetres = 11000.0;
  // The constants are in SI units, so the height has to be in metres before it meets the lapse
  // rate.
  const double metres = feet * 0.3048;
  // The exponent comes to about 5.256.
  const double powerLaw = g * molarMass / (gasConstant * lapse);
  const auto temperature = [&](double m) { return t0 - lapse * m; };
  const auto pressureRatio = [&](double m) { return std::pow(temperature(m) / t0, powerLaw); };
  // Density goes as pressure over temperature, hence the factor t0 / T. Heights below sea level
  // take this branch too, with a temperature above t0 and a ratio above 1.
  if (metres <= tropopauseMetres) return pressureRatio(metres) * t0 / temperature(metres);
  // Above 11000 m (about 36089 ft) the temperature stays at 216.65 K and the power law no longer
  // holds; pressure falls exponentially from its value at that height.
  const double tTropopause = temperature(tropopauseMetres);
  const double pressure =
      pressureRatio(tropopauseMetres) *
      std::exp(-g * molarMass * (metres - tropopauseMetres) / (gasConstant * tTropopause));
  return pressure * t0 / tTropopause;
}

// Entries are 500 ft apart and begin at -12000 ft: 0 ft gives 24, 10000 ft gives 44 and 59500 ft
// the last one, 143. Other heights are cut towards zero, so 10250 ft also gives 44.
int factorIndex(int feet) {
  return feet / 500 + 24;
}

TEST_F(SetupFileTest, AirspeedFactorIsOneAtSeaLevelAndRisesWithAltitude) {
  EXPECT_EQ(factorAt(factorIndex(0)), 1.0f);
  EXPECT_LT(factorAt(0), 1.0f) << "-12000 ft: denser than at sea level";
  for (int i = 1; i < 144; ++i)
    EXPECT_GT(factorAt(i), factorAt(i - 1)) << "entry " << i;
}

TEST_F(SetupFileTest, AirspeedFactorsMatchPublishedStandardDensities) {
  // Density ratios of the standard atmosphere as tabulated.
  const struct {
    int feet;
    double densityRatio;
  } published[] = {
      {5000, 0.8617},  {10000, 0.7385}, {15000, 0.6292}, {20000, 0.5328}, {25000, 0.4481},
      {30000, 0.3741}, {35000, 0.3099}, {40000, 0.2462}, {45000, 0.1936}, {50000, 0.1522},
  };
  for (const auto& entry : published) {
    // The factor is one over the root of the density ratio: at 10000 ft, 1 / sqrt(0.7385) is about
    // 1.164.
    EXPECT_NEAR(factorAt(factorIndex(entry.feet)), 1.0 / std::sqrt(entry.densityRatio), 0.001)
        << entry.feet << " ft";
  }
  EXPECT_NEAR(factorAt(factorIndex(10000)), 1.16, 0.005);
  EXPECT_NEAR(factorAt(factorIndex(40000)), 2.0, 0.02);
}

TEST_F(SetupFileTest, EveryAirspeedFactorFollowsTheStandardAtmosphere) {
  for (int i = 0; i < 144; ++i) {
    // The inverse of factorIndex.
    const int feet = (i - 24) * 500;
    const double expected = 1.0 / std::sqrt(standardDensityRatio(feet));
    // The tolerance is relative, so it grows with the factor: about 0.0001 at sea level and 0.0002
    // at 40000 ft, where the factor is near 2.
    EXPECT_NEAR(factorAt(i), expected, expected * 1e-4) << feet << " ft";
  }
}

// The expected identifiers carry their trailing blanks because the fields are compared at full
// width.
TEST_F(SetupFileTest, AircraftNamesAreStored) {
  const struct {
    int aircraft;
    const char* identifier;
    const char* description;
  } expected[] = {
      {1, "N4417T  ", "TRAINER 160HP"},
      {2, "N2238R  ", "COMPLEX 200HP"},
      {3, "N7762H  ", "HI-PERF 300HP"},
  };
  for (const auto& e : expected) {
    EXPECT_EQ(identifier(e.aircraft), e.identifier);
    EXPECT_EQ(description(e.aircraft), e.description);
  }
  EXPECT_EQ(record(10)[63], ' ') << "the unused last byte";
}

TEST_F(SetupFileTest, HeadingRowsAndValueRowsStandWhereThePlannerReadsThem) {
  for (int row = 0; row < kRowCount; ++row) {
    const bool heading = row == 0 || row == 6 || row == 17;
    // A label with a character in its first column marks a heading; value rows are indented.
    EXPECT_EQ(label(row)[0] != ' ', heading) << "row " << row << ": '" << label(row) << "'";
    const std::string text = label(row);
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; }))
        << "row " << row;
    EXPECT_NE(text.find_first_not_of(' '), std::string::npos) << "row " << row << " is blank";
  }
  EXPECT_EQ(label(0).substr(29), std::string(15, ' ')) << "row 0 is shown cut to 29 characters";
}

TEST_F(SetupFileTest, EveryAircraftIsComplete) {
  for (int aircraft = 1; aircraft <= kAircraftCount; ++aircraft) {
    SCOPED_TRACE("aircraft " + std::to_string(aircraft));
    EXPECT_GT(identifier(aircraft)[0], ' ');
    EXPECT_GT(description(aircraft)[0], ' ');
    // Heading rows are included, so their number fields must keep the same order.
    for (int row = 0; row < kRowCount; ++row) {
      EXPECT_LE(minimum(row), value(row, aircraft)) << "row " << row;
      EXPECT_LE(value(row, aircraft), maximum(row)) << "row " << row;
    }
  }
}

TEST_F(SetupFileTest, DepartureTemperatureIsSharedByTheThreeAircraft) {
  EXPECT_EQ(value(kDepartureTemperature, 2), value(kDepartureTemperature, 1));
  EXPECT_EQ(value(kDepartureTemperature, 3), value(kDepartureTemperature, 1));
}

// Whatever the pilot types within the limits, the planner's lines between sea level, break
// point and ceiling keep a length and its rates and flows stay positive.
TEST_F(SetupFileTest, LimitsKeepThePlannersDivisorsAwayFromZero) {
  // The highest break point is held against the lowest ceiling, so every permitted pair keeps a
  // distance, not just the shipped values.
  for (int breakRow : {kCruiseBreak, kClimbBreak}) {
    EXPECT_GT(minimum(breakRow), 0) << "row " << breakRow;
    EXPECT_LT(maximum(breakRow), minimum(kCeiling)) << "row " << breakRow;
  }
  for (int row : {kClimbRateSeaLevel, kClimbRateAtBreak, kCruiseFlowSeaLevel, kCruiseFlowAtBreak,
                  kFlowAtCeiling, kCruiseSpeedSeaLevel, kCruiseSpeedAtBreak, kClimbSpeedSeaLevel,
                  kClimbSpeedAtBreak, kSpeedAtCeiling}) {
    EXPECT_GT(minimum(row), 0) << "row " << row;
  }
  for (int row = 0; row < kRowCount; ++row)
    EXPECT_LE(minimum(row), maximum(row)) << "row " << row;
}

// The figures of each aircraft hang together as an aircraft's do: a row mixed up with another
// shows here.
TEST_F(SetupFileTest, AircraftFiguresAreThoseOfARealAircraft) {
  for (int a = 1; a <= kAircraftCount; ++a) {
    SCOPED_TRACE("aircraft " + std::to_string(a));
    const auto v = [&](int row) { return value(row, a); };
    // Rounds to the nearest table entry, since a break point need not be a multiple of 500 ft:
    // 7300 ft gives 15 + 24 = 39, the entry for 7500 ft.
    const auto factorAtFeet = [&](float feet) {
      return factorAt(static_cast<int>(std::lround(feet / 500.0f)) + 24);
    };
    EXPECT_GT(v(kCruiseSpeedSeaLevel), v(kClimbSpeedSeaLevel));
    EXPECT_LT(v(kCruiseSpeedAtBreak), v(kCruiseSpeedSeaLevel)) << "indicated speed falls";
    // Indicated speed times the factor is true speed. The sea level figure needs no conversion,
    // its factor being 1.
    EXPECT_GT(v(kCruiseSpeedAtBreak) * factorAtFeet(v(kCruiseBreak)), v(kCruiseSpeedSeaLevel))
        << "true speed rises up to the break point";
    EXPECT_LT(v(kSpeedAtCeiling), v(kCruiseSpeedAtBreak));
    EXPECT_LE(v(kSpeedAtCeiling), v(kClimbSpeedAtBreak));
    EXPECT_LE(v(kClimbSpeedAtBreak), v(kClimbSpeedSeaLevel));
    EXPECT_LT(v(kClimbRateAtBreak), v(kClimbRateSeaLevel));
    EXPECT_GT(v(kClimbRateAtBreak), 100) << "100 ft/min is the rate at the ceiling";
    EXPECT_LT(v(kCruiseBreak), v(kCeiling));
    EXPECT_LT(v(kClimbBreak), v(kCeiling));
    EXPECT_GT(v(kClimbFlowSeaLevel), v(kCruiseFlowSeaLevel)) << "full power burns more";
    EXPECT_LT(v(kClimbFlowAtBreak), v(kClimbFlowSeaLevel));
    EXPECT_LE(v(kCruiseFlowAtBreak), v(kCruiseFlowSeaLevel));
    EXPECT_LT(v(kFlowAtCeiling), v(kCruiseFlowAtBreak));
    // Fuel over fuel per hour gives hours: 50 units at 10 an hour would last 5 hours, within the
    // limits below.
    const float enduranceHours = v(kUsableFuel) / v(kCruiseFlowSeaLevel);
    EXPECT_GT(enduranceHours, 2.5f);
    EXPECT_LT(enduranceHours, 7.0f);
    EXPECT_LT(v(kStartTaxiFuel), v(kUsableFuel) / 10);
  }
}

}  // namespace
