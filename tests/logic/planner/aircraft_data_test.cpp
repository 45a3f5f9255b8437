/*
 * Checks the aircraft setup data: decoding and encoding its file of 64-byte records, and the
 * calculations and checks made on the decoded values. SetupImage writes a complete file image by
 * hand at fixed offsets, so the decoder is tested against the layout itself and not against the
 * encoder. The three aircraft are addressed by columns 2 to 4 throughout, because columns 0 and 1
 * of an item hold its minimum and maximum. The remaining tests fill tables or AircraftData
 * directly and need no image.
 */
#include "logic/planner/aircraft_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "kit/core/record_fields.h"

namespace vx::planner {
namespace {

constexpr std::size_t kRecord = 64;

// A setup file image written by hand: record r at 64 * r, factors 16 to a record, names in
// record 10, item j in record 11 + j.
class SetupImage : public ::testing::Test {
 protected:
  SetupImage() : image_(32 * kRecord, ' ') {
    putText(record(0), 0, 4, "VXS3");
    // The number of records that follow record 0; a file with another number here is refused.
    putInt16(record(0), 8, 31);
    record(0)[14] = '@';
    // The 144 factors fill records 1 to 9. Entry 17, for example, lies in record 2 at offset 4 and
    // has the value 0.5 + 17 * 0.25 = 4.75.
    for (int i = 0; i < 144; ++i)
      putMbf(record(1 + i / 16), 4 * static_cast<std::size_t>(i % 16),
             0.5f + 0.25f * static_cast<float>(i));
    // Each name takes 21 bytes, 8 of identifier and 13 of description. Three of them use 63 bytes,
    // which leaves the last byte of the record blank.
    putText(record(10), 0, 21, "N12345  CESSNA 172   ");
    putText(record(10), 21, 21, "        PIPER ARCHER ");
    putText(record(10), 42, 21, "D-EFGH  BONANZA A36  ");
    for (int j = 0; j < 21; ++j) {
      // The first character of the label tells the row types apart: a leading blank marks a value
      // row, a letter a heading. Items 0, 6, 12 and 18 are headings here.
      putText(record(11 + j), 0, 44, (j % 6 == 0 ? "GROUP " : " ITEM ") + std::to_string(j));
      putMbf(record(11 + j), 44, 0);     // minimum
      putMbf(record(11 + j), 48, 1000);  // maximum
      for (int a = 0; a < 3; ++a)
        putMbf(record(11 + j), 52 + 4 * static_cast<std::size_t>(a),
               100.0f * static_cast<float>(a) + static_cast<float>(j));
    }
  }

  // The span points into image_, so it must not be used after the vector has been reallocated; r
  // has to be between 0 and 31.
  std::span<std::uint8_t> record(int r) {
    return std::span<std::uint8_t>(image_).subspan(static_cast<std::size_t>(r) * kRecord, kRecord);
  }

  std::vector<std::uint8_t> image_;
};

TEST_F(SetupImage, FactorsAreReadSixteenToARecordInOffsetOrder) {
  const auto data = decodeAircraftData(image_);
  ASSERT_TRUE(data);
  // Entries 15, 16 and 17 straddle the first record boundary, and 143 is the last factor.
  for (int i : {0, 15, 16, 17, 24, 127, 143})
    EXPECT_FLOAT_EQ(data->airspeedFactor[i], 0.5f + 0.25f * static_cast<float>(i)) << "entry " << i;
}

TEST_F(SetupImage, NamesAndItemsAreReadAtTheirOffsets) {
  const auto data = decodeAircraftData(image_);
  ASSERT_TRUE(data);
  // nameOf takes the same column numbers as the item values, so 2 is the first aircraft.
  EXPECT_EQ(data->nameOf(2).identifier, "N12345  ");
  EXPECT_EQ(data->nameOf(2).description, "CESSNA 172   ");
  EXPECT_EQ(data->nameOf(3).identifier, "        ");
  EXPECT_EQ(data->nameOf(4).description, "BONANZA A36  ");
  EXPECT_EQ(data->item[7].label, std::string(" ITEM 7") + std::string(37, ' '));
  EXPECT_FLOAT_EQ(data->item[7].value[kMinimumColumn], 0);
  EXPECT_FLOAT_EQ(data->item[7].value[kMaximumColumn], 1000);
  EXPECT_FLOAT_EQ(data->item[7].value[2], 7);
  EXPECT_FLOAT_EQ(data->item[7].value[4], 207);
  EXPECT_FALSE(isValueRow(data->item[6]));
  EXPECT_TRUE(isValueRow(data->item[7]));
}

TEST_F(SetupImage, EncodingWritesRecordsOneToThirtyOneAsTheyWereRead) {
  const auto data = decodeAircraftData(image_);
  ASSERT_TRUE(data);
  // The filler differs from the blanks in the image, so any byte the encoder skips in records 1 to
  // 31, or wrongly writes in record 0, shows up.
  std::vector<std::uint8_t> copy(32 * kRecord, 0xAA);
  encodeAircraftData(*data, copy);
  for (std::size_t i = 0; i < kRecord; ++i)
    ASSERT_EQ(copy[i], 0xAA) << "record 0 must be left alone";
  EXPECT_TRUE(std::equal(copy.begin() + kRecord, copy.end(), image_.begin() + kRecord));
}

TEST_F(SetupImage, SavedNamesAndItemsLandInTheirRecords) {
  auto data = decodeAircraftData(image_);
  ASSERT_TRUE(data);
  data->nameOf(3).identifier = "N9876";
  // Column 3 is stored at 44 + 4 * 3 = 56, the offset read back below; item 12 belongs to record
  // 11 + 12 = 23.
  data->item[12].value[3] = 555;
  const SetupFileRecord names = encodeAircraftNamesRecord(*data);
  EXPECT_EQ(getText(names, 21, 8), "N9876   ");
  EXPECT_EQ(names[63], ' ');
  const SetupFileRecord item = encodePerformanceItemRecord(data->item[12]);
  EXPECT_EQ(getText(item, 0, 44), getText(record(23), 0, 44));
  EXPECT_FLOAT_EQ(getMbf(item, 56), 555);
}

// Marker and record count must be right for both uses, while the letter at offset 14 matters just
// for loading, where it must lie from "@" to "Z". The characters "?" and "[" are the direct
// neighbours of that range.
TEST_F(SetupImage, RecordZeroDecidesWhetherTheFileIsUsable) {
  struct Case {
    const char* what;
    std::size_t offset;
    std::uint8_t value;
    bool load;
    bool save;
  };
  for (const Case& c :
       {Case{"as shipped", 0, 'V', true, true}, Case{"30 records following", 8, 30, false, false},
        Case{"navaid magic", 2, 'N', false, false}, Case{"letter Z", 14, 'Z', true, true},
        Case{"letter [", 14, '[', false, true}, Case{"letter ?", 14, '?', false, true},
        Case{"lower-case letter", 14, 'f', false, true}}) {
    SCOPED_TRACE(c.what);
    auto changed = image_;
    changed[c.offset] = c.value;
    EXPECT_EQ(setupHeaderAcceptable(changed, SetupHeaderUse::kLoad), c.load);
    EXPECT_EQ(setupHeaderAcceptable(changed, SetupHeaderUse::kSave), c.save);
    EXPECT_EQ(decodeAircraftData(changed).has_value(), c.load);
  }
}

TEST_F(SetupImage, AFileOfFewerThanThirtyTwoRecordsIsRefused) {
  // One byte less than 32 whole records is enough for refusal.
  image_.resize(32 * kRecord - 1);
  EXPECT_FALSE(decodeAircraftData(image_));
}

// Selections outside 2 to 4, negative ones included, are treated as aircraft 2, so the result can
// be used as a column index.
TEST(AircraftColumn, FallsBackToTheFirstAircraft) {
  for (auto [selected, column] : {std::pair{2, 2}, {3, 3}, {4, 4}, {1, 2}, {5, 2}, {-1, 2}})
    EXPECT_EQ(aircraftColumn(static_cast<std::int16_t>(selected)), column) << selected;
}

TEST(SpeedRows, AreTheFiveIndicatedAirspeeds) {
  for (int row = 0; row < kPerformanceItemCount; ++row) {
    const bool speed = row == 1 || row == 4 || row == 7 || row == 11 || row == 15;
    EXPECT_EQ(isSpeedRow(row), speed) << row;
  }
}

// Altitude 0 is entry 24 and halves round away from zero: 250 ft gives 25 and -250 ft gives 23.
// The top entry is 59500 / 500 + 24 = 143, and 59750 would round to 144 and has no index. Huge,
// infinite and NaN altitudes must be caught before conversion to int.
TEST(AirspeedFactorIndex, IsTheNearestStepOf500FeetFromEntry24) {
  struct Case {
    float feet;
    std::optional<int> index;
  };
  for (const Case& c :
       {Case{0, 24}, Case{249, 24}, Case{250, 25}, Case{-250, 23}, Case{-249, 24}, Case{2000, 28},
        Case{59500, 143}, Case{59749, 143}, Case{59750, std::nullopt}, Case{-12000, 0},
        Case{-12249, 0}, Case{-12250, std::nullopt}, Case{1e30f, std::nullopt},
        Case{std::numeric_limits<float>::infinity(), std::nullopt},
        Case{std::numeric_limits<float>::quiet_NaN(), std::nullopt}}) {
    SCOPED_TRACE(c.feet);
    EXPECT_EQ(airspeedFactorIndex(c.feet), c.index);
  }
}

TEST(AirspeedFactor, IsZeroOutsideTheTable) {
  AirspeedFactorTable t;
  // The value encodes its own index, so 1.024 proves that entry 24 was used.
  for (int i = 0; i < kAirspeedFactorCount; ++i)
    t[i] = 1.0f + static_cast<float>(i) / 1000.0f;
  EXPECT_FLOAT_EQ(airspeedFactor(t, 0), 1.024f);
  EXPECT_FLOAT_EQ(airspeedFactor(t, 59500), 1.143f);
  EXPECT_FLOAT_EQ(airspeedFactor(t, 60000), 0);
  EXPECT_FLOAT_EQ(airspeedFactor(t, -13000), 0);
}

TEST(DepartureTemperature, IsTheStandardTemperatureAtTheField) {
  // INT(59 - 0.0036 e + 0.5): 5280 ft -> INT(40.492) = 40; 1000 ft -> INT(55.9) = 55;
  // -211 ft -> INT(60.26) = 60.
  for (auto [feet, degrees] : {std::pair{5280.0f, 40.0f},
                               {0.0f, 59.0f},
                               {1000.0f, 55.0f},
                               {-211.0f, 60.0f},
                               {10000.0f, 23.0f}})
    EXPECT_FLOAT_EQ(standardDepartureTemperature(feet), degrees) << feet;
}

TEST(DepartureTemperature, IsOneValueForAllThreeAircraft) {
  AircraftData data;
  // The two limits come first and must survive; the three aircraft values differ beforehand so
  // that a column left unset is noticed.
  data.item[kDepartureTemperature].value = {-40, 120, 50, 60, 70};
  setDepartureTemperature(data, 40);
  EXPECT_FLOAT_EQ(data.item[kDepartureTemperature].value[kMinimumColumn], -40);
  EXPECT_FLOAT_EQ(data.item[kDepartureTemperature].value[kMaximumColumn], 120);
  for (int c = 2; c <= 4; ++c)
    EXPECT_FLOAT_EQ(data.item[kDepartureTemperature].value[c], 40);
}

class Completeness : public ::testing::Test {
 protected:
  Completeness() {
    data_.nameOf(3) = {"N12345  ", "CESSNA 172   "};
    // With limits of 10 and 20, the value 15 in column 3 passes, while the zeros in columns 2 and
    // 4 fail.
    for (PerformanceItem& item : data_.item)
      item.value = {10, 20, 0, 15, 0};  // only aircraft 2 (column 3) is within limits
  }
  AircraftData data_;
};

TEST_F(Completeness, ACompleteAircraftHasNoMissingItem) {
  EXPECT_EQ(firstIncompleteItem(data_, 3), std::nullopt);
  data_.item[5].value[3] = 10;  // the limits themselves are acceptable
  data_.item[6].value[3] = 20;
  EXPECT_EQ(firstIncompleteItem(data_, 3), std::nullopt);
}

// The identifier is checked first, then the description, then the items by row number. Rows 17 and
// 18 are both out of range below, one under the minimum and one over the maximum, and the lower
// row is reported.
TEST_F(Completeness, TheFirstMissingItemIsNamedInScreenOrder) {
  EXPECT_EQ(firstIncompleteItem(data_, 2), kIdentifierItem);  // blank name, bad values

  data_.nameOf(3).description = "             ";
  EXPECT_EQ(firstIncompleteItem(data_, 3), kDescriptionItem);

  data_.nameOf(3).description = "CESSNA 172   ";
  data_.item[17].value[3] = 9.99f;  // a heading row's value counts as well
  data_.item[18].value[3] = 21;
  EXPECT_EQ(firstIncompleteItem(data_, 3), 17);
}

TEST_F(Completeness, ABlankOrControlCharacterIdentifierIsNoName) {
  // A leading blank or tab is enough to reject the identifier, even with letters after it. The
  // empty string must be handled without reading a first character.
  for (const char* identifier : {"        ", " N12345 ", "\tN12345 ", ""}) {
    data_.nameOf(3).identifier = identifier;
    EXPECT_EQ(firstIncompleteItem(data_, 3), kIdentifierItem) << '"' << identifier << '"';
  }
}

TEST(WorkingParameters, TakeEachRowOfTheChosenColumn) {
  AircraftData data;
  // Values are 1000 * (column - 1) + row, so each one tells where it came from: 2011 is column 3,
  // row 11. A swapped row or a wrong column changes the number.
  for (int j = 0; j < kPerformanceItemCount; ++j)
    data.item[j].value = {0, 0, 1000.0f + static_cast<float>(j), 2000.0f + static_cast<float>(j),
                          3000.0f + static_cast<float>(j)};
  const AircraftParameters p = workingParameters(data, 3);
  EXPECT_FLOAT_EQ(p.cruiseSpeedSeaLevel, 2001);
  EXPECT_FLOAT_EQ(p.cruiseFuelFlowSeaLevel, 2002);
  EXPECT_FLOAT_EQ(p.cruiseBreakAltitude, 2003);
  EXPECT_FLOAT_EQ(p.cruiseSpeedAtBreak, 2004);
  EXPECT_FLOAT_EQ(p.cruiseFuelFlowAtBreak, 2005);
  EXPECT_FLOAT_EQ(p.climbSpeedSeaLevel, 2007);
  EXPECT_FLOAT_EQ(p.climbRateSeaLevel, 2008);
  EXPECT_FLOAT_EQ(p.climbFuelFlowSeaLevel, 2009);
  EXPECT_FLOAT_EQ(p.climbBreakAltitude, 2010);
  EXPECT_FLOAT_EQ(p.climbSpeedAtBreak, 2011);
  EXPECT_FLOAT_EQ(p.climbRateAtBreak, 2012);
  EXPECT_FLOAT_EQ(p.climbFuelFlowAtBreak, 2013);
  EXPECT_FLOAT_EQ(p.ceilingAltitude, 2014);
  EXPECT_FLOAT_EQ(p.speedAtCeiling, 2015);
  EXPECT_FLOAT_EQ(p.fuelFlowAtCeiling, 2016);
  EXPECT_FLOAT_EQ(p.usableFuel, 2018);
  EXPECT_FLOAT_EQ(p.startTaxiFuel, 2019);
  EXPECT_FLOAT_EQ(p.departureTemperature, 2020);
}

}  // namespace
}  // namespace vx::planner
