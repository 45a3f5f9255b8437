// The planner's three aircraft and the airspeed factor table, as held in records 1..31 of
// the setup control file: decoding, encoding and the pure checks on them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vx::planner {

inline constexpr std::size_t kSetupFileRecordLength = 64;
inline constexpr int kSetupFileRecordCount = 32;  // the setup record and the 31 that follow
inline constexpr std::int16_t kSetupRecordsFollowing = 31;
inline constexpr int kFirstFactorRecord = 1;
inline constexpr int kFactorsPerRecord = 16;
inline constexpr int kAircraftNamesRecord = 10;
inline constexpr int kFirstPerformanceItemRecord = 11;

inline constexpr int kAirspeedFactorCount = 144;
inline constexpr int kAirspeedFactorOffset = 24;  // the entry of density altitude 0
inline constexpr float kFeetPerFactorStep = 500.0f;

inline constexpr int kAircraftCount = 3;
inline constexpr int kPerformanceItemCount = 21;
inline constexpr std::size_t kLabelWidth = 44;
inline constexpr std::size_t kIdentifierWidth = 8;
inline constexpr std::size_t kDescriptionWidth = 13;

// Columns of a performance item row.
inline constexpr int kMinimumColumn = 0;
inline constexpr int kMaximumColumn = 1;
inline constexpr int kFirstAircraftColumn = 2;
inline constexpr int kLastAircraftColumn = 4;
inline constexpr int kColumnCount = 5;

// Items of the aircraft screen besides the rows 0..20.
inline constexpr int kDescriptionItem = -2;
inline constexpr int kIdentifierItem = -1;

// The meaning of each row, whatever its label says. Speeds are indicated airspeeds in mph,
// altitudes density altitudes in feet, flows per hour, the temperature degrees Fahrenheit.
enum PerformanceRow : int {
  kCruiseSpeedSeaLevel = 1,
  kCruiseFuelFlowSeaLevel = 2,
  kCruiseBreakAltitude = 3,
  kCruiseSpeedAtBreak = 4,
  kCruiseFuelFlowAtBreak = 5,
  kClimbSpeedSeaLevel = 7,
  kClimbRateSeaLevel = 8,  // feet per minute, as is kClimbRateAtBreak
  kClimbFuelFlowSeaLevel = 9,
  kClimbBreakAltitude = 10,
  kClimbSpeedAtBreak = 11,
  kClimbRateAtBreak = 12,
  kClimbFuelFlowAtBreak = 13,
  kCeilingAltitude = 14,
  kSpeedAtCeiling = 15,
  kFuelFlowAtCeiling = 16,
  kUsableFuel = 18,
  kStartTaxiFuel = 19,
  kDepartureTemperature = 20,
};

using SetupFileRecord = std::array<std::uint8_t, kSetupFileRecordLength>;
// Entry i: indicated to true airspeed at density altitude (i - 24) * 500 feet.
using AirspeedFactorTable = std::array<float, kAirspeedFactorCount>;

struct AircraftName {
  std::string identifier;   // kIdentifierWidth characters as stored
  std::string description;  // kDescriptionWidth characters as stored
};

struct PerformanceItem {
  std::string label;  // kLabelWidth characters; a value row begins with a blank
  std::array<float, kColumnCount> value{};
};

struct AircraftData {
  AirspeedFactorTable airspeedFactor{};
  std::array<AircraftName, kAircraftCount> name;  // aircraft 1..3
  std::array<PerformanceItem, kPerformanceItemCount> item;

  AircraftName& nameOf(int column) { return name[column - kFirstAircraftColumn]; }
  const AircraftName& nameOf(int column) const { return name[column - kFirstAircraftColumn]; }
};

// The rows the computations take from the chosen aircraft.
struct AircraftParameters {
  float cruiseSpeedSeaLevel = 0;
  float cruiseFuelFlowSeaLevel = 0;
  float cruiseBreakAltitude = 0;
  float cruiseSpeedAtBreak = 0;
  float cruiseFuelFlowAtBreak = 0;
  float climbSpeedSeaLevel = 0;
  float climbRateSeaLevel = 0;
  float climbFuelFlowSeaLevel = 0;
  float climbBreakAltitude = 0;
  float climbSpeedAtBreak = 0;
  float climbRateAtBreak = 0;
  float climbFuelFlowAtBreak = 0;
  float ceilingAltitude = 0;
  float speedAtCeiling = 0;
  float fuelFlowAtCeiling = 0;
  float usableFuel = 0;
  float startTaxiFuel = 0;
  float departureTemperature = 0;
};

// A name or description counts as present when its first character lies above the blank; a
// label so marks a heading row.
bool textPresent(std::string_view text);
bool isValueRow(const PerformanceItem& item);
bool isSpeedRow(int row);

// The column 2..4 named by the setup record's selectedAircraft; any other value gives 2.
int aircraftColumn(std::int16_t selectedAircraft);

enum class SetupHeaderUse {
  kLoad,  // the hand-over letter must lie in "@".."Z" too
  kSave,
};
// Record 0 as the planner needs it: magic "VXS3" and 31 records following.
bool setupHeaderAcceptable(std::span<const std::uint8_t> record0, SetupHeaderUse use);

// Records 1..31 of a setup file image (record r at byte 64 * r). Nothing when the image is
// shorter than 32 records or its record 0 is not acceptable for loading.
std::optional<AircraftData> decodeAircraftData(std::span<const std::uint8_t> fileImage);

SetupFileRecord encodeAirspeedFactorRecord(const AirspeedFactorTable& table, int record);
SetupFileRecord encodeAircraftNamesRecord(const AircraftData& data);
SetupFileRecord encodePerformanceItemRecord(const PerformanceItem& item);
// Writes records 1..31 into an image of at least 32 records; record 0 is left alone.
void encodeAircraftData(const AircraftData& data, std::span<std::uint8_t> fileImage);

// The factor at the table index nearest to densityAltitude / 500, plus 24; 0 when that
// index lies outside the table (or the altitude is not a number).
float airspeedFactor(const AirspeedFactorTable& table, float densityAltitudeFeet);
std::optional<int> airspeedFactorIndex(float densityAltitudeFeet);

// The standard atmosphere: its sea-level temperature and its fall with height, in degrees
// Fahrenheit and degrees Fahrenheit per foot.
inline constexpr float kStandardSeaLevelTemperature = 59.0f;
inline constexpr float kStandardLapseRatePerFoot = 0.0036f;

// Standard temperature at the departure field, whole degrees Fahrenheit.
float standardDepartureTemperature(float departureElevationFeet);
// One value shared by the three aircraft.
void setDepartureTemperature(AircraftData& data, float degreesFahrenheit);

// The answer to a computation with an aircraft that is not complete.
inline constexpr std::string_view kMissingDataMessage = "Missing data; can't compute flight plan.";

// The first item of the aircraft that keeps it from being complete: kIdentifierItem,
// kDescriptionItem or a row 0..20 whose value lies outside its limits; nothing when complete.
std::optional<int> firstIncompleteItem(const AircraftData& data, int column);

AircraftParameters workingParameters(const AircraftData& data, int column);

}  // namespace vx::planner
