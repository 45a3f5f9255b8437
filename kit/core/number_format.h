// Numbers as the screens and printouts show them: pictures, the free format and degrees, minutes
// and seconds.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace vx {

// Fills a picture: each run of "#" (optionally "#" runs around one ".") takes the next value,
// right-aligned and rounded half away from zero to the decimals after the "."; a "-" sign takes
// one "#". Every other character prints as it stands. A value that does not fit its run, and
// an infinity or NaN, fills the run (point included) with "*". A field with no value left
// prints as blanks.
std::string formatPicture(std::string_view picture, std::initializer_list<double> values);

// A number without a picture: a leading blank or "-", at most 7 significant digits, no
// trailing zeros, a trailing blank ("5" -> " 5 ", -0.25 -> "-0.25 ").
std::string formatFree(double value);

// 14 characters: two blanks, "ddd:mm:ss" of |degrees| rounded to the arc second with leading
// zeros of the degrees blanked, three blanks (the place of a hemisphere letter at 12, from 0).
// From 1000 degrees on (and for NaN) the nine characters of the value are "*".
std::string formatDms(float degrees);

}  // namespace vx
