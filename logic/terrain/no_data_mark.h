// What marks an elevation cell without data: NaN, or the tile's nodata value, which a Float32
// band may declare with more digits than it holds. Tested on the cells as the tile stores them
// (whole metres as int16, or metres as float or double).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace vx::terrain {

class NoDataMark {
 public:
  explicit NoDataMark(std::optional<double> value = std::nullopt);

  const std::optional<double>& value() const { return value_; }
  bool operator()(double cell) const;
  bool operator()(float cell) const { return (*this)(static_cast<double>(cell)); }
  bool operator()(std::int16_t cell) const {
    return anyInt16Mark_ && (cell == int16Marks_[0] || cell == int16Marks_[1]);
  }
  // The cells without data among them.
  std::size_t count(std::span<const std::int16_t> cells) const;
  std::size_t count(std::span<const float> cells) const;
  std::size_t count(std::span<const double> cells) const;

 private:
  std::optional<double> value_;
  // The int16 values the rule takes for the mark (at most one in practice; both the same
  // then), and whether there is any.
  std::array<std::int16_t, 2> int16Marks_{};
  bool anyInt16Mark_ = false;
};

}  // namespace vx::terrain
