/*
 * Reads and writes the pieces of line-based text files: lines, trimmed words, header texts and
 * quoted keys. quotedKey and takeQuotedKey are inverses, so a key may hold any byte, even a quote.
 * The views returned by linesOf and withoutBlanksAndTabs point into the caller's text, which must
 * outlive them. Malformed input is thrown as a KeyedTextFault carrying the line number the caller
 * passed in.
 */
#include "logic/planner/keyed_text.h"

#include <cstdio>

namespace vx::planner {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

bool printableAscii(unsigned char c) {
  return c >= ' ' && c <= '~';
}

bool isBlankOrTab(char c) {
  return c == ' ' || c == '\t';
}

std::string_view withoutBlanksAndTabs(std::string_view text) {
  while (!text.empty() && isBlankOrTab(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && isBlankOrTab(text.back()))
    text.remove_suffix(1);
  return text;
}

std::string printableText(std::string_view text, std::size_t maxLength) {
  std::string out;
  for (const char c : text.substr(0, maxLength))
    out.push_back(printableAscii(static_cast<unsigned char>(c)) ? c : '?');
  return out;
}

std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  // A line end closes a line and opens none: "a\n\nb\n" gives "a", "" and "b".
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

bool startsWord(std::string_view line, std::string_view word) {
  // The character after the word is read only when the line is longer than the word; "LEGS" does
  // not start with the word "LEG".
  return line.starts_with(word) && (line.size() == word.size() || isBlankOrTab(line[word.size()]));
}

std::string headerText(std::string_view value, int line, std::string_view name,
                       std::size_t maxLength) {
  value = withoutBlanksAndTabs(value);
  // Blanks and tabs at the ends are gone by now, so a tab found here stands inside the text.
  if (value.empty() || value.size() > maxLength || value.find('\t') != std::string_view::npos) {
    throw KeyedTextFault{line, std::string(name) + " needs a text of 1 to " +
                                   std::to_string(maxLength) + " characters without tabs"};
  }
  return std::string(value);
}

std::string quotedKey(std::string_view key) {
  std::string out = "\"";
  for (const char c : key) {
    const auto byte = static_cast<unsigned char>(c);
    // The quote and the backslash are escaped although printable, since takeQuotedKey ends a key
    // at the one and starts an escape at the other.
    if (printableAscii(byte) && c != '"' && c != '\\') {
      out.push_back(c);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      out += escape;
    }
  }
  return out + "\"";
}

std::string takeQuotedKey(std::string_view& text, int line, std::size_t keyLength) {
  text = withoutBlanksAndTabs(text);
  if (text.empty() || text.front() != '"') {
    throw KeyedTextFault{line, "a waypoint key must be quoted"};
  }
  std::string key;
  std::size_t i = 1;
  while (i < text.size() && text[i] != '"') {
    if (text[i] == '\\') {
      // The length is tested first, so the three characters after the backslash exist when they
      // are read.
      if (i + 3 >= text.size() || text[i + 1] != 'x' || hexDigit(text[i + 2]) < 0 ||
          hexDigit(text[i + 3]) < 0) {
        throw KeyedTextFault{line, "a backslash in a key must begin \\xHH"};
      }
      // For \x5C this is 5 * 16 + 12 = 92, the backslash itself.
      key.push_back(static_cast<char>(hexDigit(text[i + 2]) * 16 + hexDigit(text[i + 3])));
      i += 4;
    } else {
      key.push_back(text[i]);
      ++i;
    }
  }
  if (i >= text.size()) throw KeyedTextFault{line, "a waypoint key has no closing quote"};
  // Counts bytes after decoding: an escape of four characters is one byte of the key.
  if (key.size() != keyLength) {
    throw KeyedTextFault{line,
                         "a waypoint key must be 13 characters (name and identifier's first)"};
  }
  // i stands on the closing quote; what follows it is left for the caller, leading blanks
  // included.
  text.remove_prefix(i + 1);
  return key;
}

}  // namespace vx::planner
