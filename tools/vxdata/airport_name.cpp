#include "tools/vxdata/airport_name.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <vector>

#include "logic/navaid/navaid_record.h"
#include "tools/vxdata/readers/name_text.h"

namespace vx {
namespace {

// Views into the capitals of the name and of the city.
using Words = std::vector<std::string_view>;

constexpr std::array<std::string_view, 3> kDroppedWords = {"AIRPORT", "AERODROME", "AIRFIELD"};

struct Abbreviation {
  std::string_view word;
  std::string_view abbreviation;
};
// The abbreviations of the charts.
constexpr std::array<Abbreviation, 7> kAbbreviations = {{{"INTERNATIONAL", "INTL"},
                                                         {"REGIONAL", "RGNL"},
                                                         {"MUNICIPAL", "MUNI"},
                                                         {"COUNTY", "CO"},
                                                         {"FIELD", "FLD"},
                                                         {"MEMORIAL", "MEM"},
                                                         {"EXECUTIVE", "EXEC"}}};

bool isLetterOrDigit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The words of `text`, which is turned into capitals and has its apostrophes within words
// taken out (O'HARE is one word).
Words wordsOf(std::string& text) {
  std::size_t out = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool joins = c == '\'' && out > 0 && isLetterOrDigit(text[out - 1]) &&
                       i + 1 < text.size() && isLetterOrDigit(text[i + 1]);
    if (joins) continue;
    text[out++] = isLetterOrDigit(c) ? c : ' ';
  }
  text.resize(out);
  Words words;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t begin = text.find_first_not_of(' ', start);
    if (begin == std::string::npos) break;
    std::size_t end = text.find(' ', begin);
    if (end == std::string::npos) end = text.size();
    words.push_back(std::string_view(text).substr(begin, end - begin));
    start = end;
  }
  return words;
}

bool isAbbreviation(std::string_view word) {
  return std::any_of(kAbbreviations.begin(), kAbbreviations.end(),
                     [&](const Abbreviation& a) { return a.abbreviation == word; });
}

bool isInitial(std::string_view word) {
  return word.size() == 1 && word[0] >= 'A' && word[0] <= 'Z';
}

// Step 4: the words after the city.
Words distinctiveWords(Words words) {
  std::size_t first = 0;
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    if (isInitial(words[i])) first = i + 1;
  }
  words.erase(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(first));
  for (std::string_view& word : words) {
    for (const Abbreviation& a : kAbbreviations) {
      if (word == a.word) word = a.abbreviation;
    }
  }
  return words;
}

// Step 5.
std::string fitted(const Words& words) {
  std::string name;
  for (const std::string_view word : words) {
    const std::size_t start = name.empty() ? 0 : name.size() + 1;
    if (start >= kNavaidNameLength) break;
    const std::size_t room = kNavaidNameLength - start;
    if (word.size() > room && isAbbreviation(word)) break;
    if (!name.empty()) name += ' ';
    name += word.substr(0, room);
  }
  while (!name.empty() && name.back() == ' ')
    name.pop_back();
  return name;
}

}  // namespace

std::string airportName(std::string_view name, std::string_view municipality) {
  constexpr std::size_t kWhole = std::numeric_limits<std::size_t>::max();
  std::string nameText = asciiCapitals(name, kWhole);
  std::string cityText = asciiCapitals(municipality, kWhole);
  Words words = wordsOf(nameText);
  std::erase_if(words, [](std::string_view w) {
    return std::find(kDroppedWords.begin(), kDroppedWords.end(), w) != kDroppedWords.end();
  });
  const Words city = wordsOf(cityText);
  if (city.empty()) return fitted(distinctiveWords(std::move(words)));
  const auto found = std::search(words.begin(), words.end(), city.begin(), city.end());
  if (found != words.end()) words.erase(found, found + static_cast<std::ptrdiff_t>(city.size()));
  Words result = city;
  for (const std::string_view word : distinctiveWords(std::move(words)))
    result.push_back(word);
  return fitted(result);
}

}  // namespace vx
