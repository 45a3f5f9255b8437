// Names and codes of the public data as the navaid file holds them: capitals in printable
// ASCII, cut to the field's width.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vx {

// UTF-8 text in capitals of printable ASCII: accented Latin letters lose their accents (and
// the ligatures and sharp s become two letters), every other character that is not printable
// ASCII (other scripts, symbols, control characters, bytes that are not UTF-8) becomes a
// blank; runs of blanks become one, leading and trailing blanks go, and the result is cut to
// `width` characters without a trailing blank.
std::string asciiCapitals(std::string_view utf8, std::size_t width);

// The text in capitals when it is 1 to maxLength letters or digits, else empty.
std::string plainCode(std::string_view text, std::size_t maxLength);

}  // namespace vx
