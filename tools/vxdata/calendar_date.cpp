/*
 * Validates, parses, formats and shifts dates, and turns them into decimal years. The limit of a
 * day comes from daysInMonth, which knows leap years, so parsing, validation and year shifts agree
 * on 29 February.
 */
#include "tools/vxdata/calendar_date.h"

#include <cstdio>

namespace vx {
namespace {

constexpr int kMonthLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Counts from 1 and takes the date as valid: 2025-07-02 gives 181 + 2 = 183, from which
// decimalYear takes 1 for the days already gone.
int dayOfYear(const CalendarDate& date) {
  int day = date.day;
  for (int month = 1; month < date.month; ++month)
    day += daysInMonth(date.year, month);
  return day;
}

// The caller makes sure that the text reaches offset + count. A sign or a blank is refused like
// any other character that is no digit.
std::optional<int> digitsAt(std::string_view text, std::size_t offset, std::size_t count) {
  int value = 0;
  for (std::size_t i = offset; i < offset + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

bool isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// A month outside 1 to 12 has 0 days, so isValidDate refuses it whatever the day, without a month
// test of its own.
int daysInMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  return month == 2 && isLeapYear(year) ? 29 : kMonthLengths[month - 1];
}

bool isValidDate(const CalendarDate& date) {
  return date.year >= 1 && date.year <= 9999 && date.day >= 1 &&
         date.day <= daysInMonth(date.year, date.month);
}

std::optional<CalendarDate> parseCalendarDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto year = digitsAt(text, 0, 4);
  const auto month = digitsAt(text, 5, 2);
  const auto day = digitsAt(text, 8, 2);
  if (!year || !month || !day) return std::nullopt;
  const CalendarDate date{*year, *month, *day};
  if (!isValidDate(date)) return std::nullopt;
  return date;
}

std::string dateText(const CalendarDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

double decimalYear(const CalendarDate& date) {
  const int days = isLeapYear(date.year) ? 366 : 365;
  return date.year + static_cast<double>(dayOfYear(date) - 1) / days;
}

CalendarDate addYears(const CalendarDate& date, int years) {
  CalendarDate later{date.year + years, date.month, date.day};
  if (later.day > daysInMonth(later.year, later.month))
    later.day = daysInMonth(later.year, later.month);
  return later;
}

}  // namespace vx
