/*
 * Converts between the 64-byte records of a setup file image and AircraftData, and answers
 * questions about the decoded data. Loading checks the image size and record 0 before any other
 * record is read; saving builds each record separately and copies it to its place. The decoder and
 * the encoders share the offsets below, so a layout change must be made on both sides. The
 * remaining functions look up airspeed factors, test an aircraft for completeness and gather one
 * aircraft's column into named parameters.
 */
#include "logic/planner/aircraft_data.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "kit/core/record_fields.h"

namespace vx::planner {
namespace {

constexpr std::string_view kSetupMagic = "VXS3";
constexpr std::size_t kRecordsFollowingOffset = 8;
constexpr std::size_t kHandOverLetterOffset = 14;
// One identifier and one description, 8 + 13 characters. Three of them take 63 of the record's 64
// bytes.
constexpr std::size_t kNameStride = 21;
// The values start right after the 44-character label; five singles of 4 bytes then end exactly at
// byte 64.
constexpr std::size_t kFirstValueOffset = 44;
constexpr std::size_t kSingleWidth = 4;

// The caller must have checked the image size: subspan and first do not report a record that lies
// beyond the end.
std::span<const std::uint8_t, kSetupFileRecordLength> recordAt(std::span<const std::uint8_t> image,
                                                               int record) {
  return image.subspan(static_cast<std::size_t>(record) * kSetupFileRecordLength)
      .first<kSetupFileRecordLength>();
}

// 144 / 16 = 9 records, numbers 1 to 9, which end just before the names in record 10.
int factorRecordCount() {
  return kAirspeedFactorCount / kFactorsPerRecord;
}

}  // namespace

bool textPresent(std::string_view text) {
  // The cast makes character codes above 127 compare as large values; as a signed char they would
  // be negative and count as absent.
  return !text.empty() && static_cast<unsigned char>(text.front()) > ' ';
}

bool isValueRow(const PerformanceItem& item) {
  return !textPresent(item.label);
}

bool isSpeedRow(int row) {
  return row == kCruiseSpeedSeaLevel || row == kCruiseSpeedAtBreak || row == kClimbSpeedSeaLevel ||
         row == kClimbSpeedAtBreak || row == kSpeedAtCeiling;
}

int aircraftColumn(std::int16_t selectedAircraft) {
  return selectedAircraft >= kFirstAircraftColumn && selectedAircraft <= kLastAircraftColumn
             ? selectedAircraft
             : kFirstAircraftColumn;
}

bool setupHeaderAcceptable(std::span<const std::uint8_t> record0, SetupHeaderUse use) {
  // The size comes first because the tests below read fixed offsets of the record.
  if (record0.size() < kSetupFileRecordLength) return false;
  if (getText(record0, 0, kSetupMagic.size()) != kSetupMagic) return false;
  if (getInt16(record0, kRecordsFollowingOffset) != kSetupRecordsFollowing) return false;
  // Only loading looks at the hand-over letter; a header that is refused here can still be
  // acceptable for saving.
  if (use == SetupHeaderUse::kLoad) {
    const std::uint8_t letter = record0[kHandOverLetterOffset];
    if (letter < '@' || letter > 'Z') return false;
  }
  return true;
}

std::optional<AircraftData> decodeAircraftData(std::span<const std::uint8_t> fileImage) {
  // This test must precede every recordAt call, including the one for the header.
  if (fileImage.size() < kSetupFileRecordCount * kSetupFileRecordLength) return std::nullopt;
  if (!setupHeaderAcceptable(recordAt(fileImage, 0), SetupHeaderUse::kLoad)) return std::nullopt;

  AircraftData data;
  for (int i = 0; i < kAirspeedFactorCount; ++i) {
    // Example: factor 35 lies in record 1 + 35 / 16 = 3 as entry 35 % 16 = 3, at byte 12.
    const auto record = recordAt(fileImage, kFirstFactorRecord + i / kFactorsPerRecord);
    data.airspeedFactor[i] =
        getMbf(record, kSingleWidth * static_cast<std::size_t>(i % kFactorsPerRecord));
  }
  const auto names = recordAt(fileImage, kAircraftNamesRecord);
  for (int a = 0; a < kAircraftCount; ++a) {
    // The third aircraft (a = 2) has its identifier at byte 42 and its description at byte 50.
    const std::size_t at = kNameStride * static_cast<std::size_t>(a);
    data.name[a].identifier = getText(names, at, kIdentifierWidth);
    data.name[a].description = getText(names, at + kIdentifierWidth, kDescriptionWidth);
  }
  for (int j = 0; j < kPerformanceItemCount; ++j) {
    const auto record = recordAt(fileImage, kFirstPerformanceItemRecord + j);
    PerformanceItem& item = data.item[j];
    item.label = getText(record, 0, kLabelWidth);
    for (int c = 0; c < kColumnCount; ++c)
      item.value[c] =
          getMbf(record, kFirstValueOffset + kSingleWidth * static_cast<std::size_t>(c));
  }
  return data;
}

// The record number is that of the file, not of the table: record 3 starts at factor (3 - 1) * 16
// = 32. A number outside 1 to 9 leads outside the table, where at() throws std::out_of_range.
SetupFileRecord encodeAirspeedFactorRecord(const AirspeedFactorTable& table, int record) {
  SetupFileRecord bytes{};
  const int first = (record - kFirstFactorRecord) * kFactorsPerRecord;
  for (int i = 0; i < kFactorsPerRecord; ++i)
    putMbf(bytes, kSingleWidth * static_cast<std::size_t>(i), table.at(first + i));
  return bytes;
}

SetupFileRecord encodeAircraftNamesRecord(const AircraftData& data) {
  SetupFileRecord bytes;
  bytes.fill(' ');  // the unused last byte is written as a blank
  for (int a = 0; a < kAircraftCount; ++a) {
    const std::size_t at = kNameStride * static_cast<std::size_t>(a);
    putText(bytes, at, kIdentifierWidth, data.name[a].identifier);
    putText(bytes, at + kIdentifierWidth, kDescriptionWidth, data.name[a].description);
  }
  return bytes;
}

// Label and values fill all 64 bytes, so nothing of the zeroed array remains between them.
SetupFileRecord encodePerformanceItemRecord(const PerformanceItem& item) {
  SetupFileRecord bytes{};
  putText(bytes, 0, kLabelWidth, item.label);
  for (int c = 0; c < kColumnCount; ++c)
    putMbf(bytes, kFirstValueOffset + kSingleWidth * static_cast<std::size_t>(c), item.value[c]);
  return bytes;
}

void encodeAircraftData(const AircraftData& data, std::span<std::uint8_t> fileImage) {
  // Checked before the first write, so an image that is too short is left unchanged when this
  // throws.
  if (fileImage.size() < kSetupFileRecordCount * kSetupFileRecordLength)
    throw std::length_error("a setup file image holds 32 records");
  const auto put = [&](int record, const SetupFileRecord& bytes) {
    auto target = fileImage.subspan(static_cast<std::size_t>(record) * kSetupFileRecordLength,
                                    kSetupFileRecordLength);
    std::copy(bytes.begin(), bytes.end(), target.begin());
  };
  for (int r = 0; r < factorRecordCount(); ++r)
    put(kFirstFactorRecord + r,
        encodeAirspeedFactorRecord(data.airspeedFactor, kFirstFactorRecord + r));
  put(kAircraftNamesRecord, encodeAircraftNamesRecord(data));
  for (int j = 0; j < kPerformanceItemCount; ++j)
    put(kFirstPerformanceItemRecord + j, encodePerformanceItemRecord(data.item[j]));
}

// Example: 1250 feet is 2.5 steps, rounded to 3, so entry 27; -250 feet rounds to -1, so entry 23.
// The table therefore answers for altitudes above -12250 and below 59750 feet.
std::optional<int> airspeedFactorIndex(float densityAltitudeFeet) {
  const double steps = static_cast<double>(densityAltitudeFeet) / kFeetPerFactorStep;
  // Halfway cases (odd multiples of 250 feet) round away from zero. Anything far outside
  // the table, infinities and NaN included, is refused before it becomes an integer.
  if (!(std::fabs(steps) <= kAirspeedFactorCount)) return std::nullopt;
  const int index = static_cast<int>(std::round(steps)) + kAirspeedFactorOffset;
  // The test above still lets through steps from -144 to 144, more than the table covers once the
  // offset of 24 is added.
  if (index < 0 || index >= kAirspeedFactorCount) return std::nullopt;
  return index;
}

float airspeedFactor(const AirspeedFactorTable& table, float densityAltitudeFeet) {
  const auto index = airspeedFactorIndex(densityAltitudeFeet);
  // A returned 0 stands for "no factor". A caller that must tell this apart from a real speed asks
  // airspeedFactorIndex, as computeCruise does.
  return index ? table[*index] : 0.0f;
}

float standardDepartureTemperature(float departureElevationFeet) {
  // Adding 0.5 before floor rounds to the nearest degree. Example: at 1000 feet 59 - 3.6 = 55.4
  // becomes 55.
  return std::floor(kStandardSeaLevelTemperature -
                    kStandardLapseRatePerFoot * departureElevationFeet + 0.5f);
}

void setDepartureTemperature(AircraftData& data, float degreesFahrenheit) {
  // Columns 0 and 1 hold the limits of the row and stay as they are.
  for (int c = kFirstAircraftColumn; c <= kLastAircraftColumn; ++c)
    data.item[kDepartureTemperature].value[c] = degreesFahrenheit;
}

// The column must be 2 to 4, as aircraftColumn returns it; nameOf does not check it. The names are
// tested before the rows, so the result is the first gap in that order.
std::optional<int> firstIncompleteItem(const AircraftData& data, int column) {
  const AircraftName& name = data.nameOf(column);
  if (!textPresent(name.identifier)) return kIdentifierItem;
  if (!textPresent(name.description)) return kDescriptionItem;
  for (int j = 0; j < kPerformanceItemCount; ++j) {
    // Every row is tested, whatever its label says, and both limits themselves are allowed. A row
    // whose five values are all 0 passes.
    const auto& v = data.item[j].value;
    // Written so that a NaN (never stored by an MBF field, but cheap to refuse) fails too.
    if (!(v[column] >= v[kMinimumColumn] && v[column] <= v[kMaximumColumn])) return j;
  }
  return std::nullopt;
}

// Copies without checking, so firstIncompleteItem should have returned nothing for this column
// beforehand. Rows 0, 6 and 17 have no field here. A column of 0 or 1 would yield the limits
// instead of an aircraft.
AircraftParameters workingParameters(const AircraftData& data, int column) {
  const auto p = [&](PerformanceRow row) { return data.item[row].value[column]; };
  AircraftParameters a;
  a.cruiseSpeedSeaLevel = p(kCruiseSpeedSeaLevel);
  a.cruiseFuelFlowSeaLevel = p(kCruiseFuelFlowSeaLevel);
  a.cruiseBreakAltitude = p(kCruiseBreakAltitude);
  a.cruiseSpeedAtBreak = p(kCruiseSpeedAtBreak);
  a.cruiseFuelFlowAtBreak = p(kCruiseFuelFlowAtBreak);
  a.climbSpeedSeaLevel = p(kClimbSpeedSeaLevel);
  a.climbRateSeaLevel = p(kClimbRateSeaLevel);
  a.climbFuelFlowSeaLevel = p(kClimbFuelFlowSeaLevel);
  a.climbBreakAltitude = p(kClimbBreakAltitude);
  a.climbSpeedAtBreak = p(kClimbSpeedAtBreak);
  a.climbRateAtBreak = p(kClimbRateAtBreak);
  a.climbFuelFlowAtBreak = p(kClimbFuelFlowAtBreak);
  a.ceilingAltitude = p(kCeilingAltitude);
  a.speedAtCeiling = p(kSpeedAtCeiling);
  a.fuelFlowAtCeiling = p(kFuelFlowAtCeiling);
  a.usableFuel = p(kUsableFuel);
  a.startTaxiFuel = p(kStartTaxiFuel);
  a.departureTemperature = p(kDepartureTemperature);
  return a;
}

}  // namespace vx::planner
