// The texts of a navaid's fields as the navaid screen, the trip screen and the listing show
// them.
#pragma once

#include <cstdint>
#include <string>

#include "logic/navaid/navaid_record.h"

namespace vx {

// 14 characters: two blanks, degrees in three digits (leading zeros blanked), ":", minutes,
// ":", seconds, then a blank, the letter for v >= 0 (or for v < 0) and a blank.
std::string formatCoordinate(float degrees, char positive, char negative);
// 10 characters of a variation in minutes: two blanks, degrees in two digits (a leading zero
// blanked), ":", minutes, then " W " or " E ".
std::string formatVariation(std::int16_t minutes);

std::string latitudeText(float degrees);          // 12 characters; blanks when not known
std::string longitudeText(float degrees);         // 13 characters; blanks when not known
std::string variationText(std::int16_t minutes);  // 9 characters; blanks when not known
std::string elevationText(std::int16_t feet);     // 6 characters; blanks when not known
std::string frequencyText(std::int16_t code);     // 8 characters; blanks for no frequency
// The MHz that the screen and the listing show for a VHF code: the third decimal of a
// frequency on the 0.025 MHz raster is dropped before a picture rounds to two decimals.
double shownVhfMhz(std::int16_t code);

// Where the cell of each selector column (1 to 7) starts on a navaid line.
inline constexpr int kNavaidFieldColumns[] = {0, 1, 21, 34, 48, 58, 65, 73};
// The text of one selector column of a record: name and identifier (19 characters), latitude,
// longitude, variation, elevation, first or second frequency.
std::string navaidFieldText(const NavaidRecord& record, int column);

}  // namespace vx
