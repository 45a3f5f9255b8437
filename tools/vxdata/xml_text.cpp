/*
 * Converts code page 437 bytes to UTF-8 one at a time, keeping no state between bytes or calls.
 * Both public functions pass bytes to appendGlyph, which leaves all but printable ASCII to
 * appendUtf8; xmlText replaces the five markup characters first. Empty input gives an empty
 * string.
 */
#include "tools/vxdata/xml_text.h"

#include <cstdint>

#include "kit/platform/cp437.h"

namespace vx {
namespace {

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // Three bytes carry 4, 6 and 6 bits: U+2588 becomes E2 96 88.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Printable ASCII as it is, every other byte as the UTF-8 of its glyph.
void appendGlyph(std::string& out, char c) {
  // Holds for signed and unsigned char: 0xDB is either negative or 219, and fails one test.
  if (c >= 0x20 && c < 0x7F)
    out += c;
  else
    appendUtf8(out, cp437ToUnicode(static_cast<std::uint8_t>(c)));
}

}  // namespace

std::string xmlText(std::string_view cp437) {
  std::string out;
  for (const char c : cp437) {
    // Escape only once: a second pass turns &amp; into &amp;amp;.
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        appendGlyph(out, c);
    }
  }
  return out;
}

std::string cp437Utf8(std::string_view cp437) {
  std::string out;
  for (const char c : cp437)
    appendGlyph(out, c);
  return out;
}

}  // namespace vx
