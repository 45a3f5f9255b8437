// The OpenAir text format of public airspace files: per airspace AC (class), AN (name), AL and
// AH (floor and ceiling), then its boundary of DP points, DA and DB arcs and DC circles about
// the centre of the last V X=, turning as the last V D= says; "*" begins a comment.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "logic/airspace/airspace.h"

namespace vx {

// Far more than any national file holds; beyond them a file is taken as not an airspace file.
inline constexpr std::size_t kMaxAirspaces = 200000;
inline constexpr std::size_t kMaxBoundaryPoints = 100000;

// "SFC", "GND", "UNL", "FL65", "1500 ft AGL", "4500ft MSL", "1500 AGL", "3000", "1000 m": a
// DataError naming `source` and `line` when the text is none of them.
airspace::VerticalLimit parseVerticalLimit(std::string_view text, std::string_view source,
                                           int line);

// The airspaces of the file's text, in its order. Anything the format does not allow, a
// boundary of fewer than three points, an arc without a centre or of an absurd radius is a
// DataError naming the file `source` and the line.
std::vector<airspace::Airspace> readOpenAir(std::string_view text, std::string_view source);

}  // namespace vx
