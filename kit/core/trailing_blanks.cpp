/*
 * Cuts a text after its last non-blank character; an empty or all-blank text gives an empty
 * string.
 */
#include "kit/core/trailing_blanks.h"

namespace vx {

std::string withoutTrailingBlanks(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(last == std::string_view::npos ? std::string_view()
                                                    : text.substr(0, last + 1));
}

}  // namespace vx
