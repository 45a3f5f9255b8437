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

std::string quotedKey(std::string_view key) {
  std::string out = "\"";
  for (const char c : key) {
    const auto byte = static_cast<unsigned char>(c);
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
      if (i + 3 >= text.size() || text[i + 1] != 'x' || hexDigit(text[i + 2]) < 0 ||
          hexDigit(text[i + 3]) < 0) {
        throw KeyedTextFault{line, "a backslash in a key must begin \\xHH"};
      }
      key.push_back(static_cast<char>(hexDigit(text[i + 2]) * 16 + hexDigit(text[i + 3])));
      i += 4;
    } else {
      key.push_back(text[i]);
      ++i;
    }
  }
  if (i >= text.size()) throw KeyedTextFault{line, "a waypoint key has no closing quote"};
  if (key.size() != keyLength) {
    throw KeyedTextFault{line,
                         "a waypoint key must be 13 characters (name and identifier's first)"};
  }
  text.remove_prefix(i + 1);
  return key;
}

}  // namespace vx::planner
