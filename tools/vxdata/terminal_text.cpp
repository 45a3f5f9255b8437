/*
 * Makes input text fit for a terminal by walking it one UTF-8 character at a time and writing
 * control characters and undecodable bytes as hexadecimal. Plain ASCII is returned by a shortcut;
 * a line end takes the long way, where keepLineEnds decides.
 */
#include "tools/vxdata/terminal_text.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdint>

namespace vx {
namespace {

constexpr std::int32_t kFirstPrintable = 0x20;
constexpr std::int32_t kDelete = 0x7F;
constexpr std::int32_t kLastC1Control = 0x9F;

void appendEscaped(std::string_view bytes, std::string& out) {
  constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    out += "\\x";
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
  }
}

}  // namespace

std::string terminalText(std::string_view text, bool keepLineEnds) {
  // Most text is printable ASCII and needs no look at its characters.
  if (std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c < '\x7F'; })) {
    return std::string(text);
  }
  std::string out;
  out.reserve(text.size());
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  std::size_t pos = 0;
  while (pos < text.size()) {
    utf8proc_int32_t codePoint = -1;
    const utf8proc_ssize_t length =
        utf8proc_iterate(bytes + pos, static_cast<utf8proc_ssize_t>(text.size() - pos), &codePoint);
    // A byte that starts no valid character is taken alone, so the loop always advances and
    // decoding resumes at the next byte.
    const std::size_t size = length > 0 ? static_cast<std::size_t>(length) : 1;
    const std::string_view character = text.substr(pos, size);
    pos += size;
    const bool control = length <= 0 || codePoint < kFirstPrintable ||
                         (codePoint >= kDelete && codePoint <= kLastC1Control);
    if (control && !(keepLineEnds && codePoint == '\n')) {
      // Every byte of the character is written out: escape becomes \x1B, and U+0085, two bytes in
      // UTF-8, becomes \xC2\x85.
      appendEscaped(character, out);
    } else {
      out += character;
    }
  }
  return out;
}

}  // namespace vx
