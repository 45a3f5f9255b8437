// The times of a forecast: UTC to the minute, written as WINDS.TXT and vxdata write them,
// "2024-05-01T18:00Z".
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vx::planner {

// Minutes since 1970-01-01T00:00Z.
struct UtcMinute {
  std::int64_t minutes = 0;
  auto operator<=>(const UtcMinute&) const = default;
};

inline constexpr std::int64_t kMinutesPerHour = 60;
inline constexpr std::int64_t kMinutesPerDay = 24 * kMinutesPerHour;

struct CivilTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
};

// Nothing when the fields are no real date and time of day.
std::optional<UtcMinute> utcMinuteOf(const CivilTime& time);
CivilTime civilTimeOf(UtcMinute time);

// "YYYY-MM-DDTHH:MMZ" of a real date, years 1900..9999; nothing otherwise.
std::optional<UtcMinute> parseUtcMinute(std::string_view text);
std::string formatUtcMinute(UtcMinute time);

}  // namespace vx::planner
