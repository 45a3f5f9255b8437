// The navaid file's text (code page 437, as the screen shows it) for documents: as UTF-8, and
// for XML escaped, with only characters XML allows.
#pragma once

#include <string>
#include <string_view>

namespace vx {

// Bytes of the navaid file (code page 437, as the screen shows them) as escaped UTF-8 for an
// element's text or an attribute value: &, <, >, " and ' become references, printable ASCII
// stays, and every other byte becomes the UTF-8 of its code page 437 glyph, so that no byte
// can end an element or yield a character XML forbids.
std::string xmlText(std::string_view cp437);

// The same bytes as the UTF-8 of their glyphs, printable ASCII as it is, nothing escaped.
std::string cp437Utf8(std::string_view cp437);

}  // namespace vx
