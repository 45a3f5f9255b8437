// Build-time tool: writes the setup control file VXSETUP3.CTL that the system ships with, from
// its text source (settings, aircraft, item labels and limits) and the airspeed factors of the
// standard atmosphere, which it computes.
//
// Usage: make_setup_file SOURCE OUTPUT

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/generated_file.h"
#include "kit/core/record_fields.h"

namespace {

// The image is 32 records of 64 bytes, 2048 bytes in all: record 0 holds the settings, records 1
// to 9 the airspeed factors, record 10 the names and records 11 to 31 the items. The record
// numbers below are written out, not derived, so a change to one count means checking the others.
constexpr std::size_t kRecordLength = 64;
constexpr std::size_t kRecordCount = 32;
// Record 0 itself is not counted, so this stays one less than kRecordCount.
constexpr std::int16_t kRecordsFollowing = 31;

// 144 factors at 16 to a record fill nine records exactly, which is why the names can start at
// record 10. With sea level at entry 24 and 500 ft to a step, the table runs from -12000 ft at
// entry 0 to 59500 ft at entry 143.
constexpr int kFactorCount = 144;
constexpr int kFactorsPerRecord = 16;
constexpr int kFirstFactorRecord = 1;
constexpr int kSeaLevelFactorIndex = 24;
constexpr double kFeetPerFactorStep = 500.0;

constexpr int kNamesRecord = 10;
constexpr int kFirstItemRecord = 11;
constexpr int kAircraftCount = 3;
constexpr int kItemCount = 21;
constexpr std::size_t kLabelWidth = 44;
constexpr std::size_t kFirstLabelShownWidth = 29;  // row 0 stands cut to this on the screen
constexpr std::size_t kIdentifierWidth = 8;
constexpr std::size_t kDescriptionWidth = 13;
// Three aircraft at 21 bytes each take 63 of the record's 64 bytes, so a fourth or a wider field
// would not fit.
constexpr std::size_t kNameStride = kIdentifierWidth + kDescriptionWidth;

// Rows whose meaning the planner's arithmetic relies on.
constexpr std::array<int, 3> kHeadingRows = {0, 6, 17};
constexpr int kCruiseBreakRow = 3;
constexpr int kClimbBreakRow = 10;
constexpr int kCeilingRow = 14;
constexpr int kTemperatureRow = 20;

// Offsets in record 0.
constexpr std::size_t kRecordCountOffset = 8;
constexpr std::size_t kSpareIntegerOffset = 10;
constexpr std::size_t kSelectedAircraftOffset = 12;
constexpr std::size_t kHandOverLetterOffset = 14;
constexpr std::size_t kPathStartOffset = 15;
constexpr std::size_t kColorSchemeOffset = 18;
constexpr std::size_t kUnitFactorOffset = 24;

// Offsets in a performance item record.
constexpr std::size_t kMinimumOffset = 44;
constexpr std::size_t kMaximumOffset = 48;
// One 4-byte value per aircraft follows: 52 + 3 * 4 = 64, so the item record is full to its last
// byte.
constexpr std::size_t kFirstValueOffset = 52;

class SourceError : public std::runtime_error {
 public:
  SourceError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// The quoted flag outlives the quotes themselves: parseNumber() refuses a quoted text even if it
// looks like a number, and an item's label is refused without quotes.
struct Token {
  std::string text;
  bool quoted = false;
};

struct Aircraft {
  std::string identifier;
  std::string description;
};

struct Item {
  std::string label;
  double minimum = 0;
  double maximum = 0;
  std::array<double, kAircraftCount> value{};
  // Kept because checkSource() runs after the whole source is read and must still name the line at
  // fault.
  int line = 0;
};

// The defaults stand when the source leaves a setting out. The two lists keep the order of the
// source, and that order alone decides an aircraft's slot and an item's row number.
struct SetupSource {
  char colorSchemeDigit = '0';
  float unitFactor = 1.0f;
  int selectedAircraft = 1;  // 1..3
  std::vector<Aircraft> aircraft;
  std::vector<Item> items;
};

// Splits a line into blank-separated words and double-quoted texts; "#" outside quotes ends it.
std::vector<Token> tokenize(std::string_view line, int lineNumber) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      // There is no escape for a quote inside a quoted text: the next one closes it. An empty pair
      // of quotes still yields a token, so it counts as an argument and is left to the later
      // checks to refuse.
      const std::size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) throw SourceError(lineNumber, "unclosed quote");
      tokens.push_back({std::string(line.substr(i + 1, close - i - 1)), true});
      i = close + 1;
    } else {
      // A word also ends at a quote or "#" that touches it, so 12#note gives the word 12 and then
      // a comment.
      const std::size_t end = line.find_first_of(" \t\r#\"", i);
      const std::size_t stop = end == std::string_view::npos ? line.size() : end;
      tokens.push_back({std::string(line.substr(i, stop - i)), false});
      i = stop;
    }
  }
  return tokens;
}

double parseNumber(const Token& token, int line) {
  // An empty text has to be refused here: strtod would return 0 with end at the terminator, which
  // passes the test below.
  if (token.quoted || token.text.empty()) throw SourceError(line, "number expected");
  char* end = nullptr;
  const double value = std::strtod(token.text.c_str(), &end);
  // The whole token must be used up, so 120kt is refused. The finite test catches "inf", "nan" and
  // numbers too large for a double, and lets checkSource() compare values without thinking of NaN.
  if (*end != '\0' || !std::isfinite(value)) {
    throw SourceError(line, "not a number: " + token.text);
  }
  return value;
}

bool printableAscii(std::string_view text) {
  // Bytes above 127 fail whether char is signed or not: they are either negative, and so below the
  // blank, or above "~".
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

// What the pilot types is turned into capitals, so the shipped names are too.
void checkName(std::string_view text, std::size_t width, std::string_view what, int line) {
  if (text.empty() || text.size() > width) {
    throw SourceError(
        line, std::string(what) + " must have 1 to " + std::to_string(width) + " characters");
  }
  // front() relies on the test for an empty text above.
  if (text.front() == ' ' || !printableAscii(text) ||
      std::any_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
    throw SourceError(line, std::string(what) + " must be printable capitals, not begin blank");
  }
}

// The count includes the keyword, so the message gives one less: an item line needs 7 tokens and
// is reported as taking 6 arguments. The tokens must not be empty.
void expectCount(const std::vector<Token>& tokens, std::size_t count, int line) {
  if (tokens.size() != count) {
    throw SourceError(
        line, "'" + tokens.front().text + "' takes " + std::to_string(count - 1) + " argument(s)");
  }
}

// Each factor is how many of the named units make one statute mile.
float unitFactorNamed(const Token& token, int line) {
  if (token.text == "statute") return 1.0f;
  if (token.text == "kilometres") return 1.6093473f;
  if (token.text == "nautical") return 0.8689784f;
  throw SourceError(line, "units: statute, kilometres or nautical");
}

// Checks each line by itself; rules that span lines wait for checkSource(). A setting given twice
// keeps its last value, while aircraft and item lines add up. Blank lines and lines with only a
// comment give no tokens and are skipped, but still count towards the line number.
SetupSource readSource(std::istream& in) {
  SetupSource source;
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    const std::vector<Token> tokens = tokenize(text, line);
    if (tokens.empty()) continue;
    const std::string& keyword = tokens.front().text;
    if (keyword == "colour-scheme") {
      expectCount(tokens, 2, line);
      const std::string& digit = tokens[1].text;
      if (digit.size() != 1 || digit[0] < '0' || digit[0] > '9') {
        throw SourceError(line, "colour scheme: one digit 0..9");
      }
      source.colorSchemeDigit = digit[0];
    } else if (keyword == "units") {
      expectCount(tokens, 2, line);
      source.unitFactor = unitFactorNamed(tokens[1], line);
    } else if (keyword == "selected-aircraft") {
      expectCount(tokens, 2, line);
      const double n = parseNumber(tokens[1], line);
      // Compared before the cast, so that 2.5 is refused instead of being cut to 2.
      if (n != 1 && n != 2 && n != 3) throw SourceError(line, "selected aircraft: 1, 2 or 3");
      source.selectedAircraft = static_cast<int>(n);
    } else if (keyword == "aircraft") {
      expectCount(tokens, 3, line);
      checkName(tokens[1].text, kIdentifierWidth, "identifier", line);
      checkName(tokens[2].text, kDescriptionWidth, "description", line);
      source.aircraft.push_back({tokens[1].text, tokens[2].text});
    } else if (keyword == "item") {
      expectCount(tokens, 4 + kAircraftCount, line);
      if (!tokens[1].quoted) throw SourceError(line, "the label stands in quotes");
      Item item;
      item.label = tokens[1].text;
      item.minimum = parseNumber(tokens[2], line);
      item.maximum = parseNumber(tokens[3], line);
      for (int a = 0; a < kAircraftCount; ++a)
        item.value[a] = parseNumber(tokens[4 + a], line);
      item.line = line;
      source.items.push_back(item);
    } else {
      throw SourceError(line, "unknown keyword '" + keyword + "'");
    }
  }
  return source;
}

bool isHeadingRow(int row) {
  return std::find(kHeadingRows.begin(), kHeadingRows.end(), row) != kHeadingRows.end();
}

// The rules the planner relies on: value rows and headings where its arithmetic expects them,
// every aircraft complete, one departure temperature, and limits that keep its divisors away
// from zero.
void checkSource(const SetupSource& source) {
  // Both counts are checked before anything else because the code below, and buildImage() after
  // it, index the lists by fixed numbers.
  if (source.aircraft.size() != kAircraftCount) {
    throw SourceError(0, "exactly " + std::to_string(kAircraftCount) + " aircraft expected");
  }
  if (source.items.size() != kItemCount) {
    throw SourceError(0, "exactly " + std::to_string(kItemCount) + " items expected");
  }
  for (int row = 0; row < kItemCount; ++row) {
    const Item& item = source.items[row];
    if (item.label.empty() || item.label.size() > kLabelWidth || !printableAscii(item.label)) {
      throw SourceError(item.line, "a label has 1 to 44 printable characters");
    }
    // The two sides must agree: a heading row starts with a character other than a blank, a value
    // row with a blank. Row 6 with a leading blank gives true != false and is refused. The label
    // was found not empty above, so front() is valid.
    if (isHeadingRow(row) != (item.label.front() != ' ')) {
      throw SourceError(item.line, "row " + std::to_string(row) +
                                       (isHeadingRow(row) ? " is a heading: no leading blank"
                                                          : " is a value row: leading blank"));
    }
    if (item.minimum > item.maximum) throw SourceError(item.line, "minimum above maximum");
    for (double value : item.value) {
      if (value < item.minimum || value > item.maximum) {
        throw SourceError(item.line, "a value lies outside the row's limits");
      }
    }
  }
  const std::string& first = source.items[0].label;
  if (first.size() > kFirstLabelShownWidth) {
    throw SourceError(source.items[0].line, "row 0 must be readable within 29 characters");
  }
  const Item& temperature = source.items[kTemperatureRow];
  // Exact comparison is enough, since the same number written three times reads as the same
  // double.
  if (temperature.value[1] != temperature.value[0] ||
      temperature.value[2] != temperature.value[0]) {
    throw SourceError(temperature.line, "the departure temperature is shared by all aircraft");
  }
  const Item& ceiling = source.items[kCeilingRow];
  for (int row : {kCruiseBreakRow, kClimbBreakRow}) {
    const Item& breakPoint = source.items[row];
    // Limits are compared, not the present values, so the rule holds for every value within them.
    // If the ceiling row's minimum were 5000, a break altitude with a maximum of 5000 would
    // already be refused.
    if (breakPoint.minimum <= 0 || breakPoint.maximum >= ceiling.minimum) {
      throw SourceError(breakPoint.line, "break altitudes lie above 0 and below every ceiling");
    }
  }
}

// Density of the standard atmosphere relative to sea level at an altitude in feet: a constant
// lapse rate up to the tropopause (36089 ft), above it the isothermal layer, in which the
// density falls exponentially.
double densityRatio(double altitudeFeet) {
  constexpr double kMetresPerFoot = 0.3048;
  constexpr double kSeaLevelTemperature = 288.15;  // K
  constexpr double kLapseRate = 0.0065;            // K per metre
  constexpr double kTropopause = 11000.0;          // metres
  constexpr double kGravity = 9.80665;             // metres per second squared
  constexpr double kGasConstant = 287.05287;       // J per kg and K, dry air
  // Pressure falls with the power g/(R*L), about 5.256. Density is pressure over temperature,
  // which takes one off and leaves about 4.256.
  const double exponent = kGravity / (kGasConstant * kLapseRate) - 1.0;
  const auto troposphere = [&](double metres) {
    return std::pow(1.0 - kLapseRate * metres / kSeaLevelTemperature, exponent);
  };
  const double metres = altitudeFeet * kMetresPerFoot;
  if (metres <= kTropopause) return troposphere(metres);
  const double tropopauseTemperature = kSeaLevelTemperature - kLapseRate * kTropopause;
  // Starting from the density at the tropopause makes the two layers meet there without a step.
  return troposphere(kTropopause) *
         std::exp(-kGravity / (kGasConstant * tropopauseTemperature) * (metres - kTropopause));
}

// True airspeed over indicated airspeed at entry i: the square root of the sea-level density
// over the density at the entry's density altitude.
float airspeedFactor(int index) {
  // Entries below 24 give negative altitudes, where the density ratio exceeds 1 and the factor
  // drops below 1: entry 0, at -12000 ft, gives about 0.845. Entry 24 gives exactly 1.
  const double altitudeFeet = (index - kSeaLevelFactorIndex) * kFeetPerFactorStep;
  return static_cast<float>(1.0 / std::sqrt(densityRatio(altitudeFeet)));
}

// A view into the image, not a copy: what is written through it lands in the image, which must not
// be resized while the view is in use.
vx::RecordBytes recordOf(std::vector<std::uint8_t>& image, std::size_t record) {
  return vx::RecordBytes(image).subspan(record * kRecordLength, kRecordLength);
}

// Record 0 of a new installation: no data path, no file names (the master menu asks for them)
// and "@", so that the other programs send a pilot who starts them directly through VX3.
void writeSetupRecord(const SetupSource& source, vx::RecordBytes record) {
  vx::putText(record, 0, 4, "VXS3");
  vx::putInt16(record, kRecordCountOffset, kRecordsFollowing);
  // Written although it is zero: the image is filled with blanks, and two blanks read as an
  // integer would give 8224.
  vx::putInt16(record, kSpareIntegerOffset, 0);
  // Stored one higher than in the source, so aircraft 1 to 3 become 2 to 4.
  vx::putInt16(record, kSelectedAircraftOffset,
               static_cast<std::int16_t>(source.selectedAircraft + 1));
  vx::putText(record, kHandOverLetterOffset, 1, "@");
  vx::putText(record, kPathStartOffset, 1, "1");
  vx::putText(record, kColorSchemeOffset, 1, std::string(1, source.colorSchemeDigit));
  vx::putMbf(record, kUnitFactorOffset, source.unitFactor);
}

std::vector<std::uint8_t> buildImage(const SetupSource& source) {
  // Blanks first, so that bytes no field covers, such as 4 to 7 of record 0, come out as blanks
  // and not as zeros.
  std::vector<std::uint8_t> image(kRecordLength * kRecordCount, ' ');
  writeSetupRecord(source, recordOf(image, 0));
  for (int i = 0; i < kFactorCount; ++i) {
    // Entry 24, for example, goes to record 1 + 24 / 16 = 2 at offset 4 * (24 % 16) = 32.
    vx::putMbf(recordOf(image, kFirstFactorRecord + i / kFactorsPerRecord),
               4 * static_cast<std::size_t>(i % kFactorsPerRecord), airspeedFactor(i));
  }
  const vx::RecordBytes names = recordOf(image, kNamesRecord);
  for (int a = 0; a < kAircraftCount; ++a) {
    vx::putText(names, kNameStride * a, kIdentifierWidth, source.aircraft[a].identifier);
    vx::putText(names, kNameStride * a + kIdentifierWidth, kDescriptionWidth,
                source.aircraft[a].description);
  }
  for (int row = 0; row < kItemCount; ++row) {
    const Item& item = source.items[row];
    const vx::RecordBytes record = recordOf(image, kFirstItemRecord + row);
    vx::putText(record, 0, kLabelWidth, item.label);
    vx::putMbf(record, kMinimumOffset, static_cast<float>(item.minimum));
    vx::putMbf(record, kMaximumOffset, static_cast<float>(item.maximum));
    for (int a = 0; a < kAircraftCount; ++a)
      vx::putMbf(record, kFirstValueOffset + 4 * static_cast<std::size_t>(a),
                 static_cast<float>(item.value[a]));
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_setup_file SOURCE OUTPUT\n";
    return 2;
  }
  const std::filesystem::path sourcePath = argv[1];
  const std::filesystem::path outputPath = argv[2];
  std::ifstream in(sourcePath);
  if (!in) {
    std::cerr << sourcePath.string() << ": cannot be read\n";
    return 1;
  }
  // Built completely before the output is touched, so an error in the source leaves an earlier
  // output file as it was.
  std::vector<std::uint8_t> image;
  try {
    const SetupSource source = readSource(in);
    checkSource(source);
    image = buildImage(source);
  } catch (const SourceError& error) {
    std::cerr << sourcePath.string() << ":" << error.line() << ": " << error.what() << "\n";
    return 1;
  }
  return vx::writeGeneratedFile(outputPath, image) ? 0 : 1;
}
