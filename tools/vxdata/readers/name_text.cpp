/*
 * Turns names and codes from outside data into plain ASCII capitals of limited width. The main
 * path runs through asciiCapitals, which walks the UTF-8 bytes, converts ASCII itself and hands
 * each other code point to appendAscii, then closes up the blanks in the same buffer and cuts to
 * the width. The remaining functions work byte by byte without Unicode knowledge and do not call
 * that path. No state is kept between calls.
 */
#include "tools/vxdata/readers/name_text.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

#include "kit/core/trailing_blanks.h"

namespace vx {
namespace {

// Compatibility decomposition, without marks, in lower case, with dashes and quotes lumped
// into their ASCII forms.
constexpr auto kDecomposition = static_cast<utf8proc_option_t>(
    UTF8PROC_DECOMPOSE | UTF8PROC_COMPAT | UTF8PROC_STRIPMARK | UTF8PROC_CASEFOLD | UTF8PROC_LUMP);

// Case folding comes before the lookup, so one entry serves both cases: Æ (U+00C6) arrives as
// U+00E6 and gives AE. ß needs no entry because folding already makes it ss.
struct Spelling {
  std::int32_t codePoint;  // lower case, as the case folding leaves it
  std::string_view letters;
};
// Latin letters that have no decomposition (they are letters of their own, not a base letter
// with a mark), as the usual ASCII spelling.
constexpr std::array<Spelling, 12> kUndecomposedLetters = {{{0x00E6, "AE"},
                                                            {0x00F0, "D"},
                                                            {0x00F8, "O"},
                                                            {0x00FE, "TH"},
                                                            {0x0111, "D"},
                                                            {0x0127, "H"},
                                                            {0x0131, "I"},
                                                            {0x0138, "K"},
                                                            {0x0142, "L"},
                                                            {0x014B, "NG"},
                                                            {0x0153, "OE"},
                                                            {0x0167, "T"}}};

// Appends the ASCII capitals of one code point; a blank for what has none.
void appendAscii(std::int32_t codePoint, std::string& out) {
  if (codePoint >= 0x20 && codePoint < 0x7F) {
    out += static_cast<char>(std::toupper(codePoint));
    return;
  }
  // A negative value is the caller's sign for a byte that begins no valid sequence.
  if (codePoint < 0) {
    out += ' ';
    return;
  }
  std::array<utf8proc_int32_t, 32> parts{};
  // One character may become several: the ligature U+FB01 gives f and i, so "FI". A lone combining
  // mark gives a count of 0 and adds nothing, so E followed by a separate accent stays one letter
  // without a blank after it.
  const utf8proc_ssize_t count =
      utf8proc_decompose_char(codePoint, parts.data(), parts.size(), kDecomposition, nullptr);
  // A negative count is an error, and one above the buffer's size means the parts did not fit.
  // Either way the whole character becomes one blank.
  if (count < 0 || count > static_cast<utf8proc_ssize_t>(parts.size())) {
    out += ' ';
    return;
  }
  for (utf8proc_ssize_t i = 0; i < count; ++i) {
    const std::int32_t part = parts[static_cast<std::size_t>(i)];
    if (part >= 0x20 && part < 0x7F) {
      out += static_cast<char>(std::toupper(part));
      continue;
    }
    bool spelt = false;
    for (const Spelling& s : kUndecomposedLetters) {
      if (s.codePoint == part) {
        out += s.letters;
        spelt = true;
      }
    }
    if (!spelt) out += ' ';
  }
}

}  // namespace

// Works in two passes over one buffer, so that the width counts finished ASCII letters and not
// UTF-8 bytes.
std::string asciiCapitals(std::string_view utf8, std::size_t width) {
  std::string letters;
  letters.reserve(utf8.size());
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const auto byte = static_cast<unsigned char>(utf8[pos]);
    if (byte < 0x80) {  // ASCII needs no decomposition
      letters += byte >= 'a' && byte <= 'z'    ? static_cast<char>(byte - 'a' + 'A')
                 : byte >= 0x20 && byte < 0x7F ? static_cast<char>(byte)
                                               : ' ';
      ++pos;
      continue;
    }
    // The call gets the number of bytes left, so a sequence cut off at the end of the text is an
    // error and is not read past the end.
    utf8proc_int32_t codePoint = -1;
    const utf8proc_ssize_t length =
        utf8proc_iterate(bytes + pos, static_cast<utf8proc_ssize_t>(utf8.size() - pos), &codePoint);
    // A byte that does not begin a valid sequence is skipped alone.
    pos += length > 0 ? static_cast<std::size_t>(length) : 1;
    appendAscii(length > 0 ? codePoint : -1, letters);
  }
  // Blanks closed up, in place.
  std::size_t out = 0;
  // A blank is only remembered here and written once another letter follows, which drops trailing
  // blanks; the test of out drops leading ones. Writing never overtakes reading, since each blank
  // written was read before.
  bool pendingBlank = false;
  for (const char c : letters) {
    if (out >= width) break;
    if (c == ' ') {
      pendingBlank = out > 0;
      continue;
    }
    if (pendingBlank) letters[out++] = ' ';
    pendingBlank = false;
    // The blank just written may have filled the width. "AB CD" at width 3 becomes "AB " here, and
    // the return below trims it to "AB".
    if (out < width) letters[out++] = c;
  }
  letters.resize(std::min(out, width));
  return withoutTrailingBlanks(letters);
}

// With width 12, "DALLAS" and 2 need 8 characters and keep the blank, while "CORPUS CHRISTI" would
// need 16, so its first 11 characters are kept and the digit follows directly.
std::string numberedName(std::string_view name, int number, std::size_t width) {
  const std::string digits = std::to_string(number);
  if (name.size() + 1 + digits.size() <= width) return std::string(name) + " " + digits;
  // The min keeps the unsigned subtraction from wrapping round when the digits are wider than the
  // field.
  return std::string(name.substr(0, width - std::min(width, digits.size()))) + digits;
}

std::string upperAscii(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // bytes of UTF-8 sequences can be as plain char.
  for (char& c : out)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string lowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// One unfit character or excess length rejects the whole text; nothing is cut or skipped. "k5t9"
// with a limit of 4 gives "K5T9", but "KSFO " gives an empty string, just as empty input does.
std::string plainCode(std::string_view text, std::size_t maxLength) {
  if (text.empty() || text.size() > maxLength) return {};
  std::string out;
  for (const char c : text) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!((upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9'))) return {};
    out += upper;
  }
  return out;
}

}  // namespace vx
