// The trims the tests read screens and files with: a row or a padded field without the blanks
// at its end (as the system itself trims), and a figure's cell without those at both ends.
#pragma once

#include <string>
#include <string_view>

#include "kit/core/trailing_blanks.h"

namespace vx::testing {

inline std::string trimmed(std::string_view text) {
  return withoutTrailingBlanks(text);
}

inline std::string trimmedBothEnds(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace vx::testing
