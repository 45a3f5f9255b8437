/*
 * Converts times between a count of minutes since 1970, calendar fields and a fixed-width text.
 * Reading checks the text against a pattern, cuts out the fields and lets utcMinuteOf refuse
 * impossible dates; writing goes through civilTimeOf, which splits the count into days and minutes
 * of the day.
 */
#include "logic/planner/forecast_time.h"

#include <chrono>
#include <cstdio>

namespace vx::planner {
namespace {

// A 'd' stands for any digit; every other character must appear as it is.
constexpr std::string_view kPattern = "dddd-dd-ddTdd:ddZ";
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 9999;

// The number in text[first, first + count), all digits by the pattern.
int digits(std::string_view text, std::size_t first, std::size_t count) {
  int value = 0;
  for (std::size_t i = first; i < first + count; ++i)
    value = value * 10 + (text[i] - '0');
  return value;
}

// Rounds down where plain division rounds toward zero, for times before 1970. Minute -1 gives day
// -1, not day 0, which leaves civilTimeOf minute 1439 of that day: 1969-12-31T23:59Z.
std::int64_t floorDivide(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

}  // namespace

std::optional<UtcMinute> utcMinuteOf(const CivilTime& time) {
  using namespace std::chrono;
  const year_month_day date{year{time.year}, month{static_cast<unsigned>(time.month)},
                            day{static_cast<unsigned>(time.day)}};
  // A negative field turned unsigned could pass for a real month or day, so the sign is tested as
  // well; ok() refuses dates such as 30 February.
  if (time.month < 1 || time.day < 1 || !date.ok()) return std::nullopt;
  if (time.hour < 0 || time.hour > 23 || time.minute < 0 || time.minute > 59) return std::nullopt;
  const std::int64_t days = sys_days{date}.time_since_epoch().count();
  return UtcMinute{days * kMinutesPerDay + time.hour * kMinutesPerHour + time.minute};
}

CivilTime civilTimeOf(UtcMinute time) {
  using namespace std::chrono;
  const std::int64_t days = floorDivide(time.minutes, kMinutesPerDay);
  const std::int64_t inDay = time.minutes - days * kMinutesPerDay;
  const year_month_day date{sys_days{std::chrono::days{days}}};
  return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())),
          static_cast<int>(inDay / kMinutesPerHour), static_cast<int>(inDay % kMinutesPerHour)};
}

std::optional<UtcMinute> parseUtcMinute(std::string_view text) {
  // Equal lengths let the loop index both texts alike, and the digits() calls below rely on the
  // pattern having matched.
  if (text.size() != kPattern.size()) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kPattern[i] == 'd' ? !digit : text[i] != kPattern[i]) return std::nullopt;
  }
  const CivilTime time{digits(text, 0, 4), digits(text, 5, 2), digits(text, 8, 2),
                       digits(text, 11, 2), digits(text, 14, 2)};
  if (time.year < kFirstYear || time.year > kLastYear) return std::nullopt;
  return utcMinuteOf(time);
}

std::string formatUtcMinute(UtcMinute time) {
  const CivilTime t = civilTimeOf(time);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02dZ", t.year, t.month, t.day, t.hour,
                t.minute);
  return text;
}

}  // namespace vx::planner
