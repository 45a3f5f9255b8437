/*
 * Words a vertical limit as text, the reference choosing the prefix or unit and a shared helper
 * the digits.
 */
#include "logic/airspace/airspace.h"

#include <cmath>
#include <cstdio>

namespace vx::airspace {

namespace {

std::string wholeOrTenth(double value) {
  char text[32];
  // The tolerance lets a value a rounding error away from whole print without a decimal: 195 gives
  // "195", 62.5 gives "62.5".
  if (std::fabs(value - std::round(value)) < 1e-9)
    std::snprintf(text, sizeof text, "%.0f", value);
  else
    std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

}  // namespace

std::string limitText(const VerticalLimit& limit) {
  switch (limit.reference) {
    case Reference::kSurface:
      return "SFC";
    case Reference::kMsl:
      return wholeOrTenth(limit.value) + " ft MSL";
    case Reference::kAgl:
      return wholeOrTenth(limit.value) + " ft AGL";
    case Reference::kFlightLevel:
      return "FL" + wholeOrTenth(limit.value);
    case Reference::kUnlimited:
      return "UNL";
  }
  return "";
}

}  // namespace vx::airspace
