// Calendar dates of the Gregorian calendar as the data tool takes them ("2025-06-01") and as
// the magnetic model counts time: decimal years.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

struct CalendarDate {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to the month's length

  auto operator<=>(const CalendarDate&) const = default;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);
bool isValidDate(const CalendarDate& date);

// "YYYY-MM-DD" with a year from 1 to 9999 and a day the month has; nothing else.
std::optional<CalendarDate> parseCalendarDate(std::string_view text);
std::string dateText(const CalendarDate& date);

// The year and the fraction of it gone at the start of the day: 2025-01-01 is 2025.0,
// 2025-07-02 is 2025 + 182/365 (the convention of the World Magnetic Model's own software).
double decimalYear(const CalendarDate& date);

// The same day `years` later; 29 February becomes 28 February in a year without it.
CalendarDate addYears(const CalendarDate& date, int years);

}  // namespace vx
