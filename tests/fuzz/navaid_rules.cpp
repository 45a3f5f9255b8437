/*
 * Decodes the image of a written navaid file again, walks its slots in order, then looks up each
 * entry of the earlier table in the result. Entries whose key the earlier table holds skip the
 * value checks, because the byte comparison at the end covers them. The terminal check is separate
 * and shares no state with this.
 */
#include "tests/fuzz/navaid_rules.h"

#include <cmath>
#include <set>
#include <string>

#include "tests/fuzz/fuzz_support.h"

namespace vx::fuzz {
namespace {

bool wholeArcSeconds(float degrees) {
  const double seconds = static_cast<double>(degrees) * 3600.0;
  // The tolerance absorbs float rounding: near 180 degrees neighbouring floats lie about 0.055 arc
  // seconds apart, so a whole second can be stored up to 0.028 off.
  return std::fabs(seconds - std::round(seconds)) < 0.05;
}

bool validFrequency(std::int16_t code) {
  return code == kNoFrequency || (code >= kLowestNdbCode && code <= kHighestNdbCode) ||
         (code >= kLowestVhfCode && code <= kHighestVhfCode && code % 2 == 0);
}

}  // namespace

bool terminalSafe(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b == '\n') continue;
    if (b < 0x20 || b == 0x7F) return false;
    if (b < 0x80) continue;
    // Length 0 marks a stray continuation byte or the overlong leads C0 and C1. For E2 82 AC the
    // length is 3, and i then advances by 2 before the loop's own step.
    const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    if (b == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) return false;  // C1
    i += length - 1;
  }
  return true;
}

void checkImportedNavaidFile(const std::vector<std::uint8_t>& image, const NavaidTable& kept) {
  NavaidTable table;
  VX_FUZZ_CHECK(decodeNavaidFile(image, table) == NavaidFileStatus::kLoaded);
  VX_FUZZ_CHECK(table.entryCount() >= 1 && table.entryCount() <= table.capacity());
  std::set<std::string> identifiers;
  for (int i = 1; i <= table.entryCount(); ++i) {
    const NavaidRecord& entry = table.slot(i);
    // The strict comparison proves the order and rules out duplicate keys at once.
    if (i > 1) VX_FUZZ_CHECK(table.slot(i - 1).waypointKey() < entry.waypointKey());
    const std::string identifier = entry.identifier();
    // Identifiers that are blank after the first character may repeat; the others must be unique.
    if (identifier.substr(1) != "   ") VX_FUZZ_CHECK(identifiers.insert(identifier).second);
    VX_FUZZ_CHECK(entry.name()[0] != ' ');
    const bool own = kept.searchNavaids(entry.waypointKey(), kWaypointKeyLength).found;
    if (own) continue;  // the file's own entries are checked below, byte for byte
    for (const char c : entry.name() + identifier)
      VX_FUZZ_CHECK(c >= ' ' && c < '\x7F');
    VX_FUZZ_CHECK(entry.latitudeKnown() && entry.longitudeKnown() && entry.variationKnown());
    VX_FUZZ_CHECK(wholeArcSeconds(entry.latitude()) && wholeArcSeconds(entry.longitude()));
    VX_FUZZ_CHECK(entry.elevation() == kNotKnown ||
                  (entry.elevation() >= kLowestKnownElevationFeet && entry.elevation() <= 12999));
    VX_FUZZ_CHECK(validFrequency(entry.frequency1()) && validFrequency(entry.frequency2()));
  }
  for (int i = 1; i <= kept.entryCount(); ++i) {
    const NavaidSearchResult found =
        table.searchNavaids(kept.slot(i).waypointKey(), kWaypointKeyLength);
    VX_FUZZ_CHECK(found.found && table.slot(found.position) == kept.slot(i));
  }
}

}  // namespace vx::fuzz
