/*
 * Turns planner figures into texts of fixed width, so that columns line up whatever the value.
 * Clock, angle and frequency check their range first and give blanks of the full width outside it;
 * the checks are negated so that a value that is not a number fails them too. Positions are cut
 * out of formatDms's text once the hemisphere letter is written in.
 */
#include "logic/planner/plan_format.h"

#include <cmath>

#include "kit/core/number_format.h"
#include "logic/navaid/navaid_record.h"
#include "logic/planner/altitudes.h"

namespace vx::planner {
namespace {

constexpr float kLowestClock = -36000.0f;
constexpr float kAngleLimit = 360.5f;
// Pulls a half-channel code such as 9438 (117.975 MHz) down to 117.97 when rounded.
constexpr float kHalfChannelBias = 0.001f;

// Leading zeros included; the callers keep the value within the width.
std::string digits(int value, int width) {
  // Filled from the right over zeros: 7 in width 3 gives "007".
  std::string text(static_cast<std::size_t>(width), '0');
  for (int i = width - 1; i >= 0 && value > 0; --i, value /= 10)
    text[static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
  return text;
}

std::string twoDigits(int value) {
  return digits(value, 2);
}
std::string threeDigits(int value) {
  return digits(value, 3);
}

}  // namespace

std::string formatClock(float seconds) {
  if (!(seconds < kUnflyableTime && seconds > kLowestClock)) return std::string(8, ' ');
  // The range checked above keeps every part well inside an int.
  const int a = static_cast<int>(std::floor(std::fabs(seconds)));
  const int h = a / 3600;
  const int m = (a - 3600 * h) / 60;
  const int s = a - 3600 * h - 60 * m;
  std::string text = twoDigits(h) + ":" + twoDigits(m) + ":" + twoDigits(s);
  // A negative time is above -36000, so its hour has one digit and the sign takes the leading
  // zero's place: -3725 gives "-1:02:05".
  if (h < 10) text[0] = seconds < 0 ? '-' : ' ';
  return text;
}

std::string formatAngle(float degrees) {
  if (!(degrees >= 0 && degrees < kAngleLimit)) return std::string(3, ' ');
  int r = static_cast<int>(std::floor(degrees + 0.5f));
  // 359.7 rounds to 360, which is shown as 000.
  if (r == 360) r = 0;
  return threeDigits(r);
}

std::string formatLatitude(float degreesNorth) {
  std::string text = formatDms(degreesNorth);
  text[12] = degreesNorth >= 0 ? 'N' : 'S';
  return text.substr(2, 11);
}

std::string formatLongitude(float degreesWest) {
  std::string text = formatDms(degreesWest);
  text[12] = degreesWest >= 0 ? 'W' : 'E';
  return text.substr(1, 12);
}

std::string formatVariation(float degreesWest) {
  std::string text = formatDms(degreesWest);
  // Writes over the colon and the seconds, which a variation does not show.
  text.replace(8, 3, degreesWest >= 0 ? " W " : " E ");
  return text.substr(3, 7);
}

std::string formatFrequency(float code) {
  if (!(code >= kLowestNdbCode)) return std::string(6, ' ');
  if (code < kLowestVhfCode) return formatPicture("##### ", {code});
  return formatPicture("###.##", {code / kVhfCodesPerMhz - kHalfChannelBias});
}

}  // namespace vx::planner
