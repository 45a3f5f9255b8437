#include "tools/vxdata/airport_name.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

#include "kit/core/trailing_blanks.h"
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

// Knows capitals only: a small letter would count as a gap between words, so text goes through
// asciiCapitals() first.
bool isLetterOrDigit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The words of `text`, which is turned into capitals and has its apostrophes within words
// taken out (O'HARE is one word).
Words wordsOf(std::string& text) {
  std::size_t out = 0;
  // Compacts the text in place: out never passes i, so text[i + 1] is still the original
  // character. The views are taken only after the resize.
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
  // Everything up to the last initial goes: JOHN F KENNEDY INTERNATIONAL becomes KENNEDY INTL. The
  // final word is not tested, so one that is itself an initial stays and a list with words in it
  // never runs empty.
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

// Step 5: the name, and how many of the words it shows whole.
struct Fitted {
  std::string name;
  std::size_t wholeWords = 0;
};

Fitted fitted(const Words& words) {
  Fitted result;
  std::string& name = result.name;
  for (const std::string_view word : words) {
    const std::size_t start = name.empty() ? 0 : name.size() + 1;
    if (start >= kNavaidNameLength) break;
    const std::size_t room = kNavaidNameLength - start;
    if (word.size() > room && isAbbreviation(word)) break;
    if (!name.empty()) name += ' ';
    name += word.substr(0, room);
    if (word.size() > room) break;
    ++result.wholeWords;
  }
  name = withoutTrailingBlanks(name);
  return result;
}

// Steps 1 to 4: the city's words, then the name's distinctive ones. `nameText` and `cityText`
// keep the capitals the views point into; `cityWords` is how many of them are the city's.
Words nameWords(std::string_view name, std::string_view municipality, std::string& nameText,
                std::string& cityText, std::size_t& cityWords) {
  constexpr std::size_t kWhole = std::numeric_limits<std::size_t>::max();
  nameText = asciiCapitals(name, kWhole);
  cityText = asciiCapitals(municipality, kWhole);
  Words words = wordsOf(nameText);
  std::erase_if(words, [](std::string_view w) {
    return std::find(kDroppedWords.begin(), kDroppedWords.end(), w) != kDroppedWords.end();
  });
  const Words city = wordsOf(cityText);
  cityWords = city.size();
  if (city.empty()) return distinctiveWords(std::move(words));
  const auto found = std::search(words.begin(), words.end(), city.begin(), city.end());
  if (found != words.end()) words.erase(found, found + static_cast<std::ptrdiff_t>(city.size()));
  Words result = city;
  for (const std::string_view word : distinctiveWords(std::move(words)))
    result.push_back(word);
  return result;
}

// Of the next word, at least this many letters (or all of a shorter one) must show.
constexpr std::size_t kNextWordLetters = 4;
// The words before it are cut to no fewer letters than this.
constexpr std::size_t kShortestCutWord = 3;

std::size_t joinedLength(const Words& words) {
  std::size_t length = words.empty() ? 0 : words.size() - 1;
  for (const std::string_view word : words)
    length += word.size();
  return length;
}

}  // namespace

namespace {

// The name with the next word (see airportNameWithNextWord) from the words of nameWords and the
// name they make.
std::optional<std::string> withNextWord(const Words& words, std::size_t cityWords,
                                        const Fitted& name) {
  // The next word of the airport's own name, after the city's.
  const std::size_t shown = std::max(name.wholeWords, cityWords);
  if (shown == 0 || shown >= words.size()) return std::nullopt;
  const std::string_view next = words[shown];
  Words before(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(shown));
  const std::size_t room = kNavaidNameLength - 1 - std::min(next.size(), kNextWordLetters);
  // The longest of the city's words loses its last letter (the later one of two as long), then,
  // once they are all short, the longest of the others, until they leave the next word room.
  auto shorten = [&](std::size_t count) {
    while (joinedLength(before) > room) {
      std::string_view* longest = nullptr;
      for (std::size_t i = 0; i < count; ++i) {
        std::string_view& word = before[i];
        if (word.size() > kShortestCutWord && (!longest || word.size() >= longest->size()))
          longest = &word;
      }
      if (!longest) return;
      longest->remove_suffix(1);
    }
  };
  shorten(std::min(cityWords, before.size()));
  shorten(before.size());
  if (joinedLength(before) > room) return std::nullopt;
  std::string result;
  for (const std::string_view word : before) {
    if (!result.empty()) result += ' ';
    result += word;
  }
  result += ' ';
  result += next.substr(0, kNavaidNameLength - result.size());
  if (result == name.name) return std::nullopt;  // it shows nothing more
  return result;
}

}  // namespace

bool airportNameHasWords(std::string_view name, std::string_view municipality) {
  const auto plainAscii = [](std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c < '\x7F'; });
  };
  // Other text needs the decomposition of asciiCapitals to tell.
  if (!plainAscii(name) || !plainAscii(municipality))
    return !airportName(name, municipality).empty();
  const auto wordChar = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  };
  // Every word of the city stays.
  if (std::any_of(municipality.begin(), municipality.end(), wordChar)) return true;
  // The name's words as wordsOf finds them (an apostrophe between two of their characters
  // joins them), any of them not one that leaves the name.
  std::string word;
  for (std::size_t i = 0; i <= name.size(); ++i) {
    const char c = i < name.size() ? name[i] : ' ';
    if (wordChar(c)) {
      word += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
      continue;
    }
    if (c == '\'' && !word.empty() && i + 1 < name.size() && wordChar(name[i + 1])) continue;
    if (!word.empty() &&
        std::find(kDroppedWords.begin(), kDroppedWords.end(), word) == kDroppedWords.end()) {
      return true;
    }
    word.clear();
  }
  return false;
}

AirportNames airportNames(std::string_view name, std::string_view municipality) {
  std::string nameText;
  std::string cityText;
  std::size_t cityWords = 0;
  const Words words = nameWords(name, municipality, nameText, cityText, cityWords);
  Fitted fittedName = fitted(words);
  std::optional<std::string> nextWord = withNextWord(words, cityWords, fittedName);
  return {std::move(fittedName.name), std::move(nextWord)};
}

std::string airportName(std::string_view name, std::string_view municipality) {
  return airportNames(name, municipality).name;
}

std::optional<std::string> airportNameWithNextWord(std::string_view name,
                                                   std::string_view municipality) {
  return airportNames(name, municipality).withNextWord;
}

}  // namespace vx
