#include "logic/terrain/no_data_mark.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace vx::terrain {

NoDataMark::NoDataMark(std::optional<double> value) : value_(value) {
  if (!value_ || !std::isfinite(*value_)) return;
  // An int16 cell is taken for the mark when it equals it, or equals it at float precision:
  // only the value itself and its float can be such a cell.
  std::size_t found = 0;
  for (const double candidate : {*value_, static_cast<double>(static_cast<float>(*value_))}) {
    if (candidate != std::trunc(candidate) ||
        candidate < std::numeric_limits<std::int16_t>::min() ||
        candidate > std::numeric_limits<std::int16_t>::max())
      continue;
    const auto cell = static_cast<std::int16_t>(candidate);
    if ((*this)(static_cast<double>(cell))) int16Marks_[found++] = cell;
  }
  if (found == 1) int16Marks_[1] = int16Marks_[0];
  anyInt16Mark_ = found > 0;
}

bool NoDataMark::operator()(double cell) const {
  if (std::isnan(cell)) return true;
  if (!value_) return false;
  if (cell == *value_) return true;
  return std::fabs(*value_) <= FLT_MAX && static_cast<float>(cell) == static_cast<float>(*value_);
}

std::size_t NoDataMark::count(std::span<const std::int16_t> cells) const {
  if (!anyInt16Mark_) return 0;
  // Held apart from the object and tested without a branch, the loop is one of vector
  // compares.
  const std::int16_t a = int16Marks_[0];
  const std::int16_t b = int16Marks_[1];
  std::size_t n = 0;
  for (const std::int16_t cell : cells)
    n += static_cast<std::size_t>((cell == a) | (cell == b));
  return n;
}

std::size_t NoDataMark::count(std::span<const float> cells) const {
  std::size_t n = 0;
  for (const float cell : cells)
    n += (*this)(cell) ? 1 : 0;
  return n;
}

std::size_t NoDataMark::count(std::span<const double> cells) const {
  std::size_t n = 0;
  for (const double cell : cells)
    n += (*this)(cell) ? 1 : 0;
  return n;
}

}  // namespace vx::terrain
