/*
 * Turns numbers into text by three independent routes. formatPicture walks the picture once,
 * copying plain characters and passing each "#" run with the next value to formatField, which
 * fills exactly the width fieldWidth gives. formatFree sizes its text to the number, and formatDms
 * builds a fixed layout from whole arc seconds. Nothing is kept between calls.
 */
#include "kit/core/number_format.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "kit/core/unit_factors.h"

namespace vx {
namespace {

// The point takes a column: "###.##" is 3 + 1 + 2 = 6 wide. Numbers, stars and blanks all use this
// width, so columns stay aligned.
std::size_t fieldWidth(int integerDigits, int decimals, bool hasPoint) {
  return static_cast<std::size_t>(integerDigits) +
         (hasPoint ? 1 + static_cast<std::size_t>(decimals) : 0);
}

// Leading zeros included; the callers keep the value within the width.
std::string digits(int value, int width) {
  std::string text(static_cast<std::size_t>(width), '0');
  for (int i = width - 1; i >= 0 && value > 0; --i, value /= 10)
    text[static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
  return text;
}

std::string formatField(double value, int integerDigits, int decimals, bool hasPoint) {
  const std::size_t width = fieldWidth(integerDigits, decimals, hasPoint);
  if (!std::isfinite(value)) return std::string(width, '*');
  const double scale = std::pow(10.0, decimals);
  // Rounding before printing settles ties: 0.125 to two decimals goes 12.5, 13, 0.13, where
  // snprintf alone may give 0.12.
  double rounded = std::round(std::fabs(value) * scale) / scale;  // std::round: half away from 0
  // Tested after rounding, so -0.004 to two decimals shows 0.00 without a sign.
  const bool negative = value < 0 && rounded != 0.0;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
  std::string digits = buffer;
  if (hasPoint && decimals == 0) digits += '.';
  if (integerDigits == 0 && digits.starts_with("0")) digits.erase(0, 1);  // ".50" in ".##"
  if (negative) digits.insert(digits.begin(), '-');
  // The sign counts too: -0.5 in ".##" becomes "-.50", four characters for three places, and
  // prints "***".
  if (digits.size() > width) return std::string(width, '*');
  return std::string(width - digits.size(), ' ') + digits;
}

}  // namespace

std::string formatPicture(std::string_view picture, std::initializer_list<double> values) {
  std::string out;
  auto next = values.begin();
  std::size_t i = 0;
  while (i < picture.size()) {
    // A point with no "#" after it is plain text unless it directly follows a "#" run.
    const bool startsField =
        picture[i] == '#' || (picture[i] == '.' && i + 1 < picture.size() && picture[i + 1] == '#');
    if (!startsField) {
      out += picture[i++];
      continue;
    }
    int integerDigits = 0;
    int decimals = 0;
    bool hasPoint = false;
    while (i < picture.size() && picture[i] == '#')
      ++integerDigits, ++i;
    if (i < picture.size() && picture[i] == '.') {
      hasPoint = true;
      ++i;
      while (i < picture.size() && picture[i] == '#')
        ++decimals, ++i;
    }
    if (next == values.end()) {
      out.append(fieldWidth(integerDigits, decimals, hasPoint), ' ');
    } else {
      out += formatField(*next++, integerDigits, decimals, hasPoint);
    }
  }
  return out;
}

std::string formatFree(double value) {
  if (!std::isfinite(value)) return std::isnan(value) ? " NaN " : (value < 0 ? "-Inf " : " Inf ");
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.7g", std::fabs(value));
  std::string text = buffer;
  std::string exponent;
  // The exponent is set aside so that trimming zeros cannot touch it: 1e10 gives " 1E+10 ".
  if (const auto e = text.find('e'); e != std::string::npos) {
    exponent = "E" + text.substr(e + 1);
    text.erase(e);
  }
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0')
      text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  const bool negative = value < 0 && text != "0";
  return (negative ? "-" : " ") + text + exponent + " ";
}

std::string formatDms(float degrees) {
  constexpr double kLimit = 1000 * kArcSecondsPerDegree;  // three digits of degrees
  // Rounding the whole angle first carries properly: 9.99999 degrees is 36000 seconds, so 10:00:00
  // and not 9:59:60.
  const double arcSeconds =
      std::floor(std::fabs(static_cast<double>(degrees)) * kArcSecondsPerDegree + 0.5);
  // Written as a negation so that NaN, which fails every comparison, also lands here before the
  // int conversion.
  if (!(arcSeconds < kLimit)) return "  " + std::string(9, '*') + "   ";
  const int a = static_cast<int>(arcSeconds);
  const int g = a / 3600;
  const int m = (a - 3600 * g) / 60;
  const int c = a - 3600 * g - 60 * m;
  std::string text = "  " + digits(g, 3) + ":" + digits(m, 2) + ":" + digits(c, 2) + "   ";
  // The third degree digit stays, so zero degrees still shows one "0".
  if (text[2] == '0') {
    text[2] = ' ';
    if (text[3] == '0') text[3] = ' ';
  }
  return text;
}

}  // namespace vx
