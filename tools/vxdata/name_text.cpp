#include "tools/vxdata/name_text.h"

#include <array>
#include <cctype>
#include <cstdint>

namespace vx {
namespace {

// U+00C0 to U+00FF without their accents; "" for the two signs of the block (a blank).
constexpr std::array<std::string_view, 64> kLatin1Letters = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",
    "D", "N", "O", "O", "O", "O", "O",  "",  "O", "U", "U", "U", "U", "Y", "TH", "SS",
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",
    "D", "N", "O", "O", "O", "O", "O",  "",  "O", "U", "U", "U", "U", "Y", "TH", "Y"};
// U+0100 to U+017F (Latin Extended-A), one base letter each; the ligatures IJ and OE come
// out as their first letter.
constexpr std::string_view kLatinExtendedALetters =
    "AAAAAACCCCCCCCDDDDEEEEEEEEEEGGGGGGGGHHHHIIIIIIIIIIIIJJKKKLLLLLLLLLLNNNNNNNNNOOOOOOOORRRRRR"
    "SSSSSSSSTTTTTTUUUUUUUUUUUUWWYYYZZZZZZS";

// The next code point of UTF-8 text, or -1 for a byte that does not begin a valid sequence
// (which is then skipped alone).
std::int32_t nextCodePoint(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<std::uint8_t>(text[pos++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  std::int32_t value = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    value = lead & 0x07;
  } else {
    return -1;
  }
  if (pos + static_cast<std::size_t>(extra) > text.size()) return -1;
  for (int i = 0; i < extra; ++i) {
    const auto next = static_cast<std::uint8_t>(text[pos + static_cast<std::size_t>(i)]);
    if ((next & 0xC0) != 0x80) return -1;
    value = (value << 6) | (next & 0x3F);
  }
  pos += static_cast<std::size_t>(extra);
  return value;
}

std::string_view asciiOf(std::int32_t codePoint, char& single) {
  if (codePoint >= 0x20 && codePoint < 0x7F) {
    single = static_cast<char>(std::toupper(codePoint));
    return {&single, 1};
  }
  if (codePoint >= 0xC0 && codePoint <= 0xFF) return kLatin1Letters[codePoint - 0xC0];
  if (codePoint >= 0x100 && codePoint <= 0x17F) {
    return kLatinExtendedALetters.substr(static_cast<std::size_t>(codePoint - 0x100), 1);
  }
  return {};
}

}  // namespace

std::string asciiCapitals(std::string_view utf8, std::size_t width) {
  static_assert(kLatinExtendedALetters.size() == 128);
  std::string out;
  bool pendingBlank = false;
  std::size_t pos = 0;
  while (pos < utf8.size() && out.size() < width) {
    char single = ' ';
    std::string_view letters = asciiOf(nextCodePoint(utf8, pos), single);
    if (letters.empty() || letters == " ") {
      pendingBlank = !out.empty();
      continue;
    }
    if (pendingBlank) out += ' ';
    pendingBlank = false;
    out += letters;
  }
  if (out.size() > width) out.resize(width);
  while (!out.empty() && out.back() == ' ')
    out.pop_back();
  return out;
}

std::string plainCode(std::string_view text, std::size_t maxLength) {
  if (text.empty() || text.size() > maxLength) return {};
  std::string out;
  for (const char c : text) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The test is on bytes, so a letter beyond ASCII, a blank or a hyphen makes the whole code
    // empty; nothing is left out silently.
    if (!((upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9'))) return {};
    out += upper;
  }
  return out;
}

}  // namespace vx
