/*
 * Reads and writes a trip's terrain as lines of a keyword and its values. Reading goes line by
 * line, each line handed to a handler chosen by its first word; the handlers fill one shared
 * TripTerrain and the marks beside it, and those marks enforce the order of header, legs, profile
 * and END. A breach throws a Fault with its line number, which decodeTerrainFile turns into a
 * returned reason. Writing follows the same order and gives each number no more decimals than
 * reading accepts.
 */
#include "logic/terrain/terrain_file.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "logic/planner/keyed_text.h"

namespace vx::terrain {
namespace {

constexpr std::size_t kMaxLineLength = 200;
// Matches the %.5f of the encoder; the fifth decimal of a degree of latitude is about a metre.
constexpr std::size_t kMaxDecimals = 5;
// Ten ints of at most 11 characters and nine blanks come to 119, within kMaxLineLength.
constexpr int kProfileValuesPerLine = 10;
constexpr std::string_view kEnd = "END";
// The headings start with '#', so the decoder skips them as comments; they are there for a person
// reading the file.
constexpr std::string_view kLegHeading = "# LEG \"FROM\" \"TO\" LENGTH (NM)";
constexpr std::string_view kHighestHeading =
    "# HIGHEST (FT) LATITUDE (N) LONGITUDE (E); MINIMUM (FT) or NODATA (NM)";
constexpr std::string_view kProfileHeading =
    "# PROFILE STEP (NM) COUNT, then the highest terrain (FT) per step, - without data";

using Fault = planner::KeyedTextFault;

// The words of a line after its first, separated by blanks.
std::vector<std::string_view> wordsOf(std::string_view text) {
  // The words are views into the caller's text and hold only as long as it does.
  std::vector<std::string_view> words;
  text = planner::withoutBlanksAndTabs(text);
  while (!text.empty()) {
    std::size_t end = 0;
    while (end < text.size() && !planner::isBlankOrTab(text[end]))
      ++end;
    words.push_back(text.substr(0, end));
    text = planner::withoutBlanksAndTabs(text.substr(end));
  }
  return words;
}

// A decimal number as this file writes them: an optional minus, digits, and at most
// `maxDecimals` decimals after a point; nothing else (no exponent, no "nan"). What it writes to
// a tenth is read to a tenth, so that a file read and written again says the same.
double decimal(std::string_view word, int line, std::size_t maxDecimals = kMaxDecimals) {
  const std::string shown =
      "\"" + planner::printableText(word, kMaxTerrainHeaderText) + "\" is not a number";
  // Only a leading minus is stepped over; a second one, or a plus, reaches the loop and is
  // refused.
  std::size_t i = word.starts_with('-') ? 1 : 0;
  std::size_t digits = 0;
  std::size_t decimals = 0;
  bool point = false;
  for (; i < word.size(); ++i) {
    if (word[i] == '.' && !point) {
      point = true;
    } else if (word[i] >= '0' && word[i] <= '9') {
      (point ? decimals : digits)++;
    } else {
      throw Fault{line, shown};
    }
  }
  // Refuses "-" and ".5" (no digit before the point), "5." (none after it) and, with maxDecimals
  // 1, "12.34".
  if (digits == 0 || (point && decimals == 0) || decimals > maxDecimals || digits > 9)
    throw Fault{line, shown};
  double value = 0;
  const auto [stop, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || stop != word.data() + word.size()) throw Fault{line, shown};
  return value;
}

// Parses the entire word or throws, so "12ft" and "12.5" are refused. A number too large for an
// int also gets the "not a whole number" message, since from_chars reports it as an error; the
// range message is for values that did parse.
int whole(std::string_view word, int line, int lowest, int highest, std::string_view what) {
  int value = 0;
  const auto [stop, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || stop != word.data() + word.size())
    throw Fault{line, "\"" + planner::printableText(word, kMaxTerrainHeaderText) +
                          "\" is not a whole number"};
  if (value < lowest || value > highest) {
    throw Fault{line, std::string(what) + " must be " + std::to_string(lowest) + " to " +
                          std::to_string(highest)};
  }
  return value;
}

// One decimal is what the decoder takes for the corridor, leg lengths and NODATA: 12.34 is written
// "12.3", while a second decimal would be refused on reading.
std::string tenths(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// The state of one reading. The optional header fields, the two seen flags, profileCount_ and
// ended_ record how far the file has come, and each handler checks them before it stores anything.
// A handler that finds a breach throws, so a half-filled terrain_ is not returned.
class Decoder {
 public:
  // Works once per object: the result is moved out at the end and the marks are not reset.
  TripTerrain decode(std::string_view text) {
    if (text.size() > kMaxTerrainFileBytes) throw Fault{0, "the file is longer than 256 KB"};
    const std::vector<std::string_view> lines = planner::linesOf(text);
    if (lines.empty() || planner::withoutBlanksAndTabs(lines[0]) != kTerrainFileMagic)
      throw Fault{1, "the first line is not \"VXE3 TERRAIN\""};
    for (std::size_t i = 1; i < lines.size(); ++i) {
      line_ = static_cast<int>(i) + 1;
      const std::string_view raw = lines[i];
      if (raw.size() > kMaxLineLength) throw Fault{line_, "the line is longer than 200 characters"};
      // Length and characters are checked before comments are skipped, so a '#' line must keep to
      // them too.
      for (const char c : raw) {
        if (!planner::printableAscii(static_cast<unsigned char>(c)) && c != '\t')
          throw Fault{line_, "the line holds a character that is not printable ASCII"};
      }
      const std::string_view line = planner::withoutBlanksAndTabs(raw);
      if (line.empty() || line.front() == '#') continue;
      // Blank and comment lines have been passed over by now, so they may still follow END.
      if (ended_) throw Fault{line_, "text after END"};
      take(line);
    }
    if (!ended_) throw Fault{0, "the file ends without its END line"};
    // Both are set here: END needs a PROFILE, PROFILE needs a LEG, and a LEG needs SOURCE and
    // TRIP.
    terrain_.source = *source_;
    terrain_.trip = *trip_;
    return std::move(terrain_);
  }

 private:
  void take(std::string_view line) {
    if (line == kEnd) {
      if (!profileCount_) throw Fault{line_, "END before the PROFILE"};
      // Too many values are refused as they are read, so only too few can be left to find here.
      if (static_cast<int>(terrain_.profile.heightsFeet.size()) != *profileCount_)
        throw Fault{line_, "the profile holds fewer steps than its count"};
      checkProfileLength();
      ended_ = true;
      return;
    }
    // After PROFILE every line but END is read as heights, so a second PROFILE or a late LEG fails
    // as a word that is not a whole number.
    if (profileCount_) return profileValues(line);
    // A keyword alone has no blank after it and find_first_of gives npos; the min brings that down
    // to the line's size, and rest is empty.
    const std::string_view rest = line.substr(std::min(line.size(), line.find_first_of(" \t")));
    if (planner::startsWord(line, "SOURCE")) return header(source_, rest, "SOURCE");
    if (planner::startsWord(line, "TRIP")) return header(trip_, rest, "TRIP");
    if (planner::startsWord(line, "CORRIDOR")) return corridor(rest);
    if (planner::startsWord(line, "CLEARANCE")) return clearance(rest);
    if (planner::startsWord(line, "LEG")) return leg(line.substr(3));
    if (planner::startsWord(line, "HIGHEST")) return highest(rest);
    if (planner::startsWord(line, "MINIMUM")) return minimum(rest);
    if (planner::startsWord(line, "NODATA")) return noData(rest);
    if (planner::startsWord(line, "PROFILE")) return profile(rest);
    throw Fault{line_, "a line this file does not hold"};
  }

  // Keeps the header fixed once legs begin. MINIMUM lines are checked against the clearances, so a
  // CLEARANCE changed between legs would leave earlier checks made with other values.
  void beforeLegs(std::string_view name) {
    if (!terrain_.legs.empty()) throw Fault{line_, std::string(name) + " after the first LEG"};
  }

  void header(std::optional<std::string>& field, std::string_view value, std::string_view name) {
    beforeLegs(name);
    if (field) throw Fault{line_, std::string(name) + " is given twice"};
    field = planner::headerText(value, line_, name, kMaxTerrainHeaderText);
  }

  void corridor(std::string_view rest) {
    beforeLegs("CORRIDOR");
    if (corridorSeen_) throw Fault{line_, "CORRIDOR is given twice"};
    const std::vector<std::string_view> words = wordsOf(rest);
    if (words.size() != 1) throw Fault{line_, "CORRIDOR holds one distance (NM)"};
    // With one decimal allowed, the smallest distance that passes the test below is 0.1.
    const double nm = decimal(words[0], line_, 1);
    if (!(nm > 0 && nm <= kMaxCorridorNm)) throw Fault{line_, "the corridor must be 0.1 to 50 NM"};
    terrain_.corridorNm = nm;
    corridorSeen_ = true;
  }

  void clearance(std::string_view rest) {
    beforeLegs("CLEARANCE");
    if (clearanceSeen_) throw Fault{line_, "CLEARANCE is given twice"};
    const std::vector<std::string_view> words = wordsOf(rest);
    if (words.size() != 2) throw Fault{line_, "CLEARANCE holds two heights (FT)"};
    terrain_.clearances.clearanceFeet = whole(words[0], line_, 0, kMaxClearanceFeet, "a clearance");
    terrain_.clearances.mountainClearanceFeet =
        whole(words[1], line_, 0, kMaxClearanceFeet, "a clearance");
    clearanceSeen_ = true;
  }

  // Called when the next LEG or the PROFILE starts, the points at which the last leg can get no
  // more lines. An unseenNm of 0 means no NODATA line was read, since noData accepts only values
  // above 0. The fault names the LEG line, not the line that revealed the gap.
  void closeLeg() {
    if (terrain_.legs.empty()) return;
    const LegTerrain& leg = terrain_.legs.back();
    if (!leg.minimumSafeAltitudeFeet && leg.unseenNm == 0)
      throw Fault{legLine_, "a leg without its MINIMUM or NODATA line"};
  }

  void leg(std::string_view rest) {
    if (!source_ || !trip_ || !corridorSeen_ || !clearanceSeen_)
      throw Fault{line_, "the header needs SOURCE, TRIP, CORRIDOR and CLEARANCE before a LEG"};
    // The previous leg must be complete before push_back makes the new one the last, as closeLeg
    // looks only at the last.
    closeLeg();
    if (static_cast<int>(terrain_.legs.size()) == kMaxTerrainLegs)
      throw Fault{line_, "more than 16 legs"};
    LegTerrain leg;
    // Each call takes one key off the front of rest, so the order of these two lines is the order
    // of the keys in the file, and only the length remains for wordsOf.
    leg.fromKey = planner::takeQuotedKey(rest, line_, kTerrainKeyLength);
    leg.toKey = planner::takeQuotedKey(rest, line_, kTerrainKeyLength);
    const std::vector<std::string_view> words = wordsOf(rest);
    if (words.size() != 1) throw Fault{line_, "a LEG line holds two keys and the length (NM)"};
    leg.lengthNm = decimal(words[0], line_, 1);
    if (!(leg.lengthNm >= 0 && leg.lengthNm <= kMaxLegLengthNm))
      throw Fault{line_, "a leg's length must be 0 to 99999.9 NM"};
    terrain_.legs.push_back(std::move(leg));
    legLine_ = line_;
  }

  // The reference points into terrain_.legs and would dangle after another push_back; the handlers
  // use it only within their own line.
  LegTerrain& currentLeg(std::string_view name) {
    if (terrain_.legs.empty()) throw Fault{line_, std::string(name) + " before the first LEG"};
    return terrain_.legs.back();
  }

  void highest(std::string_view rest) {
    LegTerrain& leg = currentLeg("HIGHEST");
    // HIGHEST may be followed by MINIMUM or by NODATA: a leg seen only in part can still state the
    // highest terrain found. A leg with NODATA may also lack HIGHEST altogether.
    if (leg.highest || leg.minimumSafeAltitudeFeet || leg.unseenNm > 0)
      throw Fault{line_, "HIGHEST must come once, first after its LEG"};
    const std::vector<std::string_view> words = wordsOf(rest);
    if (words.size() != 3) throw Fault{line_, "HIGHEST holds a height, a latitude, a longitude"};
    HighestTerrain h;
    h.feet = whole(words[0], line_, kLowestTerrainFeet, kHighestTerrainFeet, "the terrain height");
    h.position.latitude = decimal(words[1], line_);
    h.position.longitudeEast = decimal(words[2], line_);
    if (std::fabs(h.position.latitude) > 90 || std::fabs(h.position.longitudeEast) > 180)
      throw Fault{line_, "the position is not a latitude and a longitude"};
    leg.highest = h;
  }

  void minimum(std::string_view rest) {
    LegTerrain& leg = currentLeg("MINIMUM");
    if (!leg.highest) throw Fault{line_, "MINIMUM without the leg's HIGHEST line"};
    if (leg.minimumSafeAltitudeFeet || leg.unseenNm > 0)
      throw Fault{line_, "a leg holds either MINIMUM or NODATA, once"};
    const std::vector<std::string_view> words = wordsOf(rest);
    if (words.size() != 1) throw Fault{line_, "MINIMUM holds one altitude (FT)"};
    const int feet =
        whole(words[0], line_, kLowestTerrainFeet, kHighestTerrainFeet + 2 * kMaxClearanceFeet,
              "the minimum safe altitude");
    // The altitude is worked out again from the leg's HIGHEST and the file's CLEARANCE, and the
    // two must agree. With clearances of 1000 and 2000 ft, 5230 ft is mountainous, gives 7230 and
    // is rounded up to 7300; any other figure is refused.
    if (feet != minimumSafeAltitude(leg.highest->feet, terrain_.clearances)) {
      throw Fault{line_,
                  "the minimum safe altitude is not the highest terrain with the "
                  "clearance"};
    }
    leg.minimumSafeAltitudeFeet = feet;
  }

  void noData(std::string_view rest) {
    LegTerrain& leg = currentLeg("NODATA");
    if (leg.minimumSafeAltitudeFeet || leg.unseenNm > 0)
      throw Fault{line_, "a leg holds either MINIMUM or NODATA, once"};
    const std::vector<std::string_view> words = wordsOf(rest);
    if (words.size() != 1) throw Fault{line_, "NODATA holds one distance (NM)"};
    const double nm = decimal(words[0], line_, 1);
    // A leg whose length is written as 0.0 may still have a part without data; the floor of 0.1
    // lets it state the smallest distance the format can write.
    if (!(nm > 0 && nm <= std::max(leg.lengthNm, 0.1)))
      throw Fault{line_, "the part without data must be above 0 and at most the leg's length"};
    leg.unseenNm = nm;
  }

  void profile(std::string_view rest) {
    if (terrain_.legs.empty()) throw Fault{line_, "PROFILE before the first LEG"};
    // No LEG follows to close the last leg, so it is closed here.
    closeLeg();
    const std::vector<std::string_view> words = wordsOf(rest);
    if (words.size() != 2) throw Fault{line_, "PROFILE holds the step (NM) and the count"};
    const double step = decimal(words[0], line_);
    if (!(step > 0 && step <= kMaxLegLengthNm)) throw Fault{line_, "the step must be above 0"};
    // Setting the count also switches take over to reading heights.
    profileCount_ = whole(words[1], line_, 1, kMaxProfileSteps, "the count of steps");
    profileLine_ = line_;
    terrain_.profile.stepNm = step;
    // The count has been held to kMaxProfileSteps, which bounds this reservation.
    terrain_.profile.heightsFeet.reserve(static_cast<std::size_t>(*profileCount_));
  }

  // The steps must span the trip: the legs' lengths are kept to a tenth each.
  void checkProfileLength() const {
    double total = 0;
    for (const LegTerrain& leg : terrain_.legs)
      total += leg.lengthNm;
    const double step = terrain_.profile.stepNm;
    // Allows one step for the rounding of the count, 0.05 NM a leg for lengths rounded to a tenth,
    // and a little for the arithmetic. Legs of 120.3 and 80.4 NM with a step of 0.5 allow 0.61:
    // 402 steps make 201.0 against 200.7 and pass, 400 make 200.0 and are refused.
    const double tolerance = step + 0.05 * static_cast<double>(terrain_.legs.size()) + 0.01;
    if (std::fabs(step * *profileCount_ - total) > tolerance)
      throw Fault{profileLine_, "the profile's steps do not span the legs' length"};
  }

  void profileValues(std::string_view line) {
    for (const std::string_view word : wordsOf(line)) {
      // Tested before each value, so the list does not grow past the count, however the values are
      // spread over lines.
      if (static_cast<int>(terrain_.profile.heightsFeet.size()) == *profileCount_)
        throw Fault{line_, "the profile holds more steps than its count"};
      if (word == "-") {
        terrain_.profile.heightsFeet.push_back(std::nullopt);
      } else {
        terrain_.profile.heightsFeet.push_back(
            whole(word, line_, kLowestTerrainFeet, kHighestTerrainFeet, "a profile height"));
      }
    }
  }

 private:
  TripTerrain terrain_;
  std::optional<std::string> source_;
  std::optional<std::string> trip_;
  bool corridorSeen_ = false;
  bool clearanceSeen_ = false;
  // Set by PROFILE; having a value also means that the header and the legs are over.
  std::optional<int> profileCount_;
  bool ended_ = false;
  int line_ = 0;
  // The lines of the last LEG and of the PROFILE, kept because their faults are found only later.
  int legLine_ = 0;
  int profileLine_ = 0;
};

}  // namespace

// Writes the lines in the order the decoder demands. The legs' minimums are written as given, not
// worked out here, so they must agree with the clearances for the text to be read back.
std::string encodeTerrainFile(const TripTerrain& terrain) {
  std::string text = std::string(kTerrainFileMagic) + "\n";
  text += "SOURCE " + planner::printableText(terrain.source, kMaxTerrainHeaderText) + "\n";
  text += "TRIP " + planner::printableText(terrain.trip, kMaxTerrainHeaderText) + "\n";
  text += "CORRIDOR " + tenths(terrain.corridorNm) + "\n";
  text += "CLEARANCE " + std::to_string(terrain.clearances.clearanceFeet) + " " +
          std::to_string(terrain.clearances.mountainClearanceFeet) + "\n";
  text += std::string(kLegHeading) + "\n" + std::string(kHighestHeading) + "\n";
  for (const LegTerrain& leg : terrain.legs) {
    text += "LEG " + planner::quotedKey(leg.fromKey) + " " + planner::quotedKey(leg.toKey) + " " +
            tenths(leg.lengthNm) + "\n";
    if (leg.highest) {
      char line[96];
      std::snprintf(line, sizeof line, "HIGHEST %d %.5f %.5f\n", leg.highest->feet,
                    leg.highest->position.latitude, leg.highest->position.longitudeEast);
      text += line;
    }
    // A leg gets one of the two lines, as the decoder accepts just one; a minimum takes precedence
    // over unseenNm.
    if (leg.minimumSafeAltitudeFeet)
      text += "MINIMUM " + std::to_string(*leg.minimumSafeAltitudeFeet) + "\n";
    else
      text += "NODATA " + tenths(leg.unseenNm) + "\n";
  }
  char line[64];
  std::snprintf(line, sizeof line, "PROFILE %.5f %zu\n", terrain.profile.stepNm,
                terrain.profile.heightsFeet.size());
  text += std::string(kProfileHeading) + "\n" + line;
  std::size_t onLine = 0;
  for (const std::optional<int>& height : terrain.profile.heightsFeet) {
    text += (onLine > 0 ? " " : "") + (height ? std::to_string(*height) : std::string("-"));
    // 23 heights make lines of 10, 10 and 3. The line break after the loop is only for such a
    // short last line, so 20 heights leave no blank line.
    if (++onLine == kProfileValuesPerLine) {
      text += "\n";
      onLine = 0;
    }
  }
  if (onLine > 0) text += "\n";
  return text + std::string(kEnd) + "\n";
}

TerrainFileRead decodeTerrainFile(std::string_view text) {
  try {
    Decoder decoder;
    TripTerrain terrain = decoder.decode(text);
    return {std::move(terrain), 0, ""};
  } catch (const Fault& fault) {
    return {std::nullopt, fault.line, fault.reason};
  }
}

}  // namespace vx::terrain
