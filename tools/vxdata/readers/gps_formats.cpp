/*
 * Reduces a text to ASCII capitals and digits, cut to kGarminIdentifierLength; one without letters
 * or digits gives an empty string.
 */
#include "tools/vxdata/readers/gps_formats.h"

namespace vx {
std::string garminIdentifier(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (isLetterOrDigit(c)) out += c;
  }
  if (out.size() > kGarminIdentifierLength) out.resize(kGarminIdentifierLength);
  return out;
}

}  // namespace vx
