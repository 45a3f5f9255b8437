// Names and codes of the public data as the navaid file holds them: capitals in printable
// ASCII, cut to the field's width.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vx {

// UTF-8 text in capitals of printable ASCII. Each character is taken apart by its Unicode
// compatibility decomposition (NFKD, through utf8proc) and loses its combining marks, so that
// accented letters keep their base letter ("Quốc" becomes QUOC), ligatures and full-width forms
// become plain letters and typographic dashes and quotes their ASCII forms; the Latin letters
// that Unicode does not decompose (Æ, Ø, Ł, ß, Þ and a few more) are spelt out (AE, O, L, SS,
// TH). Every other character that is not printable ASCII (other scripts, symbols, control
// characters, bytes that are not UTF-8) becomes a blank; runs of blanks become one, leading and
// trailing blanks go, and the result is cut to `width` characters without a trailing blank.
std::string asciiCapitals(std::string_view utf8, std::size_t width);

// The name with a number that sets it apart from others of the same name: after a blank where
// that fits in `width` ("DALLAS 2"), else in place of its last characters ("CORPUS CHRI2").
std::string numberedName(std::string_view name, int number, std::size_t width);

// The text with its ASCII letters in capitals, or in small letters; other bytes as they are.
std::string upperAscii(std::string_view text);
std::string lowerAscii(std::string_view text);

// The text in capitals when it is 1 to maxLength letters or digits, else empty.
std::string plainCode(std::string_view text, std::size_t maxLength);

}  // namespace vx
