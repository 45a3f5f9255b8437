/*
 * Turns the fields of one table row into checked numbers; failures go through fail(), which adds
 * the table's source and the row's line.
 */
#include "tools/vxdata/readers/row_reader.h"

#include <charconv>
#include <cmath>

#include "tools/vxdata/readers/data_error.h"

namespace vx {

// Only spaces are removed; a tab stays and makes a number fail.
std::string_view trimmedText(std::string_view text) {
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  return text;
}

std::optional<double> RowReader::number(std::size_t column) const {
  const std::string_view field = text(column);
  if (field.empty()) return std::nullopt;
  double value = 0;
  std::string_view digits = field;
  // std::from_chars does not accept a leading "+".
  if (digits.front() == '+') digits.remove_prefix(1);
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The end check refuses "12abc", and isfinite refuses "inf" and "nan", which from_chars accepts.
  if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
    fail(header_.names()[column] + " \"" + std::string(field) + "\" is not a number");
  }
  return value;
}

// Unlike number(), an empty field is an error here.
double RowReader::coordinate(std::size_t column, double limit) const {
  const std::optional<double> value = number(column);
  if (!value) fail(header_.names()[column] + " is empty");
  if (std::fabs(*value) > limit) {
    fail(header_.names()[column] + " " + std::string(text(column)) + " is out of range");
  }
  return *value;
}

void RowReader::fail(const std::string& reason) const {
  throwDataError(header_.source(), row_.line, reason);
}

}  // namespace vx
