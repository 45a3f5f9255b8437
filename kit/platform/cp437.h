// Code page 437, the character set of the PC text screen: the Unicode glyph of every code
// 0-255 (control codes included, as the screen shows them) and the way back.
#pragma once

#include <cstdint>
#include <optional>

namespace vx {

// The glyph the PC screen shows for a code: 0 is a blank, 1-31 and 127 the pictures
// (1 U+263A, 24 U+2191, 127 U+2302), 32-126 ASCII, 128-255 the accented letters, box drawing
// and symbols (255 is U+00A0, no-break space). Never a control character.
char32_t cp437ToUnicode(std::uint8_t code);

// The code whose glyph is `glyph` (ASCII 32-126 as themselves), or none. Control characters
// have none (the code 0 blank comes back as 32); a few look-alikes (U+03B2 beta, U+03BC mu,
// U+2126 ohm, U+2211 n-ary sum, U+2208 element of, U+00F8 o slash) give the code of the
// glyph they stand for.
std::optional<std::uint8_t> unicodeToCp437(char32_t glyph);

}  // namespace vx
