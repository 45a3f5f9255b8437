/*
 * Holds a navaid as its 32 stored bytes: a getter decodes its field from them and a setter encodes
 * into them, so no decoded copy can fall out of step. Name and identifier lie side by side at the
 * start, which lets both search keys be plain copies of the leading bytes. Setters take values
 * unchecked; the Known methods and frequencyBand judge them on reading. A record of the earlier
 * layout is converted by copying its coordinates as bytes and recoding its other fields through
 * the setters.
 */
#include "logic/navaid/navaid_record.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace vx {
namespace {

constexpr std::size_t kNameOffset = 0;
constexpr std::size_t kIdentifierOffset = 12;
constexpr std::size_t kLatitudeOffset = 16;
constexpr std::size_t kLongitudeOffset = 20;
constexpr std::size_t kVariationOffset = 24;
constexpr std::size_t kElevationOffset = 26;
constexpr std::size_t kFrequency1Offset = 28;
constexpr std::size_t kFrequency2Offset = 30;

// The earlier layout: the name, then five MBF singles.
constexpr std::size_t kEarlierLongitudeOffset = 12;
// Latitude comes after longitude here, the reverse of the current layout, so the two cannot be
// copied as one block of 8 bytes.
constexpr std::size_t kEarlierLatitudeOffset = 16;
constexpr std::size_t kEarlierVariationOffset = 20;
constexpr std::size_t kEarlierElevationOffset = 24;
constexpr std::size_t kEarlierFrequencyOffset = 28;

// The earlier layout's NDB band starts at 200 kHz.
constexpr float kEarlierLowestNdbKhz = 200.0f;

bool isPlainCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

// Turns a frequency in kHz or MHz into a code, the band chosen by its size: 350 stays 350, and
// 110.5 becomes 110.5 x 80 = 8840. A value outside both ranges, NaN included, gives kNoFrequency.
std::int16_t earlierFrequencyCode(float frequency) {
  if (frequency >= kEarlierLowestNdbKhz && frequency <= kHighestNdbCode) {
    return roundToInt16(frequency);
  }
  if (frequency >= kLowestVhfMhz && frequency <= kHighestVhfMhz) {
    return roundToInt16(static_cast<double>(frequency * kVhfCodesPerMhz));
  }
  return kNoFrequency;
}

}  // namespace

FrequencyBand frequencyBand(std::int16_t code) {
  if (code >= kLowestVhfCode) return FrequencyBand::kVhf;
  if (code >= kLowestNdbCode) return FrequencyBand::kNdb;
  return FrequencyBand::kNone;
}

std::int16_t roundToInt16(double value) {
  // NaN has to be caught first, since clamp would let it through and converting it to an integer
  // is undefined.
  if (std::isnan(value)) return 0;
  const double rounded = std::round(value);
  constexpr double kLow = std::numeric_limits<std::int16_t>::min();
  constexpr double kHigh = std::numeric_limits<std::int16_t>::max();
  // The clamp comes before the cast because an out-of-range conversion is undefined as well; 40000
  // becomes 32767.
  return static_cast<std::int16_t>(std::clamp(rounded, kLow, kHigh));
}

NavaidRecord::NavaidRecord() {
  // Put together once: a table of 1280 slots starts as that many empty records.
  static const NavaidBytes kEmpty = [] {
    NavaidBytes bytes{};
    putText(bytes, kNameOffset, kNavaidNameLength, "");
    putText(bytes, kIdentifierOffset, kNavaidIdentifierLength, "");
    // -9900 lies outside the range tested by each of the four Known methods, so a new record
    // reports all these fields as not known.
    putMbf(bytes, kLatitudeOffset, kNotKnown);
    putMbf(bytes, kLongitudeOffset, kNotKnown);
    putInt16(bytes, kVariationOffset, kNotKnown);
    putInt16(bytes, kElevationOffset, kNotKnown);
    putInt16(bytes, kFrequency1Offset, kNoFrequency);
    putInt16(bytes, kFrequency2Offset, kNoFrequency);
    return bytes;
  }();
  bytes_ = kEmpty;
}

// Checks only the length; the contents are taken over as they are, whatever the fields hold.
NavaidRecord NavaidRecord::fromBytes(ConstRecordBytes bytes) {
  if (bytes.size() != kNavaidRecordLength) {
    throw std::invalid_argument("a navaid record is 32 bytes");
  }
  NavaidRecord record;
  std::copy(bytes.begin(), bytes.end(), record.bytes_.begin());
  return record;
}

std::string NavaidRecord::name() const {
  return getText(bytes_, kNameOffset, kNavaidNameLength);
}
void NavaidRecord::setName(std::string_view name) {
  putText(bytes_, kNameOffset, kNavaidNameLength, name);
}

std::string NavaidRecord::identifier() const {
  return getText(bytes_, kIdentifierOffset, kNavaidIdentifierLength);
}
void NavaidRecord::setIdentifier(std::string_view identifier) {
  putText(bytes_, kIdentifierOffset, kNavaidIdentifierLength, identifier);
}

// Relies on the name being at offset 0 with the identifier directly behind it: bytes 0 to 11 and
// 12 to 15.
NameAndIdentifier NavaidRecord::nameAndIdentifier() const {
  NameAndIdentifier value{};
  std::copy_n(bytes_.begin(), value.size(), value.begin());
  return value;
}
void NavaidRecord::setNameAndIdentifier(const NameAndIdentifier& value) {
  std::copy(value.begin(), value.end(), bytes_.begin());
}

WaypointKey NavaidRecord::waypointKey() const {
  WaypointKey key{};
  std::copy_n(bytes_.begin(), key.size(), key.begin());
  return key;
}

float NavaidRecord::latitude() const {
  return getMbf(bytes_, kLatitudeOffset);
}
void NavaidRecord::setLatitude(float degrees) {
  putMbf(bytes_, kLatitudeOffset, degrees);
}
float NavaidRecord::longitude() const {
  return getMbf(bytes_, kLongitudeOffset);
}
void NavaidRecord::setLongitude(float degrees) {
  putMbf(bytes_, kLongitudeOffset, degrees);
}
std::int16_t NavaidRecord::variation() const {
  return getInt16(bytes_, kVariationOffset);
}
void NavaidRecord::setVariation(std::int16_t minutes) {
  putInt16(bytes_, kVariationOffset, minutes);
}
std::int16_t NavaidRecord::elevation() const {
  return getInt16(bytes_, kElevationOffset);
}
void NavaidRecord::setElevation(std::int16_t feet) {
  putInt16(bytes_, kElevationOffset, feet);
}
std::int16_t NavaidRecord::frequency1() const {
  return getInt16(bytes_, kFrequency1Offset);
}
void NavaidRecord::setFrequency1(std::int16_t code) {
  putInt16(bytes_, kFrequency1Offset, code);
}
std::int16_t NavaidRecord::frequency2() const {
  return getInt16(bytes_, kFrequency2Offset);
}
void NavaidRecord::setFrequency2(std::int16_t code) {
  putInt16(bytes_, kFrequency2Offset, code);
}

bool NavaidRecord::latitudeKnown() const {
  return std::fabs(latitude()) <= kMaxKnownLatitude;
}
bool NavaidRecord::longitudeKnown() const {
  return std::fabs(longitude()) <= kMaxKnownLongitude;
}
bool NavaidRecord::variationKnown() const {
  // abs works on an int here, so even -32768 gives 32768 and counts as not known.
  return std::abs(variation()) <= kMaxKnownVariationMinutes;
}
bool NavaidRecord::elevationKnown() const {
  return elevation() >= kLowestKnownElevationFeet;
}

std::string placeIdentifier(std::string_view typed) {
  // Cutting to 4 characters keeps the replace below within the 4 bytes: at most 3 characters ever
  // start at the second byte.
  typed = typed.substr(0, kNavaidIdentifierLength);
  std::string placed(kNavaidIdentifierLength, ' ');
  if (typed.empty()) return placed;
  // "ABC" is stored as " ABC", "*AB" as "*AB " and "ABCD" unchanged. A small letter is not a plain
  // character, so "abc" starts at the first byte.
  const bool fromFirstByte = typed.size() == kNavaidIdentifierLength || !isPlainCharacter(typed[0]);
  placed.replace(fromFirstByte ? 0 : 1, typed.size(), typed);
  return placed;
}

// Goes through a whole record so that the bytes are padded exactly as in a stored entry and can be
// compared with one.
NameAndIdentifier makeNameAndIdentifier(std::string_view name, std::string_view typedIdentifier) {
  NavaidRecord record;
  record.setName(name);
  record.setIdentifier(placeIdentifier(typedIdentifier));
  return record.nameAndIdentifier();
}

NavaidRecord convertEarlierNavaid(ConstRecordBytes earlier) {
  if (earlier.size() != kNavaidRecordLength) {
    throw std::invalid_argument("a navaid record is 32 bytes");
  }
  NavaidRecord record;
  record.setName(getText(earlier, kNameOffset, kNavaidNameLength));
  // The coordinates are taken as stored, byte for byte.
  NavaidBytes bytes = record.bytes();
  std::copy_n(earlier.begin() + kEarlierLatitudeOffset, 4, bytes.begin() + kLatitudeOffset);
  std::copy_n(earlier.begin() + kEarlierLongitudeOffset, 4, bytes.begin() + kLongitudeOffset);
  // The bytes were taken after setName, so the name survives this replacement; the fields set
  // below must come after it.
  record = NavaidRecord::fromBytes(bytes);
  // Degrees become whole minutes: 2.5 gives 150. A product beyond the int16 range is clamped to a
  // value that variationKnown rejects.
  record.setVariation(roundToInt16(getMbf(earlier, kEarlierVariationOffset) * 60.0f));
  record.setElevation(roundToInt16(getMbf(earlier, kEarlierElevationOffset)));
  record.setFrequency1(earlierFrequencyCode(getMbf(earlier, kEarlierFrequencyOffset)));
  // The earlier layout has a single frequency, so the second one stays empty.
  record.setFrequency2(kNoFrequency);
  return record;
}

}  // namespace vx
