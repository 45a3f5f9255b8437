// What the text files keyed by the legs' waypoint keys share (WINDS.TXT, TERRAIN.TXT): a key
// quoted with \xHH for the bytes that are not printable ASCII, header texts shown printable,
// and the trim of blanks and tabs their lines are read with.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vx::planner {

// A line such a file refuses, and why.
struct KeyedTextFault {
  int line;
  std::string reason;
};

bool printableAscii(unsigned char c);
bool isBlankOrTab(char c);
std::string_view withoutBlanksAndTabs(std::string_view text);
// At most `maxLength` characters of the text, each byte that is not printable as "?".
std::string printableText(std::string_view text, std::size_t maxLength);

// The lines of the text without their line ends (LF or CR LF).
std::vector<std::string_view> linesOf(std::string_view text);
// Whether the line begins with the word, followed by a blank, a tab or nothing.
bool startsWord(std::string_view line, std::string_view word);
// A header's text: 1 to `maxLength` characters without tabs, blanks and tabs around it
// dropped; a KeyedTextFault naming the header otherwise.
std::string headerText(std::string_view value, int line, std::string_view name,
                       std::size_t maxLength);

// "\"SAN FRANCISCK\"", with \x22, \x5C and every byte outside printable ASCII as \xHH.
std::string quotedKey(std::string_view key);
// Reads a quoted key of `keyLength` bytes from the front of `text` (blanks and tabs before it
// skipped) and removes it; a KeyedTextFault for the line otherwise.
std::string takeQuotedKey(std::string_view& text, int line, std::size_t keyLength);

}  // namespace vx::planner
