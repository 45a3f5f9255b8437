/*
 * Turns navaid values into fixed-width texts, which navaidFieldText picks by selector column. A
 * value out of its range gives blanks of the same width, so the cells after it keep their places.
 * Coordinates and variations are first built at full width, then cut to the cell by substr.
 */
#include "logic/navaid/navaid_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "kit/core/number_format.h"
#include "logic/navaid/navaid_record.h"

namespace vx {
namespace {

constexpr std::size_t kVariationLength = 10;
constexpr double kVhfThirdDecimalDrop = 0.001;

std::string twoDigits(int value) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d", value % 100);
  return buffer;
}

}  // namespace

// Index 12 is overwritten with the letter, so formatDms must return at least 13 characters. Zero
// takes the positive letter.
std::string formatCoordinate(float degrees, char positive, char negative) {
  std::string text = formatDms(degrees);
  text[12] = degrees >= 0 ? positive : negative;
  return text;
}

// Widened to int first, since the magnitude of -32768 does not fit 16 bits. Example: -75 gives 1
// and 15, so "  01:15 E ", and blanking the leading zero leaves "   1:15 E ".
std::string formatVariation(std::int16_t minutes) {
  const int magnitude = std::abs(static_cast<int>(minutes));
  if (magnitude > kMaxKnownVariationMinutes) return std::string(kVariationLength, ' ');
  const int d = magnitude / 60;
  const int m = magnitude - 60 * d;
  std::string text = "  " + twoDigits(d) + ":" + twoDigits(m) + (minutes >= 0 ? " W " : " E ");
  if (text[2] == '0') text[2] = ' ';
  return text;
}

std::string latitudeText(float degrees) {
  // The negated comparison turns NaN into blanks too.
  if (!(std::fabs(degrees) <= kMaxKnownLatitude)) return std::string(12, ' ');
  return formatCoordinate(degrees, 'N', 'S').substr(2, 12);
}

std::string longitudeText(float degrees) {
  if (!(std::fabs(degrees) <= kMaxKnownLongitude)) return std::string(13, ' ');
  return formatCoordinate(degrees, 'W', 'E').substr(1, 13);
}

std::string variationText(std::int16_t minutes) {
  if (std::abs(static_cast<int>(minutes)) > kMaxKnownVariationMinutes) return std::string(9, ' ');
  return formatVariation(minutes).substr(1, 9);
}

std::string elevationText(std::int16_t feet) {
  if (feet < kLowestKnownElevationFeet) return std::string(6, ' ');
  return formatPicture("##### ", {static_cast<double>(feet)});
}

std::string frequencyText(std::int16_t code) {
  switch (frequencyBand(code)) {
    case FrequencyBand::kVhf:
      return formatPicture("####.## ", {shownVhfMhz(code)});
    case FrequencyBand::kNdb:
      return formatPicture("######  ", {static_cast<double>(code)});
    case FrequencyBand::kNone:
      break;
  }
  return std::string(8, ' ');
}

// Without the drop, 118.125 could round up to 118.13; 118.124 gives 118.12, while 118.099 still
// gives 118.10.
double shownVhfMhz(std::int16_t code) {
  return static_cast<double>(code) / kVhfCodesPerMhz - kVhfThirdDecimalDrop;
}

std::string navaidFieldText(const NavaidRecord& record, int column) {
  switch (column) {
    case 1:
      return " " + record.name() + " " + record.identifier() + " ";
    case 2:
      return latitudeText(record.latitude());
    case 3:
      return longitudeText(record.longitude());
    case 4:
      return variationText(record.variation());
    case 5:
      return elevationText(record.elevation());
    case 6:
      return frequencyText(record.frequency1());
    // Column 7, and any number outside 1 to 6.
    default:
      return frequencyText(record.frequency2());
  }
}

}  // namespace vx
