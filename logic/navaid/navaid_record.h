// The 32-byte navaid record shared by the navaid file, the trips and the flight log, the key
// by which trips name a navaid, and the conversion from the earlier record layout.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "kit/core/record_fields.h"

namespace vx {

inline constexpr int kNavaidRecordLength = 32;
inline constexpr std::size_t kNavaidNameLength = 12;
inline constexpr std::size_t kNavaidIdentifierLength = 4;
inline constexpr std::size_t kWaypointKeyLength = 13;        // name and the identifier's first byte
inline constexpr std::size_t kNameAndIdentifierLength = 16;  // name and the whole identifier

// Stored for latitude, longitude, variation and elevation that were never entered.
inline constexpr std::int16_t kNotKnown = -9900;
inline constexpr float kMaxKnownLatitude = 90.0f;
inline constexpr float kMaxKnownLongitude = 180.0f;
inline constexpr std::int16_t kMaxKnownVariationMinutes = 5400;
inline constexpr std::int16_t kLowestKnownElevationFeet = -211;
// The highest elevation the navaid screen and the import give a navaid.
inline constexpr std::int16_t kHighestEnteredElevationFeet = 12999;

// Frequency codes: NDB kHz, or VHF MHz x 80, the VHF ones on the 0.025 MHz raster.
inline constexpr std::int16_t kNoFrequency = 0;
inline constexpr std::int16_t kLowestNdbCode = 180;
inline constexpr std::int16_t kHighestNdbCode = 1699;
inline constexpr std::int16_t kLowestVhfCode = 8640;    // 108.000 MHz
inline constexpr std::int16_t kHighestVhfCode = 10878;  // 135.975 MHz
inline constexpr int kVhfCodesPerMhz = 80;
inline constexpr int kVhfCodesPerRasterStep = 2;
inline constexpr float kLowestVhfMhz = static_cast<float>(kLowestVhfCode) / kVhfCodesPerMhz;
inline constexpr float kHighestVhfMhz = static_cast<float>(kHighestVhfCode) / kVhfCodesPerMhz;

enum class FrequencyBand { kNone, kNdb, kVhf };
// 8640 and above read as VHF, 180 to 8639 as NDB, anything else as no frequency.
FrequencyBand frequencyBand(std::int16_t code);

using NavaidBytes = std::array<std::uint8_t, kNavaidRecordLength>;
using WaypointKey = std::array<std::uint8_t, kWaypointKeyLength>;
using NameAndIdentifier = std::array<std::uint8_t, kNameAndIdentifierLength>;

// The record is kept as its stored bytes, so that copying it to a file or comparing keys is
// exact; the accessors read and write the fields at their offsets. Default: emptyNavaid.
class NavaidRecord {
 public:
  NavaidRecord();
  // From exactly kNavaidRecordLength bytes (std::invalid_argument otherwise).
  static NavaidRecord fromBytes(ConstRecordBytes bytes);
  const NavaidBytes& bytes() const { return bytes_; }

  std::string name() const;  // 12 bytes as stored
  void setName(std::string_view name);
  std::string identifier() const;  // 4 bytes as stored, type marker included
  // Stores the 4 bytes as given; placeIdentifier gives them from what the pilot typed.
  void setIdentifier(std::string_view identifier);
  NameAndIdentifier nameAndIdentifier() const;
  void setNameAndIdentifier(const NameAndIdentifier& value);
  WaypointKey waypointKey() const;

  float latitude() const;  // degrees, north positive
  void setLatitude(float degrees);
  float longitude() const;  // degrees, west positive
  void setLongitude(float degrees);
  std::int16_t variation() const;  // whole minutes, west positive
  void setVariation(std::int16_t minutes);
  std::int16_t elevation() const;  // feet
  void setElevation(std::int16_t feet);
  std::int16_t frequency1() const;
  void setFrequency1(std::int16_t code);
  std::int16_t frequency2() const;
  void setFrequency2(std::int16_t code);

  bool latitudeKnown() const;
  bool longitudeKnown() const;
  bool variationKnown() const;
  bool elevationKnown() const;

  bool operator==(const NavaidRecord&) const = default;

 private:
  NavaidBytes bytes_{};
};

inline NavaidRecord emptyNavaid() {
  return NavaidRecord();
}

// The 4 stored identifier bytes for 0 to 4 typed characters: 4 characters, or a first one that
// is not a digit or capital letter (a type marker such as "*" or "#"), from the first byte;
// 1 to 3 plain characters after a blank; nothing typed, 4 blanks.
std::string placeIdentifier(std::string_view typed);
// The 16-byte value of the name dialogue: the name blank padded to 12, the placed identifier.
NameAndIdentifier makeNameAndIdentifier(std::string_view name, std::string_view typedIdentifier);

// A record of the earlier navaid file layout (name, then MBF longitude, latitude, variation in
// degrees, elevation in feet, frequency in MHz or kHz) in the current layout. Needs 32 bytes.
NavaidRecord convertEarlierNavaid(ConstRecordBytes earlier);

// Nearest integer, halves away from zero, clamped to the int16 range (NaN gives 0).
std::int16_t roundToInt16(double value);

}  // namespace vx
